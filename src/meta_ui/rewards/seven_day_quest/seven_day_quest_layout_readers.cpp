/*
 * Describes to the layout loader which members of the popup's components come from the layout and
 * which of them must be there. Each LAYOUT_FIELDS entry ties members to their keys, CheckToggles
 * adds a test that a plain field list cannot express, and the function at the end hands all the
 * readers to the loader. A reference marked Required has to be present, while a plain name, such
 * as btnGoto or the lists, may be left out, so code using those must cope with null or empty.
 * Registration has to happen before the popup's layout is loaded.
 */
#include "meta_ui/rewards/seven_day_quest/seven_day_quest_layout_readers.h"

#include <string>

#include "meta/time/timer_countdown.h"
#include "meta_ui/rewards/seven_day_quest/seven_day_missions.h"
#include "meta_ui/rewards/seven_day_quest/seven_day_quest_popup.h"
#include "meta_ui/rewards/seven_day_quest/seven_day_rewards.h"
#include "navigation/common/popup_tweening.h"
#include "platform/layout/layout_fields.h"
#include "platform/layout/layout_loader.h"
#include "platform/scene/game_object.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/layout_element.h"
#include "platform/ui/list/virtual_list.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/selectable.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_effect.h"
#include "widgets/button_general.h"
#include "widgets/economy_element.h"

namespace Game::Frontend::UI::Popup::SevenDays {

// A field that needs a flag is written as a group of member, key and flag; a bare name serves as
// member and key at once. The key is what the layout file uses, so renaming a member means either
// keeping the old string in its group or changing the layout too. The two text colours are bare,
// so a layout may omit them.
LAYOUT_FIELDS(SevenQuestToggle, (toggle, "toggle", platform::Required),
              (textTitle, "textTitle", platform::Required), textOnColor, textOffColor,
              (imageSelection, "imageSelection", platform::Required),
              (objectNoti, "objectNoti", platform::Required))

// The tabs stand for the tab values by their place: Rewards first, then Missions.
void CheckToggles(const platform::ComponentEntry& e, ContainerToggles& container) {
    // Guards the index arithmetic in ContainerToggles, which turns place 0 into Rewards and place
    // 1 into Missions. One tab fails with "toggles holds 1 tabs; it needs 2 (Rewards, Missions)".
    // Only the count is tested, not the order, so whoever edits the layout has to keep Rewards
    // ahead of Missions.
    if (container.toggles.size() < 2)
        e.Fail("toggles holds " + std::to_string(container.toggles.size()) +
               " tabs; it needs 2 (Rewards, Missions)");
}
// The toggles list is not marked Required because CheckToggles, attached just below, covers it: an
// absent list counts as 0 tabs and is refused with a message that says what is needed.
LAYOUT_FIELDS(ContainerToggles, toggles, (rectSelection, "rectSelection", platform::Required))
LAYOUT_MORE(ContainerToggles, CheckToggles)

LAYOUT_FIELDS(DayElement, (layoutElement, "layoutElement", platform::Required),
              (selectionObject, "selectionObject", platform::Required),
              (notiObject, "notiObject", platform::Required), (bgUiEffect, "bgUiEffect", platform::Required),
              (iconLockUiEffect, "iconLockUiEffect", platform::Required), texts,
              (btnOnClick, "btnOnClick", platform::Required))
LAYOUT_FIELDS(ContainerDays, days)

LAYOUT_FIELDS(MissionElement, (rectContent, "rectContent", platform::Required),
              (alphaContent, "alphaContent", platform::Required), (uiEffect, "uiEffect", platform::Required),
              (claimObject, "claimObject", platform::Required),
              (lockedObject, "lockedObject", platform::Required),
              (claimedObject, "claimedObject", platform::Required),
              (rectProgressContainer, "rectProgressContainer", platform::Required),
              (rectProgressFill, "rectProgressFill", platform::Required),
              (textTitle, "textTitle", platform::Required), (textPoint, "textPoint", platform::Required),
              economies, (btnClaim, "btnClaim", platform::Required), btnGoto)
LAYOUT_FIELDS(ContainerMissions, (scroller, "scroller", platform::Required),
              (cellTemplate, "cellTemplate", platform::Required))

LAYOUT_FIELDS(StandardElement, (economyElement, "economyElement", platform::Required))
LAYOUT_FIELDS(PremiumElement, economies, lockObjects)
LAYOUT_FIELDS(RewardElement, (standardElement, "standardElement", platform::Required),
              (premiumElement, "premiumElement", platform::Required))
LAYOUT_FIELDS(PointElement, (textValue, "textValue", platform::Required),
              (claimedXpObject, "claimedXpObject", platform::Required))
LAYOUT_FIELDS(ContainerPoints, (pointTemplate, "pointTemplate", platform::Required),
              (rectContainerFill, "rectContainerFill", platform::Required),
              (rectFill, "rectFill", platform::Required),
              (textTargetPoint, "textTargetPoint", platform::Required))
LAYOUT_FIELDS(ContainerRewards, (scroller, "scroller", platform::Required),
              (cellTemplate, "cellTemplate", platform::Required),
              (lastReward, "lastReward", platform::Required),
              (iconLockPremium, "iconLockPremium", platform::Required),
              (points, "points", platform::Required))

LAYOUT_FIELDS(SevenDayQuestPopup, (popupTweening, "popupTweening", platform::Required),
              (containerToggles, "containerToggles", platform::Required),
              (containerMissions, "containerMissions", platform::Required),
              (containerRewards, "containerRewards", platform::Required),
              (containerDays, "containerDays", platform::Required),
              (textCurrentXp, "textCurrentXp", platform::Required),
              (timerCountdown, "timerCountdown", platform::Required),
              (btnInfo, "btnInfo", platform::Required), (btnHide, "btnHide", platform::Required),
              (btnClaimAll, "btnClaimAll", platform::Required),
              (btnPurchasePremium, "btnPurchasePremium", platform::Required),
              (textPurchasePremium, "textPurchasePremium", platform::Required))

void RegisterSevenDayQuestLayoutReaders() {
    // The list names each component that has a LAYOUT_FIELDS entry above, from the smallest parts
    // up to the popup. A new component needs both, its field entry and its place here; with the
    // entry alone the loader would never learn of its reader.
    platform::RegisterLayoutReaders<SevenQuestToggle, ContainerToggles, DayElement, ContainerDays,
                                    MissionElement, ContainerMissions, StandardElement, PremiumElement,
                                    RewardElement, PointElement, ContainerPoints, ContainerRewards,
                                    SevenDayQuestPopup>();
}

}  // namespace Game::Frontend::UI::Popup::SevenDays

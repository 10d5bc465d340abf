/*
 * Binds the settings of the four announcement popups and of the daily reward card to their
 * layouts. Each list names the members of a component's Settings struct and marks those the layout
 * must supply. RegisterAnnouncementsLayoutReaders then hands the readers to the layout loader,
 * which has to happen before one of these layouts is loaded.
 */
#include "meta_ui/rewards/announcements/announcements_layout_readers.h"

#include "meta_ui/rewards/announcements/daily_reward_popup.h"
#include "meta_ui/rewards/announcements/level_up_popup.h"
#include "meta_ui/rewards/announcements/new_feature_popup.h"
#include "meta_ui/rewards/announcements/obtain_reward_popup.h"
#include "meta_ui/widgets/equipment_element.h"
#include "platform/layout/layout_fields.h"
#include "platform/layout/layout_loader.h"
#include "platform/particles/ui_particle.h"
#include "platform/scene/game_object.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_mask.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/selectable.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_effect.h"
#include "widgets/economy_element.h"

namespace Game::Frontend::UI::Popup {

// An entry with Required must be present in the layout; a bare entry may stay null, so code that
// uses it has to test it first, as the daily card does with alphaContent and frontCard. Removing a
// Required mark therefore calls for a null check wherever the member is used.
LAYOUT_SETTINGS(ObtainRewardPopup, (scrollRect, "scrollRect", platform::Required),
                (rectMask, "rectMask", platform::Required),
                (elementTemplate, "elementTemplate", platform::Required),
                (btnHide, "btnHide", platform::Required))

LAYOUT_SETTINGS(LevelUpPopup, canvasGroup, (btnClose, "btnClose", platform::Required),
                (textLevel, "textLevel", platform::Required), rectTextLevel, alphaTextLevel, alphaGlow,
                (rectPortrait, "rectPortrait", platform::Required), alphaPortrait, portraitEffect,
                holdingEffect, explodeEffect, arrowUpEffect, glowBackPortrait)

LAYOUT_SETTINGS(NewFeaturePopup, alphaPopup, alphaContainerInfo, tipObject, rectIconLock, rectTextTitle,
                (textTitle, "textTitle", platform::Required), rectTextName,
                (textName, "textName", platform::Required), (rectIcon, "rectIcon", platform::Required),
                imageIcon, effectIcon, explosionParticle, loopParticle,
                (btnClose, "btnClose", platform::Required))

LAYOUT_SETTINGS(DailyRewardElement, (rectFrontCard, "rectFrontCard", platform::Required),
                (rectBackCard, "rectBackCard", platform::Required), frontCard, backCards,
                (rectContent, "rectContent", platform::Required), alphaContent,
                (economyElement, "economyElement", platform::Required),
                (equipmentElement, "equipmentElement", platform::Required))
LAYOUT_SETTINGS(DailyRewardPopup, elements, (btnHide, "btnHide", platform::Required))

void RegisterAnnouncementsLayoutReaders() {
    // DailyRewardElement is listed beside the popups because the cards in a daily popup's elements
    // are components of their own, with their own settings to read.
    platform::RegisterLayoutReaders<ObtainRewardPopup, LevelUpPopup, NewFeaturePopup, DailyRewardElement,
                                    DailyRewardPopup>();
}

}  // namespace Game::Frontend::UI::Popup

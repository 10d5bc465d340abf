/*
 * Binds the parts of the campaign's reward popups to their layout keys and registers the readers
 * that fill them. Each table ties the settings of one popup or element to the keys of its layout
 * component. The register function then hands these types to the layout loader, together with the
 * countdown label's reader, which comes from the shared meta widgets. It has to run before a
 * layout with these components is built, since the loader finds readers by component type.
 */
#include "meta_ui/rewards/campaign/campaign_rewards_layout_readers.h"

#include "meta/time/timer_countdown.h"
#include "meta_ui/rewards/campaign/chapter_clear_reward_popup.h"
#include "meta_ui/rewards/campaign/chapter_element.h"
#include "meta_ui/rewards/campaign/confirm_quick_claim_popup.h"
#include "meta_ui/rewards/campaign/idle_reward_popup.h"
#include "meta_ui/widgets/meta_ui_widgets_layout_readers.h"
#include "navigation/common/popup_tweening.h"
#include "platform/layout/layout_fields.h"
#include "platform/layout/layout_loader.h"
#include "platform/scene/game_object.h"
#include "platform/skeleton/skeleton_graphic.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/graphic.h"
#include "platform/ui/image.h"
#include "platform/ui/selectable.h"
#include "platform/ui/text.h"
#include "widgets/base_lock_element.h"
#include "widgets/button_general.h"
#include "widgets/container_economy.h"
#include "widgets/currency_element.h"

namespace Game::Frontend::UI::Popup {

// An entry in brackets gives the member, its layout key and the Required mark; a layout that
// leaves such a part out fails while it is read, with an error naming the key. Bare names such as
// title, objectQuickClaimNoti and lockElementAds carry no such mark, so code using them has to
// cope with their absence. Renaming a key here means renaming it in the layouts too.
LAYOUT_SETTINGS(IdleRewardPopup, popupTweening, (chestClosed, "chestClosed", platform::Required),
                (chestOpen, "chestOpen", platform::Required), title,
                (textChapter, "textChapter", platform::Required),
                (textMoneyRate, "textMoneyRate", platform::Required),
                (textExpRate, "textExpRate", platform::Required),
                (timerCountdown, "timerCountdown", platform::Required),
                (containerEconomy, "containerEconomy", platform::Required),
                (textAttemptCurrency, "textAttemptCurrency", platform::Required),
                (quickClaimCurrency, "quickClaimCurrency", platform::Required),
                (btnQuickClaim, "btnQuickClaim", platform::Required), objectQuickClaimNoti,
                (textAttemptAds, "textAttemptAds", platform::Required),
                (btnQuickClaimAds, "btnQuickClaimAds", platform::Required), lockElementAds,
                (btnClaim, "btnClaim", platform::Required), (btnHide, "btnHide", platform::Required))

LAYOUT_SETTINGS(ConfirmQuickClaimPopup, popupTweening, (textSpend, "textSpend", platform::Required),
                (textAttempt, "textAttempt", platform::Required),
                (btnCancel, "btnCancel", platform::Required), (btnConfirm, "btnConfirm", platform::Required),
                (btnHide, "btnHide", platform::Required), (toggle, "toggle", platform::Required))

LAYOUT_SETTINGS(ChapterElement, (canvasGroup, "canvasGroup", platform::Required),
                (textDay, "textDay", platform::Required), (textChapter, "textChapter", platform::Required),
                (imageSelected, "imageSelected", platform::Required), darkensObjects)

LAYOUT_SETTINGS(ContainerChapterElement, (canvasGroup, "canvasGroup", platform::Required),
                (chapterElements, "chapterElements", platform::Required))

LAYOUT_SETTINGS(ChapterClearRewardPopup, (canvasGroup, "canvasGroup", platform::Required), popupTweening,
                (buttonHide, "buttonHide", platform::Required),
                (buttonBack, "buttonBack", platform::Required),
                (buttonClaim, "buttonClaim", platform::Required),
                (imageIconChapter, "imageIconChapter", platform::Required),
                (skeletonChapter, "skeletonChapter", platform::Required),
                (containerChapterElement, "containerChapterElement", platform::Required),
                (containerRewards, "containerRewards", platform::Required),
                (textSurvive, "textSurvive", platform::Required))

void RegisterCampaignRewardsLayoutReaders() {
    // A table above has no effect through this call unless its type is also in this list, so a new
    // popup needs both. TimerCountdown has no table here and is registered by name with a
    // ready-made reader; the idle popup needs it because its timerCountdown is required.
    platform::RegisterLayoutReaders<IdleRewardPopup, ConfirmQuickClaimPopup, ChapterElement,
                                    ContainerChapterElement, ChapterClearRewardPopup>();
    // The count-up label is the meta clock's countdown, read as the other meta screens read it.
    platform::LayoutLoader::RegisterReader("TimerCountdown", MetaUI::Widgets::ReadTimerCountdown);
}

}  // namespace Game::Frontend::UI::Popup

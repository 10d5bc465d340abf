/*
 * Ties the names used in a campaign layout to the members of the view, its button bar and its dots
 * through LAYOUT_FIELDS tables. RegisterCampaignLayoutReaders then hands the readers to the layout
 * loader, so it has to run before a campaign layout is read. Renaming a member or a layout field
 * means changing its entry here as well.
 */
#include "meta_ui/home/campaign/campaign_layout_readers.h"

#include "meta/time/timer_countdown.h"
#include "meta_ui/home/campaign/campaign_view.h"
#include "meta_ui/home/campaign/container_buttons.h"
#include "meta_ui/home/campaign/container_notis.h"
#include "meta_ui/widgets/meta_ui_widgets_layout_readers.h"
#include "platform/layout/layout_fields.h"
#include "platform/layout/layout_loader.h"
#include "platform/scene/game_object.h"
#include "platform/skeleton/skeleton_graphic.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/selectable.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_effect.h"
#include "widgets/base_lock_element.h"
#include "widgets/currency_element.h"

namespace Game::MetaUI::Home {

// The idle reward's effect is the one entry without the required mark, so a layout may leave it
// out and code using it has to allow for null.
LAYOUT_FIELDS(ContainerButtons, (btnDrawer, "btnDrawer", platform::Required),
              (btnStart, "btnStart", platform::Required),
              (imageBtnIdleReward, "imageBtnIdleReward", platform::Required), uiEffectBtnIdleReward,
              (btnIdleReward, "btnIdleReward", platform::Required),
              (btnChapterReward, "btnChapterReward", platform::Required),
              (btnChallenge, "btnChallenge", platform::Required),
              (imageBtnSevenQuest, "imageBtnSevenQuest", platform::Required),
              (btnSevenQuest, "btnSevenQuest", platform::Required),
              (imageBtnChapterPack, "imageBtnChapterPack", platform::Required),
              (btnChapterPack, "btnChapterPack", platform::Required),
              (timerChapterPack, "timerChapterPack", platform::Required),
              (imageBtnPrivilegeCard, "imageBtnPrivilegeCard", platform::Required),
              (btnPrivilegeCard, "btnPrivilegeCard", platform::Required),
              (lockBtnStart, "lockBtnStart", platform::Required))

LAYOUT_FIELDS(ContainerNotis, imageNotiIdleReward, imageNotiChapterReward, imageNotiDrawer,
              imageNotiPrivilegeCard, imageNotiSevenDay)

LAYOUT_FIELDS(CampaignView, canvasGroup, (containerButtons, "containerButtons", platform::Required),
              (containerNotis, "containerNotis", platform::Required),
              (chapterNameText, "chapterNameText", platform::Required),
              (chaptersurviveDayText, "chaptersurviveDayText", platform::Required),
              (skeletonChapter, "skeletonChapter", platform::Required),
              (imageChapter, "imageChapter", platform::Required),
              (imageBGChapter, "imageBGChapter", platform::Required),
              (currencyStartBattle, "currencyStartBattle", platform::Required))

void RegisterCampaignLayoutReaders() {
    // Each type listed here needs its field table above. None of the dots is marked required, and
    // of the view's own parts only canvasGroup is not, which is why ShowAsync tests it first.
    platform::RegisterLayoutReaders<ContainerButtons, ContainerNotis, CampaignView>();
    // The countdown has no field table here: its reader is a plain function, registered under the
    // component name that layouts use.
    platform::LayoutLoader::RegisterReader("TimerCountdown", MetaUI::Widgets::ReadTimerCountdown);
}

}  // namespace Game::MetaUI::Home

#include <memory>
#include <string>
#include <vector>

#include "app/gallery/pages.h"
#include "kit/ui/global_tooltip_controller.h"
#include "kit/ui/interaction_layout_readers.h"
#include "meta/economy/inventories_api.h"
#include "meta/progression/experiences_api.h"
#include "meta/progression/features_api.h"
#include "meta/talents/talents_api.h"
#include "meta_ui/home/main_menu/main_menu.h"
#include "meta_ui/home/main_menu/main_menu_footer.h"
#include "meta_ui/home/main_menu/main_menu_layout_readers.h"
#include "meta_ui/talents/talent_tree_view.h"
#include "meta_ui/talents/talents_layout_readers.h"
#include "platform/frame_loop.h"
#include "platform/layout/layout_loader.h"
#include "platform/scene/game_object.h"
#include "platform/tween/tween_manager.h"
#include "platform/ui/selectable.h"
#include "run/services/ports/service_port.h"
#include "run/services/ports/tutorials_controller.h"
#include "tutorial/overlay/overlay_layout_readers.h"
#include "tutorial/overlay/tutorials_controller.h"
#include "widgets/widgets_layout_readers.h"

namespace Game::App::Gallery {
namespace MainMenuChrome {
void StartMeta();
}  // namespace MainMenuChrome

// Named, not anonymous: the gallery's pages share one unity build.
namespace TalentTreeScreens {

namespace Views = Frontend::UI::View::TalentTrees;
using Talents = RetentionLayer::Talents::API;
using Overlay = GameSystem::Port<GameSystem::ITutorialsController>;

void Steps(int frames) {
    platform::FrameLoop::Main().RunFrames(frames, 1.0 / 60);
}

// The meta game in memory with the talent tab open: account level `level`, the first `cores` core
// talents unlocked and, with `perk`, the first perk; the wallet holds `gold`.
void Prepare(int level, int cores, bool perk, int gold) {
    Quendar::Core::Utils::RegisterInteractionLayoutReaders();
    Widgets::RegisterWidgetsLayoutReaders();
    MetaUI::Home::RegisterMainMenuLayoutReaders();
    Views::RegisterTalentsLayoutReaders();
    MainMenuChrome::StartMeta();
    RetentionLayer::Features::API::ActiveFeatures({RetentionLayer::FeaturesType::UnlockTalent});
    RetentionLayer::Experiences::API::ResetLevel();
    RetentionLayer::Experiences::API::CheatLevel(level);
    Talents::ClearAllUnlockedTalents();
    for (int id = 1; id <= cores; ++id)
        (void)Talents::ForceUnlockFreeTalent(RetentionLayer::TalentType::Core, id);
    if (perk) (void)Talents::ForceUnlockFreeTalent(RetentionLayer::TalentType::Perk, 1);
    RetentionLayer::Economy::Inventories::API::SetResource(
        Resource::Currency(RetentionLayer::CurrencyType::Gold, gold));
    Overlay::Uninstall();
}

// One talent view under the chrome in column `i` of `count`, set up and shown as the view
// controller does (with `overlay` as the tutorial overlay when given), then `then` runs on it.
template <class Then>
void TalentMoment(platform::GameObject* root, int i, int count, bool overlay, Then then) {
    platform::GameObject* region = PageColumn(root, i, count, "Moment", "gallery/talent_tree");
    auto* made = platform::LayoutLoader::Instantiate("layouts/views/talent_tree_view", region);
    auto* view = made->GetComponent<Views::TalentTreeView>();
    auto* chrome = platform::LayoutLoader::Instantiate(MetaUI::Home::kMainMenuAddress, region);
    auto* menu = chrome->GetComponent<MetaUI::Home::MainMenu>();
    menu->InstallAsPort();
    Tutorial::TutorialsController* tutorial = nullptr;
    if (overlay) {
        tutorial = Tutorial::InstantiateTutorialOverlay(region);
        tutorial->Enable();
        Overlay::Install(
            std::dynamic_pointer_cast<GameSystem::ITutorialsController>(tutorial->shared_from_this()));
    }
    Steps(1);
    (void)menu->InitializeAsync(false, {});
    (void)view->InitializeAsync({});
    Steps(2);
    (void)view->SetupAsync(nullptr, {});
    Steps(3);
    (void)view->ShowAsync({});
    Steps(30);
    then(*view, tutorial);
    Steps(90);
    platform::TweenManager::Main().KillAll(false);
    menu->footer->Dispose();
    Overlay::Uninstall();
    // The next moment's tap must not close this one's tooltip.
    Quendar::Core::Utils::GlobalTooltipController::ClearProcessor();
}

// Two talent views: level 6 with five cores and the first perk unlocked, the next core affordable
// (locked, can-unlock and unlocked rows); the same with the next core's tooltip open.
platform::GameObject* BuildTree() {
    Prepare(6, 5, true, 1000);
    platform::GameObject* root = PageCanvas("TalentTreePage", "#3A4A5CFF", 2 * 1080);
    TalentMoment(root, 0, 2, false, [](Views::TalentTreeView&, Tutorial::TutorialsController*) {});
    TalentMoment(root, 1, 2, false, [](Views::TalentTreeView& view, Tutorial::TutorialsController*) {
        auto& list = *view.containerTalentTree;
        auto [row, state] = list.GetTreeLatestUnlock();
        (void)state;
        if (row) row->statIconElement->OnClickTalent();
    });
    Quendar::Core::Utils::GlobalTooltipController::ClearProcessor();
    return root;
}

// The tooltip three times: a core talent that can be unlocked, one the wallet cannot pay, and a
// locked perk.
platform::GameObject* BuildTooltip() {
    Prepare(4, 2, false, 100);
    platform::GameObject* root = PageCanvas("TalentTooltipPage", "#3A4A5CFF", 3 * 1080);
    const auto open = [](int32_t level, bool perk) {
        return [level, perk](Views::TalentTreeView& view, Tutorial::TutorialsController*) {
            auto& list = *view.containerTalentTree;
            auto* row = list.RowAt(list.Count() - 1 - level);
            if (!row) return;
            // As a tap on the icon: selected, then the tooltip.
            (perk ? row->perkIconElement : row->statIconElement)->OnClickTalent();
        };
    };
    TalentMoment(root, 0, 3, false, open(2, false));
    RetentionLayer::Economy::Inventories::API::SetResource(
        Resource::Currency(RetentionLayer::CurrencyType::Gold, 1000));
    TalentMoment(root, 1, 3, false, open(2, false));
    TalentMoment(root, 2, 3, false, open(2, true));
    Quendar::Core::Utils::GlobalTooltipController::ClearProcessor();
    return root;
}

// A new player's first visit: the tutorial's first step on the first core icon, and its second on
// the unlock button of the tooltip that says "Free".
platform::GameObject* BuildTutorial() {
    Prepare(1, 0, false, 1000);
    platform::GameObject* root = PageCanvas("TalentTutorialPage", "#3A4A5CFF", 2 * 1080);
    TalentMoment(root, 0, 2, true, [](Views::TalentTreeView&, Tutorial::TutorialsController*) {});
    TalentMoment(root, 1, 2, true, [](Views::TalentTreeView&, Tutorial::TutorialsController* tutorial) {
        if (tutorial && tutorial->settings.btnOnClick) tutorial->settings.btnOnClick->onClick.Invoke();
    });
    Quendar::Core::Utils::GlobalTooltipController::ClearProcessor();
    return root;
}

}  // namespace TalentTreeScreens

std::vector<GalleryPage> TalentTreePages() {
    return {{"talent_tree", 1080, 1080, TalentTreeScreens::BuildTree},
            {"talent_tooltip", 1620, 1080, TalentTreeScreens::BuildTooltip},
            {"talent_tutorial", 1080, 1080, TalentTreeScreens::BuildTutorial}};
}

}  // namespace Game::App::Gallery

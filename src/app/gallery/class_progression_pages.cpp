#include <memory>
#include <string>
#include <vector>

#include "app/gallery/pages.h"
#include "config/binding/binded.h"
#include "config/binding/binder.h"
#include "config/binding/binders.h"
#include "kit/ui/interaction_layout_readers.h"
#include "meta/classes/classes_api.h"
#include "meta/reward_logics/reward_logics.h"
#include "meta/runtime/register_bindings.h"
#include "meta_ui/class_progression/class_progression_layout_readers.h"
#include "meta_ui/class_progression/class_progression_reward_popup.h"
#include "meta_ui/class_progression/container_class_progression_reward.h"
#include "navigation/common/common_layout_readers.h"
#include "platform/frame_loop.h"
#include "platform/layout/layout_loader.h"
#include "platform/scene/game_object.h"
#include "platform/tween/tween_manager.h"
#include "platform/ui/list/virtual_list.h"
#include "run/services/ports/class_progression_reward_popup_state.h"
#include "run/services/ports/logic.h"
#include "widgets/widgets_layout_readers.h"

namespace Game::App::Gallery {
namespace MainMenuChrome {
void StartMeta();
}  // namespace MainMenuChrome

// Named, not anonymous: the gallery's pages share one unity build.
namespace ClassProgressionScreens {

namespace Popup = Frontend::UI::Popup::ClassProgressionReward;
using Classes = RetentionLayer::Progressions::Classes::API;

void Steps(int frames) {
    platform::FrameLoop::Main().RunFrames(frames, 1.0 / 60);
}

// The meta game in memory with the reward logics bound, as the game binds them at start.
void Prepare() {
    Quendar::Core::Utils::RegisterInteractionLayoutReaders();
    Widgets::RegisterWidgetsLayoutReaders();
    Navigation::Common::RegisterCommonLayoutReaders();
    Popup::RegisterClassProgressionLayoutReaders();
    MainMenuChrome::StartMeta();
    using Quendar::Core::TypeBinder::Binded;
    using Quendar::Core::TypeBinder::Binder;
    if (!Binder<ILogic>::IsRegistered(RewardSystems::Logics::AddResource::KEY))
        RetentionLayer::RegisterBindings();
    if (!Binded<ILogic>::IsInitialized()) Binded<ILogic>::Init(std::make_shared<Config::LogicBinder>());
}

// The warrior's track at `info` in column `i` of three, set up and shown as the popup controller
// does, then `then` on it, every motion played out.
template <class Then>
void TrackMoment(platform::GameObject* root, int i, GameSystem::LevelInfo info, Then then) {
    platform::GameObject* region = PageColumn(root, i, 3, "Moment", "gallery/class_progression");
    auto* made = platform::LayoutLoader::Instantiate(Popup::kClassProgressionRewardPopupAddress, region);
    auto* popup = made->GetComponent<Popup::ClassProgressionRewardPopup>();
    (void)popup->InitializeAsync({});
    Steps(1);
    (void)popup->SetupAsync(std::make_shared<GameSystem::ClassProgressionRewardPopupState>(1, "", info), {});
    Steps(3);
    (void)popup->ShowAsync({});
    Steps(30);
    then(*popup);
    Steps(60);
    platform::TweenManager::Main().KillAll(true);
    Steps(1);
}

// Three tracks of the warrior: a fresh save (the first step to claim), level 7 with steps 1 and 3
// claimed, and the maximum level (everything reached, the top of the track).
platform::GameObject* BuildTrack() {
    Prepare();
    platform::GameObject* root = PageCanvas("ClassProgressionPage", "#3A4A5CFF", 3 * 1080);
    const auto asOpened = [](Popup::ClassProgressionRewardPopup&) {};
    TrackMoment(root, 0, {1, 0, 100, 0, false}, asOpened);
    for (int32_t step : {1, 3})
        if (!Classes::IsClaimReward(1, step)) Classes::ClaimReward(1, step);
    // Scrolled to the bottom, where the two claimed steps are.
    TrackMoment(root, 1, {7, 1400, 1750, 1350, false}, [](Popup::ClassProgressionRewardPopup& popup) {
        auto* list = popup.classProgressionReward->scroller;
        list->SetScrollPosition(list->ScrollSize());
    });
    TrackMoment(root, 2, {12, 3900, 3900, 3250, true}, asOpened);
    return root;
}

}  // namespace ClassProgressionScreens

std::vector<GalleryPage> ClassProgressionPages() {
    return {{"class_progression", 1620, 1080, ClassProgressionScreens::BuildTrack}};
}

}  // namespace Game::App::Gallery

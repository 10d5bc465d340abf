/*
 * Builds gallery pages for reward popups: the reward grid at three stages, and the level-up,
 * new-feature and daily-reward popups at three moments each, side by side. A builder registers the
 * layout readers, makes a canvas, and takes each popup through initialize, setup and show with
 * counted frames between, then kills the tweens where the picture is wanted. The wide pages do
 * this through Moment, which finishes one popup before the next is instantiated, because all of
 * them share one frame loop and one tween manager.
 */
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/gallery/pages.h"
#include "config/loader/loader.h"
#include "kit/ui/interaction_layout_readers.h"
#include "meta/rewards/resource_operations.h"
#include "meta_ui/rewards/announcements/announcements_layout_readers.h"
#include "meta_ui/rewards/announcements/daily_reward_popup.h"
#include "meta_ui/rewards/announcements/level_up_popup.h"
#include "meta_ui/rewards/announcements/new_feature_popup.h"
#include "meta_ui/rewards/announcements/obtain_reward_popup.h"
#include "meta_ui/widgets/meta_ui_widgets_layout_readers.h"
#include "platform/assets/file_asset_store.h"
#include "platform/frame_loop.h"
#include "platform/layout/layout_loader.h"
#include "platform/scene/game_object.h"
#include "platform/tasks/cancellation.h"
#include "platform/tween/tween_manager.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/sprite_loader.h"
#include "widgets/control_layout_readers.h"
#include "widgets/economy_layout_readers.h"

namespace Game::App::Gallery {
// Named, not anonymous: the gallery's pages share one unity build.
namespace RewardAnnouncements {

using nlohmann::json;
namespace Announcements = Frontend::UI::Popup;

constexpr int kWidth = 540, kHeight = 1080;

// Each builder calls this before it instantiates a layout, so a page does not depend on another
// having been built first. The registration therefore repeats with every page.
void Prepare() {
    Quendar::Core::Utils::RegisterInteractionLayoutReaders();
    Widgets::RegisterControlLayoutReaders();
    Widgets::RegisterEconomyLayoutReaders();
    MetaUI::Widgets::RegisterMetaUiWidgetsLayoutReaders();
    Announcements::RegisterAnnouncementsLayoutReaders();
}

void Steps(int frames) {
    platform::FrameLoop::Main().RunFrames(frames, 1.0 / 60);
}

// Cycles through the three kinds and adds the index to the amount, so repeats of a kind stay
// distinguishable: seven rewards have the amounts 1500, 61, 7, 1503, 64, 10 and 1506. Zero gives
// an empty list.
std::vector<Resource> Rewards(int n) {
    const std::vector<Resource> kinds{Resource::Currency(RetentionLayer::CurrencyType::Gold, 1500),
                                      Resource::Currency(RetentionLayer::CurrencyType::Diamond, 60),
                                      Resource::Stamina(RetentionLayer::StaminaType::Energy, 5)};
    std::vector<Resource> list;
    for (int i = 0; i < n; ++i) {
        // Taken by value, so raising the amount leaves the entry in kinds as it was for the next
        // round.
        Resource r = kinds[static_cast<size_t>(i) % kinds.size()];
        r.amount += i;
        list.push_back(r);
    }
    return list;
}

// The grid opened as the controller would: set up, then `frames` of its reveal (all of it with
// -1), every motion stopped where it stands.
platform::GameObject* BuildGrid(const std::string& name, int count, int frames, float scrolled) {
    Prepare();
    platform::GameObject* root = PageCanvas(name);
    auto* made = platform::LayoutLoader::Instantiate(Announcements::kObtainRewardPopupAddress, root);
    auto* popup = made->GetComponent<Announcements::ObtainRewardPopup>();
    // The canvas takes its size on its first frame; the grid's columns follow it.
    Steps(1);
    (void)popup->InitializeAsync({});
    auto state = std::make_shared<Announcements::ObtainRewardPopup::State>(Rewards(count), nullptr);
    auto setup = popup->SetupAsync(state, {});
    Steps(2);
    auto shown = popup->ShowAsync({});
    // A negative count runs one second and then kills with true, which puts tweens still running
    // at their end values. Otherwise the kill with false leaves them partway: 16 frames is about
    // 0.27 s into the reveal.
    if (frames < 0) {
        Steps(60);
        platform::TweenManager::Main().KillAll(true);
    } else {
        Steps(frames);
        platform::TweenManager::Main().KillAll(false);
    }
    // Position 1 is the top of the list, so 0.5 scrolled stops halfway down, and 0 leaves the
    // position alone. It comes after the kill so that no tween moves the list afterwards.
    if (scrolled > 0) popup->settings.scrollRect->SetVerticalNormalizedPosition(1 - scrolled);
    return root;
}

// A wide page of three moments side by side, each a popup in a third of it.
// `third` is the width of one moment in canvas units (the canvas is 2160 high).
platform::GameObject* WideRoot(const std::string& name, int third = 1080) {
    // The page's pixel width has to match: 3 * 1080 = 3240 units by 2160 goes with 1620 by 1080
    // pixels, and a third of 1200 gives 3600 units and 1800 pixels.
    return PageCanvas(name, "#3A4A5CFF", 3 * third);
}

platform::GameObject* Third(platform::GameObject* root, int i) {
    const json region = {
        {"name", "Moment" + std::to_string(i)},
        {"rect", {{"anchorMin", {i / 3.0, 0}}, {"anchorMax", {(i + 1) / 3.0, 1}}, {"size", {0, 0}}}}};
    return platform::LayoutLoader::Build(region.dump(), root, "gallery/moment");
}

// Opens `address` in the third `i` as the controller would and runs `run` on it (it steps to its
// moment); the show is then cancelled and every motion stopped where it stands.
template <class P>
void Moment(platform::GameObject* root, int i, const char* address,
            std::shared_ptr<Navigation::Popup::IPopupState> state, const std::function<void(P&)>& run) {
    auto* made = platform::LayoutLoader::Instantiate(address, Third(root, i));
    // P has to be the component on the root object of the layout at this address.
    auto* popup = made->GetComponent<P>();
    Steps(1);
    (void)popup->InitializeAsync({});
    auto setup = popup->SetupAsync(state, {});
    Steps(1);
    // The token lets the show be ended from here, since a popup may still be in the middle of its
    // show when its moment is reached.
    platform::CancellationTokenSource show;
    auto shown = popup->ShowAsync(show.Token());
    run(*popup);
    show.Cancel();
    // Gives the show a frame to react to the cancel. It counts towards the motion's time too: an
    // empty run ends one frame after ShowAsync, and Steps(108) ends at 109.
    Steps(1);
    // The show is never awaited, so its cancelled outcome is marked as seen here.
    shown.MarkObserved();
    platform::TweenManager::Main().KillAll(false);
}

platform::GameObject* BuildLevelUp() {
    Prepare();
    platform::GameObject* root = WideRoot("LevelUpPage");
    // Makes a fresh state on every call, so the three popups on the page share none.
    auto state = [] {
        auto s = std::make_shared<Announcements::LevelUpPopup::State>();
        s->oldLevel = 11;
        s->newLevel = 12;
        return s;
    };
    using Popup = Announcements::LevelUpPopup;
    Moment<Popup>(root, 0, Announcements::kLevelUpPopupAddress, state(), [](Popup&) {});
    // 108 frames are 1.8 s into the show, and the 163 of the last column about 2.7 s.
    Moment<Popup>(root, 1, Announcements::kLevelUpPopupAddress, state(), [](Popup&) { Steps(108); });
    Moment<Popup>(root, 2, Announcements::kLevelUpPopupAddress, state(), [](Popup&) { Steps(163); });
    return root;
}

platform::GameObject* BuildNewFeature() {
    Prepare();
    platform::GameObject* root = WideRoot("NewFeaturePage");
    auto state = [] {
        auto s = std::make_shared<Announcements::NewFeaturePopup::State>();
        s->providers.insert_or_assign(
            RetentionLayer::FeaturesType::UnlockEquipment,
            Announcements::NewFeaturePopup::Provider(platform::LoadSprite("icon_feature_unlock_equipment"),
                                                     "Equipment", {120, 120}, {160, 160, 0}));
        return s;
    };
    using Popup = Announcements::NewFeaturePopup;
    Moment<Popup>(root, 0, Announcements::kNewFeaturePopupAddress, state(), [](Popup&) { Steps(30); });
    Moment<Popup>(root, 1, Announcements::kNewFeaturePopupAddress, state(), [](Popup&) { Steps(150); });
    // Runs as long as the middle column, then closes the popup through its own click handler and
    // goes on for 15 frames, so the picture is taken a quarter of a second after the click.
    Moment<Popup>(root, 2, Announcements::kNewFeaturePopupAddress, state(), [](Popup& popup) {
        Steps(150);
        popup.OnClickClose();
        Steps(15);
    });
    return root;
}

platform::GameObject* BuildDailyReward() {
    Prepare();
    // Installs the config tables only when no equipment config is present, so a set already
    // installed is kept. This comes before the states are made, as one of their cards holds an
    // equipment reward.
    if (!Config::Loader::Equipments::EquipmentConfig())
        Config::Loader::Install(Config::Loader::BuildSet(platform::FileAssetStore::Main()));
    // A row of three cards is wider than a phone's 1080.
    platform::GameObject* root = WideRoot("DailyRewardPage", 1200);
    auto state = [] {
        using Card = Announcements::DailyRewardElement::State;
        return std::make_shared<Announcements::DailyRewardPopup::State>(
            std::vector<Card>{{1, 3, Resource::Currency(RetentionLayer::CurrencyType::Diamond, 20)},
                              {1, 3, Resource::Equipment(101, RetentionLayer::EquipmentRarity::Epic2, 1)},
                              {1, 3, Resource::Stamina(RetentionLayer::StaminaType::Energy, 10)}});
    };
    using Popup = Announcements::DailyRewardPopup;
    Moment<Popup>(root, 0, Announcements::kDailyRewardPopupAddress, state(), [](Popup&) {});
    // 57 frames are 0.95 s into the show, and the 100 of the last column about 1.67 s.
    Moment<Popup>(root, 1, Announcements::kDailyRewardPopupAddress, state(), [](Popup&) { Steps(57); });
    Moment<Popup>(root, 2, Announcements::kDailyRewardPopupAddress, state(), [](Popup&) { Steps(100); });
    return root;
}

}  // namespace RewardAnnouncements

std::vector<GalleryPage> RewardAnnouncementPages() {
    return {
        {"level_up", 1620, 1080, RewardAnnouncements::BuildLevelUp},
        {"new_feature", 1620, 1080, RewardAnnouncements::BuildNewFeature},
        {"daily_reward", 1800, 1080, RewardAnnouncements::BuildDailyReward},
    };
}

// The lambdas bind BuildGrid's arguments, as a page's builder takes none: three rewards fully
// revealed, seven caught 16 frames into the reveal, and 21 fully revealed and scrolled halfway.
std::vector<GalleryPage> ObtainRewardsPages() {
    using RewardAnnouncements::BuildGrid;
    constexpr int width = RewardAnnouncements::kWidth, height = RewardAnnouncements::kHeight;
    return {
        {"obtain_rewards", width, height, [] { return BuildGrid("ObtainRewardsPage", 3, -1, 0); }},
        {"obtain_rewards_reveal", width, height,
         [] { return BuildGrid("ObtainRewardsRevealPage", 7, 16, 0); }},
        {"obtain_rewards_scrolling", width, height,
         [] { return BuildGrid("ObtainRewardsScrollingPage", 21, -1, 0.5f); }},
    };
}

}  // namespace Game::App::Gallery

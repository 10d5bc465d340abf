/*
 * Drives the hero's panel with a portrait, a vignette profile and a recording popup controller,
 * moving time by hand through the frame loop. Tests mostly start a task, step frames until it
 * completes, then check the image's sprite, the vignette or the recorded popup states. The frame
 * loop and the popup port are shared by the whole process, so the fixture resets them around each
 * test.
 */
#include "combat_presentation/hud/player.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "combat_presentation/hud/player_portrait.h"
#include "platform/assets/asset_catalogue.h"
#include "platform/assets/assets.h"
#include "platform/console.h"
#include "platform/frame_loop.h"
#include "platform/scene/game_object.h"
#include "platform/scene/post_processing.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/sprite_loader.h"
#include "run/entities/passive.h"
#include "run/entities/player_entity.h"
#include "run/services/ports/character_status_popup_view.h"
#include "run/services/ports/player_profile_popup_state.h"
#include "run/services/ports/recording_ports.h"
#include "run/services/ports/service_port.h"

namespace Game::Hud {
namespace {

using GameSystem::PopupIndex;
using Popups = GameSystem::Port<GameSystem::IPopupController>;

// Wires only the portrait and the effect volume. The panel's other settings pointers stay null, so
// these tests also run its methods without a stat container, a currency row or buttons.
class PlayerPanelTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::FrameLoop::ResetForTesting();
        platform::AssetCatalogue::Main().SetRoot(CLAWRUN_SOURCE_DIR "/assets");
        popups = std::make_shared<GameSystem::RecordingPopupController>();
        Popups::Install(popups);
        root = platform::CreateUiObject("Player");
        panel = root->AddComponent<Player>();
        auto* face = platform::CreateUiObject("Portrait", root);
        portrait = face->AddComponent<PlayerPortrait>();
        portrait->settings.image = face->AddComponent<platform::Image>();
        panel->settings.portrait = portrait;
        profile = std::make_shared<platform::VolumeProfile>();
        profile->vignette = platform::Vignette{};
        auto* volume = root->AddComponent<platform::PostProcessVolume>();
        volume->SetProfile(profile);
        panel->settings.effectVolume = volume;
        hero = std::make_shared<PlayerEntity>();
        hero->configId = Id(1);
        // Exactly half health still reads as the normal face, so a test that leaves health alone
        // starts from that face.
        SetHealth(50, 100);
    }
    void TearDown() override {
        Popups::ResetForTesting();
        platform::FrameLoop::ResetForTesting();
    }
    void SetHealth(float current, float maximum) {
        hero->StatManager().SetStat({StatType::MaxHealth, maximum, EventContext::Empty});
        hero->StatManager().SetStat({StatType::CurrentHealth, current, EventContext::Empty});
    }
    // At the default 0.05 s a frame, three frames cover the flash's 0.15 s rise and six its 0.3 s
    // fall.
    void Step(int frames = 1, double delta = 0.05) { platform::FrameLoop::Main().RunFrames(frames, delta); }
    template <class T>
    void RunUntil(const platform::Task<T>& task) {
        // Gives up after 200 frames, 10 s at the default step, so a task that never completes
        // cannot hang the run.
        for (int i = 0; i < 200 && !task.IsCompleted(); ++i) Step();
    }
    // The face shown now, by the sprite the address loads to.
    platform::SpritePtr Face(const std::string& address) {
        // Waits without stepping frames, so asking for the expected face does not move the panel's
        // tweens on. The checks compare sprite pointers and so need one address to give one sprite
        // object.
        auto handle = platform::Assets::LoadAsync<platform::Sprite>(address);
        handle.WaitForCompletion();
        return handle.Result();
    }

    std::shared_ptr<GameSystem::RecordingPopupController> popups;
    platform::GameObject* root = nullptr;
    Player* panel = nullptr;
    PlayerPortrait* portrait = nullptr;
    std::shared_ptr<platform::VolumeProfile> profile;
    std::shared_ptr<PlayerEntity> hero;
    platform::ConsoleCapture console;
};

// The limit is strict: 50 of 100 is normal, 49.9 of 100 is low. With 0 of 0 there is no ratio to
// take, and normal is expected. The last case goes low again, which shows the zero maximum did not
// leave the face stuck.
TEST_F(PlayerPanelTest, TheFaceFollowsHealthBelowHalfAndMaximumZeroReadsNormal) {
    struct Case {
        float current, maximum;
        const char* address;
    };
    auto setup = panel->SetupAsync(hero, {});
    RunUntil(setup);
    for (const Case& c : std::vector<Case>{{50, 100, "icon_avatar_N_1"},
                                           {49.9f, 100, "icon_avatar_N_1_lowhealth"},
                                           {0, 0, "icon_avatar_N_1"},
                                           {10, 100, "icon_avatar_N_1_lowhealth"}}) {
        SetHealth(c.current, c.maximum);
        panel->UpdateHealthEmotion();
        // UpdateHealthEmotion returns no task to wait on, so the load gets two frames to land.
        Step(2);
        EXPECT_EQ(portrait->settings.image->sprite(), Face(c.address)) << c.address;
    }
}

// The mend: a newer face is not overtaken by an older load that lands after it.
TEST_F(PlayerPanelTest, OnlyTheNewestFaceRequestIsShown) {
    auto setup = panel->SetupAsync(hero, {});  // Normal, loaded and kept
    RunUntil(setup);
    Step(2);
    panel->SetEmotion(ActorState::Emotion::Hurt);    // a first load: lands next frame
    panel->SetEmotion(ActorState::Emotion::Normal);  // kept: at once
    // Runs past the frame in which the hurt face lands, so the check comes after the late load has
    // had its chance to replace the normal one.
    Step(3);
    EXPECT_EQ(portrait->settings.image->sprite(), Face("icon_avatar_N_1"));
}

TEST_F(PlayerPanelTest, AMissingFaceIsLoggedAndTheOldOneStays) {
    // An id without an avatar asset. SetupAsync still completes, because the portrait logs the
    // failed load and does not pass the exception on.
    hero->configId = Id(77);
    auto setup = panel->SetupAsync(hero, {});
    RunUntil(setup);
    Step(2);
    EXPECT_TRUE(console.Contains(platform::ConsoleLevel::Error, "cannot load sprite: icon_avatar_N_77"));
    EXPECT_EQ(portrait->settings.image->sprite(), nullptr);
}

TEST_F(PlayerPanelTest, ASecondFlashKillsTheFirstAndStartsFromWhereItStands) {
    auto first = panel->ActivePostprocessing({1, 0, 0, 1}, {});
    Step(2);  // 0.1 s into the rise
    const float reached = profile->vignette->intensity;
    EXPECT_GT(reached, 0);
    EXPECT_LT(reached, Player::kFlashIntensity);
    auto second = panel->ActivePostprocessing({0, 1, 1, 1}, {});
    // No frame has run since the second call, so killing the first flash must itself end the first
    // task; otherwise its awaiter would wait on a dead tween.
    EXPECT_TRUE(first.IsCompleted());
    EXPECT_EQ(profile->vignette->color, (platform::Color{0, 1, 1, 1}));
    Step(1);
    // A rise restarted from 0 could fall below the level already reached; one that goes on from
    // the current value cannot.
    EXPECT_GE(profile->vignette->intensity, reached);
    Step(2);  // 0.15 s: the top
    EXPECT_NEAR(profile->vignette->intensity, Player::kFlashIntensity, 1e-4f);
    Step(6);  // 0.45 s in all
    EXPECT_TRUE(second.IsCompletedSuccessfully());
    EXPECT_NEAR(profile->vignette->intensity, 0, 1e-4f);

    profile->vignette.reset();  // no vignette: nothing to flash
    EXPECT_TRUE(panel->ActivePostprocessing({1, 0, 0, 1}, {}).IsCompletedSuccessfully());
}

// Keeps the state of each refresh and completes at once, so the size of the list is the number of
// refreshes.
class StatusPopup final : public GameSystem::ICharacterStatusPopupView {
public:
    platform::Task<> RefreshAsync(std::shared_ptr<GameSystem::CharacterStatusPopupState> state,
                                  platform::CancellationToken) override {
        refreshed.push_back(state);
        return platform::CompletedTask();
    }
    std::vector<std::shared_ptr<GameSystem::CharacterStatusPopupState>> refreshed;
};

TEST_F(PlayerPanelTest, APassiveChangeRefreshesTheStatusPopupOnlyWhenItIsOnTop) {
    auto view = std::make_shared<StatusPopup>();
    popups->views[PopupIndex::CharacterStatus] = view;
    auto setup = panel->SetupAsync(hero, {});
    RunUntil(setup);
    // The view is registered but the popup is not on the stack: having a view is not enough to be
    // refreshed.
    auto notShown = panel->ChangePassiveAsync(501, 1, 1, {});
    RunUntil(notShown);
    EXPECT_TRUE(view->refreshed.empty());

    // The last entry is the top of the stack, so here the status popup lies under the settings
    // popup.
    popups->stack = {PopupIndex::CharacterStatus, PopupIndex::Setting};
    auto beneath = panel->ChangePassiveAsync(501, 1, 1, {});
    RunUntil(beneath);
    EXPECT_TRUE(view->refreshed.empty());

    // On top, and the hero has no passive left: refreshed with an empty map all the same.
    popups->stack = {PopupIndex::CharacterStatus};
    auto onTop = panel->ChangePassiveAsync(501, -1, 0, {});
    RunUntil(onTop);
    // ASSERT stops the test here on a wrong count, since the next lines index the first element.
    ASSERT_EQ(view->refreshed.size(), 1u);
    EXPECT_TRUE(view->refreshed[0]->Passives.empty());
    EXPECT_EQ(view->refreshed[0]->EntityConfigId, Id(1));

    // A tap on the effect row with no passive opens nothing.
    panel->OnClickEffect();
    // The refresh above went straight to the view, so it left no opened state behind; a state here
    // could only come from the tap.
    EXPECT_EQ(popups->LastState<GameSystem::CharacterStatusPopupState>(PopupIndex::CharacterStatus), nullptr);
}

// The id and the index are arbitrary, as the hero's side has a single member. Entity look-ups give
// the hero itself, while game world look-ups give the panel, which is the hero's view.
TEST_F(PlayerPanelTest, TheHeroSideAnswersTheHeroForAnyIdAndTheRecordOpensTheProfile) {
    auto setup = panel->SetupAsync(hero, {});
    RunUntil(setup);
    // The casts matter: with several base classes, the address of an interface part can differ
    // from that of the whole object.
    EXPECT_EQ(panel->GetEntity(EntityId(300000001)).Value, static_cast<IEntity*>(hero.get()));
    EXPECT_EQ(panel->GetGameWorldEntityAtIndex(4).Value, static_cast<IGameWorldEntity*>(panel));
    EXPECT_FALSE(panel->Clear().IsErr());
    panel->OnClickPlayerRecord();
    EXPECT_NE(popups->LastState<GameSystem::PlayerProfilePopupState>(PopupIndex::PlayerProfile), nullptr);
    EXPECT_EQ(panel->GetRectPortrait(), platform::AsRect(&portrait->transform()));
}

}  // namespace
}  // namespace Game::Hud

#include "app/headless/presented_battle_ports.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "combat_presentation/hud/button_game_speed.h"
#include "combat_presentation/hud/hud_layout_readers.h"
#include "platform/audio/null_sound_manager.h"
#include "platform/layout/layout_loader.h"
#include "platform/prefs/data_folder.h"
#include "platform/prefs/preferences.h"
#include "platform/scene/game_object.h"
#include "platform/tween/tween_manager.h"
#include "platform/ui/scripted_pointer.h"
#include "platform/ui/selectable.h"
#include "platform/ui/testing/ui_fixture.h"
#include "run/services/ports/privilege_cards_api.h"
#include "run/services/ports/recording_ports.h"
#include "run/services/ports/service_port.h"
#include "run/services/settings/audio_shortcut.h"
#include "run/services/settings/settings_api.h"

namespace Game::App::Headless {
namespace {

using GameSystem::Port;
using Settings = GameSystem::Settings::API;

// The battle-speed button of the HUD over the stored settings, pressed through the pointer.
class SpeedButtonTest : public platform::testing::UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        // Each test in its own process may run beside the others: one folder per test and process.
        folder_ =
            platform::UserDataFolder() /
            ("speed-button-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) +
             "-" + std::to_string(::getpid()));
        // Process ids can come round again, so a folder left by an earlier run is cleared before a
        // stored speed can be read from it.
        std::filesystem::remove_all(folder_);
        prefs_ = std::make_unique<platform::Preferences>(folder_ / "preferences.json");
        Hud::RegisterHudLayoutReaders();
        GameSystem::Audio::AudioShortcut::Initialize(sound_);
        Port<GameSystem::IHomeSettingOperations>::Install(
            std::make_shared<GameSystem::RecordingHomeSettingOperations>());
        // The privilege port starts empty, so each test decides what
        // InstallPresentedBattleStandIns finds there.
        Port<GameSystem::IPrivilegeCardsApi>::ResetForTesting();
        // Bound before Initialize, so that the settings start from this test's preferences and not
        // the player's.
        Settings::Bind(prefs_.get());
        Settings::Initialize();
    }
    void TearDown() override {
        // Work still under way after the last click gets its frames while the ports and settings
        // are still in place.
        Step(60);
        // The settings were bound to a raw pointer to prefs_, so the slot is reset before the
        // fixture destroys it.
        Settings::Slot::ResetForTesting();
        GameSystem::Audio::AudioShortcut::ResetForTesting();
        Port<GameSystem::IHomeSettingOperations>::ResetForTesting();
        Port<GameSystem::IPrivilegeCardsApi>::ResetForTesting();
        // The presses change the engine's time scale, which would otherwise carry over into later
        // tests of the same process.
        platform::TweenManager::Main().timeScale = 1;
        UiFixture::TearDown();
        std::filesystem::remove_all(folder_);
    }

    Hud::ButtonGameSpeed* MakeButton() {
        auto* made = platform::LayoutLoader::Instantiate(Hud::kButtonGameSpeedLayout, canvasObject);
        auto* speed = made->GetComponent<Hud::ButtonGameSpeed>();
        EXPECT_NE(speed, nullptr);
        auto init = speed->InitializeAsync();
        // One frame has to be enough for the initialization to finish; the check below fails if it
        // takes longer.
        Step();
        EXPECT_TRUE(init.IsCompletedSuccessfully());
        return speed;
    }
    // The speed index and the engine's time scale after each of `presses` clicks on the button.
    std::vector<std::pair<int32_t, float>> Press(Hud::ButtonGameSpeed& speed, int presses) {
        std::vector<std::pair<int32_t, float>> seen;
        // The centre is worked out once, so the clicks rely on the button staying where it is.
        const auto at =
            platform::ScriptedPointer::CenterOf(*platform::AsRect(&speed.settings.button->gameObject()));
        for (int i = 0; i < presses; ++i) {
            pointer_.Click(at);
            // Each click gets 30 frames to take effect before the speed is read.
            Step(30);
            // Narrowed to float because the pairs are compared for exact equality with literals
            // such as 1.8f.
            seen.emplace_back(speed.CurrentSpeedIndex(), static_cast<float>(platform::Time::timeScale()));
        }
        return seen;
    }

    std::filesystem::path folder_;
    std::unique_ptr<platform::Preferences> prefs_;
    platform::NullSoundManager sound_;
    platform::ScriptedPointer pointer_;
};

TEST_F(SpeedButtonTest, WithTheStandInThePressesAlternateTheFirstTwoSpeeds) {
    InstallPresentedBattleStandIns();
    auto* speed = MakeButton();
    ASSERT_NE(speed, nullptr);
    EXPECT_EQ(speed->CurrentSpeedIndex(), 1);
    EXPECT_FLOAT_EQ(static_cast<float>(platform::Time::timeScale()), 1.4f);
    const std::vector<std::pair<int32_t, float>> expected{{2, 1.8f}, {1, 1.4f}, {2, 1.8f}, {1, 1.4f}};
    EXPECT_EQ(Press(*speed, 4), expected);
    // The stored index follows the button: an even number of clicks brings both back to 1.
    EXPECT_EQ(Settings::GetSpeedIndex(), 1);
}

// A privilege port already in place is kept: an owner of the third speed reaches it.
TEST_F(SpeedButtonTest, AnInstalledPrivilegePortIsKept) {
    auto owner = std::make_shared<GameSystem::RecordingPrivilegeCardsApi>();
    owner->owned = RetentionLayer::PrivilegeType::X3;
    Port<GameSystem::IPrivilegeCardsApi>::Install(owner);
    InstallPresentedBattleStandIns();
    // Compares addresses, so another port with the same answers would not pass.
    EXPECT_EQ(&Port<GameSystem::IPrivilegeCardsApi>::Get(), owner.get());
    auto* speed = MakeButton();
    ASSERT_NE(speed, nullptr);
    // Owning X3 opens index 3 (2.5): the clicks go from 1 to 2, then 3, and the third wraps round
    // to 1.
    const std::vector<std::pair<int32_t, float>> expected{{2, 1.8f}, {3, 2.5f}, {1, 1.4f}};
    EXPECT_EQ(Press(*speed, 3), expected);
}

}  // namespace
}  // namespace Game::App::Headless

/*
 * Runs the app's audio start-up over a sound manager that records calls instead of playing them.
 * The players are static, so the fixture installs the recorder before each test and resets all of
 * them afterwards.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/app_audio.h"
#include "kit/audio/g_audio.h"
#include "platform/audio/null_sound_manager.h"
#include "run/services/settings/audio_shortcut.h"

namespace Game::App {
namespace {

using GameSystem::Audio::AudioShortcut;
using Quendar::Audio::CoreSfxId;
using Quendar::Audio::GAudio;

class AppAudioTest : public ::testing::Test {
protected:
    void SetUp() override { platform::ISoundManager::Install(sound_); }
    void TearDown() override {
        // The players go first, while the sound manager they were built over is still installed.
        GAudio::ResetForTesting();
        AudioShortcut::ResetForTesting();
        platform::ISoundManager::ResetForTesting();
    }
    std::shared_ptr<platform::NullSoundManager> sound_ = std::make_shared<platform::NullSoundManager>();
};

// The start-up's audio step: the interface sounds and the stored volumes have players, over the
// sound manager installed before it.
TEST_F(AppAudioTest, TheStartUpBuildsTheSoundPlayersOverTheInstalledSoundManager) {
    EXPECT_FALSE(AudioShortcut::IsInitialized());
    // Playing before the start-up must throw, not pass silently.
    EXPECT_ANY_THROW(GAudio::PlayAudio(CoreSfxId::OnButtonClick));
    InitializeAudio();
    ASSERT_TRUE(AudioShortcut::IsInitialized());
    GAudio::PlayAudio(CoreSfxId::OnButtonClick);
    AudioShortcut::SetBgmVolume(1);
    AudioShortcut::SetSfxVolume(0.5f);
    // The whole list is compared in order, so neither the failed play nor the start-up itself may
    // add a call.
    EXPECT_EQ(sound_->Calls(), (std::vector<std::string>{"PlaySound sfx/buttondefault on sfx",
                                                         "SetFloat bgm bgm", "SetFloat sfx sfx"}));
}

}  // namespace
}  // namespace Game::App

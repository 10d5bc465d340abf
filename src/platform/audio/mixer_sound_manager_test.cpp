/*
 * Exercises the SDL2_mixer sound manager with real WAV files on SDL's dummy driver, so the
 * fixture's tests need no audio hardware. The fixture writes three short files, registers six
 * catalogue entries (one whose file is absent, one without a library) and opens a mixer. The tests
 * then act through groups, players and ids, and read the outcome back from the mixer's channels
 * and music stream. Two more tests run without the fixture: one asks for a driver that does not
 * exist, the other takes whatever the machine offers.
 */
#include "platform/audio/mixer_sound_manager.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/assets/asset_catalogue.h"
#include "platform/audio/null_sound_manager.h"
#include "platform/console.h"
#include "platform/frame_loop.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

// A mono 16-bit PCM file of `seconds` of a quiet square wave.
void WriteWav(const fs::path& file, double seconds) {
    const uint32_t rate = 22050;
    const uint32_t samples = static_cast<uint32_t>(rate * seconds);
    // Two bytes per mono sample: 2 s gives 44100 samples and 88200 bytes.
    const uint32_t bytes = samples * 2;
    std::ofstream out(file, std::ios::binary);
    auto u32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    out << "RIFF";
    // The RIFF size counts what follows it: 4 bytes of "WAVE", 24 of the fmt chunk, 8 of the data
    // chunk's header, then the samples, hence 36 + bytes.
    u32(36 + bytes);
    out << "WAVEfmt ";
    // The comma operator keeps the header's field order: chunk length, PCM format, channels,
    // sample rate, bytes per second (44100), bytes per frame, bits per sample.
    u32(16), u16(1), u16(1), u32(rate), u32(rate * 2), u16(2), u16(16);
    out << "data";
    u32(bytes);
    // The sign flips every 50 samples, so a period is 100 samples, about 220 Hz.
    for (uint32_t i = 0; i < samples; ++i) u16(static_cast<uint16_t>((i / 50) % 2 ? 1000 : -1000));
}

class MixerSoundManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        FrameLoop::ResetForTesting();
        // SDL reads this variable when its audio starts, so it must be set before Open below.
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        // The process id keeps test processes that run at the same time out of each other's files.
        root_ = fs::temp_directory_path() / ("clawrun-mixer-" + std::to_string(::getpid()));
        fs::create_directories(root_);
        WriteWav(root_ / "a.wav", 2);
        WriteWav(root_ / "b.wav", 2);
        WriteWav(root_ / "click.wav", 1);
        auto& catalogue = AssetCatalogue::Main();
        catalogue.SetRoot(root_.string());
        auto audio = [&](const std::string& address, nlohmann::json fields) {
            fields["type"] = "audio";
            catalogue.Register({address, "audio", fields.value("file", ""), fields});
        };
        audio("audio/bgm/a", {{"library", "bgm"}, {"name", "MusicA"}, {"file", "a.wav"}, {"loop", true}});
        audio("audio/bgm/b", {{"library", "bgm"}, {"name", "MusicB"}, {"file", "b.wav"}, {"loop", true}});
        audio("audio/sfx/click",
              {{"library", "sfx"}, {"name", "Click"}, {"file", "click.wav"}, {"gain", 0.5}});
        // Shares click.wav but loops, so its channel stays busy however long a test takes; with no
        // gain given it plays at the group's full volume.
        audio("audio/sfx/boom",
              {{"library", "sfx"}, {"name", "Boom"}, {"file", "click.wav"}, {"loop", true}});
        // The file is not written above, so this entry is read as a good one and fails when it is
        // played.
        audio("audio/sfx/gone", {{"library", "sfx"}, {"name", "Gone"}, {"file", "gone.wav"}});
        // Has no library, so it ends up in EntryErrors() and not in Clips().
        audio("audio/sfx/bad", {{"name", "Bad"}, {"file", "click.wav"}});
        ConsoleCapture quiet;
        std::string error;
        mixer_ = MixerSoundManager::Open(catalogue, &error);
        ASSERT_TRUE(mixer_) << error;
    }
    void TearDown() override {
        // The mixer goes first, while its files still exist and before the next test opens another
        // one.
        mixer_.reset();
        unsetenv("SDL_AUDIODRIVER");
        FrameLoop::ResetForTesting();
        fs::remove_all(root_);
    }
    fs::path root_;
    std::shared_ptr<MixerSoundManager> mixer_;
};

TEST_F(MixerSoundManagerTest, GroupDecibelsReadBackFromTheMixer) {
    EXPECT_EQ(MixerSoundManager::DriverName(), "dummy");
    // Library and piece names match whatever their case: "BGM" here finds "bgm", and "musica"
    // below finds "MusicA".
    auto music = mixer_->MusicLibraryGroup("BGM");
    auto sounds = mixer_->SoundLibraryGroup("sfx");
    ASSERT_TRUE(music && sounds);
    EXPECT_EQ(mixer_->SoundLibraryGroup("bgm"), nullptr);
    EXPECT_EQ(mixer_->MusicLibraryGroup("voices"), nullptr);
    ASSERT_TRUE(mixer_->PlayMusic({"bgm", "musica"}));
    // The returned player is dropped at once, yet the piece keeps its channel: a player is a
    // handle and does not keep the sound alive.
    ASSERT_TRUE(mixer_->PlaySound({"sfx", "boom"}, sounds));
    const int boom = mixer_->ChannelsOf({"sfx", "Boom"}).at(0);
    ASSERT_TRUE(mixer_->PlaySound({"sfx", "click"}, sounds));
    const int click = mixer_->ChannelsOf({"sfx", "click"}).at(0);
    // Worked from 128 * 10^(dB/20): -6.0206 dB is a factor of 0.5, giving 64; -12.0412 dB is 0.25,
    // giving 32. The silent case comes last because the check after the loop starts from volume 0.
    const std::vector<std::pair<float, int>> cases = {
        {-6.0206f, 64}, {-12.0412f, 32}, {0.0f, 128}, {-80.0f, 0}};
    for (auto [decibels, volume] : cases) {
        SCOPED_TRACE(decibels);
        music->SetFloat("bgm", decibels);
        sounds->SetFloat("sfx", decibels);
        EXPECT_EQ(mixer_->MusicVolume(), volume);
        EXPECT_EQ(mixer_->ChannelVolume(boom), volume);
        // Half the group's volume, rounded up: 128 gives 64, 64 gives 32, 32 gives 16 and 0 stays
        // 0.
        EXPECT_EQ(mixer_->ChannelVolume(click), (volume + 1) / 2);  // its gain of 0.5
    }
    // Had the name been accepted, boom would rise from 0 to 64.
    sounds->SetFloat("bgm", -6.0206f);  // not this group's parameter
    EXPECT_EQ(mixer_->ChannelVolume(boom), 0);
}

TEST_F(MixerSoundManagerTest, MusicPlayersGoStaleWhenReplacedAndMuteRestoresTheGroup) {
    auto group = mixer_->MusicLibraryGroup("bgm");
    group->SetFloat("bgm", -12.0412f);
    auto first = mixer_->PlayMusic({"bgm", "MusicA"});
    auto second = mixer_->PlayMusic({"bgm", "MusicB"});
    ASSERT_TRUE(first && second);
    first->Pause();  // replaced: does nothing
    EXPECT_FALSE(mixer_->MusicPaused());
    // Muting through the stale player must leave the new piece at the group's 32.
    first->Mute();
    EXPECT_EQ(mixer_->MusicVolume(), 32);
    second->Pause();
    EXPECT_TRUE(mixer_->MusicPaused());
    second->UnPause();
    EXPECT_FALSE(mixer_->MusicPaused());
    second->Mute();
    EXPECT_EQ(mixer_->MusicVolume(), 0);
    // A volume set while muted is remembered but not heard until UnMute, which therefore gives 128
    // and not the 32 in force when Mute was called.
    group->SetFloat("bgm", 0);  // muted still
    EXPECT_EQ(mixer_->MusicVolume(), 0);
    second->UnMute();
    EXPECT_EQ(mixer_->MusicVolume(), 128);  // the group's current volume
    second->Stop();
    EXPECT_FALSE(mixer_->MusicPlaying());
    // A stopped piece cannot be brought back by UnPause.
    second->UnPause();
    EXPECT_FALSE(mixer_->MusicPlaying());
}

TEST_F(MixerSoundManagerTest, ByIdOperationsReachEveryChannelOfTheId) {
    auto sounds = mixer_->SoundLibraryGroup("sfx");
    auto one = mixer_->PlaySound({"sfx", "Boom"}, sounds);
    // The same id in other letter case; it takes a second channel and does not replace the first.
    auto two = mixer_->PlaySound({"SFX", "BOOM"}, sounds);
    auto other = mixer_->PlaySound({"sfx", "click"}, sounds);
    const auto channels = mixer_->ChannelsOf({"sfx", "boom"});
    ASSERT_EQ(channels.size(), 2u);
    const int click = mixer_->ChannelsOf({"sfx", "click"}).at(0);

    mixer_->PauseSound({"sfx", "boom"});
    for (int ch : channels) EXPECT_TRUE(mixer_->ChannelPaused(ch));
    EXPECT_FALSE(mixer_->ChannelPaused(click));
    mixer_->UnPauseSound({"sfx", "boom"});
    mixer_->MuteSound({"sfx", "boom"});
    for (int ch : channels) EXPECT_EQ(mixer_->ChannelVolume(ch), 0);
    // No volume was set on the group, so it stands at full: 128 times the click's gain of 0.5.
    EXPECT_EQ(mixer_->ChannelVolume(click), 64);
    mixer_->UnMuteSound({"sfx", "boom"});
    for (int ch : channels) EXPECT_EQ(mixer_->ChannelVolume(ch), 128);

    mixer_->StopSound({"sfx", "boom"});
    for (int ch : channels) EXPECT_FALSE(mixer_->ChannelPlaying(ch));
    // A stopped channel no longer belongs to the id, which is why the channel numbers were copied
    // beforehand.
    EXPECT_TRUE(mixer_->ChannelsOf({"sfx", "boom"}).empty());
    EXPECT_TRUE(mixer_->ChannelPlaying(click));
    one->Pause();  // its piece was stopped: nothing
    EXPECT_FALSE(mixer_->ChannelPaused(channels[0]));
    other->Mute();
    EXPECT_EQ(mixer_->ChannelVolume(click), 0);

    // Closed at quit: what still holds players or groups finds them silent.
    mixer_->Close();
    // These calls check that nothing crashes; the two plays after them check that a closed mixer
    // hands out no player.
    other->UnMute();
    sounds->SetFloat("sfx", 0);
    mixer_->StopSound({"sfx", "click"});
    EXPECT_EQ(mixer_->PlaySound({"sfx", "click"}, sounds), nullptr);
    EXPECT_EQ(mixer_->PlayMusic({"bgm", "MusicA"}), nullptr);
}

TEST_F(MixerSoundManagerTest, EmptyUnknownMissingAndBadPiecesStaySilent) {
    auto sounds = mixer_->SoundLibraryGroup("sfx");
    EXPECT_EQ(mixer_->PlaySound({}, sounds), nullptr);
    EXPECT_EQ(mixer_->PlayMusic({}), nullptr);
    EXPECT_EQ(mixer_->PlaySound({"sfx", "nothing"}, sounds), nullptr);
    EXPECT_EQ(mixer_->PlayMusic({"sfx", "click"}), nullptr);  // a sound is not music
    mixer_->StopSound({"sfx", "nothing"});
    {
        // Scoped so that it gathers just the messages of the two failing plays; the second must
        // add none.
        ConsoleCapture capture;
        EXPECT_EQ(mixer_->PlaySound({"sfx", "gone"}, sounds), nullptr);
        EXPECT_EQ(mixer_->PlaySound({"sfx", "gone"}, sounds), nullptr);
        const auto errors = capture.Texts(ConsoleLevel::Error);
        ASSERT_EQ(errors.size(), 1u);  // once
        EXPECT_NE(errors[0].find("gone.wav"), std::string::npos) << errors[0];
    }
    ASSERT_EQ(mixer_->EntryErrors().size(), 1u);
    EXPECT_NE(mixer_->EntryErrors()[0].find("audio/sfx/bad"), std::string::npos);
    EXPECT_NE(mixer_->EntryErrors()[0].find("\"library\""), std::string::npos);
    // Music a and b, click, boom and gone: an absent file does not keep an entry out, a missing
    // field does.
    EXPECT_EQ(mixer_->Clips().size(), 5u);
    auto seconds = mixer_->ClipSeconds(mixer_->Clips().front());
    ASSERT_TRUE(seconds);
    // The two music files last 2 s and click.wav 1 s, so the length has to come from the decoded
    // file.
    EXPECT_NEAR(*seconds, 2.0, 0.01);
}

TEST(MixerSoundManagerDeviceTest, ADeviceThatCannotOpenLeavesTheNullManagerAndWarnsOnce) {
    FrameLoop::ResetForTesting();
    // Drops any manager installed earlier in the process, so that the type check at the end sees
    // what a failed install leaves.
    ISoundManager::ResetForTesting();
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    ConsoleCapture capture;
    EXPECT_FALSE(InstallMixerSoundManager());
    // The second attempt fails too, but must not add a second warning.
    EXPECT_FALSE(InstallMixerSoundManager());
    unsetenv("SDL_AUDIODRIVER");
    const auto warnings = capture.Texts(ConsoleLevel::Warning);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("no sound"), std::string::npos) << warnings[0];
    EXPECT_TRUE(dynamic_cast<NullSoundManager*>(&ISoundManager::Main()));
    FrameLoop::ResetForTesting();
}

TEST(MixerSoundManagerDeviceTest, OpensOnTheDefaultDriverOrSkips) {
    FrameLoop::ResetForTesting();
    unsetenv("SDL_AUDIODRIVER");
    std::string error;
    auto mixer = MixerSoundManager::Open(AssetCatalogue::Main(), &error);
    // A machine without a sound device is no failure; the skip also returns here, before the null
    // mixer is used.
    if (!mixer) GTEST_SKIP() << "no audio device: " << error;
    EXPECT_FALSE(MixerSoundManager::DriverName().empty());
    EXPECT_EQ(mixer->PlaySound({"sfx", "nothing"}, nullptr), nullptr);
    mixer.reset();
    FrameLoop::ResetForTesting();
}

}  // namespace
}  // namespace platform

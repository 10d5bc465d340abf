/*
 * Runs the music, effect and interface sound players against a NullSoundManager, which records
 * calls as text and keeps the mixer parameters that the tests read back. The fixture's players
 * share one manager, and the process-wide GAudio is reset after each test.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "kit/audio/g_audio.h"
#include "kit/audio/managed_bgm_player.h"
#include "kit/audio/managed_core_sfx_player.h"
#include "kit/audio/managed_sfx_player.h"
#include "kit/audio/string_converters.h"
#include "platform/audio/null_sound_manager.h"
#include "platform/exception.h"

namespace Quendar::Audio {
namespace {

using Calls = std::vector<std::string>;

// Only OnButtonClick has a key; the other ids become the empty text.
class ClickConverter final : public IKeyConverter<CoreSfxId, std::string> {
public:
    std::string Convert(const CoreSfxId& id) const override {
        return id == CoreSfxId::OnButtonClick ? "click" : "";
    }
    bool IsEqual(const CoreSfxId& a, const CoreSfxId& b) const override { return a == b; }
};

class AudioPlayersTest : public ::testing::Test {
protected:
    void TearDown() override { GAudio::ResetForTesting(); }
    // Must stay ahead of the players: members are built in this order and destroyed in reverse,
    // and bgm keeps a reference to it.
    platform::NullSoundManager sound;
    ManagedBgmPlayer<std::string> bgm{"bgm", std::make_shared<MusicStringConverter>("bgm"), sound};
    std::shared_ptr<ManagedSfxPlayer<std::string>> sfx = std::make_shared<ManagedSfxPlayer<std::string>>(
        "sfx", std::make_shared<AudioStringConverter>("sfx"), sound);
};

TEST_F(AudioPlayersTest, MusicKeepsPlayingTheHeldPieceEvenOnceStopped) {
    const auto first = bgm.Emit("battle");
    EXPECT_EQ(bgm.Emit("BATTLE"), first);  // the converter ignores letter case
    EXPECT_EQ(sound.Calls(), (Calls{"PlayMusic bgm/battle"}));
    bgm.Stop();
    EXPECT_EQ(bgm.Emit("battle"), first);  // held, so not restarted
    bgm.Emit("menu");
    // The second Stop comes from Emit("menu"), which stops the held player even though it was
    // already stopped.
    EXPECT_EQ(sound.Calls(),
              (Calls{"PlayMusic bgm/battle", "Stop bgm/battle", "Stop bgm/battle", "PlayMusic bgm/menu"}));
}

TEST_F(AudioPlayersTest, MixerVolumeIsDecibelsOfTheClampedShare) {
    struct Row {
        float volume;
        float decibels;
    };
    // The volume is clamped to 0..1 and matches 20 * log10: 0.25 gives -12.0412, and 2 counts as 1
    // and gives 0. Zero and below give the floor of -80.
    for (const Row row : {Row{0, -80}, Row{1, 0}, Row{2, 0}, Row{0.25f, -12.0412f}, Row{-3, -80}}) {
        SCOPED_TRACE(row.volume);
        bgm.SetMixerVolume(row.volume, 0, 1);
        sfx->SetMixerVolume(row.volume, 0, 1);
        EXPECT_NEAR(sound.MusicGroup()->parameters.at("bgm"), row.decibels, 1e-3);
        EXPECT_NEAR(sound.SoundGroup()->parameters.at("sfx"), row.decibels, 1e-3);
    }
}

TEST_F(AudioPlayersTest, ARangeWithEqualEndsIsRefusedAndSetsNothing) {
    // Sets a known value, so that the refused call can be shown to leave it alone.
    bgm.SetMixerVolume(0.5f, 0, 1);
    const float before = sound.MusicGroup()->parameters.at("bgm");
    try {
        bgm.SetMixerVolume(0.5f, 0.3f, 0.3f);
        ADD_FAILURE() << "no error";
    } catch (const platform::Exception& e) {
        EXPECT_EQ(e.Kind(), platform::ExceptionKind::Argument);
    }
    EXPECT_EQ(sound.MusicGroup()->parameters.at("bgm"), before);
}

TEST_F(AudioPlayersTest, AMissingLibraryIgnoresVolumesAndPlaysWithoutAGroup) {
    // The manager has no group named voices, so the player keeps a null group.
    ManagedSfxPlayer<std::string> voices("voices", std::make_shared<AudioStringConverter>("voices"), sound);
    EXPECT_EQ(voices.OutputAudioMixerGroup, nullptr);
    voices.SetMixerVolume(0.5f, 0, 1);
    voices.Play("hello");
    sfx->Mute("hit");
    EXPECT_EQ(sound.Calls(), (Calls{"PlaySound voices/hello on none", "Mute sfx/hit"}));
}

TEST_F(AudioPlayersTest, InterfaceSoundsPlayThroughTheGamesSoundPlayer) {
    EXPECT_THROW(GAudio::PlayAudio(CoreSfxId::OnButtonClick),
                 platform::Exception);  // before the boot installs it
    // The request passes from GAudio to the core player, whose converter turns the id into "click"
    // for sfx.
    GAudio::Initialize(
        std::make_shared<ManagedCoreSfxPlayer<std::string>>(sfx, std::make_shared<ClickConverter>()));
    GAudio::PlayAudio(CoreSfxId::OnButtonClick);
    EXPECT_EQ(sound.Calls(), (Calls{"PlaySound sfx/click on sfx"}));
}

}  // namespace
}  // namespace Quendar::Audio

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/null_sound_manager.h"
#include "platform/console.h"
#include "platform/exception.h"
#include "platform/frame_loop.h"
#include "platform/prefs/data_folder.h"
#include "platform/prefs/preferences.h"
#include "platform/tween/tween_manager.h"
#include "run/services/ports/recording_ports.h"
#include "run/services/ports/service_port.h"
#include "run/services/settings/audio_shortcut.h"
#include "run/services/settings/settings_api.h"
#include "run/services/settings/sound_key_converters.h"

namespace Game::GameSystem::Settings {
namespace {

using Audio::AudioShortcut;
using Calls = std::vector<std::string>;
using RetentionLayer::PrivilegeType;

class SettingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // ctest runs each test in its own process at the same time, and checkouts share the data
        // home: one folder per test and process.
        folder_ =
            platform::UserDataFolder() /
            ("settings-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) +
             "-" + std::to_string(::getpid()));
        // Process ids are reused, so a run that was cut short may have left a folder of the same
        // name; a stored record in it would defeat the tests that expect a first start.
        std::filesystem::remove_all(folder_);
        prefs_ = std::make_unique<platform::Preferences>(folder_ / "preferences.json");
        platform::FrameLoop::ResetForTesting();
        // Has to come before Start: Initialize applies the volumes, and setting one on shortcuts
        // that were not initialised throws.
        AudioShortcut::Initialize(sound_);
        Port<IHomeSettingOperations>::Install(home_);
        Port<IPrivilegeCardsApi>::Install(privileges_);
        // Drops the calls logged so far, so a volume set before the popup's services start would
        // be missing from the call list the first test compares.
        home_->onInitialize = [this] { sound_.ClearCalls(); };  // volumes come after it
    }
    void TearDown() override {
        // Start hands Bind a plain pointer to prefs_, so the slot is reset while the fixture still
        // owns the preferences.
        API::Slot::ResetForTesting();
        AudioShortcut::ResetForTesting();
        Port<IHomeSettingOperations>::ResetForTesting();
        Port<IPrivilegeCardsApi>::ResetForTesting();
        // SetSpeedIndex and DisposeCombat leave values such as 1.2 or 2.3 on the shared tween
        // manager, which would carry over into a later test in the same process.
        platform::TweenManager::Main().timeScale = 1;
        platform::FrameLoop::ResetForTesting();
        std::filesystem::remove_all(folder_);
    }
    // Bind first, since Initialize works on the record Bind has read. Calling this again after a
    // slot reset plays the part of a restart.
    void Start() {
        API::Bind(prefs_.get());
        API::Initialize();
    }
    // With nothing stored this is empty text, so a missing record shows up as a failed comparison.
    std::string Stored() { return prefs_->GetString("SettingData").value_or(""); }
    // Cast to float so the checks can compare exactly with literals such as 1.4f: a float widened
    // to double and cast back keeps its value.
    float EngineScale() { return static_cast<float>(platform::Time::timeScale()); }
    float TweenScale() { return platform::TweenManager::Main().timeScale; }

    std::filesystem::path folder_;
    std::unique_ptr<platform::Preferences> prefs_;
    platform::NullSoundManager sound_;
    std::shared_ptr<RecordingHomeSettingOperations> home_ =
        std::make_shared<RecordingHomeSettingOperations>();
    // Shared with the port, so a test can change `owned` between two calls of the API.
    std::shared_ptr<RecordingPrivilegeCardsApi> privileges_ = std::make_shared<RecordingPrivilegeCardsApi>();
};

TEST_F(SettingsTest, TheFirstStartSavesTheDefaultsAndSetsMusicBeforeSound) {
    Start();
    // The exact text also fixes the key order, with the base record's Version first, and the short
    // number form: 0.4, not the 0.4000000059 a float really holds.
    EXPECT_EQ(Stored(), R"({"Version":1,"volumeSound":0.5,"volumeMusic":0.4,"battleSpeedIndex":1})");
    EXPECT_EQ(home_->initializations, 1);
    EXPECT_EQ(sound_.Calls(), (Calls{"SetFloat bgm bgm", "SetFloat sfx sfx"}));
    EXPECT_NEAR(sound_.MusicGroup()->parameters.at("bgm"), -7.9588f, 1e-3);  // 20 log10(0.4)
    EXPECT_EQ(API::GetVolume(), (std::pair<float, float>{0.5f, 0.4f}));
}

TEST_F(SettingsTest, ARecordOfAnotherVersionIsReplacedAndKeptAside) {
    // Version 2 is above kVersion 1, so a newer record is not read either. Its volumes and speed
    // all differ from the defaults, so a value carried over would show.
    const std::string old = R"({"Version":2,"volumeSound":0.9,"volumeMusic":0.9,"battleSpeedIndex":2})";
    prefs_->SetString("SettingData", old);
    platform::ConsoleCapture capture;
    // The kept copy's key carries the second it was set aside in: the start may cross a second.
    const std::string before = platform::QuarantineSuffix();
    Start();
    const std::string after = platform::QuarantineSuffix();
    EXPECT_EQ(API::GetVolume(), (std::pair<float, float>{0.5f, 0.4f}));
    EXPECT_EQ(API::GetSpeedIndex(), 1);
    auto kept = prefs_->GetString("SettingData" + before);
    if (!kept) kept = prefs_->GetString("SettingData" + after);
    EXPECT_EQ(kept, old);
    EXPECT_EQ(capture.Count(platform::ConsoleLevel::Error), 1u);
}

TEST_F(SettingsTest, VolumesAreStoredSavedAndApplied) {
    Start();
    API::UpdateVolumeMusic(0.25f);
    API::UpdateVolumeSound(1.0f);
    // 20 log10(0.25) is about -12.0412, hence the tolerance; full volume is 20 log10(1) = 0, which
    // can be compared exactly.
    EXPECT_NEAR(sound_.MusicGroup()->parameters.at("bgm"), -12.0412f, 1e-3);
    EXPECT_EQ(sound_.SoundGroup()->parameters.at("sfx"), 0.0f);
    EXPECT_EQ(Stored(), R"({"Version":1,"volumeSound":1.0,"volumeMusic":0.25,"battleSpeedIndex":1})");
    // Without its slot the API has to take the values from the preferences again, so the last
    // check cannot pass on what was left in memory.
    API::Slot::ResetForTesting();
    Start();  // read back
    EXPECT_EQ(API::GetVolume(), (std::pair<float, float>{1.0f, 0.25f}));
}

TEST_F(SettingsTest, SpeedIndexIsLimitedAndFallsBackWithoutTheX3Privilege) {
    Start();
    struct Row {
        int32_t asked;
        bool x3;
        int32_t stored;
        float engine;
        float tween;
    };
    // 0 is raised to 1 and 7 is cut to 3, which stands with the privilege and falls to 1 without
    // it. Speed 2 takes the second entry of both scale lists, 1.8 and 1.6.
    const std::vector<Row> rows = {{0, false, 1, 1.4f, 1.2f},
                                   {2, false, 2, 1.8f, 1.6f},
                                   {7, true, 3, 2.5f, 2.3f},
                                   {7, false, 1, 1.4f, 1.2f}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.asked);
        // Set before the call, because the privilege is looked up while the speed is applied.
        privileges_->owned = row.x3 ? PrivilegeType::X3 : PrivilegeType::None;
        API::SetSpeedIndex(row.asked);
        EXPECT_EQ(API::GetSpeedIndex(), row.stored);
        EXPECT_EQ(EngineScale(), row.engine);
        EXPECT_EQ(TweenScale(), row.tween);
        // Here a fallback reaches the stored text as well: the last row asks for 7 and finds 1
        // saved.
        EXPECT_NE(Stored().find("\"battleSpeedIndex\":" + std::to_string(row.stored)), std::string::npos);
    }
}

TEST_F(SettingsTest, IncreasingCyclesThroughTheSpeeds) {
    Start();
    // Not the starting point: the cycle goes on from the stored speed, 1 by default, so the first
    // call gives 2. The argument only receives the result.
    int32_t index = 0;
    privileges_->owned = PrivilegeType::X3;
    std::vector<int32_t> seen;
    for (int i = 0; i < 3; ++i) {
        API::IncreaseSpeedIndex(index);
        seen.push_back(index);
    }
    EXPECT_EQ(seen, (std::vector<int32_t>{2, 3, 1}));
    privileges_->owned = PrivilegeType::None;
    API::SetSpeedIndex(2);
    // The step from 2 leads to 3, which falls back without the privilege; the caller receives the
    // 1 that was kept, not the 3 that was tried.
    API::IncreaseSpeedIndex(index);
    EXPECT_EQ(index, 1);
    EXPECT_EQ(EngineScale(), 1.4f);
}

TEST_F(SettingsTest, DisposeCombatAndStoredIndicesThatApplyNothingOrAreNotSaved) {
    Start();
    API::SetSpeedIndex(2);
    // Touches the two scales only; the stored 2 remains for the next combat.
    API::DisposeCombat();
    EXPECT_EQ(EngineScale(), 1.4f);
    EXPECT_EQ(TweenScale(), 1.2f);
    EXPECT_EQ(API::GetSpeedIndex(), 2);

    // An edited record with speed 0: no scale at all.
    API::Slot::Get()->battleSpeedIndex = 0;
    // 1.0 is in neither scale list, so it survives only if UpdateTimeScale applies nothing.
    platform::Time::setTimeScale(1.0);
    API::UpdateTimeScale();
    EXPECT_EQ(EngineScale(), 1.0f);

    // Speed 3 without the privilege falls back in memory; the downgrade waits for the next save.
    privileges_->owned = PrivilegeType::X3;
    API::SetSpeedIndex(3);
    privileges_->owned = PrivilegeType::None;
    API::UpdateTimeScale();
    EXPECT_EQ(API::GetSpeedIndex(), 1);
    EXPECT_NE(Stored().find("\"battleSpeedIndex\":3"), std::string::npos);
}

TEST(SoundKeyConverterTest, KeysToTheSoundManagersIds) {
    const Audio::BgmKeyConverter bgm;
    EXPECT_EQ(bgm.Convert(Audio::BgmKey::MainMenu), (platform::MusicId{"bgm", "bgmmainmenu"}));
    EXPECT_EQ(bgm.Convert(Audio::BgmKey::StageEvent), (platform::MusicId{"bgm", "bgmstageevent"}));
    // The values just past both ends of the keys 0 to 3. The error is caught by hand because its
    // kind and its text are both checked.
    for (const int32_t bad : {4, -1}) {
        try {
            bgm.Convert(static_cast<Audio::BgmKey>(bad));
            ADD_FAILURE() << "no error for " << bad;
        } catch (const platform::Exception& e) {
            EXPECT_EQ(e.Kind(), platform::ExceptionKind::ArgumentOutOfRange);
            EXPECT_NE(std::string(e.what()).find("bgmId"), std::string::npos);
        }
    }
    const Audio::SfxKeyConverter sfx;
    EXPECT_EQ(sfx.Convert(Audio::SfxKey::OnClick), (platform::SoundId{"sfx", "buttondefault"}));
    EXPECT_EQ(sfx.Convert(Audio::SfxKey::SlashWithoutBlock), (platform::SoundId{"sfx", "slashwithoutblock"}));
    // Effects differ from music: None and 9, the first value past the last key, give an empty id
    // instead of an error.
    EXPECT_TRUE(sfx.Convert(Audio::SfxKey::None).IsEmpty());
    EXPECT_TRUE(sfx.Convert(static_cast<Audio::SfxKey>(9)).IsEmpty());
    const Audio::CoreSfxKeyConverter core;
    EXPECT_EQ(core.Convert(Quendar::Audio::CoreSfxId::OnButtonClick), Audio::SfxKey::OnClick);
    EXPECT_EQ(core.Convert(Quendar::Audio::CoreSfxId::OnButtonHold), Audio::SfxKey::None);
}

TEST(AudioShortcutTest, TheCoreSoundsPlayOnTheSoundPlayerAndNoneIsSilent) {
    platform::NullSoundManager sound;
    // Relies on the shortcuts being uninitialised, which is why whoever initialises them also
    // resets them.
    EXPECT_THROW(AudioShortcut::SetBgmVolume(1), platform::Exception);
    AudioShortcut::Initialize(sound);
    AudioShortcut::CoreSfx->PlayAudio(Quendar::Audio::CoreSfxId::OnButtonClick);
    AudioShortcut::CoreSfx->PlayAudio(Quendar::Audio::CoreSfxId::OnButtonHold);
    AudioShortcut::Sfx->Play(Audio::SfxKey::None);
    AudioShortcut::Bgm->Emit(Audio::BgmKey::BossBattle);
    // Four requests, two calls: OnButtonHold becomes None, and None becomes an empty id that plays
    // nothing.
    EXPECT_EQ(sound.Calls(), (Calls{"PlaySound sfx/buttondefault on sfx", "PlayMusic bgm/bgmbossbattle"}));
    // `sound` is a local, so the shortcuts set up on it are reset before it goes away.
    AudioShortcut::ResetForTesting();
}

}  // namespace
}  // namespace Game::GameSystem::Settings

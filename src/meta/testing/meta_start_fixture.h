#pragma once

#include <memory>

#include "core/singletons/static_disposer.h"
#include "meta/adverts/rewarded_ads.h"
#include "meta/notification/noti_system.h"
#include "meta/purchases/iaps_api.h"
#include "meta/runtime/run_port_adapters.h"
#include "meta/testing/gacha_fixture.h"
#include "meta/testing/hero_fixture.h"
#include "meta/testing/offers_fixture.h"
#include "meta/testing/progression_fixture.h"
#include "platform/audio/null_sound_manager.h"
#include "platform/prefs/preferences.h"
#include "platform/storage/testing/temp_folder.h"
#include "run/mode/ports/analytics.h"
#include "run/mode/ports/wallet.h"
#include "run/services/ports/recording_ports.h"
#include "run/services/ports/service_port.h"
#include "run/services/settings/audio_shortcut.h"
#include "run/services/settings/settings_api.h"

namespace Game::RetentionLayer::Testing {

// Everything the whole meta start-up (`RuntimeApi::Initialize`) reaches, over the in-memory store:
// every meta record bound, the settings in a temporary folder, the sound players and the run ports'
// stand-ins; all of it undone afterwards.
class MetaStartFixture : public ProgressionFixture {
protected:
    // StartHero is not called here, so a test can run the start-up itself on records that are
    // bound but not yet initialized.
    void SetUp() override {
        ProgressionFixture::SetUp();
        Notification::NotiSystem::ResetForTesting();
        Quendar::Core::StaticDisposer::ResetForTesting();
        prefs = std::make_unique<platform::Preferences>(folder / "preferences.json");
        // A raw pointer: the fixture keeps ownership, so TearDown has to reset the settings slot
        // before `prefs` is destroyed.
        GameSystem::Settings::API::Bind(prefs.get());
        GameSystem::Audio::AudioShortcut::Initialize(sound);
        Api::RunPortAdapters::InstallStandIns();
        // The hero and gacha installers copy the current set and add to it, so the later one does
        // not drop the tables of the earlier.
        InstallHeroTables();
        BindHeroRecords(*queue);
        InstallGachaTables();
        BindGachaRecords(*queue);
        InstallOfferTables();
        BindOfferRecords(*queue);
    }
    void TearDown() override {
        GameSystem::Settings::API::Slot::ResetForTesting();
        GameSystem::Audio::AudioShortcut::ResetForTesting();
        GameSystem::Port<GameSystem::IHomeSettingOperations>::ResetForTesting();
        GameSystem::Port<GameSystem::IPrivilegeCardsApi>::ResetForTesting();
        GameSystem::Port<GameSystem::IInventoriesApi>::ResetForTesting();
        GameSystem::Port<GameSystem::IExperiencesApi>::ResetForTesting();
        GameSystem::Port<GameSystem::ITutorialsApi>::ResetForTesting();
        Game::Analytics::API::ResetForTesting();
        Game::Wallet::ResetForTesting();
        GameSystem::Port<GameSystem::IEquipmentsApi>::ResetForTesting();
        GameSystem::Port<GameSystem::ITalentsApi>::ResetForTesting();
        GameSystem::Port<GameSystem::IClassesApi>::ResetForTesting();
        ResetHeroRecords();
        ResetGachaRecords();
        ResetOfferRecords();
        Mails::Links::ResetForTesting();
        Quendar::Core::StaticDisposer::ResetForTesting();
        RetentionLayer::IAPs::API::ResetForTesting();
        Quendar::Ads::API<Quendar::Ads::RewardAds>::ResetForTesting();
        // Last, because the records reset above were bound to the base's queue.
        ProgressionFixture::TearDown();
    }
    // Declared before `prefs`: members are destroyed in reverse order, so the preferences go while
    // their folder still exists.
    platform::testing::TempFolder folder;
    std::unique_ptr<platform::Preferences> prefs;
    platform::NullSoundManager sound;
};

}  // namespace Game::RetentionLayer::Testing

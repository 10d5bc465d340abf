#pragma once

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "config/loader/loader.h"
#include "config/tables/meta/iap_config.h"
#include "config/tables/meta/privilege_card_config.h"
#include "meta/adverts/ads_service.h"
#include "meta/links/mails.h"
#include "meta/links/store_links.h"
#include "meta/purchases/iaps_api.h"
#include "meta/testing/progression_fixture.h"
#include "platform/ads/rewarded_ad_sdk.h"
#include "platform/frame_loop.h"
#include "platform/prefs/preferences.h"
#include "platform/purchasing/simulated_purchasing_service.h"
#include "platform/storage/testing/temp_folder.h"
#include "run/mode/ports/toast_notification.h"
#include "run/services/ports/recording_ports.h"
#include "run/services/ports/service_port.h"

namespace Game::RetentionLayer::Testing {

// The purchase and advert facades over the simulated store and advert service and the shipped
// purchase and privilege-card tables (with `extraIapRows` appended), with recording toasts,
// popups, mails, privilege cards, messages and backups; all of it undone afterwards.
class StoreFixture : public ::testing::Test {
protected:
    void SetUp() override {
        platform::FrameLoop::ResetForTesting();
        InstallTables();
        toasts = std::make_shared<RecordingToastNotification>();
        popups = std::make_shared<GameSystem::RecordingPopupController>();
        cards = std::make_shared<GameSystem::RecordingPrivilegeCardsApi>();
        mails = std::make_shared<Mails::RecordingMails>();
        messages.clear();
        backups.clear();
        ToastNotification::Install(toasts);
        GameSystem::Port<GameSystem::IPopupController>::Install(popups);
        GameSystem::Port<GameSystem::IPrivilegeCardsApi>::Install(cards);
        Mails::Links::Install(mails);
        // The price is looked up in whatever table is current when the callback runs, not in the
        // one present at set-up. A product id without a record, or a missing table, gives an empty
        // price.
        store = std::make_shared<platform::SimulatedPurchasingService>([](const std::string& productId) {
            const auto table = Config::Loader::IAPConfig();
            const auto* record = table ? table->GetRecordWithProductId(productId) : nullptr;
            return record ? record->defaultPrice : std::string();
        });
        platform::IPurchasingService::Install(store);
        sdk = std::make_shared<platform::SimulatedRewardedAdSdk>();
        platform::IRewardedAdSdk::Install(sdk);
        IAPs::ProcessPurchaseCounts::Install();
        prefs = std::make_unique<platform::Preferences>(folder / "preferences.json");
        // The API receives a raw pointer and the fixture keeps ownership. TearDown resets the API
        // while prefs is still alive, since members are destroyed only after it.
        IAPs::API::SetPreferences(prefs.get());
        // Title and text are joined into one entry, so "Error" and "No network" are recorded as
        // "Error: No network". The returned task is already complete, so the caller has nothing to
        // wait for.
        StoreLinks::showMessageAsync = [this](std::string title, std::string text,
                                              platform::CancellationToken) {
            messages.push_back(title + ": " + text);
            return platform::CompletedTask();
        };
        StoreLinks::queueBackupDataAsync = [this](std::string transactionId) {
            backups.push_back(transactionId);
            return platform::CompletedTask();
        };
    }
    // The advert and purchase facades go first, while the simulated services, ports and tables
    // they were set up with are still installed. The table set is dropped near the end, so the
    // next test's InstallTables starts from an empty set.
    void TearDown() override {
        Quendar::Ads::API<Quendar::Ads::RewardAds>::Dispose();
        Ads::AdvertSettings::ResetForTesting();
        IAPs::API::ResetForTesting();
        IAPs::ProcessPurchaseCounts::ResetForTesting();
        StoreLinks::ResetForTesting();
        platform::IPurchasingService::ResetForTesting();
        platform::IRewardedAdSdk::ResetForTesting();
        Mails::Links::ResetForTesting();
        GameSystem::Port<GameSystem::IPrivilegeCardsApi>::ResetForTesting();
        GameSystem::Port<GameSystem::IPopupController>::ResetForTesting();
        ToastNotification::ResetForTesting();
        Config::Loader::ResetForTesting();
        platform::FrameLoop::ResetForTesting();
    }

    // Override to add purchase rows. SetUp calls it through InstallTables, after construction, so
    // the derived version is reached.
    virtual std::string ExtraIapRows() const { return {}; }

    void InstallTables() {
        auto set = Config::Loader::Current() ? std::make_shared<Config::TableSet>(*Config::Loader::Current())
                                             : std::make_shared<Config::TableSet>();
        // The extra rows are appended with no separator. They start on a line of their own only if
        // the shipped text ends in a line break.
        set->IAPConfig =
            CsvTable<Config::IAPConfig>(ShippedTableText("Configuration/IAPs/IAPConfig") + ExtraIapRows());
        set->PrivilegeCardConfig =
            CsvTable<Config::PrivilegeCardConfig>(ShippedTableText("Configuration/PrivilegeCard"));
        Config::Loader::Install(set);
    }

    // Frames of 1/60 s.
    static void Frames(int count) { platform::FrameLoop::Main().RunFrames(count, 1.0 / 60); }
    // Adding 0.5 before the cast rounds to the nearest frame. For 0.16 s, 9.6 + 0.5 = 10.1 gives
    // 10 frames, where plain truncation would give 9.
    static void Seconds(double seconds) { Frames(static_cast<int>(seconds * 60 + 0.5)); }

    // Reading the texts also checks how each toast was shown. The checks are non-fatal, so a wrong
    // duration or style marks the test as failed but the full list is still returned.
    std::vector<std::string> Toasts() const {
        std::vector<std::string> texts;
        for (const auto& toast : toasts->shown) {
            EXPECT_EQ(toast.Duration, 0.5f);
            EXPECT_EQ(toast.Style, ToastStyle::Box);
            texts.push_back(toast.Description);
        }
        return texts;
    }
    std::vector<GameSystem::PopupIndex> Shown() const {
        std::vector<GameSystem::PopupIndex> shown;
        for (const auto& s : popups->shown) shown.push_back(s.index);
        return shown;
    }

    std::shared_ptr<RecordingToastNotification> toasts;
    std::shared_ptr<GameSystem::RecordingPopupController> popups;
    std::shared_ptr<GameSystem::RecordingPrivilegeCardsApi> cards;
    std::shared_ptr<Mails::RecordingMails> mails;
    std::shared_ptr<platform::SimulatedPurchasingService> store;
    std::shared_ptr<platform::SimulatedRewardedAdSdk> sdk;
    // Declared before prefs, whose file lies inside it, so the folder is destroyed after prefs.
    platform::testing::TempFolder folder;
    std::unique_ptr<platform::Preferences> prefs;
    std::vector<std::string> messages;
    std::vector<std::string> backups;
};

}  // namespace Game::RetentionLayer::Testing

#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "config/loader/loader.h"
#include "config/tables/meta/chapter_pack_config.h"
#include "config/tables/meta/iap_config.h"
#include "config/tables/meta/privilege_card_config.h"
#include "core/data/store_data_storage.h"
#include "core/json/json_convert_data.h"
#include "meta/links/store_links.h"
#include "meta/mailbox/mails_api.h"
#include "meta/offers/chapter_packs_api.h"
#include "meta/offers/privilege_cards_api.h"
#include "meta/offers/shops_api.h"
#include "meta/progression/campaigns_api.h"
#include "meta/purchases/iaps_api.h"
#include "meta/rewards/resource_operations.h"
#include "meta/testing/progression_fixture.h"
#include "run/mode/ports/toast_notification.h"

namespace Game::RetentionLayer::Testing {

// The purchase, chapter-pack and privilege-card tables into the current set (the shipped ones
// when a text is empty).
inline void InstallOfferTables(std::string packs = {}, std::string cards = {}) {
    if (packs.empty()) packs = ShippedTableText("Configuration/ChapterPack");
    if (cards.empty()) cards = ShippedTableText("Configuration/PrivilegeCard");
    auto set = Config::Loader::Current() ? std::make_shared<Config::TableSet>(*Config::Loader::Current())
                                         : std::make_shared<Config::TableSet>();
    set->IAPConfig = CsvTable<Config::IAPConfig>(ShippedTableText("Configuration/IAPs/IAPConfig"));
    set->ChapterPackConfig = CsvTable<Config::ChapterPackConfig>(packs);
    set->PrivilegeCardConfig = CsvTable<Config::PrivilegeCardConfig>(cards);
    Config::Loader::Install(set);
}

// The offers and the mailbox back to the process start.
inline void ResetOfferRecords() {
    Shops::API::ResetForTesting();
    TopUps::API::Dispose();
    ChapterPacks::API::ResetForTesting();
    PrivilegeCards::API::ResetForTesting();
    Mails::API::ResetForTesting();
}

// Binds "ShopData", "ChapterPackData", "PrivilegeCardData" and "MailData" to the store.
inline void BindOfferRecords(platform::SaveQueue& queue) {
    ResetOfferRecords();
    auto converter = std::make_shared<Quendar::Core::JsonConvertData>();
    using Quendar::Core::StoreDataStorage;
    Shops::API::Slot::Initialize(
        std::make_shared<StoreDataStorage<Shops::Data>>("ShopData", converter, queue));
    ChapterPacks::API::Slot::Initialize(
        std::make_shared<StoreDataStorage<ChapterPacks::Data>>("ChapterPackData", converter, queue));
    PrivilegeCards::API::Slot::Initialize(
        std::make_shared<StoreDataStorage<PrivilegeCards::Data>>("PrivilegeCardData", converter, queue));
    Mails::API::Slot::Initialize(
        std::make_shared<StoreDataStorage<Mails::Data>>("MailData", converter, queue));
}

// The offers' tables (shipped unless given), the shop, pack, card and mail records on the
// progression fixture's store, the mailbox as the mail port, a recording toast and the account's
// purchase counts held by the test ("<limit>_<key>" to count).
class OffersFixture : public ProgressionFixture {
protected:
    void SetUp() override {
        ProgressionFixture::SetUp();
        InstallOfferTables();
        toasts = std::make_shared<RecordingToastNotification>();
        ToastNotification::Install(toasts);
        Mails::Links::Install(std::make_shared<Mails::MailboxLinks>());
        StoreLinks::getIAPCount = [this](Config::IAPLimitType type, const std::string& key) {
            const auto it = counts.find(CountKey(type, key));
            return it == counts.end() ? 0 : it->second;
        };
        StoreLinks::increaseIAP = [this](Config::IAPLimitType type, const std::string& key) {
            ++counts[CountKey(type, key)];
        };
        StoreLinks::clearIAP = [this](Config::IAPLimitType type, const std::string& key) {
            counts.erase(CountKey(type, key));
            ++cleared;
        };
        BindOffers();
        Start();
        Campaigns::API::Initialize();
    }
    void TearDown() override {
        ResetOfferRecords();
        Mails::Links::ResetForTesting();
        StoreLinks::ResetForTesting();
        IAPs::API::ResetForTesting();
        ToastNotification::ResetForTesting();
        Economy::GResources::Operations::ResourceOperations::ResetForTesting();
        ProgressionFixture::TearDown();
    }
    static std::string CountKey(Config::IAPLimitType type, const std::string& key) {
        return platform::EnumName(type) + "_" + key;
    }
    void BindOffers() { BindOfferRecords(*queue); }
    // As a new start of the game finds the store: every record read again, the clock's tasks gone.
    void Restart() {
        queue->Flush();
        Timer::ResetForTesting();
        Bind();
        BindOffers();
        Start();
        Campaigns::API::Initialize();
    }
    // A purchase as the purchase facade reports it: counted first, then the event.
    void Buy(const std::string& key) {
        const auto table = Config::Loader::IAPConfig();
        const auto* record = table ? table->Get(key).Value : nullptr;
        ++counts[CountKey(record ? record->iapLimitType : Config::IAPLimitType::Account, key)];
        IAPs::API::OnPurchase.Invoke(Quendar::Core::Result<std::string>::Ok(key));
    }
    std::vector<std::string> MailTitles() const {
        std::vector<std::string> titles;
        for (const auto& mail : Mails::API::GetAllMails()) titles.push_back(mail->title);
        return titles;
    }
    // The device's time and the meta clock's ticks, a second at a time.
    void Pass(Quendar::Core::TickSpan span) {
        for (auto left = span; left > Quendar::Core::TickSpan::zero(); left -= std::chrono::seconds(1)) {
            device.Advance(std::chrono::seconds(1));
            Timer::Instance().Tick(std::chrono::seconds(1));
        }
    }

    std::shared_ptr<RecordingToastNotification> toasts;
    std::map<std::string, int32_t> counts;
    int cleared = 0;
};

}  // namespace Game::RetentionLayer::Testing

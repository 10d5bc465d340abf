#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "accounts/record_store/account_records.h"
#include "core/json/data_converter.h"
#include "core/time/date_time.h"
#include "meta/classes/classes_api.h"
#include "meta/economy/player_inventory.h"
#include "meta/economy/user_data_collections.h"
#include "meta/energy/energy_packs.h"
#include "meta/equipment/equipments_api.h"
#include "meta/gacha/gacha_systems_api.h"
#include "meta/gacha/rotating_chest_systems.h"
#include "meta/mailbox/mails_api.h"
#include "meta/offers/chapter_packs_api.h"
#include "meta/offers/privilege_cards_api.h"
#include "meta/offers/shops_api.h"
#include "meta/progression/campaigns_api.h"
#include "meta/progression/features_api.h"
#include "meta/progression/tutorials_api.h"
#include "meta/rewards/idles_api.h"
#include "meta/seven_days/seven_days_quest_systems.h"
#include "meta/talents/talents_api.h"
#include "meta/time/timers_api.h"
#include "platform/json/fields.h"
#include "run/base_gameplay_mode.h"

namespace Game::Accounts {

using RunRecord = BaseGameplayModeData;
using InventoryRecord = RetentionLayer::Economy::Inventories::PlayerInventory;
using ChapterPacksRecord = RetentionLayer::ChapterPacks::Data;
using StaminaRecord = RetentionLayer::Stamina::Data;
using FeatureFlagsRecord = RetentionLayer::Features::Data;
using GachaRecord = RetentionLayer::GachaSystems::Models::Data;
using PrivilegeCardRecord = RetentionLayer::PrivilegeCards::Data;
using ClassesRecord = RetentionLayer::Progressions::Classes::Data;
using EquipmentsRecord = RetentionLayer::Progressions::Equipments::Data;
using CampaignsRecord = RetentionLayer::Campaigns::Data;
using IdlesRecord = RetentionLayer::Idles::IdleData;
using ProgressionsRecord = RetentionLayer::Progressions::Models::Data;
using RotatingChestsRecord = RetentionLayer::RotatingChestSystems::Data;
using SevenQuestsRecord = RetentionLayer::SevenDaysQuestSystems::Data;
using ShopsRecord = RetentionLayer::Shops::Data;
using TimersRecord = RetentionLayer::Timers::Data;
using TutorialsRecord = RetentionLayer::Tutorials::Data;
using DataCollectionsRecord = RetentionLayer::UserDataCollections::Data;
using MailsRecord = RetentionLayer::Mails::Data;
using AccountRecord = RetentionLayer::Accounts::Data;

namespace Saves {

// The eighteen records of the snapshot, referenced (not copied); null: the record is absent.
struct PlayerData {
    std::shared_ptr<RunRecord> CampaignRun;
    std::shared_ptr<ChapterPacksRecord> ChapterPacks;
    std::shared_ptr<StaminaRecord> StaminaData;
    std::shared_ptr<FeatureFlagsRecord> FeatureFlags;
    std::shared_ptr<GachaRecord> Gacha;
    std::shared_ptr<PrivilegeCardRecord> PrivilegeCard;
    std::shared_ptr<ClassesRecord> ClassProgressions;
    std::shared_ptr<EquipmentsRecord> Equipments;
    std::shared_ptr<CampaignsRecord> Campaigns;
    std::shared_ptr<IdlesRecord> Idles;
    std::shared_ptr<ProgressionsRecord> Progressions;
    std::shared_ptr<RotatingChestsRecord> RotatingChests;
    std::shared_ptr<SevenQuestsRecord> SevenQuests;
    std::shared_ptr<ShopsRecord> Shops;
    std::shared_ptr<TimersRecord> Timers;
    std::shared_ptr<TutorialsRecord> Tutorials;
    std::shared_ptr<DataCollectionsRecord> DataCollections;
    std::shared_ptr<MailsRecord> Mails;
};

}  // namespace Saves

// The whole-player snapshot: what leaves the device for the game server, the backups and the
// bug reports.
struct SaveData {
    std::optional<std::string> UserId;               // "user_id"
    std::string IapData = "{}";                      // "iap": the counters' JSON, as a string
    std::shared_ptr<InventoryRecord> InventoryData;  // "inventory"
    Saves::PlayerData PlayerData;                    // "player"
    Quendar::Core::DateTime UpdateTime;              // "update_time"

    // The records referenced as given; the account gives the id and the counters, the meta
    // clock the time.
    static SaveData FromSavedData(
        const std::shared_ptr<AccountRecord>& accounts, std::shared_ptr<RunRecord> runData,
        std::shared_ptr<ChapterPacksRecord> chapterPack, std::shared_ptr<StaminaRecord> stamina,
        std::shared_ptr<InventoryRecord> inventory, std::shared_ptr<FeatureFlagsRecord> featureFlags,
        std::shared_ptr<GachaRecord> gacha, std::shared_ptr<PrivilegeCardRecord> privilegeCard,
        std::shared_ptr<ClassesRecord> classData, std::shared_ptr<EquipmentsRecord> equipment,
        std::shared_ptr<CampaignsRecord> campaigns, std::shared_ptr<IdlesRecord> idleData,
        std::shared_ptr<ProgressionsRecord> progression, std::shared_ptr<RotatingChestsRecord> rotatingChest,
        std::shared_ptr<SevenQuestsRecord> sevenQuests, std::shared_ptr<ShopsRecord> shops,
        std::shared_ptr<TimersRecord> timers, std::shared_ptr<TutorialsRecord> tutorials,
        std::shared_ptr<DataCollectionsRecord> userDataCollection, std::shared_ptr<MailsRecord> mails);

    // Compact JSON in member order; every record is the text its local store keeps, an absent
    // one (or an account without id) is left out.
    std::string ToJson(const Quendar::Core::IDataConverter& converter) const;
};

// The counters as the snapshot's "iap" holds them: a JSON object ("{}" when empty).
std::string CountersText(const std::map<std::string, int32_t>& counters);

namespace Loads {

// The load body's inventory: each member the JSON text of one of the record's members.
struct PlayerInventory {
    int32_t Version = 0;
    std::optional<std::string> Currencies;
    std::optional<std::string> Stamina;
    std::optional<std::string> Experiences;
    std::optional<std::string> Progressions;
    std::optional<std::string> Gacha;
    std::optional<std::string> Caches;
    std::optional<std::string> TimeTrackers;
};
RECORD_FIELDS(PlayerInventory, FIELD_AS(Version, "version"), FIELD_AS(Currencies, "currencies"),
              FIELD_AS(Stamina, "stamina"), FIELD_AS(Experiences, "experiences"),
              FIELD_AS(Progressions, "progressions"), FIELD_AS(Gacha, "gacha"), FIELD_AS(Caches, "caches"),
              FIELD_AS(TimeTrackers, "time_trackers"))

// The eighteen records of the load body, each as a JSON text; none: the record is absent.
struct PlayerData {
    std::optional<std::string> CampaignRun;
    std::optional<std::string> ChapterPacks;
    std::optional<std::string> StaminaData;
    std::optional<std::string> FeatureFlags;
    std::optional<std::string> Gacha;
    std::optional<std::string> PrivilegeCard;
    std::optional<std::string> ClassProgressions;
    std::optional<std::string> Equipments;
    std::optional<std::string> Campaigns;
    std::optional<std::string> Idles;
    std::optional<std::string> Progressions;
    std::optional<std::string> RotatingChests;
    std::optional<std::string> SevenQuests;
    std::optional<std::string> Shops;
    std::optional<std::string> Timers;
    std::optional<std::string> Tutorials;
    std::optional<std::string> DataCollections;
    std::optional<std::string> Mails;
};
RECORD_FIELDS(PlayerData, FIELD_AS(CampaignRun, "campaign_run"), FIELD_AS(ChapterPacks, "chapter_packs"),
              FIELD_AS(StaminaData, "stamina_data"), FIELD_AS(FeatureFlags, "feature_flags"),
              FIELD_AS(Gacha, "gacha"), FIELD_AS(PrivilegeCard, "privilege_card"),
              FIELD_AS(ClassProgressions, "class_progressions"), FIELD_AS(Equipments, "equipments"),
              FIELD_AS(Campaigns, "campaigns"), FIELD_AS(Idles, "idles"),
              FIELD_AS(Progressions, "progressions"), FIELD_AS(RotatingChests, "rotating_chests"),
              FIELD_AS(SevenQuests, "seven_day_quests"), FIELD_AS(Shops, "shops"), FIELD_AS(Timers, "timers"),
              FIELD_AS(Tutorials, "tutorials"), FIELD_AS(DataCollections, "data_collections"),
              FIELD_AS(Mails, "mails"))

}  // namespace Loads

// The game server's answer to a load: the snapshot's state with every record as a JSON text.
struct LoadData {
    std::optional<std::string> IapData;
    std::optional<Loads::PlayerInventory> InventoryData;
    std::optional<Loads::PlayerData> PlayerData;
};
RECORD_FIELDS(LoadData, FIELD_AS(IapData, "iap"), FIELD_AS(InventoryData, "inventory"),
              FIELD_AS(PlayerData, "player"))

}  // namespace Game::Accounts

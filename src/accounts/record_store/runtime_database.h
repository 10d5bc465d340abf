#pragma once

namespace platform {
class Preferences;
class SaveQueue;
}  // namespace platform

namespace Game::Accounts {

// The registry of persisted records: the one place where every record slot is tied to its
// storage and its key. Rows are bound in a fixed order, each logged as "Initialize <key>", all
// with one shared JSON converter; the slots of records that do not exist yet are added with them.
class RuntimeDatabase {
public:
    RuntimeDatabase() = delete;

    static constexpr const char* EQUIPMENT_PATH = "EquipmentData";
    static constexpr const char* PROGRESSION_PATH = "ProgressionData";
    static constexpr const char* CAMPAIGN_PATH = "CampaignData";
    static constexpr const char* INVENTORY_PATH = "InventoryData";
    static constexpr const char* IDLE_PATH = "IdleData";
    static constexpr const char* GACHA_PATH = "GachaData";
    static constexpr const char* ROTATING_CHEST_PATH = "RotatingChestData";
    static constexpr const char* USER_DATA_COLLECTIONS_PATH = "UserDataCollections";
    static constexpr const char* SEVEN_DAYS_QUEST_PATH = "SevenDaysQuestData";
    static constexpr const char* FEATURE_FLAGS_PATH = "FeatureFlagsData";
    // Where an earlier layout kept the account record: read, never written.
    static constexpr const char* USER_DATA_PATH = "UserData";
    static constexpr const char* CLASS_PATH = "ClassData";
    static constexpr const char* ENERGY_RECHARGE_PATH = "EnergyRechargeData";
    static constexpr const char* PRIVILEGE_CARD_PATH = "PrivilegeCardData";
    static constexpr const char* CHAPTER_PACK_PATH = "ChapterPackData";
    static constexpr const char* GAMEPLAY_PATH = "GameplayData";
    static constexpr const char* TIMER_PATH = "TimerData";
    static constexpr const char* ACCOUNT_PATH = "AccountData";
    static constexpr const char* EXPERIENCE_PATH = "ExperienceData";
    static constexpr const char* TUTORIALS_PATH = "TutorialsData";
    static constexpr const char* SHOP_PATH = "ShopData";
    static constexpr const char* SETTING_PATH = "SettingData";
    static constexpr const char* BACKUP_PATH = "BackupData";
    static constexpr const char* MAIL_PATH = "MailData";

    // Binds the 24 rows in order: the run save to the save queue, the settings to the
    // stored preferences (the shared ones unless given). Points the save groups at `queue` and
    // registers the quit-time disposal (once per run of the registry).
    static void Initialize(platform::SaveQueue& queue, platform::Preferences* preferences = nullptr);
    // Every bound slot forgets its record and its storage, in the order of the table.
    static void Dispose();
};

}  // namespace Game::Accounts

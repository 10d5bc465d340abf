/*
 * Ties the persisted records to the storages that load and save them, and unties them at quit. For
 * a row, Initialize logs the key, builds a storage from that key, the shared converter and either
 * the save queue or the preferences, and hands it to the record's static slot, which takes in what
 * was stored or stays empty. It then points the save groups at the queue and registers a disposal
 * that calls Dispose. Slots and save groups outlive the call, so the queue must stay alive until
 * Dispose has run and the save groups are bound elsewhere or reset.
 */
#include "accounts/record_store/runtime_database.h"

#include <memory>

#include "accounts/record_store/account_records.h"
#include "core/data/pref_data_storage.h"
#include "core/data/save_group.h"
#include "core/data/store_data_storage_impl.h"
#include "core/json/json_convert_data.h"
#include "core/singletons/disposer.h"
#include "core/singletons/static_disposer.h"
#include "meta/classes/classes_api.h"
#include "meta/economy/inventories_api.h"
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
#include "meta/progression/experiences_api.h"
#include "meta/progression/features_api.h"
#include "meta/progression/tutorials_api.h"
#include "meta/rewards/idles_api.h"
#include "meta/seven_days/seven_days_quest_systems.h"
#include "meta/talents/talents_api.h"
#include "meta/time/timers_api.h"
#include "platform/console.h"
#include "run/base_gameplay_mode.h"
#include "run/services/settings/settings_api.h"

namespace Game::Accounts {
namespace {

using Quendar::Core::JsonConvertData;
using Settings = GameSystem::Settings::API;
using Inventories = RetentionLayer::Economy::Inventories::API;
using UserDataCollections = RetentionLayer::UserDataCollections::API;
namespace Campaigns = RetentionLayer::Campaigns;
namespace Features = RetentionLayer::Features;
namespace Experiences = RetentionLayer::Experiences;
namespace Tutorials = RetentionLayer::Tutorials;
using Quendar::Core::StoreDataStorage;
using EnergyPacks = RetentionLayer::Stamina::API;
using Timers = RetentionLayer::Timers::API;
using AccountRecord = RetentionLayer::Accounts::Data;
using AccountSlot = RetentionLayer::Accounts::Slot;
using BackupRecord = GameSystem::BackupSystems::Data;
using BackupSlot = GameSystem::BackupSystems::Slot;

// One shared object, made on the first run and registered again by every run.
std::shared_ptr<Quendar::Core::Disposer>& QuitDisposal() {
    // Null until the first Initialize. Returning a reference lets that call fill the pointer in
    // place, so later runs find the same object.
    static std::shared_ptr<Quendar::Core::Disposer> disposal;
    return disposal;
}

// Called ahead of the bind it names, so if a bind throws, the last line logged tells which row it
// was. The registry test compares these texts and their order exactly.
void Announce(const char* key) {
    platform::Console::Log(std::string("Initialize ") + key);
}

}  // namespace

// Binding also loads: a slot whose key has a stored row holds its record as soon as its line has
// run. A new row needs a key in the header, a bind here, a matching line in Dispose and its text
// in the test's expected log.
void RuntimeDatabase::Initialize(platform::SaveQueue& queue, platform::Preferences* preferences) {
    // One converter serves the save-file rows and the settings alike; it is passed as a shared
    // pointer, so it can live on in the storages after this function returns.
    auto converter = std::make_shared<JsonConvertData>();
    namespace Progressions = RetentionLayer::Progressions;

    Announce(EQUIPMENT_PATH);
    Progressions::Equipments::API::Slot::Initialize(
        std::make_shared<StoreDataStorage<Progressions::Equipments::Data>>(EQUIPMENT_PATH, converter, queue));

    Announce(PROGRESSION_PATH);
    Progressions::Models::API::Slot::Initialize(
        std::make_shared<StoreDataStorage<Progressions::Models::Data>>(PROGRESSION_PATH, converter, queue));

    Announce(CAMPAIGN_PATH);
    Campaigns::API::Slot::Initialize(
        std::make_shared<StoreDataStorage<Campaigns::Data>>(CAMPAIGN_PATH, converter, queue));

    Announce(INVENTORY_PATH);
    Inventories::Slot::Initialize(
        std::make_shared<
            Quendar::Core::StoreDataStorage<RetentionLayer::Economy::Inventories::PlayerInventory>>(
            INVENTORY_PATH, converter, queue));

    Announce(IDLE_PATH);
    RetentionLayer::Idles::API::Slot::Initialize(
        std::make_shared<StoreDataStorage<RetentionLayer::Idles::IdleData>>(IDLE_PATH, converter, queue));

    Announce(GACHA_PATH);
    RetentionLayer::GachaSystems::API::Slot::Initialize(
        std::make_shared<StoreDataStorage<RetentionLayer::GachaSystems::Models::Data>>(GACHA_PATH, converter,
                                                                                       queue));

    Announce(ROTATING_CHEST_PATH);
    RetentionLayer::RotatingChestSystems::API::Slot::Initialize(
        std::make_shared<StoreDataStorage<RetentionLayer::RotatingChestSystems::Data>>(ROTATING_CHEST_PATH,
                                                                                       converter, queue));

    Announce(USER_DATA_COLLECTIONS_PATH);
    UserDataCollections::Slot::Initialize(
        std::make_shared<Quendar::Core::StoreDataStorage<RetentionLayer::UserDataCollections::Data>>(
            USER_DATA_COLLECTIONS_PATH, converter, queue));

    Announce(SEVEN_DAYS_QUEST_PATH);
    RetentionLayer::SevenDaysQuestSystems::API::Slot::Initialize(
        std::make_shared<StoreDataStorage<RetentionLayer::SevenDaysQuestSystems::Data>>(SEVEN_DAYS_QUEST_PATH,
                                                                                        converter, queue));

    Announce(FEATURE_FLAGS_PATH);
    Features::API::Slot::Initialize(
        std::make_shared<StoreDataStorage<Features::Data>>(FEATURE_FLAGS_PATH, converter, queue));

    // The account record is bound twice: the key of the earlier layout is only read, then
    // "AccountData" becomes the slot's storage, so every save goes there.
    Announce(USER_DATA_PATH);
    // First of the two account binds. With a "UserData" row for player p-7 the slot holds p-7 from
    // here on. No account save may be asked for before the second bind, since until then the
    // slot's storage is still the earlier key.
    AccountSlot::Initialize(
        std::make_shared<StoreDataStorage<AccountRecord>>(USER_DATA_PATH, converter, queue));

    Announce(CLASS_PATH);
    Progressions::Classes::API::Slot::Initialize(
        std::make_shared<StoreDataStorage<Progressions::Classes::Data>>(CLASS_PATH, converter, queue));

    Announce(ENERGY_RECHARGE_PATH);
    EnergyPacks::Slot::Initialize(
        std::make_shared<Quendar::Core::StoreDataStorage<RetentionLayer::Stamina::Data>>(ENERGY_RECHARGE_PATH,
                                                                                         converter, queue));

    Announce(PRIVILEGE_CARD_PATH);
    RetentionLayer::PrivilegeCards::API::Slot::Initialize(
        std::make_shared<StoreDataStorage<RetentionLayer::PrivilegeCards::Data>>(PRIVILEGE_CARD_PATH,
                                                                                 converter, queue));

    Announce(CHAPTER_PACK_PATH);
    RetentionLayer::ChapterPacks::API::Slot::Initialize(
        std::make_shared<StoreDataStorage<RetentionLayer::ChapterPacks::Data>>(CHAPTER_PACK_PATH, converter,
                                                                               queue));

    Announce(GAMEPLAY_PATH);
    // The run moves on right after it asks for a save (the next day starts, a reward draws its
    // options): its slot keeps the text of the moment it asked.
    auto gameplay = std::make_shared<Quendar::Core::StoreDataStorage<BaseGameplayModeData>>(GAMEPLAY_PATH,
                                                                                            converter, queue);
    // Has to be set before the next line, which moves the pointer away and leaves this variable
    // null. Without it the stored text could show the run as it stood after the save was asked
    // for.
    gameplay->TakeTextAtSave();
    BaseGameplayModeApi::Bind(std::move(gameplay));

    Announce(TIMER_PATH);
    Timers::Slot::Initialize(std::make_shared<Quendar::Core::StoreDataStorage<RetentionLayer::Timers::Data>>(
        TIMER_PATH, converter, queue));

    Announce(ACCOUNT_PATH);
    // Must stay below the "UserData" bind. If no "AccountData" row exists, the record read from
    // the earlier key stays in the slot and the next save writes it here. If one exists it
    // replaces that record: p-7 under the old key and p-8 under this one give p-8.
    AccountSlot::Initialize(
        std::make_shared<StoreDataStorage<AccountRecord>>(ACCOUNT_PATH, converter, queue));

    Announce(EXPERIENCE_PATH);
    Experiences::API::Slot::Initialize(
        std::make_shared<StoreDataStorage<Experiences::Data>>(EXPERIENCE_PATH, converter, queue));

    Announce(TUTORIALS_PATH);
    Tutorials::API::Slot::Initialize(
        std::make_shared<StoreDataStorage<Tutorials::Data>>(TUTORIALS_PATH, converter, queue));

    Announce(SHOP_PATH);
    RetentionLayer::Shops::API::Slot::Initialize(
        std::make_shared<StoreDataStorage<RetentionLayer::Shops::Data>>(SHOP_PATH, converter, queue));

    Announce(SETTING_PATH);
    // The one row kept in the preferences instead of the save queue, so deleting the save file
    // leaves the player's settings in place. Passing null is allowed and means the shared
    // preferences.
    Settings::Slot::Initialize(std::make_shared<Quendar::Core::PrefDataStorage<GameSystem::Settings::Data>>(
        SETTING_PATH, converter, preferences));

    Announce(BACKUP_PATH);
    // The slot stays empty when no backup was ever stored, so code that queues one has to create
    // the record first, as the test does with CreateNew.
    BackupSlot::Initialize(std::make_shared<StoreDataStorage<BackupRecord>>(BACKUP_PATH, converter, queue));

    Announce(MAIL_PATH);
    RetentionLayer::Mails::API::Slot::Initialize(
        std::make_shared<StoreDataStorage<RetentionLayer::Mails::Data>>(MAIL_PATH, converter, queue));

    // Hands over a plain pointer that Dispose does not clear. A later Initialize with another
    // queue replaces it; otherwise the binding has to be reset before this queue is destroyed.
    Quendar::Core::SaveGroup::Bind(&queue);

    auto& disposal = QuitDisposal();
    // Made on the first run only. The lambda captures nothing and calls the static Dispose, so the
    // object stays valid whichever queue or preferences a later run binds.
    if (!disposal) disposal = std::make_shared<Quendar::Core::Disposer>([] { Dispose(); });
    // Stands outside the check above on purpose of the count: two runs leave two registrations of
    // the same object, and the persistence fixture reads the number of registrations to tell
    // whether a start-up ran.
    Quendar::Core::StaticDisposer::Register(
        std::static_pointer_cast<Quendar::Core::IStaticDisposer>(disposal));
}

// Kept in step with the table in Initialize by hand. A slot left out here would keep its record,
// and a storage made for a queue that may be gone, into the next run. It can run more than once at
// quit, so disposing an empty slot has to be harmless.
void RuntimeDatabase::Dispose() {
    RetentionLayer::Progressions::Equipments::API::Slot::Dispose();
    RetentionLayer::Progressions::Models::API::Slot::Dispose();
    Campaigns::API::Slot::Dispose();
    Inventories::Slot::Dispose();
    RetentionLayer::Idles::API::Slot::Dispose();
    RetentionLayer::GachaSystems::API::Slot::Dispose();
    RetentionLayer::RotatingChestSystems::API::Slot::Dispose();
    UserDataCollections::Slot::Dispose();
    RetentionLayer::SevenDaysQuestSystems::API::Slot::Dispose();
    Features::API::Slot::Dispose();
    // The account slot comes up twice because the table binds it twice. This call already empties
    // it, and the one after the timers finds nothing left to forget.
    AccountSlot::Dispose();
    RetentionLayer::Progressions::Classes::API::Slot::Dispose();
    EnergyPacks::Slot::Dispose();
    RetentionLayer::PrivilegeCards::API::Slot::Dispose();
    RetentionLayer::ChapterPacks::API::Slot::Dispose();
    BaseGameplayModeApi::Slot::Dispose();
    Timers::Slot::Dispose();
    AccountSlot::Dispose();
    Experiences::API::Slot::Dispose();
    Tutorials::API::Slot::Dispose();
    RetentionLayer::Shops::API::Slot::Dispose();
    // Forgets only the copy in memory. The text in the preferences stays, and the next Initialize
    // loads it again.
    Settings::Slot::Dispose();
    BackupSlot::Dispose();
    RetentionLayer::Mails::API::Slot::Dispose();
}

}  // namespace Game::Accounts

// The account and backup records' storages, compiled once here (see store_data_storage_impl.h).
template class Quendar::Core::StoreDataStorage<Game::RetentionLayer::Accounts::Data>;
// Both instantiations stand after the namespace closes because C++ requires an explicit
// instantiation to sit in a namespace that encloses its template, and Game::Accounts does not
// enclose Quendar::Core.
template class Quendar::Core::StoreDataStorage<Game::GameSystem::BackupSystems::Data>;

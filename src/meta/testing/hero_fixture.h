/*
 * Builds the hero side of the meta game for tests: shipped equipment, talent and class tables,
 * their three records, and the ports through which a run reads them. The free functions each
 * handle one layer and can be used without the fixture. HeroFixture puts them in order, with
 * tables, records and ports before the features start, because starting a feature reads its tables
 * and its record.
 */
#pragma once

#include <memory>
#include <string>

#include "config/loader/loader.h"
#include "config/tables/battle/passive_config.h"
#include "config/tables/meta/class_config.h"
#include "config/tables/meta/class_progression_config.h"
#include "config/tables/meta/equipment_ascend_condition_config.h"
#include "config/tables/meta/equipment_config.h"
#include "config/tables/meta/equipment_enhancement_config.h"
#include "config/tables/meta/equipment_multiply_config.h"
#include "config/tables/meta/talent_config.h"
#include "config/tables/meta/talent_tree_config.h"
#include "core/data/store_data_storage.h"
#include "core/json/json_convert_data.h"
#include "meta/classes/classes_api.h"
#include "meta/equipment/equipments_api.h"
#include "meta/equipment/equipments_port.h"
#include "meta/rewards/resource_operations.h"
#include "meta/talents/talents_api.h"
#include "meta/testing/progression_fixture.h"
#include "platform/storage/save_queue.h"
#include "run/services/ports/recording_ports.h"
#include "run/services/ports/service_port.h"

namespace Game::RetentionLayer::Testing {

// The JSON counterpart of the CsvTable helper.
template <class Table>
std::shared_ptr<Table> JsonTable(const std::string& text) {
    auto table = std::make_shared<Table>();
    // Set before Import so that the text is read as JSON. Taking the enum from the member's own
    // type lets the template work without naming it.
    table->serializerType = decltype(table->serializerType)::Json;
    table->Import(text);
    return table;
}

inline std::string ShippedJsonText(const std::string& assetPath) {
    std::ifstream in(std::filesystem::path(CLAWRUN_SOURCE_DIR) / "data" / (assetPath + ".json"),
                     std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Puts the shipped equipment, talent and class tables into the current set.
inline void InstallHeroTables() {
    // Starts from a copy of the current set, so tables from other installers are kept, and the
    // finished set replaces the old one in a single Install at the end.
    auto set = Config::Loader::Current() ? std::make_shared<Config::TableSet>(*Config::Loader::Current())
                                         : std::make_shared<Config::TableSet>();
    set->Equipments.EquipmentConfig =
        CsvTable<Config::EquipmentConfig>(ShippedTableText("Configuration/Equipments/Equipment"));
    set->Equipments.EquipmentEnhancementConfig = CsvTable<Config::EquipmentEnhancementConfig>(
        ShippedTableText("Configuration/Equipments/EquipmentEnchancement"));
    set->Equipments.EquipmentAscendConditionConfig = CsvTable<Config::EquipmentAscendConditionConfig>(
        ShippedTableText("Configuration/Equipments/EquipmentAscendCondition"));
    set->Equipments.EquipmentMultiplyConfig = CsvTable<Config::EquipmentMultiplyConfig>(
        ShippedTableText("Configuration/Equipments/EquipmentMultiply"));
    set->Talents.CoreTalentConfig =
        CsvTable<Config::TalentConfig>(ShippedTableText("Configuration/TalentCore"));
    set->Talents.PerkTalentConfig =
        CsvTable<Config::TalentConfig>(ShippedTableText("Configuration/TalentPerk"));
    set->Talents.TalentTreeConfig =
        CsvTable<Config::TalentTreeConfig>(ShippedTableText("Configuration/TalentTree"));
    // Maps a talent's perkId to its logic key; without this table the talents still unlock, but no
    // perk effect runs.
    set->Talents.PerkTalentPassiveConfig =
        CsvTable<Config::PassiveConfig>(ShippedTableText("Configuration/TalentPerkPassive"));
    set->Class.Config = CsvTable<Config::ClassConfig>(ShippedTableText("Configuration/Class"));
    set->Class.ProgressionConfig =
        JsonTable<Config::ClassProgressionConfig>(ShippedJsonText("Configuration/Class/ClassProgression"));
    Config::Loader::Install(set);
}

// Binds the equipment, talent and class records to `queue` under their keys.
inline void BindHeroRecords(platform::SaveQueue& queue) {
    using Quendar::Core::StoreDataStorage;
    auto converter = std::make_shared<Quendar::Core::JsonConvertData>();
    // The slots are emptied first, so that a second call, as in Restart, attaches them to new
    // storages and drops the records held in memory.
    Progressions::Equipments::API::Slot::ResetForTesting();
    Progressions::Models::API::Slot::ResetForTesting();
    Progressions::Classes::API::Slot::ResetForTesting();
    Progressions::Equipments::API::Slot::Initialize(
        std::make_shared<StoreDataStorage<Progressions::Equipments::Data>>("EquipmentData", converter,
                                                                           queue));
    // The string is the key in the store. Restart finds the saved data again because it binds
    // under the same one.
    Progressions::Models::API::Slot::Initialize(
        std::make_shared<StoreDataStorage<Progressions::Models::Data>>("ProgressionData", converter, queue));
    Progressions::Classes::API::Slot::Initialize(
        std::make_shared<StoreDataStorage<Progressions::Classes::Data>>("ClassData", converter, queue));
}

inline void ResetHeroRecords() {
    // A static link, cleared so that a handler set in one test is not called in the next.
    Economy::GResources::Operations::ResourceOperations::Links::showEquipmentPreview = nullptr;
    Progressions::Equipments::API::ResetForTesting();
    Progressions::Models::API::Slot::ResetForTesting();
    Progressions::Classes::API::ResetForTesting();
}

// The run's equipment, talent, class and experience ports over the hero's records.
inline void InstallHeroPorts() {
    using namespace GameSystem;
    Port<IEquipmentsApi>::Install(std::make_shared<Progressions::Equipments::EquipmentsPort>());
    // TalentsPort keeps no state and asks the talent API at each call, so it can be installed
    // before the talents start but not be read until then.
    Port<ITalentsApi>::Install(std::make_shared<RetentionLayer::Talents::TalentsPort>());
    Port<IClassesApi>::Install(std::make_shared<Progressions::Classes::ClassesPort>());
    // A recording object instead of an adapter over a meta record, unlike the three ports above.
    Port<IExperiencesApi>::Install(std::make_shared<RecordingExperiencesApi>());
}

// Has to name the same ports as InstallHeroPorts; one added there needs its reset here.
inline void UninstallHeroPorts() {
    using namespace GameSystem;
    Port<IEquipmentsApi>::ResetForTesting();
    Port<ITalentsApi>::ResetForTesting();
    Port<IClassesApi>::ResetForTesting();
    Port<IExperiencesApi>::ResetForTesting();
}

// The progression fixture with the shipped hero tables, the equipment, talent and class records
// on the same store, the run's three ports over them, and all three started.
class HeroFixture : public ProgressionFixture {
protected:
    using Equipments = Progressions::Equipments::API;
    using Classes = Progressions::Classes::API;
    using Talents = RetentionLayer::Talents::API;

    void SetUp() override {
        ProgressionFixture::SetUp();
        InstallHeroTables();
        // The queue comes from the base fixture, so ProgressionFixture::SetUp must have run.
        BindHeroRecords(*queue);
        InstallHeroPorts();
        Start();
        StartHero();
    }
    void TearDown() override {
        // The ports go before the records they read, and the base, which owns the queue, goes
        // last.
        UninstallHeroPorts();
        ResetHeroRecords();
        ProgressionFixture::TearDown();
    }
    // As a new start of the game finds the store (the red dots made again first).
    void Restart() {
        // Comes before StartHero, because Talents::Initialize publishes both costs to these
        // properties.
        Noti::Initialize();
        Bind();
        // Takes the queue after Bind, so the records sit on the one the base uses from now on.
        // Tables and ports are static and stay as they were.
        BindHeroRecords(*queue);
        Start();
        StartHero();
    }
    // Needs the tables installed and the records bound; SetUp and Restart both see to that before
    // they call it.
    static void StartHero() {
        Talents::Initialize();
        Classes::Initialize();
        Equipments::Initialize();
    }
};

}  // namespace Game::RetentionLayer::Testing

/*
 * Installs small stamina and energy-refill tables for tests and records calls that the wallet and
 * the quest code make through static links. The installers put their table into a copy of the
 * current table set and install that copy, so they can run in either order and add up. The
 * recorders hook the links when constructed and reset them when destroyed, so a recorder has to
 * live as long as the code that may call those links.
 */
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "config/loader/loader.h"
#include "config/tables/meta/energy_refill_config.h"
#include "config/tables/meta/stamina_config.h"
#include "meta/links/inventories_links.h"
#include "meta/links/quest_systems.h"

namespace Game::RetentionLayer::Testing {

// The shipped stamina table (energy 30, tower tickets 5) as the current tables.
inline void InstallStaminaTable(int32_t energy = 30, int32_t towerTickets = 5) {
    auto table = std::make_shared<Config::StaminaConfig>();
    table->serializerType = decltype(table->serializerType)::Csv;
    // The two arguments are spliced into the capacity column. With the defaults the first row
    // reads "Energy,0~6~0,30,1,Regenerating".
    table->Import("staminaType,duration,capacity,increment,regenerateType\nEnergy,0~6~0," +
                  std::to_string(energy) + ",1,Regenerating\nTowerTicket,24~0~0," +
                  std::to_string(towerTickets) + ",5,ScheduledRefill\n");
    // Copying the current set keeps the tables installed earlier; a fresh set is used only when
    // nothing is installed yet. Installing a set with this table alone would drop the others.
    auto set = Config::Loader::Current() ? std::make_shared<Config::TableSet>(*Config::Loader::Current())
                                         : std::make_shared<Config::TableSet>();
    set->StaminaConfig = table;
    Config::Loader::Install(set);
}

// The shipped energy packs (free x1, advert x3, diamonds x4) as the current pack table.
inline void InstallEnergyRefillTable(
    const std::string& rows = "1,10,3,101~0~1\n2,30,4,0~1~50,50;80;120;160\n3,10,1\n") {
    auto table = std::make_shared<Config::EnergyRefillConfig>();
    table->serializerType = decltype(table->serializerType)::Csv;
    // The header is added here, so the argument holds data rows only. A row may stop early, as
    // "3,10,1" does by leaving out both cost columns.
    table->Import("id,energyAmount,maxStack,cost,costAmounts\n" + rows);
    auto set = Config::Loader::Current() ? std::make_shared<Config::TableSet>(*Config::Loader::Current())
                                         : std::make_shared<Config::TableSet>();
    set->EnergyRefillConfig = table;
    Config::Loader::Install(set);
}

// The wallet's links to classes, equipment, talents and idle rewards, recorded; removed again
// when it goes.
struct RecordingLinks {
    using Links = Economy::Inventories::Links;
    std::map<int32_t, int32_t> classXp;
    std::vector<std::pair<int32_t, int32_t>> added;  // (class id, amount)
    std::vector<std::pair<int32_t, int32_t>> set;
    std::vector<std::pair<int32_t, EquipmentRarity>> granted;
    int classSaves = 0, experienceAdded = 0, staminaChanged = 0, overridden = 0;

    RecordingLinks() {
        // The lambdas hold this object's address, which is why copying is deleted. Asking for an
        // unknown class id inserts it with 0 XP.
        Links::getClassXp = [this](int32_t id) { return classXp[id]; };
        // The call is logged as given while the total builds up: adding 5 and then 7 to a class at
        // 0 leaves two entries in the log and 12 in classXp.
        Links::addClassXp = [this](int32_t id, int32_t amount) {
            added.emplace_back(id, amount);
            classXp[id] += amount;
            ++classSaves;
        };
        Links::setClassXp = [this](int32_t id, int32_t amount) {
            set.emplace_back(id, amount);
            classXp[id] = amount;
            ++classSaves;
        };
        Links::grantEquipment = [this](int32_t configId, EquipmentRarity rarity) {
            granted.emplace_back(configId, rarity);
        };
        Links::onExperienceAdded = [this] { ++experienceAdded; };
        Links::onStaminaChanged = [this] { ++staminaChanged; };
        Links::onOverridden = [this] { ++overridden; };
    }
    ~RecordingLinks() { Links::ResetForTesting(); }
    RecordingLinks(const RecordingLinks&) = delete;
    RecordingLinks& operator=(const RecordingLinks&) = delete;
};

// Every quest event, in order; the do-nothing trigger again when it goes.
struct RecordingQuestTrigger {
    std::vector<QuestSystems::QuestUpdateFilter> filters;
    RecordingQuestTrigger() {
        QuestSystems::Links::InstallTrigger(
            [this](const QuestSystems::QuestUpdateFilter& f) { filters.push_back(f); });
    }
    ~RecordingQuestTrigger() { QuestSystems::Links::ResetForTesting(); }
    RecordingQuestTrigger(const RecordingQuestTrigger&) = delete;
    RecordingQuestTrigger& operator=(const RecordingQuestTrigger&) = delete;
};

}  // namespace Game::RetentionLayer::Testing

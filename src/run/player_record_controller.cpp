/*
 * Answers each read of a run's player from the shared run model and keeps no state beyond the
 * pointer to it. Stats, items, currencies and passives are reached through PlayerOf, which throws
 * when there is no run or no player; equipment lies on the run itself, so it reads without a
 * player. Perks and curses share one walk over the player's passive table, PairsOf.
 */
#include "run/player_record_controller.h"

#include <utility>

#include "platform/exception.h"

#include "run/base_gameplay_mode.h"
#include "run/entities/inventory.h"

namespace Game {
namespace {

// A run read from a damaged save may hold no hero: the screens get an error, not a crash.
PlayerEntity& PlayerOf(const std::shared_ptr<BaseGameplayModeData>& data) {
    if (!data || !data->player)
        platform::Throw(platform::ExceptionKind::InvalidOperation, "The run has no player to show.");
    return *data->player;
}

}  // namespace

PlayerRecordController::PlayerRecordController(std::shared_ptr<BaseGameplayModeData> data)
    : _data(std::move(data)) {}

// The reference leads into the current player's own stats, so it must not be kept once that player
// is replaced.
const std::map<StatType, Stat>& PlayerRecordController::Stats() const {
    return PlayerOf(_data).StatManager().Stats();
}

std::vector<IRecordController::PassivePair> PlayerRecordController::Perks() const {
    return PairsOf(PassiveType::Perk);
}

std::vector<IRecordController::PassivePair> PlayerRecordController::Curses() const {
    return PairsOf(PassiveType::Curse);
}

std::vector<std::shared_ptr<ItemEntity>> PlayerRecordController::Items() const {
    return PlayerOf(_data).Inventory().Items();
}

const std::vector<BonusPlayerData::Equipment>& PlayerRecordController::Equipments() const {
    return _data->bonusPlayerData.equipmentModels;
}

const std::map<CurrencyType, int32_t>& PlayerRecordController::Currencies() const {
    return PlayerOf(_data).Inventory().Currencies();
}

std::vector<IRecordController::PassivePair> PlayerRecordController::PairsOf(PassiveType type) const {
    std::vector<PassivePair> pairs;
    const auto& byTypes = PlayerOf(_data).PassiveManager().passiveByTypes;
    auto it = byTypes.find(type);
    // A type that never had a passive has no entry, which gives an empty list.
    if (it == byTypes.end()) return pairs;
    for (const auto& [priority, group] : it->second) {
        // Levels are not merged: a configuration id found in two of them gives two pairs, each
        // with its own stacks.
        for (const auto& [key, passive] : group) {
            // Passives made from a logic key alone carry -1 and have nothing to show.
            if (passive && passive->configId > 0)
                pairs.emplace_back(passive->configId, passive->stackManager.CurrentStack);
        }
    }
    return pairs;
}

}  // namespace Game

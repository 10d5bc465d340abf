/*
 * Ties an enemy to its config record and to the loop of intents that record lists. The constructor
 * finds the record and turns its keys into intent objects. CalculateNextIntents then moves the
 * index and GetCurrentIntents reads the step under it, so an advance must come before the first
 * read.
 */
#include "run/entities/enemy_entity.h"

#include "config/binding/binded.h"
#include "config/binding/bound_interfaces.h"
#include "config/loader/loader.h"
#include "config/loader/table_set.h"
#include "core/utilities/math_helpers.h"
#include "platform/console.h"

namespace Game {

using Quendar::Core::TypeBinder::Binded;

namespace {
std::shared_ptr<const Config::EnemyRecord> FindEnemyRecord(const Id& id) {
    auto table = Config::Loader::EnemyConfig();
    if (!table) {
        platform::Console::Error("Key " + id.ToString() + " not found in EnemyConfig");
        return nullptr;
    }
    const Config::EnemyRecord* record = (*table)[id];
    // Points at the record but shares ownership of the table, so the record outlives a table
    // reload.
    return record ? std::shared_ptr<const Config::EnemyRecord>(table, record) : nullptr;
}

std::optional<int32_t> Decimal(const std::string& key) {
    if (key.empty()) return std::nullopt;
    try {
        size_t used = 0;
        const long v = std::stol(key, &used, 10);
        // Refuses trailing text, such as 12a with 2 of 3 characters used, and values beyond 32
        // bits where long is wider.
        if (used != key.size() || v < INT32_MIN || v > INT32_MAX) return std::nullopt;
        return static_cast<int32_t>(v);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}
}  // namespace

IntentManager::IntentManager(const std::vector<std::vector<std::string>>& intentLoop) {
    for (const auto& step : intentLoop) {
        std::vector<State> states;
        for (const auto& key : step) {
            auto intent = Binded<IIntent>::Get(key);
            auto id = Decimal(key);
            // A key the registry knows that is not a number (its own "default") has no id.
            if (intent)
                states.push_back({id ? Id(*id) : Id::Invalid, std::move(intent)});
            else
                states.push_back({Id::Invalid, Binded<IIntent>::Get("default")});
        }
        _states.push_back(std::move(states));
    }
}

void IntentManager::CalculateNextIntents() {
    if (_states.empty()) return;
    // From -1 the first advance gives 0; with two steps, 1 goes back to 0.
    CurrentLoopIndex =
        Quendar::Core::MathHelpers::WrapAround(CurrentLoopIndex + 1, static_cast<int32_t>(_states.size()));
}

std::vector<IntentState> IntentManager::GetCurrentIntents() const {
    // The index can lie past the end after a refresh to a shorter loop.
    if (CurrentLoopIndex < 0 || static_cast<size_t>(CurrentLoopIndex) >= _states.size()) return {};
    return _states[static_cast<size_t>(CurrentLoopIndex)];
}

EnemyEntity::EnemyEntity() : Entity(EntityId::Empty, Id(), EntityType::Enemy) {}

// The lookup reads the base member configId, because configId_ has been moved from by then.
EnemyEntity::EnemyEntity(EntityId guid_, Id configId_)
    : Entity(guid_, std::move(configId_), EntityType::Enemy), config_(FindEnemyRecord(configId)) {
    if (config_) intentManager = IntentManager(config_->intentLoop);
}

void EnemyEntity::RefreshConfig() {
    config_ = FindEnemyRecord(configId);
    // Saved first, because the new manager starts at -1.
    const int32_t step = intentManager.CurrentLoopIndex;
    intentManager = config_ ? IntentManager(config_->intentLoop) : IntentManager();
    intentManager.CurrentLoopIndex = step;
}

}  // namespace Game

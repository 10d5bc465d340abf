#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "config/tables/battle/enemy_config.h"
#include "config/types/enemy_types.h"
#include "config/values/id.h"
#include "run/entities/base_gameplay_mode_data.h"
#include "run/entities/entity.h"

namespace Game {

class IIntent {
public:
    virtual ~IIntent() = default;
    virtual std::string Id() const = 0;
    virtual void Execute(BaseGameplayModeData& data, EventContext& context) = 0;
};

struct IntentState {
    Game::Id Id;
    std::shared_ptr<IIntent> Intent;
};

// An enemy's cycle of intent steps.
class IntentManager {
public:
    using State = IntentState;

    IntentManager() = default;
    explicit IntentManager(const std::vector<std::vector<std::string>>& intentLoop);

    // Advances to the next step, after the last back to 0; without steps it stays at -1.
    void CalculateNextIntents();
    // The current step; empty before the first step or without steps.
    std::vector<State> GetCurrentIntents() const;
    size_t StepCount() const noexcept { return _states.size(); }

    int32_t CurrentLoopIndex = -1;

private:
    std::vector<std::vector<State>> _states;
};

class EnemyEntity final : public Entity {
public:
    using Size = EnemySize;

    EnemyEntity();  // for reading
    EnemyEntity(EntityId guid, Id configId);

    // The enemy record, or null when missing (the miss was logged).
    const std::shared_ptr<const Config::EnemyRecord>& Config() const noexcept { return config_; }
    // Looks the record up again from configId and rebuilds the steps, keeping the current step.
    void RefreshConfig();

    IntentManager intentManager;

private:
    std::shared_ptr<const Config::EnemyRecord> config_;

    RECORD_FIELDS_DERIVED_FRIEND(EnemyEntity, Entity, FIELD(intentManager))
};

}  // namespace Game

#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "config/tables/battle/passive_config.h"
#include "config/types/passive_type.h"
#include "run/entities/base_gameplay_mode_data.h"
#include "run/entities/entity_types.h"
#include "run/entities/event_context.h"
#include "run/entities/stack_manager.h"

namespace Game {

class Entity;

// The behaviour of a passive, one shared instance per logic key.
class IPassiveLogic : public IHasPriority {
public:
    virtual bool IsValidContext(BaseGameplayModeData& data, Entity& owner, const EventContext& context) = 0;
    virtual bool IsReachedMaxTimeTrigger(const Entity&, int32_t) { return false; }
    virtual bool TryInvoke(BaseGameplayModeData& data, Entity& owner, int32_t stack, float strength,
                           EventContext& context) = 0;
    virtual void Remove(BaseGameplayModeData&, Entity&, int32_t, float, EventContext&) {}
};

// A stack count on an entity with its logic. Shared: an event being offered keeps a passive
// that is removed meanwhile alive.
class Passive final : public IHasStack {
public:
    // A passive of a record of `type`'s table, or (configId -1) of a logic key alone. An empty
    // logic takes the record's key.
    Passive(PassiveType type, int32_t configId, std::string logic);
    // The same with the record already found (null when missing).
    Passive(PassiveType type, std::shared_ptr<const Config::PassiveRecord> record, int32_t configId,
            std::string logic);
    // As read back: the stacks and trigger count replace the new ones.
    Passive(StackManager stackManager, int32_t triggeredTimes, PassiveType type, int32_t configId,
            std::string logic);
    Passive(const Passive& other);
    Passive& operator=(const Passive&) = delete;

    bool HasMultipleInstance() const override { return hasMultipleInstance_; }
    int32_t MaxStack() const override { return maxStack_; }

    // Never true for a passive whose logic is not registered.
    bool IsAllowToTrigger(BaseGameplayModeData& data, Entity& owner, const EventContext& context) const;

    const std::shared_ptr<const Config::PassiveRecord>& Config() const noexcept { return config_; }
    const std::shared_ptr<IPassiveLogic>& Logic() const noexcept { return logic_; }
    std::string ToString() const;

    StackManager stackManager;
    int32_t triggeredTimes = 0;
    int32_t configId = -1;
    PassiveType type = PassiveType::Buff;
    std::string logic;

private:
    void Resolve(std::shared_ptr<const Config::PassiveRecord> record, std::string givenLogic);

    std::shared_ptr<const Config::PassiveRecord> config_;
    bool hasMultipleInstance_ = false;
    int32_t maxStack_ = 1;
    std::shared_ptr<IPassiveLogic> logic_;
};

}  // namespace Game

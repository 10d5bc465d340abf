#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>

#include "platform/event.h"
#include "platform/tasks/cancellation.h"
#include "run/entities/entity_id.h"
#include "run/entities/passive.h"

namespace Game {
class ItemEntity;
}

// Item effects: how an item moves, sizes or hits while it is in play.
namespace Game::Passives::ItemEffects {

// Pushed around the pool: a pulse every 3 s (scaled time) sets the item's velocity in a random
// direction. The one logic with state: the running pulses, by item id.
class ItemEffect_506 final : public IPassiveLogic {
public:
    static constexpr const char* KEY = "item_effect_506";
    static constexpr float FORCE = 6.5f;
    static constexpr double PERIOD_SECONDS = 3.0;

    ItemEffect_506();
    ~ItemEffect_506() override;
    ItemEffect_506(const ItemEffect_506&) = delete;
    ItemEffect_506& operator=(const ItemEffect_506&) = delete;

    bool IsReachedMaxTimeTrigger(const Entity&, int32_t triggeredTimes) override {
        return triggeredTimes > 0;
    }
    bool IsValidContext(BaseGameplayModeData& data, Entity& owner, const EventContext& context) override;
    bool TryInvoke(BaseGameplayModeData& data, Entity& owner, int32_t stack, float strength,
                   EventContext& context) override;
    void Remove(BaseGameplayModeData& data, Entity& owner, int32_t stack, float strength,
                EventContext& context) override;
    // Stops every pulse (also at quit and when the shared instance goes).
    void Dispose();

    size_t PulseCount() const noexcept { return _affectedEntities.size(); }

private:
    struct Pulse {
        std::weak_ptr<ItemEntity> item;  // the pulse never keeps an item alive
        std::shared_ptr<platform::CancellationTokenSource> source;
    };
    void Stop(EntityId item);

    std::unordered_map<EntityId, Pulse> _affectedEntities;
    platform::Subscription quit_;
};

// Shrink; cancels against enlarge.
class ItemEffect_507 final : public IPassiveLogic {
public:
    static constexpr const char* KEY = "item_effect_507";
    static constexpr float SHRINK_SIZE_MULTIPLIER = 0.8f;

    bool IsReachedMaxTimeTrigger(const Entity&, int32_t triggeredTimes) override {
        return triggeredTimes > 0;
    }
    bool IsValidContext(BaseGameplayModeData& data, Entity& owner, const EventContext& context) override;
    bool TryInvoke(BaseGameplayModeData& data, Entity& owner, int32_t stack, float strength,
                   EventContext& context) override;
};

// Enlarge; cancels against shrink.
class ItemEffect_508 final : public IPassiveLogic {
public:
    static constexpr const char* KEY = "item_effect_508";
    static constexpr float ENLARGE_SIZE_MULTIPLIER = 1.2f;

    bool IsReachedMaxTimeTrigger(const Entity&, int32_t triggeredTimes) override {
        return triggeredTimes > 0;
    }
    bool IsValidContext(BaseGameplayModeData& data, Entity& owner, const EventContext& context) override;
    bool TryInvoke(BaseGameplayModeData& data, Entity& owner, int32_t stack, float strength,
                   EventContext& context) override;
};

// The item's attacks pierce block.
class ItemEffect_510 final : public IPassiveLogic {
public:
    static constexpr const char* LOGIC_KEY = "item_effect_510";

    bool IsReachedMaxTimeTrigger(const Entity&, int32_t triggeredTimes) override {
        return triggeredTimes > 0;
    }
    bool IsValidContext(BaseGameplayModeData& data, Entity& owner, const EventContext& context) override;
    bool TryInvoke(BaseGameplayModeData& data, Entity& owner, int32_t stack, float strength,
                   EventContext& context) override;
    void Remove(BaseGameplayModeData& data, Entity& owner, int32_t stack, float strength,
                EventContext& context) override;
};

// A carried attack-conversion bonus, scaled by stack and strength.
class ItemEffect_512 final : public IPassiveLogic {
public:
    static constexpr const char* LOGIC_KEY = "item_effect_512";

    bool IsReachedMaxTimeTrigger(const Entity&, int32_t triggeredTimes) override {
        return triggeredTimes > 0;
    }
    bool IsValidContext(BaseGameplayModeData& data, Entity& owner, const EventContext& context) override;
    bool TryInvoke(BaseGameplayModeData& data, Entity& owner, int32_t stack, float strength,
                   EventContext& context) override;
};

}  // namespace Game::Passives::ItemEffects

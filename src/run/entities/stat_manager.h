/*
 * Declares the stat store of an entity, the request that sets or updates a stat, and the interface
 * that rewrites such requests. A request travels by value through the modifiers in priority order
 * before it reaches the map of stats. Stats are made on demand, by a write or by filing a
 * modifier.
 */
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <span>
#include <string>

#include "config/types/stat_type.h"
#include "platform/collections/ordered_map.h"
#include "run/entities/event_context.h"
#include "run/entities/stat.h"

namespace Game {

// A set or update of one stat, as it passes the request modifiers.
struct UpdateStatRequest {
    // The types are qualified because the members share their names.
    Game::StatType StatType = Game::StatType::None;
    float Amount = 0;
    Game::EventContext EventContext;

    friend bool operator==(const UpdateStatRequest&, const UpdateStatRequest&) = default;
    std::string ToString() const;
};

// Rewrites stat requests before they land (a perk raising every heal from a healing item).
class IUpdateStatRequestModifier : public IHasPriority {
public:
    // Asked right before Modify; Modify runs only when this returns true.
    virtual bool IsModifiable(const UpdateStatRequest& request) const = 0;
    // Returns the rewritten request, which replaces the old one for the rest of the chain.
    virtual UpdateStatRequest Modify(const UpdateStatRequest& request) const = 0;
};

class StatManager {
public:
    using UpdateStatRequest = ::Game::UpdateStatRequest;
    using RequestChain =
        std::map<int32_t, platform::OrderedMap<std::string, std::shared_ptr<IUpdateStatRequestModifier>>>;

    // Stat::Value is not const, so this view gives the base, the cached parts and the modifiers,
    // but cannot refold.
    const std::map<StatType, Stat>& Stats() const noexcept { return _stats; }
    const RequestChain& UpdateStatRequestModifiers() const noexcept { return _updateStatRequestModifiers; }

    bool TryGetStatValue(StatType statType, float& value);
    float GetStatValue(StatType statType);
    bool HasStat(StatType statType) const { return _stats.count(statType) != 0; }
    // Reads the cached FinalValue, without a refold.
    float GetSynergisticValue(StatType statType) const;
    void SetStat(const UpdateStatRequest& request);
    float UpdateStat(const UpdateStatRequest& request);
    std::span<const StatModifier> GetStatModifiers(StatType statType) const;
    float GetModifierValue(StatType statType, const std::string& key) const;
    bool TryAddStatModifier(StatType statType, const StatModifier& modifier);
    bool RemoveStatModifier(StatType type, const std::string& key);
    void RemoveAllStatModifiers(LifeTimeType lifeTimeType);
    void RemoveAllStatModifiers(StatType statType);
    bool StatIsModified(StatType statType) const;
    void AddUpdateStatRequestModifier(const std::string& key,
                                      std::shared_ptr<IUpdateStatRequestModifier> modifier);

    // The stat itself, created with base 0 when absent.
    Stat& GetOrCreate(StatType statType) { return _stats.try_emplace(statType).first->second; }
    // Pure rewriting: no stat is touched, so it can also preview what a request would become.
    UpdateStatRequest ApplyRequestModifiers(UpdateStatRequest request) const;

private:
    friend struct StatManagerJson;
    std::map<StatType, Stat> _stats;
    // Ordered by priority, then by key within it. Null modifiers are turned away when added.
    RequestChain _updateStatRequestModifiers;
};

}  // namespace Game

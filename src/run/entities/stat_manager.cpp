/*
 * Keeps the stats of one holder by type and routes writes to them through a chain of request
 * modifiers. SetStat and UpdateStat first let the chain rewrite the request, then look up the stat
 * the result names and create it if absent. Modifier calls bypass that chain and go straight to
 * the stat. Reads of an absent stat give 0 or an empty view and do not create it.
 */
#include "run/entities/stat_manager.h"

#include <fmt/format.h>

namespace Game {

std::string UpdateStatRequest::ToString() const {
    return fmt::format("UpdateStatRequest {{ StatType = {}, Amount = {}, EventContext = {} }}",
                       platform::EnumName(StatType), Amount, EventContext.ToString());
}

// Not const, because Stat::Value may refold and refresh its cache.
bool StatManager::TryGetStatValue(StatType statType, float& value) {
    auto it = _stats.find(statType);
    if (it == _stats.end()) {
        value = 0;
        return false;
    }
    value = it->second.Value();
    return true;
}

float StatManager::GetStatValue(StatType statType) {
    float v = 0;
    TryGetStatValue(statType, v);
    return v;
}

float StatManager::GetSynergisticValue(StatType statType) const {
    auto it = _stats.find(statType);
    return it == _stats.end() ? 0.0f : it->second.FinalValue();
}

UpdateStatRequest StatManager::ApplyRequestModifiers(UpdateStatRequest request) const {
    // Lower priorities run first. Each modifier is asked about the request as the earlier ones
    // left it, so one rewrite can make a later modifier apply or drop out.
    for (const auto& [priority, byKey] : _updateStatRequestModifiers)
        for (const auto& [key, modifier] : byKey)
            if (modifier && modifier->IsModifiable(request)) request = modifier->Modify(request);
    return request;
}

void StatManager::SetStat(const UpdateStatRequest& incoming) {
    const auto request = ApplyRequestModifiers(incoming);
    // Looked up by the rewritten request, since a modifier may have changed the stat type too.
    auto it = _stats.find(request.StatType);
    if (it == _stats.end())
        _stats.emplace(request.StatType, Stat(request.Amount));
    else
        it->second.SetValue(request.Amount);
}

float StatManager::UpdateStat(const UpdateStatRequest& incoming) {
    const auto request = ApplyRequestModifiers(incoming);
    auto it = _stats.find(request.StatType);
    if (it == _stats.end())
        _stats.emplace(request.StatType, Stat(request.Amount));
    else
        it->second.SetValue(it->second.Value() + request.Amount);
    // The amount after the request modifiers, not the stat's new value.
    return request.Amount;
}

// The view points into the stat's own list, so it must not be held across adding or removing
// modifiers.
std::span<const StatModifier> StatManager::GetStatModifiers(StatType statType) const {
    auto it = _stats.find(statType);
    if (it == _stats.end()) return {};
    return it->second.Modifiers();
}

// TryAddModifier keeps one modifier per key, so for modifiers added that way the sum is that one's
// raw Value, whatever its type; 0 when the key is absent.
float StatManager::GetModifierValue(StatType statType, const std::string& key) const {
    float sum = 0;
    for (const auto& m : GetStatModifiers(statType))
        if (m.Key == key) sum += m.Value;
    return sum;
}

// Creates the stat with base 0 if needed, so a modifier can be filed before any value is set.
bool StatManager::TryAddStatModifier(StatType statType, const StatModifier& modifier) {
    return GetOrCreate(statType).TryAddModifier(modifier);
}

bool StatManager::RemoveStatModifier(StatType type, const std::string& key) {
    auto it = _stats.find(type);
    return it != _stats.end() && it->second.RemoveModifiersFromKey(key);
}

void StatManager::RemoveAllStatModifiers(LifeTimeType lifeTimeType) {
    for (auto& [type, stat] : _stats) {
        // The keys are copied first: removing while walking Modifiers() would invalidate the view
        // being walked.
        std::vector<std::string> keys;
        for (const auto& m : stat.Modifiers())
            if (m.ModifierLifeTimeType == lifeTimeType) keys.push_back(m.Key);
        for (const auto& k : keys) stat.RemoveModifiersFromKey(k);
    }
}

void StatManager::RemoveAllStatModifiers(StatType statType) {
    auto it = _stats.find(statType);
    if (it == _stats.end()) return;
    std::vector<std::string> keys;
    for (const auto& m : it->second.Modifiers()) keys.push_back(m.Key);
    for (const auto& k : keys) it->second.RemoveModifiersFromKey(k);
}

bool StatManager::StatIsModified(StatType statType) const {
    return !GetStatModifiers(statType).empty();
}

void StatManager::AddUpdateStatRequestModifier(const std::string& key,
                                               std::shared_ptr<IUpdateStatRequestModifier> modifier) {
    if (!modifier) return;
    // The priority is read once, here, and decides the place in the chain for good. Keys are
    // unique only within one priority, and a key already filed there keeps its first modifier.
    _updateStatRequestModifiers[modifier->Priority()].try_emplace(key, std::move(modifier));
}

}  // namespace Game

/*
 * Files modifiers by priority and key, then folds a hit through them, each one judging the result
 * its predecessors left.
 */
#include "run/entities/damage_manager.h"

namespace Game {

bool DamageManager::AddDamageModifier(std::shared_ptr<IDamageModifier> modifier, const std::string& key) {
    if (!modifier) return false;
    // try_emplace keeps the first modifier, so a repeated key at the same priority returns false.
    return _damageModifiers[modifier->Priority()].try_emplace(key, std::move(modifier)).second;
}

bool DamageManager::RemoveDamageModifier(const std::string& key) {
    // A key filed under two priorities loses the lower one.
    for (auto& [priority, byKey] : _damageModifiers)
        if (byKey.erase(key)) return true;
    return false;
}

Damage DamageManager::ModifyDamage(const Damage& damage) const {
    Damage working = damage;
    for (const auto& [priority, byKey] : _damageModifiers)
        for (const auto& [key, modifier] : byKey)
            if (modifier->IsModifiable(working)) working = modifier->GetModifiedDamage(working);
    return working;
}

}  // namespace Game

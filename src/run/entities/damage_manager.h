/*
 * Declares the holder that runs a hit through its modifiers in priority order.
 */
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "platform/collections/ordered_map.h"
#include "run/entities/damage.h"

namespace Game {

// A prioritized, keyed chain of damage modifiers: priorities ascending, keys in filing order.
class DamageManager {
public:
    using Chain = std::map<int32_t, platform::OrderedMap<std::string, std::shared_ptr<IDamageModifier>>>;

    DamageManager() = default;
    // The chain is taken as given, so its pointers must be non-null: ModifyDamage calls through
    // them.
    explicit DamageManager(Chain modifiers) : _damageModifiers(std::move(modifiers)) {}

    // False for a null modifier or a key already filed at that modifier's priority.
    bool AddDamageModifier(std::shared_ptr<IDamageModifier> modifier, const std::string& key);
    bool RemoveDamageModifier(const std::string& key);
    Damage ModifyDamage(const Damage& damage) const;
    int32_t Count() const noexcept { return static_cast<int32_t>(_damageModifiers.size()); }
    const Chain& DamageModifiers() const noexcept { return _damageModifiers; }

private:
    friend struct DamageManagerJson;
    Chain _damageModifiers;
};

}  // namespace Game

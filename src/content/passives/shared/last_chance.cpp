/*
 * Lowers a hit that would use up its receiver's health, or health and block together unless it is
 * Pierce, and returns whether it stepped in.
 */
#include "content/passives/shared/last_chance.h"

#include <algorithm>
#include <cmath>

namespace Game::Passives {

bool LastChance::Invoke(Damage& damage, float health, float block, float& newHealth, float& newBlock,
                        Damage& lastDamage, Damage& newDamage) {
    const float a = health - 1;
    lastDamage = Damage{};
    lastDamage.Strength = 0;
    newDamage = damage;
    if (damage.Type == DamageType::Pierce) {
        newBlock = block;
        if (damage.Strength < health) {
            newHealth = health;
            return false;
        }
        // NaN fails the comparison above and so arrives here, where the cap replaces it. With 10
        // health, a Pierce hit of 25 becomes 9 and leaves 1.
        newDamage.Strength = std::isnan(damage.Strength) ? a : std::min(damage.Strength, a);
    } else {
        if (damage.Strength < health + block) {
            newBlock = block;
            newHealth = health;
            return false;
        }
        newDamage.Strength = std::isnan(damage.Strength) ? a + block : std::min(damage.Strength, a + block);
        newBlock = 0;
    }
    newHealth = health - newDamage.Strength;
    return true;
}

}  // namespace Game::Passives

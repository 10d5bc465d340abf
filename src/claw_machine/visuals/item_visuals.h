#pragma once

#include <string>

#include "claw_machine/visuals/item_visual.h"
#include "platform/math/vector.h"
#include "run/entities/attack_clip.h"

namespace platform {
class Transform;
}

namespace Game {

// Where the item visuals' particles come from.
struct ItemEffectPaths {
    static constexpr const char* POKE = "VFX/COMBAT/6_Poke Impact";
    static constexpr const char* SLASH = "VFX/COMBAT/7_Slash Impact";
    static constexpr const char* HIT = "VFX/COMBAT/8_Hit";
};

// For every hit at once: an effect over the target near its impact point, then the slash sound
// and the damage number there. Hits on enemies gone from the board show nothing.
class ScatteredItemVisual : public IItemVisual {
public:
    static constexpr float RANDOM_RANGE = 0.5f;

    platform::Task<> ExecuteAsync(CombatWorld& combatWorld, AnimationClipPtr clip,
                                  platform::CancellationToken token) override;

protected:
    // Empty: the hit's own item animation; otherwise the particle at that path.
    virtual std::string SpriteId() const = 0;

private:
    platform::Task<> ExecuteVisualAsync(CombatWorld& combatWorld, AttackClip hit,
                                        platform::CancellationToken token);
};

class Visual_Default final : public ScatteredItemVisual {
public:
    static constexpr const char* KEY = "item_visual_default";

protected:
    std::string SpriteId() const override { return {}; }
};

class Visual_Poke final : public ScatteredItemVisual {
public:
    static constexpr const char* KEY = "item_visual_poke";

protected:
    std::string SpriteId() const override { return ItemEffectPaths::POKE; }
};

// One slash at the middle of the first target's row, a short pause and the sound, then a hit
// particle and the damage number exactly on every target still on the board.
class Visual_Row_Attack final : public IItemVisual {
public:
    static constexpr const char* KEY = "item_visual_row_attack";
    static constexpr double SLASH_PAUSE = 0.1;

    platform::Task<> ExecuteAsync(CombatWorld& combatWorld, AnimationClipPtr clip,
                                  platform::CancellationToken token) override;
};

// The slash sound of a hit: with block when any of it was blocked.
void PlayItemHitSound(float blocked);

}  // namespace Game

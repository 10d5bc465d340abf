#pragma once

#include "content/passives/visuals/passive_visual.h"

namespace Game::Passives::Visual {

// A burst of stardust over every enemy the clip's hits land on, each at a random point near
// where the hit lands. Hits on enemies no longer on the board show nothing.
class Passive_Visual_Attack final : public IPassiveVisual {
public:
    static constexpr const char* KEY = "passive_visual_attack";
    static constexpr float RANDOM_RANGE = 0.5f;
    static constexpr const char* EFFECT_NAME = "Stardust_01";

    platform::Task<> ExecuteAsync(CombatWorld& combatWorld, AnimationClipPtr clip,
                                  platform::CancellationToken token) override;
};

}  // namespace Game::Passives::Visual

#pragma once

#include "content/passives/visuals/passive_visual.h"

namespace Game::Passives::Visual {

// A passive with nothing more to show.
class Passive_Visual_Default final : public IPassiveVisual {
public:
    static constexpr const char* KEY = "passive_visual_default";

    platform::Task<> ExecuteAsync(CombatWorld&, AnimationClipPtr, platform::CancellationToken) override {
        return platform::CompletedTask();
    }
};

}  // namespace Game::Passives::Visual

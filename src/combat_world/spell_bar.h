#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/math/vector.h"
#include "platform/tasks/cancellation.h"
#include "platform/tasks/task.h"

namespace Game {

// The HUD's spell bar.
class ISpellBar {
public:
    // The spells by slot (-1 for an empty slot) and what a press on a button does.
    struct State {
        std::vector<int32_t> spellIndices;
        std::function<void(int32_t configId, platform::Vector3 worldPosition)> onActiveButtonClicked;
        std::function<void()> onLockedButtonClicked;
        // The slots in order; the callbacks do not take part.
        friend bool operator==(const State& a, const State& b) noexcept {
            return a.spellIndices == b.spellIndices;
        }
    };

    virtual ~ISpellBar() = default;
    virtual void ActiveButton(bool active) = 0;
    virtual platform::Task<> SetupAsync(State state, platform::CancellationToken token) = 0;
    // A spell put in a slot as the battle plays.
    virtual platform::Task<> AddSpellAsync(int32_t slot, int32_t configId,
                                           platform::CancellationToken token) = 0;
    // The cooldown shown on the first button holding the spell; fails when none holds it.
    virtual platform::Task<> UpdateSpellAsync(int32_t configId, int32_t maxCooldown, int32_t currentCooldown,
                                              platform::CancellationToken token) = 0;
};

}  // namespace Game

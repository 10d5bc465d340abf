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
    };

    virtual ~ISpellBar() = default;
    virtual void ActiveButton(bool active) = 0;
    virtual platform::Task<> SetupAsync(State state, platform::CancellationToken token) = 0;
};

}  // namespace Game

#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>

#include "combat_world/sequence.h"
#include "platform/tasks/cancellation.h"

namespace Game {

// One clip list handed to the combat world's queue, with the token it plays under.
struct ActionSequence {
    std::shared_ptr<Sequence> sequence;
    platform::CancellationToken token;

    // The sequence by identity, the token by token equality.
    bool operator==(const ActionSequence& o) const noexcept {
        return sequence == o.sequence && token == o.token;
    }
    size_t Hash() const noexcept { return std::hash<const Sequence*>{}(sequence.get()); }
};

struct ActionStateContext {
    bool isTemporary = false;
    int32_t baseContext = -1;

    static ActionStateContext Empty() noexcept { return {false, -1}; }
    // isTemporary takes no part in equality.
    bool operator==(const ActionStateContext& o) const noexcept { return baseContext == o.baseContext; }
    size_t Hash() const noexcept { return static_cast<size_t>(baseContext); }
};

}  // namespace Game

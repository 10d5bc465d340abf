#pragma once

#include <cstdint>

#include "platform/enums/enum.h"

namespace Game::Gameplay::StageEvents {

// What a dialogue button does. Kept apart from the dialogue record so the kit's address rules,
// which sit below the run, can pick a choice's pictures by it.
enum class DialogueChoiceType : int32_t {
    NextDay = 0,
    Leave = 1,
    Execution = 2,
    Outcome = 3,
    OpenReward = 4,
    ExecutionText = 5
};
ENUM_NAMES(DialogueChoiceType, NextDay, Leave, Execution, Outcome, OpenReward, ExecutionText)

}  // namespace Game::Gameplay::StageEvents

#pragma once

#include <cstdint>

#include "run/entities/passive.h"

namespace Game::Passives {

// Acts once per addition of stacks: adding stacks resets the trigger count, which arms it again.
class OncePerAddition : public IPassiveLogic {
public:
    bool IsReachedMaxTimeTrigger(const Entity&, int32_t triggeredTimes) override {
        return triggeredTimes > 0;
    }
};

}  // namespace Game::Passives

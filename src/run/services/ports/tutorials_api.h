#pragma once

#include <string_view>

#include "config/types/tutorials_type.h"

namespace Game::GameSystem {

// The player's finished tutorials as the run asks and marks them (Tutorials.API).
class ITutorialsApi {
public:
    static constexpr std::string_view kPortName = "Tutorials.API";
    virtual ~ITutorialsApi() = default;

    virtual bool IsFinishTutorial(RetentionLayer::TutorialsType type) const = 0;
    // Marks it finished and saves.
    virtual void FinishTutorial(RetentionLayer::TutorialsType type) = 0;
};

}  // namespace Game::GameSystem

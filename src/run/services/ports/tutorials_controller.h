#pragma once

#include <string_view>

namespace Game::GameSystem {

// The guided-tutorial overlay (TutorialsController), as far as the meta game waits on it.
class ITutorialsController {
public:
    static constexpr std::string_view kPortName = "TutorialsController";
    virtual ~ITutorialsController() = default;

    // The overlay is playing its steps now.
    virtual bool IsRunning() const = 0;
    // The overlay has played to its end.
    virtual bool IsFinish() const = 0;
};

}  // namespace Game::GameSystem

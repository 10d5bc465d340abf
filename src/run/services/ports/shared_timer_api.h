#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace Game::GameSystem {

// The meta game's one clock (Timer), as the run's screens use it: keyed countdowns counted down
// once a second, each running its action once when it reaches zero. The stage-event screen's idle
// hint waits on it.
class ISharedTimerApi {
public:
    static constexpr std::string_view kPortName = "Timer";
    virtual ~ISharedTimerApi() = default;

    // Replaces any countdown of `key`.
    virtual void RegisterListener(const std::string& key, double seconds, std::function<void()> onFinish) = 0;
    virtual void UnregisterListener(const std::string& key) = 0;
};

}  // namespace Game::GameSystem

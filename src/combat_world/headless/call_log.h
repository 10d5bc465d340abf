#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/tasks/cancellation.h"
#include "platform/tasks/task.h"

namespace Game::Headless {

// The calls the headless stand-ins received, in the order they came, shared between them so a
// test can read the order across the board, the HUD, the screens and the machine.
class CallLog {
public:
    void Add(std::string call) { calls_.push_back(std::move(call)); }
    const std::vector<std::string>& Calls() const noexcept { return calls_; }
    // The calls that start with `prefix`, in order.
    std::vector<std::string> With(const std::string& prefix) const;
    void Clear() { calls_.clear(); }

private:
    std::vector<std::string> calls_;
};

using CallLogPtr = std::shared_ptr<CallLog>;

// Completes after `frames` frames (at once for 0 or less).
platform::Task<> WaitFrames(int32_t frames, platform::CancellationToken token);

}  // namespace Game::Headless

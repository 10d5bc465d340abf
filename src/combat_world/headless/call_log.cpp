/*
 * Picks calls out of the log by prefix and provides a wait counted in frames.
 */
#include "combat_world/headless/call_log.h"

#include "platform/tasks/scheduler.h"

namespace Game::Headless {

std::vector<std::string> CallLog::With(const std::string& prefix) const {
    std::vector<std::string> out;
    for (const auto& call : calls_)
        if (call.rfind(prefix, 0) == 0) out.push_back(call);
    return out;
}

platform::Task<> WaitFrames(int32_t frames, platform::CancellationToken token) {
    // Checked first so that a cancelled token also ends a wait of 0 frames, which never reaches
    // NextFrame.
    token.ThrowIfCancellationRequested();
    for (int32_t i = 0; i < frames; ++i) co_await platform::NextFrame(token);
}

}  // namespace Game::Headless

#pragma once

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "online/game/loading_overlay.h"
#include "platform/tasks/completion_source.h"

namespace Quendar::Online {

// A stand-in overlay for tests: every call is recorded ("show", "hide") and answered at once,
// or, when scripted with Hold(), when the test completes the held step.
class RecordingLoadingOverlay final : public ILoadingOverlay {
public:
    platform::Task<> ShowAsync(platform::CancellationToken token) override {
        calls_.push_back("show");
        if (!holdNext_) co_return;
        holdNext_ = false;
        platform::CompletionSource<> held;
        held_.push_back(held);
        auto registration = token.Register([held]() mutable { held.TrySetCanceled(); });
        co_await held;
    }
    platform::Task<> HideAsync() override {
        calls_.push_back("hide");
        co_return;
    }

    // The next show stays pending until ReleaseShow() (or its token is cancelled).
    void HoldNextShow() { holdNext_ = true; }
    void ReleaseShow() {
        for (auto& held : held_) held.TrySetResult();
        held_.clear();
    }

    const std::vector<std::string>& Calls() const noexcept { return calls_; }
    int Count(const std::string& call) const {
        int n = 0;
        for (const auto& c : calls_) n += c == call;
        return n;
    }

private:
    std::vector<std::string> calls_;
    bool holdNext_ = false;
    std::vector<platform::CompletionSource<>> held_;
};

}  // namespace Quendar::Online

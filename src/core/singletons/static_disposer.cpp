/*
 * Keeps two process-wide lists, one of shared owners and one of callbacks, and runs through both
 * when the main loop announces quit. Registering, reading and disposing all subscribe the current
 * main loop first, while the lists belong to no loop and carry over to a fresh one.
 */
#include "core/singletons/static_disposer.h"

#include "platform/console.h"
#include "platform/frame_loop.h"

namespace Quendar::Core {
namespace {

struct State {
    std::vector<std::shared_ptr<IStaticDisposer>> disposers;
    std::vector<std::function<void(bool)>> actions;
};

// A function-local static is built on first call, so registering from another static's constructor
// already finds the lists.
State& Current() {
    static State state;
    return state;
}

// Made once per frame loop on first use, so a fresh loop (tests) is subscribed too.
struct QuitHook {
    explicit QuitHook(platform::FrameLoop& loop)
        : subscription(loop.OnApplicationQuit().Subscribe([] { StaticDisposer::Dispose(); })) {}
    platform::Subscription subscription;
};

}  // namespace

void StaticDisposer::EnsureSubscribed() {
    (void)platform::FrameLoop::Main().Service<QuitHook>();
}

void StaticDisposer::Register(std::shared_ptr<IStaticDisposer> disposable) {
    EnsureSubscribed();
    Current().disposers.push_back(std::move(disposable));
}

void StaticDisposer::Register(std::function<void(bool)> disposable) {
    EnsureSubscribed();
    Current().actions.push_back(std::move(disposable));
}

void StaticDisposer::Dispose() {
    EnsureSubscribed();
    platform::Console::Log("Disposing static class");
    // By index: a disposer may register more entries while we run.
    auto& s = Current();
    for (size_t i = 0; i < s.disposers.size(); ++i) {
        // Copied, not referenced: a Register call made inside Dispose can reallocate the vector
        // and leave a reference dangling.
        auto d = s.disposers[i];
        if (d) d->Dispose(false);
    }
    // The size is read on every pass, so actions added by the disposers above, or by an earlier
    // action, still run.
    for (size_t i = 0; i < s.actions.size(); ++i) {
        auto a = s.actions[i];
        if (a) a(false);
    }
}

const std::vector<std::shared_ptr<IStaticDisposer>>& StaticDisposer::InstancesDisposer() {
    EnsureSubscribed();
    return Current().disposers;
}

const std::vector<std::function<void(bool)>>& StaticDisposer::InstancesDisposeAction() {
    EnsureSubscribed();
    return Current().actions;
}

#ifndef CLAWRUN_RELEASE
void StaticDisposer::ResetForTesting() {
    State& s = Current();
    s.disposers.clear();
    s.actions.clear();
}
#endif

}  // namespace Quendar::Core

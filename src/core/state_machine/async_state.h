/*
 * Defines a state whose entry and exit are awaitable and cancellable, while its ticks are plain
 * calls. EnterAsync is the one method declared here without a default; the other defaults do
 * nothing, refuse, or forward to it.
 */
#pragma once

#include "core/exception.h"
#include "core/singletons/async_initializable.h"
#include "platform/tasks/cancellation.h"
#include "platform/tasks/task.h"

namespace Quendar::Core {

// What a state is entered with: its parent machine (none for the root).
class IContext {
public:
    virtual ~IContext() = default;
};

class IAsyncState : public IAsyncInitializable {
public:
    virtual bool CanTransitionToSelf() const { return false; }
    virtual void SetContext(IContext* context) { (void)context; }
    virtual platform::Task<> EnterAsync(IContext* context, platform::CancellationToken token) = 0;
    virtual platform::Task<> ReEnterAsync(IContext* context, platform::CancellationToken token) {
        // Since this is a coroutine, the refusal surfaces through the task when it is awaited, not
        // at the call.
        if (!CanTransitionToSelf())
            throw Exception("Cannot re-enter this state", ExceptionKind::InvalidOperation);
        co_await EnterAsync(context, token);
    }
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void FixedUpdate() {}
    virtual platform::Task<> ExitAsync(platform::CancellationToken token) {
        (void)token;
        co_return;
    }
};

}  // namespace Quendar::Core

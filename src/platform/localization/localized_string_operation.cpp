/*
 * Carries the outcome of one lookup from the store to its readers. Copies share one State, which
 * is why the const methods can complete it. Complete or Fail sets `done` and stores the outcome
 * before running the queued callbacks, and whichever comes first wins. ToTask waits through such a
 * callback.
 */
#include "platform/localization/localized_string_operation.h"

#include "platform/exception.h"
#include "platform/tasks/completion_source.h"

namespace platform {

LocalizedStringOperation::LocalizedStringOperation() : state_(std::make_shared<State>()) {}

const std::string& LocalizedStringOperation::Result() const {
    if (!state_->done) Throw(ExceptionKind::InvalidOperation, "The localized string is not available yet.");
    if (state_->error) std::rethrow_exception(state_->error);
    return state_->display;
}

const std::optional<std::string>& LocalizedStringOperation::Raw() const {
    // Called for its checks: it throws when the lookup is unfinished or failed.
    Result();
    return state_->raw;
}

void LocalizedStringOperation::Completed(Callback callback) const {
    if (!callback) return;
    if (state_->done) {
        callback(*this);
        return;
    }
    state_->callbacks.push_back(std::move(callback));
}

void LocalizedStringOperation::Complete(std::optional<std::string> raw, std::string display) const {
    if (state_->done) return;
    state_->done = true;
    state_->raw = std::move(raw);
    state_->display = std::move(display);
    RunCallbacks();
}

void LocalizedStringOperation::Fail(std::exception_ptr error) const {
    if (state_->done) return;
    state_->done = true;
    state_->error = std::move(error);
    RunCallbacks();
}

void LocalizedStringOperation::RunCallbacks() const {
    // The list is moved out first, so a callback may call Completed again: `done` is already set
    // and the new callback runs at once.
    auto callbacks = std::move(state_->callbacks);
    state_->callbacks.clear();
    for (auto& callback : callbacks) callback(*this);
}

Task<std::string> LocalizedStringOperation::ToTask(CancellationToken token) const {
    return Await(*this, std::move(token));
}

// Holds its own copy of the operation, so the caller's may go while this waits.
Task<std::string> LocalizedStringOperation::Await(LocalizedStringOperation operation,
                                                  CancellationToken token) {
    token.ThrowIfCancellationRequested();
    if (!operation.IsDone()) {
        auto waiter = std::make_shared<CompletionSource<>>();
        operation.Completed([waiter](const LocalizedStringOperation&) { waiter->TrySetResult(); });
        // Completion and cancellation both try to settle the same waiter, and the later one has no
        // effect. The registration lives until the wait ends.
        CancellationRegistration canceled = token.Register([waiter] { waiter->TrySetCanceled(); });
        co_await *waiter;
    }
    // Rethrows the stored error when the lookup failed.
    std::string text = operation.Result();
    co_return text;
}

}  // namespace platform

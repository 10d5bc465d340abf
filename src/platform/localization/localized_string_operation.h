#pragma once

#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/tasks/cancellation.h"
#include "platform/tasks/task.h"

namespace platform {

// A lookup that may wait for its table: done at once when the table is loaded, else in the
// next frame, once. `Result` is the display text (the missing-text marker for a miss), `Raw` the
// text or nothing, and a failed format raises its FormatError from both.
class LocalizedStringOperation {
public:
    using Callback = std::function<void(const LocalizedStringOperation&)>;

    LocalizedStringOperation();

    bool IsDone() const noexcept { return state_->done; }
    const std::string& Result() const;
    const std::optional<std::string>& Raw() const;
    std::exception_ptr Error() const noexcept { return state_->error; }

    // Runs `callback` inside this call when the operation is done, else once when it completes.
    void Completed(Callback callback) const;
    // The display text; a cancelled token ends the wait with OperationCanceled.
    Task<std::string> ToTask(CancellationToken token = {}) const;

    // Completion, by the store.
    void Complete(std::optional<std::string> raw, std::string display) const;
    void Fail(std::exception_ptr error) const;

private:
    struct State {
        bool done = false;
        std::optional<std::string> raw;
        std::string display;
        std::exception_ptr error;
        std::vector<Callback> callbacks;
    };
    void RunCallbacks() const;
    static Task<std::string> Await(LocalizedStringOperation operation, CancellationToken token);
    std::shared_ptr<State> state_;
};

}  // namespace platform

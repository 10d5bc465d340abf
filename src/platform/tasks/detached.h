#pragma once

#include <functional>
#include <memory>

#include "platform/tasks/task.h"

namespace platform {

// Wrappers for started work nobody awaits (call Forget() on the result).
// A cancellation is such work's normal end; any other failure escapes to the unobserved-failure
// handler. `keepAlive` is held until the task ends, for work running on an object the caller
// only borrows.
Task<> IgnoreCancellation(Task<> task, std::shared_ptr<const void> keepAlive = {});

// As IgnoreCancellation, but any other failure is written to the console instead.
Task<> LogFailures(Task<> task);

// Starts `start()` and forgets it through LogFailures; a failure before any task exists (a seam
// that is not installed) is written to the console too.
void StartLoggingFailures(const std::function<Task<>()>& start);

}  // namespace platform

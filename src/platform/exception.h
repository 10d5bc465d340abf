#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace platform {

// What went wrong, for callers that must tell failures apart (a cancellation is not an error to log).
enum class ExceptionKind {
    General,
    InvalidOperation,
    Argument,
    ArgumentNull,
    ArgumentOutOfRange,
    InvalidCast,
    KeyNotFound,
    IndexOutOfRange,
    Format,
    NotImplemented,
    NotSupported,
    OperationCanceled,
    Timeout,
    IO,
    NullReference,
};

std::string_view ExceptionKindName(ExceptionKind kind);

// The one exception type of the project. Errors are values everywhere else; this is thrown
// only where a failure cannot be a value (a failed unwrap, a cancelled task, a broken invariant).
class Exception : public std::runtime_error {
public:
    explicit Exception(std::string message, ExceptionKind kind = ExceptionKind::General)
        : std::runtime_error(std::move(message)), kind_(kind) {}

    ExceptionKind Kind() const noexcept { return kind_; }
    std::string_view Message() const noexcept { return what(); }
    bool IsCancellation() const noexcept { return kind_ == ExceptionKind::OperationCanceled; }

private:
    ExceptionKind kind_;
};

// Thrown by the scheduler when a cancellation token fires.
class OperationCanceled : public Exception {
public:
    OperationCanceled() : Exception("The operation was canceled.", ExceptionKind::OperationCanceled) {}
};

[[noreturn]] inline void Throw(ExceptionKind kind, std::string message) {
    throw Exception(std::move(message), kind);
}

// True when the exception is a cancellation (ours, whatever its dynamic type).
bool IsCancellation(const std::exception_ptr& error) noexcept;

// The text of any exception, for logs.
std::string DescribeException(const std::exception_ptr& error);

}  // namespace platform

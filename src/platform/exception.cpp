/*
 * Names failures and reads exceptions held in a std::exception_ptr. Such a pointer cannot be
 * inspected directly, so the functions that take one rethrow it locally and let the catch clauses
 * sort it. They answer a null pointer first, because rethrowing null is undefined behaviour.
 */
#include "platform/exception.h"
#include "platform/exception_message.h"

namespace platform {

std::string_view ExceptionKindName(ExceptionKind kind) {
    switch (kind) {
        case ExceptionKind::General:
            return "Exception";
        case ExceptionKind::InvalidOperation:
            return "InvalidOperationException";
        case ExceptionKind::Argument:
            return "ArgumentException";
        case ExceptionKind::ArgumentNull:
            return "ArgumentNullException";
        case ExceptionKind::ArgumentOutOfRange:
            return "ArgumentOutOfRangeException";
        case ExceptionKind::InvalidCast:
            return "InvalidCastException";
        case ExceptionKind::KeyNotFound:
            return "KeyNotFoundException";
        case ExceptionKind::IndexOutOfRange:
            return "IndexOutOfRangeException";
        case ExceptionKind::Format:
            return "FormatException";
        case ExceptionKind::NotImplemented:
            return "NotImplementedException";
        case ExceptionKind::NotSupported:
            return "NotSupportedException";
        case ExceptionKind::OperationCanceled:
            return "OperationCanceledException";
        case ExceptionKind::Timeout:
            return "TimeoutException";
        case ExceptionKind::IO:
            return "IOException";
        case ExceptionKind::NullReference:
            return "NullReferenceException";
    }
    // Reached for a value outside the enumerators, such as a cast integer; it then reads like
    // General.
    return "Exception";
}

bool IsCancellation(const std::exception_ptr& error) noexcept {
    if (!error) return false;
    try {
        std::rethrow_exception(error);
    } catch (const Exception& e) {
        // Catching the base class covers both an OperationCanceled and a plain Exception built
        // with that kind. Exceptions of other types never count as cancellations.
        return e.IsCancellation();
    } catch (...) {
        return false;
    }
}

std::string DescribeException(const std::exception_ptr& error) {
    if (!error) return "(no exception)";
    try {
        std::rethrow_exception(error);
    } catch (const Exception& e) {
        // Exception derives from std::exception, so this clause must come first or the kind would
        // be lost. A Timeout with the text "late" gives "TimeoutException: late", where
        // ExceptionMessage gives just "late".
        return std::string(ExceptionKindName(e.Kind())) + ": " + e.what();
    } catch (const std::exception& e) {
        return std::string("std::exception: ") + e.what();
    } catch (...) {
        return "unknown exception";
    }
}

std::string ExceptionMessage(const std::exception_ptr& error, std::string_view none) {
    if (!error) return std::string(none);
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "an unknown failure";
    }
}

}  // namespace platform

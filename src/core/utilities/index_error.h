#pragma once

#include <cstddef>
#include <string>

#include "platform/exception.h"

namespace Quendar::Core {

// The platform's index error, raised where a managed list would throw on a bad index.
[[noreturn]] inline void ThrowIndexOutOfRange(std::ptrdiff_t index, std::size_t count) {
    throw platform::Exception("Index " + std::to_string(index) +
                                  " was out of range. Must be non-negative and less than " +
                                  std::to_string(count) + ".",
                              platform::ExceptionKind::IndexOutOfRange);
}

inline void CheckIndex(std::ptrdiff_t index, std::size_t count) {
    if (index < 0 || static_cast<std::size_t>(index) >= count) ThrowIndexOutOfRange(index, count);
}

}  // namespace Quendar::Core

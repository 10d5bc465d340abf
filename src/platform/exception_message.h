#pragma once

#include <exception>
#include <string>
#include <string_view>

namespace platform {

// What an exception says, for a player or a command line: its message alone; `none` when there is
// no exception.
std::string ExceptionMessage(const std::exception_ptr& error, std::string_view none = "no failure");

}  // namespace platform

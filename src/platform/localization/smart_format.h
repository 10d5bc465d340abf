#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/localization/format_argument.h"

namespace platform {

class PersistentVariables;

// The composite format's placeholders, and "{group.name}" read from the persistent variables
// (with the same alignment and format parts). No plural or conditional forms. An index out of
// range, an unknown variable or a malformed placeholder is a FormatError. `used` collects the
// "group.name" of every variable read.
std::string SmartFormat(std::string_view format, std::span<const FormatArgument> arguments,
                        const PersistentVariables* variables, std::vector<std::string>* used = nullptr);

}  // namespace platform

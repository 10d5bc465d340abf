#pragma once

#include <string>
#include <string_view>

namespace Quendar::Core::Scripts::Utility::CSV {

// `text` with every control byte written as an escape (\n, \r, \t, else \xHH), so a cell quoted
// in a message prints on one line and a NUL cannot end the message early.
std::string EscapedBytes(std::string_view text);

}  // namespace Quendar::Core::Scripts::Utility::CSV

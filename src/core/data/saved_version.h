#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "core/result.h"

namespace Quendar::Core {

// The version number inside a stored record's text (none: nothing stored, "Data not found").
// The member is looked for under "<Version>k__BackingField", "Version", "version", in that order
// and exact case; none of them fails with "Version not found in saved data", and a member that
// holds no number (an object, an array, null) fails with the cast error's text. Text that is not
// a JSON object, or a text member not formed as a number, raises the Format exception.
Result<int32_t> SavedVersionOf(const std::optional<std::string>& text);

}  // namespace Quendar::Core

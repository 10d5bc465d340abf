/*
 * Parses a dictionary key as a 32-bit integer; success holds exactly an int32_t, failure names the
 * key.
 */
#include "core/json/dic_key_serializer.h"

namespace Quendar::Core {

Result<std::any> IntKeyDic::Get(std::string_view key) const {
    if (auto v = platform::json::detail::ParseInteger<int32_t>(key))
        return Result<std::any>::Ok(std::any(*v));
    return CannotParse(key);
}

}  // namespace Quendar::Core

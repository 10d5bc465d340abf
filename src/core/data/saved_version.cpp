/*
 * Reads the version number out of a stored record's text without building the record. The text is
 * parsed, the first version member found by name is picked, and its JSON type decides the
 * conversion to int32. Failures take two ways: missing data or an unsuitable type comes back as an
 * error result, while malformed text and numbers out of range throw, so callers must handle both.
 */
#include "core/data/saved_version.h"

#include <charconv>
#include <cmath>
#include <limits>

#include <nlohmann/json.hpp>

#include "core/exception.h"

namespace Quendar::Core {
namespace {

[[noreturn]] void Overflow() {
    throw Exception("Value was either too large or too small for an Int32.", ExceptionKind::Format);
}

int32_t FromDouble(double value) {
    // Rounded half to even, as a number cast rounds.
    const double rounded = std::nearbyint(value);
    // Tested after rounding, so 2147483647.4 passes and 2147483647.5 does not. The negated form
    // also sends NaN to Overflow, since its comparisons are false.
    if (!(rounded >= std::numeric_limits<int32_t>::min() && rounded <= std::numeric_limits<int32_t>::max()))
        Overflow();
    return static_cast<int32_t>(rounded);
}

int32_t FromText(const std::string& text) {
    size_t begin = text.find_first_not_of(" \t\r\n");
    size_t end = text.find_last_not_of(" \t\r\n");
    if (begin == std::string::npos)
        throw Exception("Input string was not in a correct format.", ExceptionKind::Format);
    const char* first = text.data() + begin;
    const char* last = text.data() + end + 1;
    // from_chars takes a minus sign but no plus, so " +7 " needs this step to give 7.
    if (*first == '+') ++first;
    // 64 bits let 3000000000 parse and then be reported as too large rather than badly formed.
    int64_t value = 0;
    auto [at, error] = std::from_chars(first, last, value);
    if (error == std::errc::result_out_of_range) Overflow();
    // Characters left over, as in "7a", make the whole text invalid.
    if (error != std::errc() || at != last)
        throw Exception("Input string was not in a correct format.", ExceptionKind::Format);
    if (value < std::numeric_limits<int32_t>::min() || value > std::numeric_limits<int32_t>::max())
        Overflow();
    return static_cast<int32_t>(value);
}

}  // namespace

Result<int32_t> SavedVersionOf(const std::optional<std::string>& text) {
    if (!text) return Result<int32_t>::Err(std::string("Data not found"));
    nlohmann::json json;
    try {
        json = nlohmann::json::parse(*text);
    } catch (const nlohmann::json::exception& e) {
        throw Exception(std::string("The saved data is not JSON: ") + e.what(), ExceptionKind::Format);
    }
    if (!json.is_object())
        throw Exception(std::string("The saved data is not a JSON object: it is ") + json.type_name() + ".",
                        ExceptionKind::Format);
    // The first name present decides, even if its value can't be converted; later names are not
    // tried then.
    for (const char* name : {"<Version>k__BackingField", "Version", "version"}) {
        auto it = json.find(name);
        if (it == json.end()) continue;
        const auto& value = *it;
        if (value.is_number_integer()) {
            // The parser holds non-negative integers as unsigned. They are compared as such,
            // because one above the int64 range could turn negative when read as signed.
            if (value.is_number_unsigned()) {
                const auto n = value.get<uint64_t>();
                if (n > static_cast<uint64_t>(std::numeric_limits<int32_t>::max())) Overflow();
                return Result<int32_t>::Ok(static_cast<int32_t>(n));
            }
            const auto n = value.get<int64_t>();
            if (n < std::numeric_limits<int32_t>::min() || n > std::numeric_limits<int32_t>::max())
                Overflow();
            return Result<int32_t>::Ok(static_cast<int32_t>(n));
        }
        if (value.is_number_float()) return Result<int32_t>::Ok(FromDouble(value.get<double>()));
        if (value.is_boolean()) return Result<int32_t>::Ok(value.get<bool>() ? 1 : 0);
        if (value.is_string()) return Result<int32_t>::Ok(FromText(value.get<std::string>()));
        const char* kind = value.is_object() ? "Object" : value.is_array() ? "Array" : "Null";
        return Result<int32_t>::Err("Can not convert " + std::string(kind) + " to Int32.");
    }
    return Result<int32_t>::Err(std::string("Version not found in saved data"));
}

}  // namespace Quendar::Core

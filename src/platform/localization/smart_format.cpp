/*
 * Fills each placeholder from one of two sources, chosen by the first character of its name: a
 * digit goes to CompositeFormat, anything else to the persistent variables.
 */
#include "platform/localization/smart_format.h"

#include <cctype>

#include "platform/localization/composite_format.h"
#include "platform/localization/persistent_variables.h"

namespace platform {

std::string SmartFormat(std::string_view format, std::span<const FormatArgument> arguments,
                        const PersistentVariables* variables, std::vector<std::string>* used) {
    return detail::FormatPlaceholders(format, [&](const detail::Placeholder& p) -> std::string {
        if (std::isdigit(static_cast<unsigned char>(p.name[0]))) {
            std::string indexed = "{" + p.name + (p.format.empty() ? "" : ":" + p.format) + "}";
            return CompositeFormat(indexed, arguments);
        }
        // Recorded before the lookup, so `used` also names a variable whose absence makes the next
        // lines throw.
        if (used) used->push_back(p.name);
        auto value = variables ? variables->Get(p.name) : std::nullopt;
        if (!value) throw FormatError("No variable \"" + p.name + "\" for \"" + std::string(format) + "\".");
        return FormatValue(*value, p.format);
    });
}

}  // namespace platform

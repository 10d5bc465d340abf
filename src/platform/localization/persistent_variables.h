#pragma once

#include <map>
#include <optional>
#include <string>

#include "platform/event.h"
#include "platform/localization/format_argument.h"

namespace platform {

// Named values that texts read as "{group.name}", kept for the whole run; a text that reads one
// is told when it changes.
class PersistentVariables {
public:
    // Creates the group and the variable when they are new; an equal value changes nothing.
    void Set(const std::string& group, const std::string& name, FormatArgument value);
    std::optional<FormatArgument> Get(const std::string& group, const std::string& name) const;
    // "group.name"
    std::optional<FormatArgument> Get(const std::string& path) const;

    // (group, name) of a variable whose value changed.
    Event<const std::string&, const std::string&> ValueChanged;

private:
    std::map<std::string, std::map<std::string, FormatArgument>> groups_;
};

}  // namespace platform

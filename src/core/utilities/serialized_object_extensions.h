#pragma once

#include <string>
#include <string_view>

namespace Quendar::Core {

struct SerializedObjectExtensions {
    // The key under which an automatically stored property's value stands in saved JSON.
    static std::string GetBackingFieldName(std::string_view name) {
        return "<" + std::string(name) + ">k__BackingField";
    }
};

}  // namespace Quendar::Core

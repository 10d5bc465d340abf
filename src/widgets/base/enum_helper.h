#pragma once

#include <string>
#include <string_view>

#include "core/class_name.h"
#include "platform/enums/enum.h"
#include "platform/exception.h"

namespace Game::Widgets {

class EnumHelper {
public:
    EnumHelper() = delete;

    // The first member, in declaration order, whose name or serialised name (an ENUM_ALIASES
    // name) is exactly the text; no number, no case folding, no default.
    template <platform::NamedEnum E>
    static E ParseEnumByMemberValue(std::string_view text) {
        for (const auto& member : platform::EnumEntries<E>()) {
            if (member.name == text) return member.value;
            if constexpr (requires { PlatformEnumAliasesOf(E{}); }) {
                for (const auto& alias : PlatformEnumAliasesOf(E{}))
                    if (alias.value == member.value && alias.name == text) return member.value;
            }
        }
        platform::Throw(platform::ExceptionKind::Argument,
                        "Cannot parse '" + std::string(text) + "' to " + Quendar::Core::ClassName<E>());
    }
};

}  // namespace Game::Widgets

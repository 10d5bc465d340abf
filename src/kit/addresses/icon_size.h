#pragma once

#include <cstdint>
#include <string>

#include "platform/enums/enum.h"

namespace Game {

// The two sizes resource icons are drawn in.
enum class Size : uint8_t { X56 = 0, X256 = 1 };
ENUM_NAMES(Size, X56, X256)

// The address suffix of a size: "56", "256", else the empty text. A free function rather than a
// member of SizeExtensions: the run's enemy sizes already hold that name in this namespace.
inline std::string ToAddress(Size size) {
    switch (size) {
        case Size::X56:
            return "56";
        case Size::X256:
            return "256";
    }
    return {};
}

}  // namespace Game

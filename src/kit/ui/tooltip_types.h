#pragma once

#include <cstdint>

#include "core/result.h"
#include "platform/enums/enum.h"
#include "platform/math/vector.h"

namespace platform {
class RectTransform;
}

namespace Quendar::Core::Utils {

// Which presses leave the open tooltip open.
enum class TooltipTurnOffType : uint8_t {
    Normal = 0,
    RequiredClickOutsideObject = 1,
    SelfAndOtherObject = 2
};

enum class SpaceType : uint8_t { ScreenSpace = 0, WorldSpace = 1 };
ENUM_NAMES(SpaceType, ScreenSpace, WorldSpace)

// One open tooltip as the controller sees it: its owner's rectangle, where that lives, which
// presses close it, and how to close it.
class ITooltipProcessor {
public:
    virtual ~ITooltipProcessor() = default;
    virtual platform::RectTransform* RectTransform() = 0;
    virtual Utils::SpaceType SpaceType() = 0;
    virtual TooltipTurnOffType TurnOffType() = 0;
    virtual void Hide() = 0;
};

// Keeps a SelfAndOtherObject tooltip open for presses on its object.
class ITooltipPointerProcessor {
public:
    virtual ~ITooltipPointerProcessor() = default;
    virtual bool InSideObject(platform::Vector2 point) = 0;
};

// The state records popup tooltips are set up with.
class ITooltipPopupState {
public:
    virtual ~ITooltipPopupState() = default;
};

}  // namespace Quendar::Core::Utils

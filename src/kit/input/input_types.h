#pragma once

#include <cstdint>

#include "platform/math/vector.h"

namespace Quendar::Core {

// Gesture thresholds: distances in world units (100 px a unit on the reference camera), times in
// seconds of unscaled time. The move threshold is compared with the squared distance.
struct InputConfiguration {
    float MaxTapDistance = 0;
    float MaxTapTime = 0;
    float MinSwipeDistance = 0;
    float MaxSwipeTime = 0;
    float MoveThreshold = 0;
};

enum class InputType : int32_t { None = 0, Tap = 1, Swipe = 2, Drag = 3 };

// The press in progress; one instance lives as long as the process.
class InputSnapshot {
public:
    platform::Vector2 StartPosition{};
    platform::Vector2 EndPosition{};
    bool IsMoved = false;
    float StartTime = 0;
    bool IsHandled = false;
};

// How a finished press was classified; all zero (type None) when there is nothing to report.
struct InputSnapshotData {
    InputType Type = InputType::None;
    float TimeSincePressed = 0;
    platform::Vector2 Direction{};
    platform::Vector2 Position{};
};

}  // namespace Quendar::Core

#pragma once

#include <array>

#include "core/result.h"
#include "platform/math/rect.h"
#include "platform/math/vector.h"

namespace platform {
class RectTransform;
}

namespace Quendar::Core {

// Measures UI rectangles in world and screen space and keeps panels inside their parents.
class RectUtility {
public:
    // Normalised points of the nine text anchors, upper-left (0) to lower-right (8).
    static const std::array<platform::Vector2, 9> Anchors;

    static platform::Vector2 GetWorldSize(const platform::RectTransform& rt);
    static platform::Rect GetGlobalPosition(const platform::RectTransform& rt);
    // Minimum edges inside, maximum edges outside.
    static bool IsMouseOverUI(const platform::RectTransform& rt, platform::Vector2 input);
    // `input` is a screen point turned into the world through the main camera; false without one.
    static bool IsMouseOverUIWorldSpace(const platform::RectTransform& rt, platform::Vector2 input);

    static bool IsOverflowLeftEdge(float position, float pivotPos, float rectWidth, float padding,
                                   float& distance);
    static bool IsOverflowRightEdge(const platform::RectTransform& parent, float position, float pivotPos,
                                    float rectWidth, float padding, float& distance);
    static bool IsOverflowBottomEdge(float position, float pivotPos, float rectHeight, float padding,
                                     float& distance);
    static bool IsOverflowTopEdge(const platform::RectTransform& parent, float position, float pivotPos,
                                  float rectHeight, float padding, float& distance);
    static float ClampWidth(const platform::RectTransform& parent, float elementWidth, float positionX,
                            float pivot, float padding);
    static float ClampHeight(const platform::RectTransform& parent, float elementHeight, float positionY,
                             float pivot, float padding);
    static float ClampWidth(float parentWidth, float elementWidth, float positionX, float pivot,
                            float padding);

    static Result<platform::Vector3> CopyAnchoredPosition(const platform::RectTransform* source,
                                                          const platform::RectTransform* target);
    static Result<platform::Vector3> CopyAnchoredPositionWithAdjustment(
        const platform::RectTransform* source, const platform::RectTransform* target);
};

}  // namespace Quendar::Core

/*
 * Computes rectangle bounds, pointer hits, edge overflow and clamped positions for UI elements.
 * Bounds come from two opposite world corners, and the hit tests build on them. Overflow and
 * clamping work on one axis at a time, with positions measured from the parent's low edge, so
 * vertical questions can reuse the horizontal arithmetic. The two position copies share one helper
 * that checks its pointers and reports failure as a Result.
 */
#include "core/screen/rect_utility.h"

#include "core/screen/cam.h"
#include "platform/console.h"
#include "platform/scene/camera.h"
#include "platform/scene/game_object.h"
#include "platform/ui/rect_transform.h"

namespace Quendar::Core {

using platform::RectTransform;
using platform::Vector2;
using platform::Vector3;

// Row by row from the top, with y = 1 as the upper edge: the index is row * 3 + column, so 5 is
// the middle right, {1, 0.5}.
const std::array<Vector2, 9> RectUtility::Anchors = {Vector2{0, 1},    Vector2{0.5f, 1},    Vector2{1, 1},
                                                     Vector2{0, 0.5f}, Vector2{0.5f, 0.5f}, Vector2{1, 0.5f},
                                                     Vector2{0, 0},    Vector2{0.5f, 0},    Vector2{1, 0}};

// Corner 0 is taken as the minimum and corner 2 as the maximum. For a rotated rectangle this is
// the span between those corners, not its side lengths.
Vector2 RectUtility::GetWorldSize(const RectTransform& rt) {
    auto c = rt.GetWorldCorners();
    return {c[2].x - c[0].x, c[2].y - c[0].y};
}

platform::Rect RectUtility::GetGlobalPosition(const RectTransform& rt) {
    auto c = rt.GetWorldCorners();
    return {c[0].x, c[0].y, c[2].x - c[0].x, c[2].y - c[0].y};
}

bool RectUtility::IsMouseOverUI(const RectTransform& rt, Vector2 input) {
    return GetGlobalPosition(rt).Contains(input);
}

bool RectUtility::IsMouseOverUIWorldSpace(const RectTransform& rt, Vector2 input) {
    platform::Camera* camera = Cam::Main();
    if (!camera) return false;
    Vector3 world = camera->ScreenToWorldPoint({input.x, input.y, 0});
    // Only x and y take part in the test; the depth is dropped.
    return IsMouseOverUI(rt, world);
}

// The distance is written whatever the answer. Above zero it is how far to move right; zero or
// below means the padded edge is respected. With pivot 0.5, width 40, position 15 and padding 10
// it is 20 - 15 + 10 = 15.
bool RectUtility::IsOverflowLeftEdge(float position, float pivotPos, float rectWidth, float padding,
                                     float& distance) {
    distance = pivotPos * rectWidth - position + padding;
    return distance > 0;
}

// The sign is the reverse of the left edge's: an overflow is negative. In both cases adding an
// overflowing distance to the position brings that edge back to its padding.
bool RectUtility::IsOverflowRightEdge(const RectTransform& parent, float position, float pivotPos,
                                      float rectWidth, float padding, float& distance) {
    distance = parent.rect().width - ((1 - pivotPos) * rectWidth + position) - padding;
    return distance < 0;
}

bool RectUtility::IsOverflowBottomEdge(float position, float pivotPos, float rectHeight, float padding,
                                       float& distance) {
    return IsOverflowLeftEdge(position, pivotPos, rectHeight, padding, distance);
}

bool RectUtility::IsOverflowTopEdge(const RectTransform& parent, float position, float pivotPos,
                                    float rectHeight, float padding, float& distance) {
    distance = parent.rect().height - ((1 - pivotPos) * rectHeight + position) - padding;
    return distance < 0;
}

// The right edge is checked against the position already corrected for the left, so it wins when
// the element cannot fit. Parent 100, element 100, position 50, pivot 0.5 and padding 10 give 60
// after the left step, then 40.
float RectUtility::ClampWidth(float parentWidth, float elementWidth, float positionX, float pivot,
                              float padding) {
    float left = elementWidth * pivot - positionX + padding;
    float x = left > 0 ? positionX + left : positionX;
    float right = parentWidth - ((1 - pivot) * elementWidth + x) - padding;
    return right < 0 ? x + right : x;
}

float RectUtility::ClampWidth(const RectTransform& parent, float elementWidth, float positionX, float pivot,
                              float padding) {
    return ClampWidth(parent.rect().width, elementWidth, positionX, pivot, padding);
}

float RectUtility::ClampHeight(const RectTransform& parent, float elementHeight, float positionY, float pivot,
                               float padding) {
    return ClampWidth(parent.rect().height, elementHeight, positionY, pivot, padding);
}

namespace {
bool Live(const RectTransform* rt) {
    // Null is tested first because the second test reads through the pointer.
    return rt && rt->gameObject().IsAlive();
}

Result<Vector3> Copy(const RectTransform* source, const RectTransform* target, bool adjust) {
    if (!Live(source) || !Live(target)) {
        platform::Console::Error("source or target is null");
        return Result<Vector3>::Err(std::string("source or target is null"));
    }
    Vector3 world = source->TransformPoint({source->anchoredPosition().x, source->anchoredPosition().y, 0});
    // Without a parent, the target's local space is the world itself.
    Vector3 local = target->parent() ? target->parent()->InverseTransformPoint(world) : world;
    // Equal pivots make this shift zero, so both kinds of copy then agree.
    if (adjust) {
        local.x -= (target->pivot().x - source->pivot().x) * target->sizeDelta().x;
        local.y -= (target->pivot().y - source->pivot().y) * target->sizeDelta().y;
    }
    return Result<Vector3>::Ok(local);
}
}  // namespace

Result<Vector3> RectUtility::CopyAnchoredPosition(const RectTransform* source, const RectTransform* target) {
    return Copy(source, target, false);
}

Result<Vector3> RectUtility::CopyAnchoredPositionWithAdjustment(const RectTransform* source,
                                                                const RectTransform* target) {
    return Copy(source, target, true);
}

}  // namespace Quendar::Core

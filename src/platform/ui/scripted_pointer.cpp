/*
 * Takes a rect's centre as the midpoint of two opposite world corners.
 */
#include "platform/ui/scripted_pointer.h"

#include "platform/ui/rect_transform.h"

namespace platform {

Vector2 ScriptedPointer::CenterOf(const RectTransform& rt) {
    auto c = rt.GetWorldCorners();
    return Vector2::Lerp(c[0], c[2], 0.5f);
}

}  // namespace platform

/*
 * Copies a rect's world position, size and local scale into a FocusTarget by value, so later
 * changes don't reach it.
 */
#include "run/services/ports/tutorials_controller.h"

#include "platform/ui/rect_transform.h"

namespace Game::GameSystem {

FocusTarget FocusTarget::FromRectTransform(const platform::RectTransform& rect) {
    const platform::Rect local = rect.rect();
    const platform::Vector3 scale = rect.localScale();
    return {rect.position(), {local.width, local.height}, {scale.x, scale.y}};
}

}  // namespace Game::GameSystem

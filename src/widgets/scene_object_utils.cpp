/*
 * Turns layer masks into layer indices, applies them to single objects or whole subtrees, and runs
 * an action after a delay.
 */
#include "widgets/scene_object_utils.h"

#include <bit>

#include "platform/scene/game_object.h"
#include "platform/tasks/scheduler.h"

namespace Game::Widgets {

int SceneObjectUtils::GetLayerIndex(uint32_t layerMask) {
    // countr_zero of 0 would be 32, one past the last bit index, so an empty mask is handled
    // apart. Mask 0b101000 gives 3.
    return layerMask == 0 ? 0 : std::countr_zero(layerMask);
}

void SceneObjectUtils::SetLayer(platform::GameObject& sceneObject, uint32_t layerMask) {
    sceneObject.SetLayer(GetLayerIndex(layerMask));
}

void SceneObjectUtils::SetLayerRecursively(platform::GameObject* sceneObject, uint32_t layerMask) {
    if (!sceneObject) return;
    SetLayer(*sceneObject, layerMask);
    for (size_t i = 0; i < sceneObject->childCount(); ++i)
        SetLayerRecursively(sceneObject->GetChild(i), layerMask);
}

platform::Task<> TaskUtility::DelayCall(double seconds, std::function<void()> action,
                                        platform::CancellationToken cancellationToken) {
    // A cancelled wait throws here, so the action below is skipped.
    co_await platform::Delay(seconds, cancellationToken);
    if (action) action();
}

}  // namespace Game::Widgets

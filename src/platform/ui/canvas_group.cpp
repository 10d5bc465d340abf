/*
 * Walks from a node up to the root and combines the enabled canvas groups it meets: the first
 * refusal ends the walk with false, and no group at all means allowed.
 */
#include "platform/ui/canvas_group.h"

#include "platform/scene/game_object.h"

namespace platform {

bool GroupsAllowInteraction(const GameObject& object) {
    for (const GameObject* o = &object; o; o = o->parent()) {
        for (auto& c : o->components()) {
            auto* g = dynamic_cast<CanvasGroup*>(c.get());
            if (!g || !g->isActiveAndEnabled()) continue;
            if (!g->interactable()) return false;
            // Tested after the group's own flag, so a group that ignores its parents can still
            // refuse for itself.
            if (g->ignoreParentGroups()) return true;
        }
    }
    return true;
}

bool GroupsBlockRaycasts(const GameObject& object) {
    for (const GameObject* o = &object; o; o = o->parent()) {
        for (auto& c : o->components()) {
            auto* g = dynamic_cast<CanvasGroup*>(c.get());
            if (!g || !g->isActiveAndEnabled()) continue;
            if (!g->blocksRaycasts()) return false;
            if (g->ignoreParentGroups()) return true;
        }
    }
    return true;
}

}  // namespace platform

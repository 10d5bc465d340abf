#pragma once

#include "platform/scene/component.h"

namespace platform {

// Alpha multiplies down the tree; interactable = false disables the selectables below;
// blocksRaycasts = false lets hits pass through the subtree. Nested groups multiply and AND,
// unless a group ignores its parents.
class CanvasGroup : public Component {
public:
    float alpha() const noexcept { return alpha_; }
    void SetAlpha(float a) noexcept { alpha_ = a < 0 ? 0 : (a > 1 ? 1 : a); }
    bool interactable() const noexcept { return interactable_; }
    void SetInteractable(bool on) noexcept { interactable_ = on; }
    bool blocksRaycasts() const noexcept { return blocksRaycasts_; }
    void SetBlocksRaycasts(bool on) noexcept { blocksRaycasts_ = on; }
    bool ignoreParentGroups() const noexcept { return ignoreParentGroups_; }
    void SetIgnoreParentGroups(bool on) noexcept { ignoreParentGroups_ = on; }

    std::shared_ptr<Component> Clone() const override {
        auto c = std::make_shared<CanvasGroup>();
        c->alpha_ = alpha_;
        c->interactable_ = interactable_;
        c->blocksRaycasts_ = blocksRaycasts_;
        c->ignoreParentGroups_ = ignoreParentGroups_;
        return c;
    }

private:
    float alpha_ = 1;
    bool interactable_ = true;
    bool blocksRaycasts_ = true;
    bool ignoreParentGroups_ = false;
};

// The groups above `object` (itself included) allow interaction / raycasts.
bool GroupsAllowInteraction(const class GameObject& object);
bool GroupsBlockRaycasts(const class GameObject& object);

}  // namespace platform

#pragma once

#include "platform/scene/component.h"

namespace platform {

// Alpha multiplies down the tree; interactable = false disables the selectables below;
// blocksRaycasts = false lets hits pass through the subtree. Nested groups multiply and AND,
// unless a group ignores its parents.
class CanvasGroup : public Component {
public:
    struct Settings {
        float alpha = 1;
        bool interactable = true;
        bool blocksRaycasts = true;
        bool ignoreParentGroups = false;
    };
    const Settings& settings() const noexcept { return settings_; }

    float alpha() const noexcept { return settings_.alpha; }
    void SetAlpha(float a) noexcept { settings_.alpha = a < 0 ? 0 : (a > 1 ? 1 : a); }
    bool interactable() const noexcept { return settings_.interactable; }
    void SetInteractable(bool on) noexcept { settings_.interactable = on; }
    bool blocksRaycasts() const noexcept { return settings_.blocksRaycasts; }
    void SetBlocksRaycasts(bool on) noexcept { settings_.blocksRaycasts = on; }
    bool ignoreParentGroups() const noexcept { return settings_.ignoreParentGroups; }
    void SetIgnoreParentGroups(bool on) noexcept { settings_.ignoreParentGroups = on; }

    std::shared_ptr<Component> Clone() const override {
        auto c = std::make_shared<CanvasGroup>();
        c->settings_ = settings_;
        return c;
    }

private:
    Settings settings_;
};

// The groups above `object` (itself included) allow interaction / raycasts.
bool GroupsAllowInteraction(const class GameObject& object);
bool GroupsBlockRaycasts(const class GameObject& object);

}  // namespace platform

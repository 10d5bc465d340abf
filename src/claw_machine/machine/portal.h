#pragma once

#include <cstdint>
#include <memory>

#include "combat_world/portal.h"
#include "platform/scene/animator.h"
#include "platform/scene/component.h"
#include "platform/scene/transform.h"

namespace Game {

// The animated opening at the entry of a queue on the combat screen; the animation belongs to
// its animator, so opening and closing only set the animator's triggers.
class Portal : public platform::Component, public IPortal {
public:
    struct Settings {
        platform::Animator* animator = nullptr;
        float transitionDuration = 0.1f;
    };

    // Computed once for the class.
    static constexpr int32_t kOpenId = platform::Animator::StringToHash("Open");
    static constexpr int32_t kCloseId = platform::Animator::StringToHash("Close");

    Portal() = default;
    explicit Portal(Settings settings) : settings_(settings) {}

    void Show() override;
    void Hide() override;
    float TransitionDuration() const override { return settings_.transitionDuration; }
    platform::Vector3 WorldPosition() const override { return transform().position(); }
    void SetTransitionDuration(float seconds) { settings_.transitionDuration = seconds; }

    std::shared_ptr<platform::Component> Clone() const override;
    void RemapReferences(const platform::CloneMap& map) override;

private:
    Settings settings_;
};

}  // namespace Game

#pragma once

#include "platform/math/rect.h"
#include "platform/scene/component.h"

namespace platform {

// Clips the drawing and the hits of everything below it to its rectangle, shrunk by the insets
// (each settable on its own, so it can be tweened). The mask's own scale applies; nested masks
// intersect; a rotated mask clips to its bounds.
class RectMask : public Component {
public:
    struct Settings {
        float left = 0, bottom = 0, right = 0, top = 0;
    };
    const Settings& settings() const noexcept { return settings_; }

    float left() const noexcept { return settings_.left; }
    float bottom() const noexcept { return settings_.bottom; }
    float right() const noexcept { return settings_.right; }
    float top() const noexcept { return settings_.top; }
    void SetLeft(float v) noexcept { settings_.left = v; }
    void SetBottom(float v) noexcept { settings_.bottom = v; }
    void SetRight(float v) noexcept { settings_.right = v; }
    void SetTop(float v) noexcept { settings_.top = v; }
    void SetPadding(float l, float b, float r, float t) noexcept { settings_ = {l, b, r, t}; }

    // The clip in world space.
    Rect WorldClip() const;

    std::shared_ptr<Component> Clone() const override {
        auto c = std::make_shared<RectMask>();
        c->settings_ = settings_;
        return c;
    }

private:
    Settings settings_;
};

}  // namespace platform

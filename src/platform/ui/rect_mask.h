#pragma once

#include "platform/math/rect.h"
#include "platform/scene/component.h"

namespace platform {

// Clips the drawing and the hits of everything below it to its rectangle, shrunk by the insets
// (each settable on its own, so it can be tweened). The mask's own scale applies; nested masks
// intersect; a rotated mask clips to its bounds.
class RectMask : public Component {
public:
    float left() const noexcept { return left_; }
    float bottom() const noexcept { return bottom_; }
    float right() const noexcept { return right_; }
    float top() const noexcept { return top_; }
    void SetLeft(float v) noexcept { left_ = v; }
    void SetBottom(float v) noexcept { bottom_ = v; }
    void SetRight(float v) noexcept { right_ = v; }
    void SetTop(float v) noexcept { top_ = v; }
    void SetPadding(float l, float b, float r, float t) noexcept {
        left_ = l, bottom_ = b, right_ = r, top_ = t;
    }

    // The clip in world space.
    Rect WorldClip() const;

    std::shared_ptr<Component> Clone() const override {
        auto c = std::make_shared<RectMask>();
        c->SetPadding(left_, bottom_, right_, top_);
        return c;
    }

private:
    float left_ = 0, bottom_ = 0, right_ = 0, top_ = 0;
};

}  // namespace platform

#pragma once

#include <cstdint>
#include <memory>

#include "platform/scene/component.h"
#include "platform/ui/canvas.h"

namespace Game {

// On a screen canvas that follows the camera shake: while a shake runs the canvas is drawn in
// world space where it stood on screen, so the shaking camera moves against it; afterwards it
// gets its own mode and sorting order back.
class CanvasWiggle : public platform::Component {
public:
    struct Settings {
        bool IsActive = true;
        // The sorting order given back after a shake.
        int32_t sortingOrder = 0;
    };
    Settings settings;

    // Finds the canvas on the same node and remembers its mode.
    virtual void Initialization();
    virtual void StartWiggle();
    void EndWiggle();

    platform::Canvas* TargetCanvas() const noexcept { return canvas_; }

    std::shared_ptr<platform::Component> Clone() const override;

protected:
    void Start() override { Initialization(); }

private:
    platform::Canvas* canvas_ = nullptr;
    platform::RenderMode renderMode_ = platform::RenderMode::ScreenSpaceOverlay;
    platform::Camera* camera_ = nullptr;
};

}  // namespace Game

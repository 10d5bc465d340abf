#pragma once

#include <limits>

#include "claw_machine/machine/crane_control_scheme_controller.h"
#include "platform/scene/component.h"

namespace platform {
class Image;
}

namespace Game {

// Fades an image's alpha to `value` over `duration` (out-quad), unless it is already there; a
// running fade of the image is replaced.
void DoFade(platform::Image* image, float value, float duration);

// The scheme with left, right and grab buttons: steering dims the button of the direction taken.
class CraneButtonControlSchemeContainer : public platform::Component, public ICraneControlSchemeController {
public:
    struct Settings {
        platform::Image* imageButtonLeft = nullptr;
        platform::Image* imageButtonRight = nullptr;
        platform::Image* imageButtonAction = nullptr;
    };

    CraneButtonControlSchemeContainer() = default;
    explicit CraneButtonControlSchemeContainer(Settings settings) : settings_(settings) {}
    Settings& editableSettings() noexcept { return settings_; }

    void MoveHorizontal(float speed) override;
    void MoveDown() override;
    void MoveUp() override;
    void SetActive(bool isActive) override;
    platform::RectTransform* GrabButtonRectTransform() override;

    bool isCannotGrab() const noexcept { return _isCannotGrab; }

private:
    void MoveClawButtonUp();

    Settings settings_;
    bool _isCannotGrab = false;
    float _currentSpeed = std::numeric_limits<float>::lowest();
};

}  // namespace Game

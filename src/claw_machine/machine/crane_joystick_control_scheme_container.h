/*
 * Declares the stick's control scheme, whose settings hold a single image that fades out on
 * MoveDown and back in on MoveUp.
 */
#pragma once

#include "claw_machine/machine/crane_control_scheme_controller.h"
#include "platform/scene/component.h"

namespace platform {
class Image;
}

namespace Game {

// The scheme of the floating stick: only the grab button fades; steering shows nothing.
class CraneJoystickControlSchemeContainer : public platform::Component, public ICraneControlSchemeController {
public:
    struct Settings {
        platform::Image* imageButtonAction = nullptr;
    };

    CraneJoystickControlSchemeContainer() = default;
    explicit CraneJoystickControlSchemeContainer(Settings settings) : settings_(settings) {}
    Settings& editableSettings() noexcept { return settings_; }

    // The interface requires this override. It stays empty because the scheme has no direction
    // buttons to dim, and it keeps no speed or grab flag either.
    void MoveHorizontal(float) override {}
    void MoveDown() override;
    void MoveUp() override;
    void SetActive(bool isActive) override;
    platform::RectTransform* GrabButtonRectTransform() override;

private:
    Settings settings_;
};

}  // namespace Game

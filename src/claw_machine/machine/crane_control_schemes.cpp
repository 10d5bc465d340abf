/*
 * Implements both control schemes as alpha fades on button images. Callers report steering through
 * MoveHorizontal and bracket a grab with MoveDown and MoveUp; the button scheme remembers the last
 * speed and a grab flag to decide whether a fade is due. Both schemes go through DoFade, which
 * tolerates a missing image.
 */
#include "claw_machine/machine/crane_button_control_scheme_container.h"
#include "claw_machine/machine/crane_joystick_control_scheme_container.h"
#include "core/utilities/approximately.h"
#include "platform/scene/game_object.h"
#include "platform/tween/ease.h"
#include "platform/tween/tween_manager.h"
#include "platform/tween/ui_tweens.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"

namespace Game {

namespace {
platform::RectTransform* RectOf(platform::Image* image) {
    // Liveness is tested first because gameObject() is called on the image itself; a dead or null
    // image gives null.
    return platform::IsAlive(image) ? platform::AsRect(&image->gameObject()) : nullptr;
}
}  // namespace

void DoFade(platform::Image* image, float value, float duration) {
    if (!platform::IsAlive(image)) return;
    if (Quendar::Core::Approximately(image->alpha(), value)) return;
    // The old fade goes first, or two tweens would write the same alpha with different targets.
    platform::Tweens::Kill(static_cast<platform::Graphic*>(image));
    platform::Tweens::Fade(image, value, duration)->SetEase(platform::Ease::OutQuad);
}

void CraneButtonControlSchemeContainer::MoveHorizontal(float speed) {
    if (_isCannotGrab) return;
    // The stored speed starts at the lowest float, so the first call gets through even with speed
    // 0. After that a held stick or key costs nothing until its value changes.
    if (Quendar::Core::Approximately(speed, _currentSpeed)) return;
    _currentSpeed = speed;
    if (speed < 0) {
        DoFade(settings_.imageButtonLeft, 0, 0.2f);
        DoFade(settings_.imageButtonRight, 1, 0.2f);
    } else if (speed > 0) {
        DoFade(settings_.imageButtonLeft, 1, 0.2f);
        DoFade(settings_.imageButtonRight, 0, 0.2f);
    } else {
        MoveClawButtonUp();
    }
}

void CraneButtonControlSchemeContainer::MoveClawButtonUp() {
    if (_isCannotGrab) return;
    for (platform::Image* image : {settings_.imageButtonLeft, settings_.imageButtonRight})
        if (platform::IsAlive(image) && image->alpha() < 1) DoFade(image, 1, 0.2f);
}

void CraneButtonControlSchemeContainer::MoveDown() {
    // From here MoveHorizontal and MoveClawButtonUp return at once, so the side buttons are
    // restored below by direct fades; calling MoveClawButtonUp would do nothing.
    _isCannotGrab = true;
    DoFade(settings_.imageButtonAction, 0, 0.1f);
    DoFade(settings_.imageButtonLeft, 1, 0.2f);
    DoFade(settings_.imageButtonRight, 1, 0.2f);
}

void CraneButtonControlSchemeContainer::MoveUp() {
    _isCannotGrab = false;
    DoFade(settings_.imageButtonAction, 1, 0.15f);
}

void CraneButtonControlSchemeContainer::SetActive(bool isActive) {
    gameObject().SetActive(isActive);
}

platform::RectTransform* CraneButtonControlSchemeContainer::GrabButtonRectTransform() {
    return RectOf(settings_.imageButtonAction);
}

void CraneJoystickControlSchemeContainer::MoveDown() {
    DoFade(settings_.imageButtonAction, 0, 0.1f);
}

void CraneJoystickControlSchemeContainer::MoveUp() {
    DoFade(settings_.imageButtonAction, 1, 0.15f);
}

void CraneJoystickControlSchemeContainer::SetActive(bool isActive) {
    gameObject().SetActive(isActive);
}

platform::RectTransform* CraneJoystickControlSchemeContainer::GrabButtonRectTransform() {
    return RectOf(settings_.imageButtonAction);
}

}  // namespace Game

#pragma once

#include <string>

#include "platform/math/vector.h"
#include "platform/scene/component.h"

namespace platform {

struct PointerEventData;

// A UI element that feeds a virtual control path of the input system ("<Gamepad>/leftStick",
// "<Gamepad>/buttonSouth"...), so the actions bound to that path read what it sends. The value
// goes back to zero when the element is disabled or destroyed while held.
class OnScreenControl : public Component {
public:
    struct Settings {
        std::string controlPath;
    };

    const std::string& controlPath() const noexcept { return control_.controlPath; }
    void SetControlPath(std::string path);
    Vector2 sentValue() const noexcept { return sent_; }

    // A release within the tap time of its press.
    static bool IsTap(const PointerEventData& e);

protected:
    void SendValueToControl(Vector2 value);
    void OnDisable() override;
    // For the Clone of a derived control, which copies its own settings besides.
    void CopyControlTo(OnScreenControl& other) const { other.control_ = control_; }

private:
    Settings control_;
    Vector2 sent_{};
};

}  // namespace platform

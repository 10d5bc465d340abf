#pragma once

#include "platform/ui/on_screen_control.h"
#include "platform/ui/pointer_event.h"

namespace platform {

// A button of the input actions: sends 1 to its control while pressed, 0 on release. The default
// path feeds "Jump" (the grab button).
class OnScreenButton : public OnScreenControl, public IPointerDownHandler, public IPointerUpHandler {
public:
    OnScreenButton() { SetControlPath("<Gamepad>/buttonSouth"); }

    void OnPointerDown(PointerEventData&) override { SendValueToControl({1, 0}); }
    void OnPointerUp(PointerEventData&) override { SendValueToControl({}); }

    std::shared_ptr<Component> Clone() const override {
        auto b = std::make_shared<OnScreenButton>();
        CopyControlTo(*b);
        return b;
    }
};

}  // namespace platform

#pragma once

#include <map>

#include "claw_machine/machine/crane_control_scheme_controller.h"

namespace platform {
class GameObject;
}

namespace Game {

class CraneButtonControlSchemeContainer;
class CraneJoystickControlSchemeContainer;
class OnScreenStickArea;

// The crane's on-screen controls, made from the layout "layouts/crane_controls": both schemes,
// the stick area that writes "Move" and the grab buttons that press "Jump".
struct CraneControls {
    static constexpr const char* kLayoutAddress = "layouts/crane_controls";

    platform::GameObject* root = nullptr;
    CraneButtonControlSchemeContainer* button = nullptr;
    CraneJoystickControlSchemeContainer* joystick = nullptr;
    OnScreenStickArea* stickArea = nullptr;
    // What MakeClawMachine hands the crane.
    std::map<ControlScheme, ICraneControlSchemeController*> schemes;

    // Instantiates the layout under `canvas`; a bad or missing layout fails naming it.
    static CraneControls Build(platform::GameObject& canvas);
    // The readers of the scheme, stick-area and drag-tracker components (Build registers them).
    static void RegisterLayoutReaders();
};

}  // namespace Game

/*
 * Connects the on-screen crane controls to the layout system and builds them. The macros declare
 * which settings a layout may fill, ReadStickArea adds a range check and the control path, and
 * Build registers the readers, instantiates the layout and binds its parts by path. The resulting
 * scheme map points into that layout's objects.
 */
#include "claw_machine/machine/crane_controls.h"

#include <string>

#include "claw_machine/machine/crane_button_control_scheme_container.h"
#include "claw_machine/machine/crane_joystick_control_scheme_container.h"
#include "claw_machine/machine/on_screen_stick_area.h"
#include "claw_machine/machine/scroll_handler.h"
#include "platform/layout/layout_fields.h"
#include "platform/layout/layout_loader.h"
#include "platform/layout/layout_reader.h"
#include "platform/scene/game_object.h"
#include "platform/ui/image.h"

namespace Game {

namespace {
// The stick's offset is divided by its reach, so the reach must be above 0; the control path goes
// through the stick, which binds the control by it.
void ReadStickArea(const platform::ComponentEntry& e, OnScreenStickArea& area) {
    // Written as a negated comparison so that NaN is refused along with 0 and negative numbers.
    if (!(area.movementRange() > 0)) e.Fail("movementRange must be above 0");
    // Without the key the area keeps the path it already has.
    if (!e.props.contains("controlPath")) return;
    std::string path;
    platform::LayoutKind<std::string>::Read({e, e.props["controlPath"], "controlPath"}, path);
    area.SetControlPath(path);
}
}  // namespace

LAYOUT_EDITABLE_SETTINGS(CraneButtonControlSchemeContainer, imageButtonLeft, imageButtonRight,
                         imageButtonAction)
LAYOUT_EDITABLE_SETTINGS(CraneJoystickControlSchemeContainer, imageButtonAction)
LAYOUT_EDITABLE_SETTINGS(OnScreenStickArea, movementRange, isEnabledTapMovement, tapMovementRange, anchor,
                         knob, outerRing)
LAYOUT_MORE(OnScreenStickArea, ReadStickArea, "controlPath")
LAYOUT_FIELDS(ScrollHandler)

void CraneControls::RegisterLayoutReaders() {
    platform::RegisterLayoutReaders<CraneButtonControlSchemeContainer, CraneJoystickControlSchemeContainer,
                                    OnScreenStickArea, ScrollHandler>();
}

CraneControls CraneControls::Build(platform::GameObject& canvas) {
    // The readers must be known before the layout that names these components is instantiated.
    // Each Build repeats this call.
    RegisterLayoutReaders();
    CraneControls controls;
    controls.root = platform::LayoutLoader::Instantiate(kLayoutAddress, &canvas);
    platform::LayoutBinder(controls.root, kLayoutAddress)
        .Bind(controls.button, "ButtonScheme")
        .Bind(controls.joystick, "JoystickScheme")
        .Bind(controls.stickArea, "JoystickScheme/StickArea");
    // Filled only after binding, since the map copies the pointers; earlier it would hold nulls.
    controls.schemes = {{ControlScheme::Button, controls.button},
                        {ControlScheme::Joystick, controls.joystick}};
    return controls;
}

}  // namespace Game

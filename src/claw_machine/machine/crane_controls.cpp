#include "claw_machine/machine/crane_controls.h"

#include <string>

#include "claw_machine/machine/crane_button_control_scheme_container.h"
#include "claw_machine/machine/crane_joystick_control_scheme_container.h"
#include "claw_machine/machine/on_screen_stick_area.h"
#include "claw_machine/machine/scroll_handler.h"
#include "platform/layout/layout_loader.h"
#include "platform/layout/layout_reader.h"
#include "platform/scene/game_object.h"
#include "platform/ui/image.h"

namespace Game {

namespace {
// An Image reference: the path must name a node with an Image.
void ImageReference(const platform::ComponentEntry& e, const char* field, platform::Image** slot) {
    const platform::LayoutContext* ctx = &e.ctx;
    e.Reference(field, [slot, ctx, field](platform::GameObject* node) {
        *slot = node->GetComponent<platform::Image>();
        if (!*slot) ctx->Fail(std::string("no Image at the node of ") + field);
    });
}

bool Bool(const platform::ComponentEntry& e, const char* field, bool fallback) {
    if (!e.props.contains(field)) return fallback;
    if (!e.props[field].is_boolean()) e.Fail(std::string(field) + " must be true or false");
    return e.props[field].get<bool>();
}
}  // namespace

void CraneControls::RegisterLayoutReaders() {
    using platform::LayoutLoader;
    LayoutLoader::RegisterReader("CraneButtonControlSchemeContainer", [](const platform::ComponentEntry& e) {
        auto& s = e.node.AddComponent<CraneButtonControlSchemeContainer>()->editableSettings();
        ImageReference(e, "imageButtonLeft", &s.imageButtonLeft);
        ImageReference(e, "imageButtonRight", &s.imageButtonRight);
        ImageReference(e, "imageButtonAction", &s.imageButtonAction);
    });
    LayoutLoader::RegisterReader(
        "CraneJoystickControlSchemeContainer", [](const platform::ComponentEntry& e) {
            auto& s = e.node.AddComponent<CraneJoystickControlSchemeContainer>()->editableSettings();
            ImageReference(e, "imageButtonAction", &s.imageButtonAction);
        });
    LayoutLoader::RegisterReader("OnScreenStickArea", [](const platform::ComponentEntry& e) {
        OnScreenStickArea::Settings defaults;
        auto* area = e.node.AddComponent<OnScreenStickArea>();
        auto& s = area->editableSettings();
        s.movementRange = e.Float("movementRange", defaults.movementRange);
        if (!(s.movementRange > 0)) e.Fail("movementRange must be above 0");
        s.isEnabledTapMovement = Bool(e, "isEnabledTapMovement", defaults.isEnabledTapMovement);
        s.tapMovementRange = e.Float("tapMovementRange", defaults.tapMovementRange);
        if (e.props.contains("controlPath")) {
            if (!e.props["controlPath"].is_string()) e.Fail("controlPath must be a text");
            area->SetControlPath(e.props["controlPath"].get<std::string>());
        }
        ImageReference(e, "anchor", &s.anchor);
        ImageReference(e, "knob", &s.knob);
        ImageReference(e, "outerRing", &s.outerRing);
    });
    LayoutLoader::RegisterReader(
        "ScrollHandler", [](const platform::ComponentEntry& e) { e.node.AddComponent<ScrollHandler>(); });
}

CraneControls CraneControls::Build(platform::GameObject& canvas) {
    RegisterLayoutReaders();
    CraneControls controls;
    controls.root = platform::LayoutLoader::Instantiate(kLayoutAddress, &canvas);
    platform::LayoutBinder(controls.root, kLayoutAddress)
        .Bind(controls.button, "ButtonScheme")
        .Bind(controls.joystick, "JoystickScheme")
        .Bind(controls.stickArea, "JoystickScheme/StickArea");
    controls.schemes = {{ControlScheme::Button, controls.button},
                        {ControlScheme::Joystick, controls.joystick}};
    return controls;
}

}  // namespace Game

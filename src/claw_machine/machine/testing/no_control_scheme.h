#pragma once

#include "claw_machine/machine/crane_control_scheme_controller.h"

namespace Game::Testing {

// A control scheme with no controls, for tests that drive the crane themselves.
struct NoControlScheme final : ICraneControlSchemeController {
    void MoveHorizontal(float) override {}
    void MoveDown() override {}
    void MoveUp() override {}
    void SetActive(bool) override {}
    platform::RectTransform* GrabButtonRectTransform() override { return nullptr; }
};

}  // namespace Game::Testing

/*
 * Declares the crane component that works on a claw, two input actions and an on-screen scheme,
 * all held by plain pointer. Settings come in through the constructor or are edited in place. A
 * grab is handed out as an async stream of phases, and a phase that passes through Report is also
 * kept for LastPhase. The update hooks share the private fields with the public calls, so a change
 * to a field's meaning has to consider both sides.
 */
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>

#include "claw_machine/machine/crane_control_scheme_controller.h"
#include "claw_machine/machine/grabber_interfaces.h"
#include "combat_world/claw_machine.h"
#include "platform/math/vector.h"
#include "platform/physics/layer_mask.h"
#include "platform/scene/component.h"
#include "platform/tasks/async_stream.h"
#include "platform/tasks/cancellation.h"
#include "platform/tasks/task.h"

namespace platform {
class InputAction;
}

namespace Game {

// The scheme pointers are plain, so whoever fills the map must keep the controllers alive for as
// long as the crane uses them.
struct CraneSettings {
    float manualMoveSpeedX = 4;
    platform::Vector2 autoMoveSpeed{10, 10};
    float delayBeforeMovingUp = 1;
    float delayUntilReachBottom = 0.8f;
    platform::Vector2 grabberSpawnPosition{};
    platform::Vector2 grabberReadyPosition{};
    platform::Vector2 grabberLeavingPosition{};
    platform::Vector2 grabberDespawnPosition{};
    platform::LayerMask enableCollisionLayers;
    platform::LayerMask disableCollisionLayers;
    float cameraOffsetFromGrabberLeavingPosX = -2.5f;
    // Filled before the crane starts; must hold the Joystick entry.
    std::map<ControlScheme, ICraneControlSchemeController*> controlSchemeControllers;
};

// Carries the claw: builds it and hangs it ready, lets the player steer it with "Move", sends it
// down on "Jump", and runs one grab as a stream of phases.
class Crane : public platform::Component {
public:
    using GrabbingState = Game::GrabbingState;
    using Settings = CraneSettings;
    // Steering stops at these fixed world x values.
    static constexpr float kMinX = -4;
    static constexpr float kMaxX = 4;

    Crane() = default;
    explicit Crane(Settings settings) : settings_(std::move(settings)) {}

    // A mutable reference to the live settings, so the scheme map can still be filled after the
    // crane has been constructed.
    Settings& settings() noexcept { return settings_; }

    platform::Task<> PrepareGrabberAsync(IGrabber& grabberTemplate, float scale,
                                         platform::CancellationToken token);
    platform::Task<> PrepareNextGrabberAsync(float scale, platform::CancellationToken token);
    platform::AsyncStream<GrabbingState> GrabAsync(platform::CancellationToken token);
    void Grab();
    void ActiveGrabAction(bool isActive);
    void ActiveControl(bool isActive);
    void EnableCollision();
    void DisableCollision();
    platform::Task<> ClearGrabberAsync(platform::CancellationToken token);
    void MoveGrabberToPositionX(float positionX);
    platform::Task<> MoveCameraToReleasePointAsync(platform::CancellationToken token);
    platform::Task<> MoveGrabberToReleasePointAsync(platform::CancellationToken token);
    bool IsGrabberReachedDespawnPosition() const;
    GrabbingState ChangeStateToComplete();
    void SetCraneButtonControlSchemeContainer(ControlScheme scheme);

    // The claw on the crane, or null once its object is gone.
    IGrabber* Grabber() const;
    platform::InputAction* GrabAction() const noexcept { return grabAction_; }
    ICraneControlSchemeController* ControlSchemeContainer() const noexcept { return controlSchemeContainer_; }
    bool CanControl() const noexcept { return canControl_; }
    bool IsGrabbing() const noexcept { return isGrabbing_; }
    std::optional<GrabbingState> LastPhase() const noexcept { return lastPhase_; }

protected:
    uint32_t Hooks() const override { return platform::kUpdateHook | platform::kFixedUpdateHook; }
    void Start() override;
    void Update() override;
    void FixedUpdate() override;

private:
    platform::AsyncStream<GrabbingState> RunGrab(platform::CancellationToken token);
    void SetClawLayer(platform::LayerMask mask);
    // Stores the phase before handing it back, so by the time a caller has the returned value
    // LastPhase already agrees with it. Nothing here resets it: LastPhase is empty before the
    // first report and keeps the latest one afterwards.
    GrabbingState Report(GrabbingState state) {
        lastPhase_ = state;
        return state;
    }

    Settings settings_;
    IGrabber* grabberTemplate_ = nullptr;
    IGrabber* grabber_ = nullptr;
    // Watches the claw's object without keeping it alive. The plain grabber_ pointer cannot tell
    // whether its object still exists, so this has to be checked before grabber_ is used.
    std::weak_ptr<platform::GameObject> grabberObject_;
    platform::InputAction* moveAction_ = nullptr;
    platform::InputAction* grabAction_ = nullptr;
    platform::Vector2 moveValue_{};
    bool canControl_ = false;
    bool isGrabbing_ = false;
    // The starting scheme, which is why the settings map needs its Joystick entry: a map with
    // Button alone has nothing for this value.
    ControlScheme currentControlScheme_ = ControlScheme::Joystick;
    ICraneControlSchemeController* controlSchemeContainer_ = nullptr;
    std::optional<GrabbingState> lastPhase_;
};

}  // namespace Game

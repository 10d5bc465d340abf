/*
 * Takes one claw at a time from spawn to release: a copy of a template is lowered to the ready
 * height, steered by the player, and then led through a grab that is reported as a stream of
 * states. PrepareGrabberAsync must run first, since it stores the template and makes the claw that
 * GrabAsync needs. Input and stream meet in the flags isGrabbing_ and canControl_: Grab sets the
 * claw going, and the waiting stream picks it up from there. The claw can be destroyed at any
 * wait, so it is looked up again through Grabber() or guarded by its own cancellation token.
 */
#include "claw_machine/machine/crane.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "platform/console.h"
#include "platform/exception.h"
#include "platform/input/input_system.h"
#include "platform/physics/rigidbody_2d.h"
#include "platform/scene/camera.h"
#include "platform/scene/game_object.h"
#include "platform/tasks/scheduler.h"
#include "platform/tasks/when_all.h"
#include "platform/tween/tween_manager.h"

namespace Game {

// Returns null once the claw's node is destroyed, where grabber_ alone would dangle. IsAlive is
// asked too, since a destroyed node can still be held by another owner.
IGrabber* Crane::Grabber() const {
    auto object = grabberObject_.lock();
    return grabber_ && object && object->IsAlive() ? grabber_ : nullptr;
}

void Crane::Start() {
    auto& input = platform::InputSystem::Main();
    moveAction_ = input.FindAction("Move");
    grabAction_ = input.FindAction("Jump");
    // All gaps are gathered first, so that one error names them together, joined by " and ".
    std::vector<std::string> missing;
    if (!moveAction_) missing.emplace_back("the input action \"Move\"");
    if (!grabAction_) missing.emplace_back("the input action \"Jump\"");
    if (!settings_.controlSchemeControllers.contains(ControlScheme::Joystick))
        missing.emplace_back("the Joystick control scheme");
    if (!missing.empty()) {
        std::string text = "The crane cannot start without ";
        for (size_t i = 0; i < missing.size(); ++i) text += (i ? " and " : "") + missing[i];
        platform::Console::Error(text + ".");
        // A failed start reads no input; Grab still works.
        moveAction_ = nullptr;
        grabAction_ = nullptr;
        return;
    }
    moveAction_->Enable();
    grabAction_->Enable();
    SetCraneButtonControlSchemeContainer(ControlScheme::Joystick);
}

void Crane::SetCraneButtonControlSchemeContainer(ControlScheme scheme) {
    currentControlScheme_ = scheme;
    // Cleared first, so a scheme without a controller leaves null here, and the callers then skip
    // the control's movement.
    controlSchemeContainer_ = nullptr;
    for (auto& [key, controller] : settings_.controlSchemeControllers) {
        if (!controller) continue;
        controller->SetActive(key == scheme);
        if (key == scheme) controlSchemeContainer_ = controller;
    }
}

void Crane::Update() {
    if (!canControl_) return;
    // Read once per frame and kept for FixedUpdate, which turns it into a speed.
    if (moveAction_) moveValue_ = moveAction_->ReadValue<platform::Vector2>();
    if (isGrabbing_) return;
    isGrabbing_ = grabAction_ && grabAction_->WasPerformedThisFrame();
    if (isGrabbing_) Grab();
}

void Crane::FixedUpdate() {
    IGrabber* grabber = Grabber();
    if (!grabber || !canControl_ || isGrabbing_) return;
    const float speed = moveValue_.x * settings_.manualMoveSpeedX;
    const float x = grabber->Position().x;
    // A wall blocks only the outward direction: at kMaxX a positive speed stops the claw, while a
    // negative one still brings it back.
    if ((speed < 0 && x <= kMinX) || (speed > 0 && x >= kMaxX)) {
        grabber->Stop();
        return;
    }
    grabber->MoveHorizontal(speed);
    if (controlSchemeContainer_) controlSchemeContainer_->MoveHorizontal(speed);
}

void Crane::Grab() {
    isGrabbing_ = true;
    // Keeps Update and FixedUpdate from steering, which would otherwise interfere with the descent
    // started below. Both flags are set even when there is no claw.
    canControl_ = false;
    if (IGrabber* grabber = Grabber()) {
        // Steering ends here: without the stop, a stick still held when "Jump" fires would carry
        // the claw sideways through its whole descent, out past the walls.
        grabber->Stop();
        grabber->MoveDown(settings_.autoMoveSpeed.y);
    }
}

void Crane::ActiveGrabAction(bool isActive) {
    // isGrabbing_ also serves as a lock: switching the grab off sets it with no grab under way.
    // That blocks the button and the steering, but it also satisfies the wait for a grab in
    // RunGrab.
    isGrabbing_ = !isActive;
    if (!grabAction_) return;
    if (isActive)
        grabAction_->Enable();
    else
        grabAction_->Disable();
}

// Preparing a claw leaves canControl_ false, so a call with true is what hands a new claw to the
// player.
void Crane::ActiveControl(bool isActive) {
    canControl_ = isActive;
    isGrabbing_ = !isActive;
    ActiveGrabAction(isActive);
}

void Crane::SetClawLayer(platform::LayerMask mask) {
    if (IGrabber* grabber = Grabber())
        grabber->GrabberObject().SetLayerRecursively(platform::LayerMask::LayerOf(mask));
}

void Crane::EnableCollision() {
    SetClawLayer(settings_.enableCollisionLayers);
}

void Crane::DisableCollision() {
    SetClawLayer(settings_.disableCollisionLayers);
}

platform::Task<> Crane::PrepareGrabberAsync(IGrabber& grabberTemplate, float scale,
                                            platform::CancellationToken token) {
    // Only the address is kept, so the template must outlive later calls of
    // PrepareNextGrabberAsync.
    grabberTemplate_ = &grabberTemplate;
    auto linked =
        platform::CancellationTokenSource::CreateLinkedTokenSource({token, GetDestroyCancellationToken()});
    co_await PrepareNextGrabberAsync(scale, linked.Token());
}

platform::Task<> Crane::PrepareNextGrabberAsync(float scale, platform::CancellationToken token) {
    if (!grabberTemplate_)
        platform::Throw(platform::ExceptionKind::InvalidOperation, "The crane has no claw template.");
    canControl_ = false;
    platform::GameObject& source = grabberTemplate_->GrabberObject();
    // Built on the non-colliding layer, so it passes through the items while it is lowered.
    source.SetLayerRecursively(platform::LayerMask::LayerOf(settings_.disableCollisionLayers));
    platform::GameObject* instance = platform::GameObject::Instantiate(&source, &gameObject());
    // The template goes to the colliding layer whatever layer it had before; the copy keeps the
    // one it was made with.
    source.SetLayerRecursively(platform::LayerMask::LayerOf(settings_.enableCollisionLayers));
    instance->transform().SetPosition(
        {settings_.grabberSpawnPosition.x, settings_.grabberSpawnPosition.y, 0});
    instance->transform().SetLocalEulerAngles({});
    grabber_ = instance->GetComponent<IGrabber>();
    if (!grabber_)
        platform::Throw(platform::ExceptionKind::InvalidOperation,
                        "The claw template has no IGrabber on its root.");
    // The weak handle lets Grabber() notice the claw's end without keeping its node alive.
    grabberObject_ = instance->weak_from_this();
    IGrabber* grabber = grabber_;
    grabber->Scale(scale);
    // The claw's own token is linked in because the waits below use the raw pointer: if the claw
    // is destroyed, they end instead of reading its position.
    auto linked = platform::CancellationTokenSource::CreateLinkedTokenSource(
        {token, instance->GetDestroyCancellationToken()});
    const auto t = linked.Token();
    auto init = co_await grabber->InitializeAsync(t);
    (void)init;
    grabber->MoveDown(settings_.autoMoveSpeed.y);
    const float readyY = settings_.grabberReadyPosition.y;
    // The claw moves in steps and can pass the height without hitting it exactly, hence <= and not
    // equality.
    auto ready = [grabber, readyY] { return grabber->Position().y <= readyY; };
    {
        auto wait = platform::WaitUntil(ready, t);
        co_await wait;
    }
    grabber->Stop();
    {
        auto wait = platform::Delay(0.15, t);
        co_await wait;
    }
    // The claw may have been cleared or replaced during the waits, and then it must not be opened.
    if (Grabber() == grabber) {
        co_await grabber->ReleaseAsync();
        grabber->Stop();
    }
}

platform::AsyncStream<Crane::GrabbingState> Crane::GrabAsync(platform::CancellationToken token) {
    return RunGrab(std::move(token));
}

platform::AsyncStream<Crane::GrabbingState> Crane::RunGrab(platform::CancellationToken token) {
    IGrabber* grabber = Grabber();
    if (!grabber)
        platform::Throw(platform::ExceptionKind::InvalidOperation, "The crane has no claw to grab with.");
    auto object = grabberObject_.lock();
    // Any of three ends stops the waits: the caller's token, the crane's destruction or the
    // claw's. The last one covers the raw grabber pointer used in the steps below.
    auto linked = platform::CancellationTokenSource::CreateLinkedTokenSource(
        {token, GetDestroyCancellationToken(), object->GetDestroyCancellationToken()});
    // A strong handle kept in the coroutine would hold the claw's node for the whole grab.
    object.reset();
    const auto t = linked.Token();
    // A cancellation ends the stream in its waits only: the work of a step (the claw's stop
    // after the descent, say) is always done once the step has begun.

    EnableCollision();
    // Reported while the claw still hangs at the ready height; the descent starts only when Grab()
    // is called, which the wait below looks for.
    co_yield Report(GrabbingState::MovingDown);

    if (controlSchemeContainer_) controlSchemeContainer_->MoveUp();
    auto grabStarted = [this] { return isGrabbing_; };
    {
        auto wait = platform::WaitUntil(grabStarted, t);
        co_await wait;
    }
    co_yield Report(GrabbingState::WaitingToMove);

    if (controlSchemeContainer_) controlSchemeContainer_->MoveDown();
    {
        // The descent is timed, not measured: a speed of 4 held for 0.5 s would lower the claw by
        // 2. Grab() started the motion, and the Stop after this wait ends it.
        auto wait = platform::Delay(settings_.delayUntilReachBottom, t);
        co_await wait;
    }
    co_yield Report(GrabbingState::MovedDown);

    grabber->Stop();
    co_yield Report(GrabbingState::Grabbing);

    {
        // Closing and the delay run side by side, so the claw rises once the longer of the two is
        // over.
        auto both =
            platform::WhenAll(grabber->GrabAsync(), platform::DelayTask(settings_.delayBeforeMovingUp, t));
        co_await both;
    }
    co_yield Report(GrabbingState::Grabbed);

    grabber->MoveUp(settings_.autoMoveSpeed.y);
    co_yield Report(GrabbingState::MovingUp);

    const float readyY = settings_.grabberReadyPosition.y;
    auto risen = [grabber, readyY] { return grabber->Position().y >= readyY; };
    {
        auto wait = platform::WaitUntil(risen, t);
        co_await wait;
    }
    grabber->Stop();
    co_yield Report(GrabbingState::MovedUp);

    co_yield Report(GrabbingState::MovingRight);

    {
        // The release waits for both tasks, but the camera's ends when its slide starts, so the
        // claw's travel normally decides.
        auto both = platform::WhenAll(MoveCameraToReleasePointAsync(t), MoveGrabberToReleasePointAsync(t));
        co_await both;
    }
    co_yield Report(GrabbingState::Releasing);

    if (t.IsCancellationRequested() || Grabber() != grabber) {
        // The claw is neither opened nor destroyed; it stays until the crane is cleared.
        co_yield Report(ChangeStateToComplete());
        co_return;
    }
    co_await grabber->ReleaseAsync();
    co_yield Report(GrabbingState::Released);

    if (auto gone = grabberObject_.lock()) platform::GameObject::Destroy(gone.get());
    grabber_ = nullptr;
    grabberObject_.reset();
    // The flags are reset before Completed is reported, so whoever reacts to that state finds the
    // crane free.
    isGrabbing_ = false;
    canControl_ = true;
    co_yield Report(GrabbingState::Completed);
}

platform::Task<> Crane::MoveCameraToReleasePointAsync(platform::CancellationToken token) {
    {
        auto wait = platform::Delay(1, token);
        co_await wait;
    }
    platform::Camera* camera = platform::Camera::main();
    if (!camera) co_return;
    platform::Transform* t = &camera->transform();
    const float target = settings_.grabberLeavingPosition.x + settings_.cameraOffsetFromGrabberLeavingPosX;
    // The slide is started and not awaited. Only x is written, with y and z read afresh each time,
    // so other camera movement is kept. The link ends the slide with the camera, whose transform
    // the lambdas point to.
    platform::Tweens::To([t] { return t->position().x; },
                         [t](float x) {
                             platform::Vector3 p = t->position();
                             p.x = x;
                             t->SetPosition(p);
                         },
                         target, 1)
        ->SetLink(&camera->gameObject());
}

platform::Task<> Crane::MoveGrabberToReleasePointAsync(platform::CancellationToken token) {
    IGrabber* grabber = Grabber();
    if (!grabber) co_return;
    // Distances below 1 slow the claw in proportion: 0.4 at a speed of 5 gives 2, while 1 or more
    // gives the full 5.
    const float f =
        std::min(1.0f, std::fabs(settings_.grabberLeavingPosition.x - settings_.grabberReadyPosition.x));
    grabber->MoveHorizontal(settings_.autoMoveSpeed.x * f);
    // Stays false once the claw is gone, so the token has to end the wait then; the one from
    // RunGrab covers the claw's destruction.
    auto reached = [this] { return IsGrabberReachedDespawnPosition(); };
    {
        auto wait = platform::WaitUntil(reached, token);
        co_await wait;
    }
    if (IGrabber* still = Grabber()) still->Stop();
    {
        auto wait = platform::Delay(1, token);
        co_await wait;
    }
}

bool Crane::IsGrabberReachedDespawnPosition() const {
    IGrabber* grabber = Grabber();
    return grabber && grabber->Position().x > settings_.grabberDespawnPosition.x;
}

// Lets go of the claw without destroying it. The node remains a child of the crane, where
// ClearGrabberAsync finds it later.
Crane::GrabbingState Crane::ChangeStateToComplete() {
    grabber_ = nullptr;
    grabberObject_.reset();
    isGrabbing_ = false;
    canControl_ = true;
    return GrabbingState::Completed;
}

platform::Task<> Crane::ClearGrabberAsync(platform::CancellationToken token) {
    auto linked =
        platform::CancellationTokenSource::CreateLinkedTokenSource({token, GetDestroyCancellationToken()});
    platform::GameObject& self = gameObject();
    // Searches the children instead of using grabber_, so claws the crane has let go of are
    // removed too. Going backwards, a child that leaves the list does not shift those still to be
    // visited.
    for (size_t i = self.childCount(); i-- > 0;) {
        platform::GameObject* child = self.GetChild(i);
        if (child && child->IsAlive() && child->GetComponent<IGrabber>())
            platform::GameObject::Destroy(child);
    }
    // A cancellation cuts short only this one-frame pause; the fields below are reset in either
    // case.
    try {
        {
            auto wait = platform::NextFrame(linked.Token());
            co_await wait;
        }
    } catch (const platform::OperationCanceled&) {
    }
    grabber_ = nullptr;
    grabberObject_.reset();
    canControl_ = false;
    isGrabbing_ = false;
}

// Slides the claw by position rather than velocity, over 0.1 s, and returns before the slide is
// done. The height is read afresh on each update, so vertical motion goes on. Without a claw or a
// body on its root, nothing happens.
void Crane::MoveGrabberToPositionX(float positionX) {
    IGrabber* grabber = Grabber();
    if (!grabber) return;
    auto* body = grabber->GrabberObject().GetComponent<platform::Rigidbody2D>();
    if (!body) return;
    platform::Tweens::To([body] { return body->position().x; },
                         [body](float x) {
                             body->SetPosition({x, body->position().y});
                         },
                         positionX, 0.1f)
        ->SetLink(&gameObject());
}

}  // namespace Game

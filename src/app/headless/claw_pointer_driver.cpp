#include "app/headless/claw_pointer_driver.h"

#include <cmath>

#include "claw_machine/machine/claw_machine.h"
#include "claw_machine/machine/crane.h"
#include "claw_machine/machine/crane_controls.h"
#include "claw_machine/machine/crane_joystick_control_scheme_container.h"
#include "claw_machine/machine/on_screen_stick_area.h"
#include "platform/exception.h"
#include "platform/frame_loop.h"
#include "platform/scene/game_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_system.h"

namespace Game::App::Headless {

ClawPointerDriver::ClawPointerDriver(ClawMachine& machine, const CraneControls& controls, ClawPolicy policy)
    : machine_(&machine), controls_(&controls), policy_(std::move(policy)) {
    if (!controls.stickArea || !controls.joystick)
        platform::Throw(platform::ExceptionKind::Argument,
                        "the pointer driver needs the stick scheme's controls");
}

platform::Vector2 ClawPointerDriver::ToScreen(const platform::RectTransform& rect,
                                              platform::Vector2 local) const {
    // The rect's corners give its local-to-world mapping (no rotation on the controls).
    const auto corners = rect.GetWorldCorners();
    const auto r = rect.rect();
    const float sx = r.width != 0 ? (corners[2].x - corners[0].x) / r.width : 1;
    const float sy = r.height != 0 ? (corners[2].y - corners[0].y) / r.height : 1;
    const platform::Vector3 world{corners[0].x + (local.x - r.x) * sx, corners[0].y + (local.y - r.y) * sy,
                                  0};
    const platform::Canvas* root = platform::RootCanvasOf(rect.gameObject());
    return root ? root->WorldToScreen(world) : platform::Vector2{world.x, world.y};
}

platform::Vector2 ClawPointerDriver::ReachablePoint(const platform::RectTransform& rect) const {
    return ReachingPoint(rect).value_or(rect.rect().center());
}

std::optional<platform::Vector2> ClawPointerDriver::ReachingPoint(const platform::RectTransform& rect) const {
    // The rect's centre, unless something drawn over it takes the pointer there: then the first of
    // a few other points of the rect that reaches it (or a part of it).
    const platform::Rect r = rect.rect();
    const platform::GameObject* node = &rect.gameObject();
    auto reaches = [node](const platform::GameObject* hit) {
        for (; hit; hit = hit->parent())
            if (hit == node) return true;
        return false;
    };
    for (const platform::Vector2 f : {platform::Vector2{0.5f, 0.5f},
                                      {0.5f, 0.25f},
                                      {0.5f, 0.75f},
                                      {0.3f, 0.5f},
                                      {0.7f, 0.5f},
                                      {0.3f, 0.25f},
                                      {0.7f, 0.25f}}) {
        const platform::Vector2 local{r.x + r.width * f.x, r.y + r.height * f.y};
        const auto hits = platform::UiSystem::Main().RaycastAll(ToScreen(rect, local));
        if (!hits.empty() && reaches(hits.front().gameObject)) return local;
    }
    return std::nullopt;
}

void ClawPointerDriver::Steer(float direction, double unscaledNow) {
    const auto& area = *platform::AsRect(&controls_->stickArea->gameObject());
    if (!down_) {
        pressLocal_ = ReachablePoint(area);
        pressPoint_ = ToScreen(area, pressLocal_);
        pointer_.Down(pressPoint_);
        down_ = true;
        downAt_ = unscaledNow;
        direction_ = 0;
        ++stickPresses_;
    }
    if (direction == direction_) return;
    direction_ = direction;
    const float reach = controls_->stickArea->movementRange() * kDragPastRange;
    pointer_.MoveTo(ToScreen(area, {pressLocal_.x + direction * reach, pressLocal_.y}));
}

void ClawPointerDriver::LetGo(double unscaledNow) {
    if (!down_) return;
    if (direction_ != 0) {
        pointer_.MoveTo(pressPoint_);  // the stick at rest: the claw stops here
        direction_ = 0;
    }
    if (unscaledNow - downAt_ < kShortestHoldSeconds) return;
    pointer_.Up(pressPoint_);
    down_ = false;
}

void ClawPointerDriver::Update(const CombatStateData* battle, double now) {
    Update(battle, now, 0);
}

void ClawPointerDriver::Update(const CombatStateData* battle, double now, float drag) {
    Crane& crane = machine_->GetCrane();
    const double unscaledNow = platform::FrameLoop::Main().UnscaledTime();
    if (drag != 0) {
        clickWaiting_ = false;
        const float x = machine_->GrabberPosition().x;
        // A claw that does not follow the finger: the press went to a screen over the stick (the
        // loading screen fading out); the finger is lifted and goes down again.
        if (down_ && unscaledNow - downAt_ >= kUnfollowedDragSeconds && std::fabs(x - dragFromX_) < 1e-3f) {
            LetGo(unscaledNow);
            return;
        }
        if (!down_) {
            if (!ReachingPoint(*platform::AsRect(&controls_->stickArea->gameObject()))) return;
            dragFromX_ = x;
        }
        Steer(drag > 0 ? 1.0f : -1.0f, unscaledNow);
        return;
    }
    const auto move = policy_.Decide(crane, machine_->GrabberPosition().x, battle, now);
    if (move && move->stick != 0) {
        clickWaiting_ = false;
        Steer(move->stick > 0 ? 1.0f : -1.0f, unscaledNow);
        return;
    }
    if (move && move->press) clickWaiting_ = true;
    // A finger still on the stick is lifted first; the click follows in the frame it comes up.
    LetGo(unscaledNow);
    if (!clickWaiting_ || down_) return;
    clickWaiting_ = false;
    if (!crane.CanControl() || crane.IsGrabbing()) return;  // the claw was taken out of the player's hands
    if (auto* grab = controls_->joystick->GrabButtonRectTransform()) {
        pointer_.Click(ToScreen(*grab, ReachablePoint(*grab)));
        ++grabClicks_;
    }
}

}  // namespace Game::App::Headless

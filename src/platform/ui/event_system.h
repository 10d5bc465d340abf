#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "platform/input/input_system.h"
#include "platform/scene/game_object.h"
#include "platform/ui/pointer_event.h"

namespace platform {

class UiSystem;

// Routes the one pointer (the mouse, or the first touch) through the UI: enter/exit on move, down,
// up to the pressed object, click when released over it, and begin-drag after the threshold to the
// nearest drag handler, which then takes the gesture from a pressed button inside it.
class EventSystem {
public:
    static constexpr float kDragThreshold = 10;  // screen pixels

    explicit EventSystem(UiSystem& ui) : ui_(&ui) {}

    // Dispatches this frame's pointer events (the UiDispatch phase).
    void Process();
    // Handles one pointer event now (the scripted pointer's immediate form).
    void Dispatch(const PointerInput& event);
    void LateTick() {}

    // The last raycast of the pointer; nothing hit is a distinct answer.
    const std::optional<RaycastResult>& lastRaycast() const noexcept { return last_; }
    bool IsPointerOverGameObject() const noexcept { return last_.has_value(); }
    const PointerEventData& pointer() const noexcept { return data_; }

    // The nearest object at or above `from` with a component implementing I.
    template <class I>
    static GameObject* FindHandler(GameObject* from);
    template <class I, class F>
    static bool Execute(GameObject* target, F&& call);

private:
    void Move(Vector2 position);
    void Down(Vector2 position);
    void Up(Vector2 position);
    void Scroll(Vector2 notches);
    void UpdateHover(GameObject* hit);
    void CheckObjects();
    void HoldObjects();

    UiSystem* ui_;
    PointerEventData data_;
    std::optional<RaycastResult> last_;
    // Weak: a hovered object may be freed with its scene between two events.
    std::vector<std::weak_ptr<GameObject>> hovered_;
    // The event data's objects, held weakly from one event to the next, so one freed between two
    // events is forgotten without being read.
    std::weak_ptr<GameObject> heldEnter_, heldPress_, heldRawPress_, heldDrag_;
};

template <class I>
GameObject* EventSystem::FindHandler(GameObject* from) {
    for (GameObject* o = from; o; o = o->parent()) {
        if (!o->IsAlive()) return nullptr;
        for (auto& c : o->components())
            if (c->isActiveAndEnabled() && dynamic_cast<I*>(c.get())) return o;
    }
    return nullptr;
}

template <class I, class F>
bool EventSystem::Execute(GameObject* target, F&& call) {
    if (!IsAlive(target)) return false;
    bool any = false;
    auto components = target->components();  // a handler may add or remove components
    for (auto& c : components)
        if (c->isActiveAndEnabled())
            if (auto* h = dynamic_cast<I*>(c.get())) {
                call(*h);
                any = true;
            }
    return any;
}

}  // namespace platform

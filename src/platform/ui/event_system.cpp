/*
 * Turns pointer input into calls on the handler interfaces of the objects under the pointer. Each
 * event first drops objects that died since the last one, then moves the pointer, which raycasts
 * and updates hover, and only then handles a press, release or scroll against that fresh raycast.
 * Press, drag and hover targets stay in data_ between events as raw pointers, so each event ends
 * by taking weak references for the next one's check.
 */
#include "platform/ui/event_system.h"

#include <algorithm>

#include "platform/frame_loop.h"
#include "platform/ui/ui_system.h"

namespace platform {

void EventSystem::Process() {
    auto events = InputSystem::Main().FramePointerEvents();
    for (auto& e : events) Dispatch(e);
}

void EventSystem::Dispatch(const PointerInput& e) {
    CheckObjects();
    switch (e.phase) {
        case PointerPhase::Down:
            Move(e.position);
            Down(e.position);
            break;
        case PointerPhase::Move:
            Move(e.position);
            break;
        case PointerPhase::Up:
            // The release position may itself cross the drag threshold, so a drag can begin and
            // end within this one event.
            Move(e.position);
            Up(e.position);
            break;
        case PointerPhase::Scroll:
            Move(e.position);
            Scroll(e.scrollDelta);
            break;
    }
    HoldObjects();
}

// Objects destroyed or freed since the last event are forgotten.
void EventSystem::CheckObjects() {
    // Compares addresses and reads only the object the weak reference holds, so a raw pointer to
    // freed memory is not dereferenced here.
    auto check = [](GameObject*& o, const std::weak_ptr<GameObject>& held) {
        if (!o) return;
        const auto alive = held.lock();
        if (alive.get() != o || !alive->IsAlive()) o = nullptr;
    };
    check(data_.pointerPress, heldPress_);
    check(data_.rawPointerPress, heldRawPress_);
    check(data_.pointerDrag, heldDrag_);
    check(data_.pointerEnter, heldEnter_);
    std::erase_if(hovered_, [](const std::weak_ptr<GameObject>& o) {
        const auto held = o.lock();
        return !held || !held->IsAlive();
    });
}

void EventSystem::HoldObjects() {
    auto hold = [](GameObject* o) { return o ? o->weak_from_this() : std::weak_ptr<GameObject>{}; };
    heldPress_ = hold(data_.pointerPress);
    heldRawPress_ = hold(data_.rawPointerPress);
    heldDrag_ = hold(data_.pointerDrag);
    heldEnter_ = hold(data_.pointerEnter);
}

// Hover covers the hit object and its ancestors. Going from a child to its sibling exits the first
// and enters the second, while their shared parent gets neither call. pointerEnter changes last,
// so the handlers still see the previous object there.
void EventSystem::UpdateHover(GameObject* hit) {
    std::vector<GameObject*> chain;
    for (GameObject* o = hit; o; o = o->parent()) chain.push_back(o);
    // Exit the old chain's objects that are not in the new one (innermost first), then enter the
    // new chain's objects that were not hovered (outermost first).
    // Held for the handlers' time: an exit handler may destroy what it leaves.
    std::vector<std::shared_ptr<GameObject>> old;
    for (const auto& weak : hovered_)
        if (auto held = weak.lock(); held && held->IsAlive()) old.push_back(std::move(held));
    for (const auto& o : old)
        if (o->IsAlive() && std::find(chain.begin(), chain.end(), o.get()) == chain.end())
            Execute<IPointerExitHandler>(o.get(), [&](IPointerExitHandler& h) { h.OnPointerExit(data_); });
    const auto wasHovered = [&old](GameObject* o) {
        return std::any_of(old.begin(), old.end(), [o](const auto& held) { return held.get() == o; });
    };
    for (auto it = chain.rbegin(); it != chain.rend(); ++it)
        if (!wasHovered(*it))
            Execute<IPointerEnterHandler>(*it, [&](IPointerEnterHandler& h) { h.OnPointerEnter(data_); });
    hovered_.clear();
    for (GameObject* o : chain) hovered_.push_back(o->weak_from_this());
    data_.pointerEnter = hit;
}

void EventSystem::Move(Vector2 position) {
    data_.delta = position - data_.position;
    data_.position = position;
    auto hits = ui_->RaycastAll(position);
    if (hits.empty())
        last_.reset();
    else
        last_ = hits.front();
    data_.pointerCurrentRaycast = hits.empty() ? RaycastResult{} : hits.front();
    UpdateHover(hits.empty() ? nullptr : hits.front().gameObject);

    if (!data_.pressed || !platform::IsAlive(data_.pointerDrag)) return;
    // Distances are compared squared: 6 across and 8 down from the press gives 100 and starts the
    // drag, 5 and 8 gives 89 and doesn't.
    if (!data_.dragging &&
        (position - data_.pressPosition).sqrMagnitude() >= kDragThreshold * kDragThreshold) {
        data_.dragging = true;
        Execute<IBeginDragHandler>(data_.pointerDrag, [&](IBeginDragHandler& h) { h.OnBeginDrag(data_); });
        // An object that is both pressed and dragged keeps its press, and can still get a click on
        // release.
        if (data_.pointerPress != data_.pointerDrag) {
            // The drag handler takes the gesture: the pressed button is released, with no click.
            Execute<IPointerUpHandler>(data_.pointerPress,
                                       [&](IPointerUpHandler& h) { h.OnPointerUp(data_); });
            data_.eligibleForClick = false;
            data_.pointerPress = nullptr;
            data_.rawPointerPress = nullptr;
        }
    }
    // Checked again because OnBeginDrag may have destroyed the target. The event that starts a
    // drag also delivers its first OnDrag.
    if (data_.dragging && platform::IsAlive(data_.pointerDrag))
        Execute<IDragHandler>(data_.pointerDrag, [&](IDragHandler& h) { h.OnDrag(data_); });
}

void EventSystem::Down(Vector2 position) {
    data_.pressed = true;
    data_.eligibleForClick = true;
    data_.dragging = false;
    data_.used = false;
    data_.delta = {};
    data_.pressPosition = position;
    data_.pressTime = FrameLoop::Main().UnscaledTime();
    data_.pointerPressRaycast = data_.pointerCurrentRaycast;
    GameObject* hit = data_.pointerCurrentRaycast.gameObject;
    // A down handler is preferred even over a click handler nearer to the hit; the latter is
    // looked for only when nothing up the chain takes the down.
    GameObject* press = FindHandler<IPointerDownHandler>(hit);
    if (press)
        Execute<IPointerDownHandler>(press, [&](IPointerDownHandler& h) { h.OnPointerDown(data_); });
    else
        press = FindHandler<IPointerClickHandler>(hit);
    data_.pointerPress = press;
    data_.rawPointerPress = hit;
    data_.pointerDrag = FindHandler<IDragHandler>(hit);
    if (data_.pointerDrag)
        Execute<IInitializePotentialDragHandler>(data_.pointerDrag, [&](IInitializePotentialDragHandler& h) {
            h.OnInitializePotentialDrag(data_);
        });
}

void EventSystem::Scroll(Vector2 notches) {
    data_.scrollDelta = notches;
    GameObject* target = FindHandler<IScrollHandler>(data_.pointerCurrentRaycast.gameObject);
    Execute<IScrollHandler>(target, [&](IScrollHandler& h) { h.OnScroll(data_); });
    // Cleared so that later events don't carry this scroll.
    data_.scrollDelta = {};
}

void EventSystem::Up(Vector2) {
    if (!data_.pressed) return;
    GameObject* hit = data_.pointerCurrentRaycast.gameObject;
    Execute<IPointerUpHandler>(data_.pointerPress, [&](IPointerUpHandler& h) { h.OnPointerUp(data_); });
    GameObject* clickTarget = FindHandler<IPointerClickHandler>(hit);
    // A click needs the release to land on the object that took the press, or on a descendant
    // whose nearest click handler is that object; releasing elsewhere gives no click.
    if (data_.pointerPress && data_.pointerPress == clickTarget && data_.eligibleForClick) {
        ++data_.clickCount;
        Execute<IPointerClickHandler>(data_.pointerPress,
                                      [&](IPointerClickHandler& h) { h.OnPointerClick(data_); });
    }
    if (data_.dragging && platform::IsAlive(data_.pointerDrag))
        Execute<IEndDragHandler>(data_.pointerDrag, [&](IEndDragHandler& h) { h.OnEndDrag(data_); });
    // Cleared only after the handlers, which read the gesture's state from data_. pointerEnter
    // stays, as hover outlasts the press.
    data_.pressed = false;
    data_.dragging = false;
    data_.eligibleForClick = false;
    data_.pointerPress = nullptr;
    data_.rawPointerPress = nullptr;
    data_.pointerDrag = nullptr;
}

}  // namespace platform

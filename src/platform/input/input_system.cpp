/*
 * Collects raw key, text, pointer and touch events and turns them into state that holds for one
 * frame, then into action values and events. The Queue methods only store; Poll, hooked to the
 * InputPoll phase, applies the queues and refreshes the actions last, because they read the key
 * and pointer state just updated. SetControl skips the queue and refreshes the actions at once.
 * Actions stamp their changes with the loop's frame count, which Step raises before polling, so
 * the "this frame" queries need no reset.
 */
#include "platform/input/input_system.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "platform/console.h"
#include "platform/exception.h"
#include "platform/frame_loop.h"

namespace platform {

namespace {
// Lets callers name a key either way: "<Keyboard>/space" and "space" both become "space". Other
// paths pass through unchanged.
std::string KeyOf(std::string_view path) {
    constexpr std::string_view kKeyboard = "<Keyboard>/";
    if (path.starts_with(kKeyboard)) path.remove_prefix(kKeyboard.size());
    return std::string(path);
}
}  // namespace

void InputAction::Enable() {
    enabled_ = true;
}

void InputAction::Disable() {
    if (!enabled_) return;
    enabled_ = false;
    // An action that is held gets its cancel here, since Refresh skips disabled actions. With the
    // state cleared, a key still held when the action is enabled again raises started and
    // performed anew.
    if (pressed_ || value_ != Vector2{}) {
        value_ = {};
        pressed_ = false;
        canceled.Invoke(*this);
    }
}

Vector2 InputAction::Evaluate() const {
    Vector2 best{};
    float bestMagnitude = 0;
    for (auto& b : bindings_) {
        Vector2 v;
        if (b.composite) {
            v = {system_->KeyValue(b.right) - system_->KeyValue(b.left),
                 system_->KeyValue(b.up) - system_->KeyValue(b.down)};
            // Keeps diagonals no faster than straight moves: up and right give (1, 1), of length
            // 1.41, which becomes about (0.71, 0.71). Opposite keys have already cancelled to
            // zero.
            if (v.magnitude() > 1) v = v / v.magnitude();
        } else {
            v = system_->PathVector(b.path);
        }
        // An action that is not a vector is judged by x alone, so a control at (0, 1) does not
        // actuate it.
        float m = vector2_ ? v.magnitude() : std::abs(v.x);
        // The strict comparison leaves a tie with the binding added first.
        if (m > bestMagnitude) {
            best = v;
            bestMagnitude = m;
        }
    }
    return best;
}

void InputAction::Refresh(int64_t frame) {
    if (!enabled_) return;
    Vector2 v = Evaluate();
    Vector2 old = value_;
    // Stored before any event is raised, so handlers that call ReadValue see the new value.
    value_ = v;
    if (type_ == InputActionType::Button) {
        // Started and performed differ for analog controls: 0.3 raises started only, 0.6 passes
        // the press point and performs, and falling to 0.4 cancels.
        bool now = std::abs(v.x) >= InputSystem::kPressPoint || v.magnitude() >= InputSystem::kPressPoint;
        bool wasActuated = old != Vector2{};
        if (!wasActuated && v != Vector2{}) started.Invoke(*this);
        if (now && !pressed_) {
            pressed_ = true;
            pressedFrame_ = performedFrame_ = frame;
            performed.Invoke(*this);
        } else if (!now && pressed_) {
            pressed_ = false;
            releasedFrame_ = frame;
            canceled.Invoke(*this);
        } else if (!now && wasActuated && v == Vector2{}) {
            // Ends an actuation that never reached the press point, such as 0.3 going back to 0.
            canceled.Invoke(*this);
        }
        return;
    }
    // A Value action reports changes, not holding. From rest to (1, 0) raises started and
    // performed, on to (0, 1) performed alone, and back to zero canceled.
    if (v == old) return;
    if (old == Vector2{}) {
        started.Invoke(*this);
        pressedFrame_ = frame;
    }
    if (v != Vector2{}) {
        pressed_ = true;
        performedFrame_ = frame;
        performed.Invoke(*this);
    } else {
        pressed_ = false;
        releasedFrame_ = frame;
        canceled.Invoke(*this);
    }
}

template <>
Vector2 InputAction::ReadValue<Vector2>() const {
    return enabled_ ? value_ : Vector2{};
}
template <>
float InputAction::ReadValue<float>() const {
    // A vector action read as a float gives its length, so the direction is lost; a scalar one
    // keeps the sign of x.
    return enabled_ ? (vector2_ ? value_.magnitude() : value_.x) : 0.0f;
}
bool InputAction::IsPressed() const {
    return enabled_ && pressed_;
}
bool InputAction::WasPerformedThisFrame() const {
    return enabled_ && performedFrame_ == system_->loop_->FrameCount();
}
bool InputAction::WasPressedThisFrame() const {
    // Stamps start at -1, so nothing matches before the first frame. A press made through
    // SetControl carries the current frame's number, so phases that already ran in that frame do
    // not see it.
    return enabled_ && pressedFrame_ == system_->loop_->FrameCount();
}
bool InputAction::WasReleasedThisFrame() const {
    return enabled_ && releasedFrame_ == system_->loop_->FrameCount();
}

InputSystem::InputSystem(FrameLoop& loop) : loop_(&loop) {
    LoadDefaultActions();
    // The subscription must be kept, as dropping it would unhook Poll. Being the last member,
    // poll_ is destroyed first, before the state that Poll uses.
    poll_ = loop.On(FramePhase::InputPoll, [this] { Poll(); });
}

InputSystem::~InputSystem() = default;

InputSystem& InputSystem::Main() {
    // The system belongs to the loop, so references to it or its actions do not survive
    // FrameLoop::Restart.
    return FrameLoop::Main().Service<InputSystem>();
}

void InputSystem::QueueKey(std::string key, bool down) {
    keyQueue_.push_back({KeyOf(key), down});
}
void InputSystem::QueueText(std::string text) {
    textQueue_ += text;
}
void InputSystem::QueuePointer(PointerInput input) {
    pointerQueue_.push_back(input);
}

void InputSystem::SetControl(const std::string& path, Vector2 value) {
    // A missing path reads as zero, so the map only needs the controls that are away from rest.
    if (value == Vector2{})
        controls_.erase(path);
    else
        controls_[path] = value;
    RefreshActions();
}

Vector2 InputSystem::Control(const std::string& path) const {
    auto it = controls_.find(path);
    return it == controls_.end() ? Vector2{} : it->second;
}

bool InputSystem::GetKey(std::string_view key) const {
    return keys_.contains(KeyOf(key));
}
bool InputSystem::GetKeyDown(std::string_view key) const {
    return keysDown_.contains(KeyOf(key));
}
bool InputSystem::GetKeyUp(std::string_view key) const {
    return keysUp_.contains(KeyOf(key));
}

float InputSystem::KeyValue(const std::string& pathOrKey) const {
    if (pathOrKey.empty()) return 0;
    return PathValue(pathOrKey);
}

float InputSystem::PathValue(const std::string& path) const {
    // These three paths share the single pointer state; tracked touches play no part here.
    if (path == "<Pointer>/press" || path == "<Mouse>/leftButton" || path == "<Touchscreen>/press")
        return pointerDown_ ? 1.0f : 0.0f;
    if (!path.starts_with("<") || path.starts_with("<Keyboard>/"))
        return keys_.contains(KeyOf(path)) ? 1.0f : 0.0f;
    Vector2 v = Control(path);
    // The larger axis by size, so the result is never negative: (-0.8, 0.3) gives 0.8.
    return std::max(std::abs(v.x), std::abs(v.y));
}

Vector2 InputSystem::PathVector(const std::string& path) const {
    // Sticks and other virtual controls keep both axes, while keys and pointer presses become 0 or
    // 1 in x. The search is case-sensitive, so "<Gamepad>/buttonSouth" is read as a virtual
    // control.
    if (path.starts_with("<") && !path.starts_with("<Keyboard>/") &&
        path.find("press") == std::string::npos && path.find("Button") == std::string::npos)
        return Control(path);
    return {PathValue(path), 0};
}

void InputSystem::Poll() {
    keysDown_.clear();
    keysUp_.clear();
    // A key changes at most once a poll: a tap shorter than a frame (or than a stalled frame) still
    // reads held for one frame, or the actions and GetKey never see it; its release, and whatever
    // follows it, waits for the next poll.
    std::vector<KeyEvent> later;
    // Down, up, down of one key in a single batch takes three polls: the first applies the press,
    // the second the release, the third the new press. Deferred events keep their order.
    for (auto& e : keyQueue_) {
        if (keysDown_.contains(e.key) || keysUp_.contains(e.key)) {
            later.push_back(std::move(e));
        } else if (e.down) {
            // A repeated down for a held key inserts nothing, so it does not count as a new press.
            if (keys_.insert(e.key).second) keysDown_.insert(e.key);
        } else if (keys_.erase(e.key)) {
            keysUp_.insert(e.key);
        }
    }
    keyQueue_ = std::move(later);
    frameText_ = std::move(textQueue_);
    // A moved-from string has an unspecified value, so it is cleared before new text is appended.
    textQueue_.clear();
    previousPointer_ = pointer_;
    pressedThisFrame_ = releasedThisFrame_ = false;
    frameEvents_ = std::move(pointerQueue_);
    pointerQueue_.clear();
    for (auto& p : frameEvents_) {
        // The first event ever has no earlier position, so the delta starts from the event itself
        // and not from the origin.
        if (!hasPointer_) previousPointer_ = p.position;
        hasPointer_ = true;
        // Every phase moves the pointer, Scroll included, so a scroll event has to carry the
        // current position.
        pointer_ = p.position;
        // Unlike keys, a press and a release in one batch are both applied now: both frame flags
        // are then true while PointerPressed is already false.
        if (p.phase == PointerPhase::Down && !pointerDown_) {
            pointerDown_ = true;
            pressedThisFrame_ = true;
        } else if (p.phase == PointerPhase::Up && pointerDown_) {
            pointerDown_ = false;
            releasedThisFrame_ = true;
        }
    }
    PollTouches();
    RefreshActions();
}

void InputSystem::QueueTouch(TouchInput input) {
    if (trackTouches_) touchQueue_.push_back(input);
}

void InputSystem::EnableTouchTracking(bool on) {
    trackTouches_ = on;
    if (!on) {
        // Fingers still down disappear at once, without an Ended phase.
        touches_.clear();
        touchQueue_.clear();
    }
}

void InputSystem::PollTouches() {
    // Lifted fingers were reported for one frame; the others rest until an event moves them.
    std::erase_if(touches_, [](const Touch& t) {
        return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
    });
    for (auto& t : touches_) t.phase = TouchPhase::Stationary;
    for (const auto& e : touchQueue_) {
        auto it = std::find_if(touches_.begin(), touches_.end(),
                               [&](const Touch& t) { return t.touchId == e.touchId; });
        if (e.phase == TouchPhase::Began) {
            // An id already in the list is restarted in place, so each id appears once and keeps
            // its position.
            if (it == touches_.end())
                touches_.push_back({e.touchId, e.position, TouchPhase::Began});
            else
                *it = {e.touchId, e.position, TouchPhase::Began};
            continue;
        }
        if (it == touches_.end()) continue;  // an event for a finger that never began
        it->screenPosition = e.position;
        // A finger that began this frame reports began even if it moved already.
        if (e.phase == TouchPhase::Moved && it->phase == TouchPhase::Began) continue;
        // A finger that begins and ends in one batch shows up as Ended only. An event with phase
        // None just updates the position.
        if (e.phase != TouchPhase::None) it->phase = e.phase;
    }
    touchQueue_.clear();
}

void InputSystem::RefreshActions() {
    int64_t frame = loop_->FrameCount();
    // Event handlers run inside this loop, so they must not add or load actions: changing the
    // vector would invalidate the iteration.
    for (auto& a : actions_) a->Refresh(frame);
}

// The match is exact, and the first of several equal names wins. The pointer survives AddAction,
// which moves only the owning pointers, but not a load of another set.
InputAction* InputSystem::FindAction(std::string_view name) {
    for (auto& a : actions_)
        if (a->name() == name) return a.get();
    return nullptr;
}

InputAction& InputSystem::AddAction(std::string name, InputActionType type, bool vector2) {
    actions_.push_back(std::make_unique<InputAction>(*this, std::move(name), type, vector2));
    return *actions_.back();
}

void InputSystem::LoadActions(std::string_view text) {
    nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.contains("actions") || !doc["actions"].is_array())
        Throw(ExceptionKind::Format, "The input action set is not valid JSON with an \"actions\" list.");
    // Built aside and swapped in at the end, so a throw halfway leaves the current actions
    // working. The swap destroys the old actions together with their event subscriptions.
    std::vector<std::unique_ptr<InputAction>> loaded;
    for (auto& a : doc["actions"]) {
        std::string name = a.value("name", "");
        if (name.empty()) Throw(ExceptionKind::Format, "An input action has no name.");
        // Any type other than "Value" falls back to Button.
        auto type = a.value("type", "Button") == "Value" ? InputActionType::Value : InputActionType::Button;
        bool vector2 = a.value("valueType", "") == "Vector2";
        auto action = std::make_unique<InputAction>(*this, name, type, vector2);
        const nlohmann::json bindings = a.contains("bindings") ? a["bindings"] : nlohmann::json::array();
        for (auto& b : bindings) {
            InputBinding binding;
            if (b.value("composite", "") == "2DVector") {
                binding.composite = true;
                binding.up = b.value("up", "");
                binding.down = b.value("down", "");
                binding.left = b.value("left", "");
                binding.right = b.value("right", "");
            } else {
                binding.path = b.value("path", "");
            }
            action->AddBinding(std::move(binding));
        }
        loaded.push_back(std::move(action));
    }
    actions_ = std::move(loaded);
}

void InputSystem::LoadDefaultActions() {
    // The claw machine's set: A/D and the arrows steer, Space or the grab button grabs, I opens
    // the inventory; the on-screen stick and grab button feed the virtual paths.
    actions_.clear();
    auto& move = AddAction("Move", InputActionType::Value, true);
    move.AddBinding({"", true, "", "", "<Keyboard>/a", "<Keyboard>/d"});
    move.AddBinding({"", true, "<Keyboard>/upArrow", "<Keyboard>/downArrow", "<Keyboard>/leftArrow",
                     "<Keyboard>/rightArrow"});
    // The keys come first, so on a tie a held key wins over a stick pushed to length 1.
    move.AddBinding({"<Gamepad>/leftStick"});
    auto& jump = AddAction("Jump", InputActionType::Button, false);
    jump.AddBinding({"<Keyboard>/space"});
    jump.AddBinding({"<Gamepad>/buttonSouth"});
    auto& inventory = AddAction("Inventory", InputActionType::Button, false);
    inventory.AddBinding({"<Keyboard>/i"});
}

}  // namespace platform

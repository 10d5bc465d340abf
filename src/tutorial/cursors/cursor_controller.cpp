/*
 * Shows hint pointers for the top set of a stack and reuses their scene objects. Pushing a set, or
 * removing the top one, redraws through SetupElementsAsync, which hides the whole list and then
 * places the pointers the set needs. Handles identify sets, so a caller can remove its own even
 * after another has covered it.
 */
#include "tutorial/cursors/cursor_controller.h"

#include <algorithm>

#include "platform/scene/game_object.h"
#include "platform/ui/rect_transform.h"
#include "run/services/ports/service_port.h"

namespace Game::Tutorial {

void Cursor::SetMotion(bool active) {
    if (settings.motion) settings.motion->SetActive(active);
}

// The copied pointer still refers to the original's motion child until RemapReferences translates
// it.
std::shared_ptr<platform::Component> Cursor::Clone() const {
    auto copy = std::make_shared<Cursor>();
    copy->settings = settings;
    return copy;
}

void Cursor::RemapReferences(const platform::CloneMap& map) {
    settings.motion = map.Map(settings.motion);
}

// With a popup on top, only a set naming that popup is accepted; a view's set carries
// PopupIndex::None and is refused. With no popup on top, any set is accepted, even one naming a
// popup. A refusal returns before a handle is used up, and numbering starts at 1, so 0 can stand
// for it.
platform::Task<CursorController::Handle> CursorController::RunAsync(State state,
                                                                    platform::CancellationToken token) {
    using Popups = GameSystem::Port<GameSystem::IPopupController>;
    // Without an installed popup service the check behaves as if no popup were open.
    const PopupIndex top = Popups::IsInstalled() ? Popups::Get().GetTopPopup() : PopupIndex::None;
    // The view index is not compared: a view's set is taken whenever no popup is shown.
    if (top != PopupIndex::None && top != state.popupIndex) co_return Handle{0};
    const Handle handle = nextHandle_++;
    states_.emplace_back(handle, state);
    co_await SetupElementsAsync(state, token);
    co_return handle;
}

platform::Task<> CursorController::DisposeCurrentStackAsync(platform::CancellationToken token) {
    if (states_.empty()) co_return;
    states_.pop_back();
    co_await ShowTop(token);
}

platform::Task<> CursorController::DisposeAsync(Handle handle, platform::CancellationToken token) {
    auto it =
        std::find_if(states_.begin(), states_.end(), [handle](const auto& s) { return s.first == handle; });
    if (handle == 0 || it == states_.end()) co_return;
    // Worked out before the erase, which invalidates the iterator. Removing a covered set leaves
    // the display alone: with sets 1, 2 and 3, disposing 2 keeps 3 shown, and disposing 3 then
    // shows 1.
    const bool wasTop = std::next(it) == states_.end();
    states_.erase(it);
    if (wasTop) co_await ShowTop(token);
}

platform::Task<> CursorController::ShowTop(platform::CancellationToken token) {
    if (states_.empty()) {
        HideAll();
        co_return;
    }
    co_await SetupElementsAsync(states_.back().second, token);
}

platform::Task<> CursorController::SetupElementsAsync(const State& state, platform::CancellationToken) {
    // Pointers are made on demand and kept: the list only grows.
    platform::GameObject* parent =
        settings.rectTransform ? &settings.rectTransform->gameObject() : &gameObject();
    // With two pointers and three positions one more is made. Without a live prefab the list stays
    // short, and the positions beyond it are not shown.
    while (cursorObjects_.size() < state.cursorPositions.size() && platform::IsAlive(settings.cursorPrefab)) {
        platform::GameObject* made =
            platform::GameObject::Instantiate(&settings.cursorPrefab->gameObject(), parent);
        cursorObjects_.push_back(made->GetComponent<Cursor>());
    }
    // Clears pointers left from a larger set: going from three positions to one keeps the other
    // two hidden.
    HideAll();
    for (size_t i = 0; i < state.cursorPositions.size() && i < cursorObjects_.size(); ++i) {
        Cursor* cursor = cursorObjects_[i];
        // A destroyed pointer keeps its slot, so its position is skipped and not passed to another
        // pointer.
        if (!platform::IsAlive(cursor)) continue;
        const platform::Vector2 at = state.cursorPositions[i];
        cursor->transform().SetPosition({at.x, at.y, 0});
        // Done before activation, so the pointer appears with its motion child already off.
        cursor->SetMotion(false);
        cursor->gameObject().SetActive(true);
    }
    co_return;
}

void CursorController::HideAll() {
    for (Cursor* cursor : cursorObjects_)
        if (platform::IsAlive(cursor)) cursor->gameObject().SetActive(false);
}

// Counts live, active objects, not the positions of the top set, so the two can differ.
size_t CursorController::ShownCount() const {
    return static_cast<size_t>(std::count_if(cursorObjects_.begin(), cursorObjects_.end(), [](Cursor* c) {
        return platform::IsAlive(c) && c->gameObject().activeSelf();
    }));
}

// Copies the settings alone: the clone starts with an empty stack, no pointers and its own handle
// numbering.
std::shared_ptr<platform::Component> CursorController::Clone() const {
    auto copy = std::make_shared<CursorController>();
    copy->settings = settings;
    return copy;
}

void CursorController::RemapReferences(const platform::CloneMap& map) {
    // The rect is mapped through its game object and converted back, which needs a non-null rect
    // to start from.
    if (settings.rectTransform)
        settings.rectTransform = platform::AsRect(map.Map(&settings.rectTransform->gameObject()));
    settings.cursorPrefab = map.MapComponent(settings.cursorPrefab);
}

}  // namespace Game::Tutorial

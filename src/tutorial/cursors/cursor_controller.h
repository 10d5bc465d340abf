#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "core/singletons/mono_singleton.h"
#include "platform/math/vector.h"
#include "platform/scene/component.h"
#include "platform/tasks/cancellation.h"
#include "platform/tasks/task.h"
#include "run/services/ports/popup_controller.h"
#include "run/services/ports/view_controller.h"

namespace platform {
class GameObject;
class RectTransform;
}  // namespace platform

namespace Game::Tutorial {

// Something a hint pointer can point at, in world units.
class ICursorProvider {
public:
    virtual ~ICursorProvider() = default;
    virtual platform::Vector2 CursorPosition() const = 0;
};

// One hint pointer; its motion child moves it.
class Cursor final : public platform::Component {
public:
    struct Settings {
        platform::GameObject* motion = nullptr;
    };
    Settings settings;
    void SetMotion(bool active);
    std::shared_ptr<platform::Component> Clone() const override;
    void RemapReferences(const platform::CloneMap& map) override;
};

// Hint pointers over a view or a popup, for a player who hesitates. Sets of positions live on a
// stack: a new set covers the one below, removing it shows the one below again. A set is refused
// while a popup other than its own is on top. It blocks no input.
class CursorController final : public Quendar::Core::MonoSingleton<CursorController> {
public:
    using ViewIndex = GameSystem::ViewIndex;
    using PopupIndex = GameSystem::PopupIndex;

    struct State {
        ViewIndex viewIndex = ViewIndex::Empty;
        PopupIndex popupIndex = PopupIndex::None;
        std::vector<platform::Vector2> cursorPositions;
        // Carried for the caller; the controller does not read it.
        float countDownTimer = 0;
        State(ViewIndex view, std::vector<platform::Vector2> positions, float countDown)
            : viewIndex(view), cursorPositions(std::move(positions)), countDownTimer(countDown) {}
        State(PopupIndex popup, std::vector<platform::Vector2> positions, float countDown)
            : popupIndex(popup), cursorPositions(std::move(positions)), countDownTimer(countDown) {}
    };
    // Which pushed set a caller may remove again; 0 for a refused push.
    using Handle = uint64_t;

    struct Settings {
        platform::RectTransform* rectTransform = nullptr;
        Cursor* cursorPrefab = nullptr;
    };
    Settings settings;

    // Pushes and shows the set, or refuses it under another popup (handle 0, nothing changes).
    platform::Task<Handle> RunAsync(State state, platform::CancellationToken token = {});
    // Removes the top set, whoever pushed it, and shows the one below (or none).
    platform::Task<> DisposeCurrentStackAsync(platform::CancellationToken token = {});
    // Removes only the set of `handle` (nothing for 0 or one already gone); the top shows again.
    platform::Task<> DisposeAsync(Handle handle, platform::CancellationToken token = {});
    // Shows exactly the pointers of one set, making more when it has more positions.
    platform::Task<> SetupElementsAsync(const State& state, platform::CancellationToken token = {});

    const std::vector<Cursor*>& cursorObjects() const noexcept { return cursorObjects_; }
    size_t StackSize() const noexcept { return states_.size(); }
    // The pointers shown now.
    size_t ShownCount() const;

    std::shared_ptr<platform::Component> Clone() const override;
    void RemapReferences(const platform::CloneMap& map) override;

private:
    void HideAll();
    platform::Task<> ShowTop(platform::CancellationToken token);

    std::vector<Cursor*> cursorObjects_;
    std::vector<std::pair<Handle, State>> states_;
    Handle nextHandle_ = 1;
};

}  // namespace Game::Tutorial

#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "config/types/actor_state.h"
#include "platform/math/rect.h"
#include "platform/math/vector.h"
#include "platform/tasks/cancellation.h"
#include "platform/tasks/task.h"

namespace platform {
class Button;
class Image;
class RectTransform;
}  // namespace platform

namespace Game::GameSystem {

// A callback that compares by identity: two copies of one callback are equal, two callbacks built
// apart are not, whatever they do. Empty means absent.
template <class Signature>
class SharedFunction {
public:
    SharedFunction() = default;
    SharedFunction(std::nullptr_t) {}  // NOLINT: an absent callback reads as nullptr
    template <class F>
    requires(!std::is_same_v<std::decay_t<F>, SharedFunction> &&
             !std::is_same_v<std::decay_t<F>, std::nullptr_t> &&
             std::is_constructible_v<std::function<Signature>, F>)
        SharedFunction(F&& f)  // NOLINT: built from any callable
    {
        std::function<Signature> fn(std::forward<F>(f));
        if (fn) fn_ = std::make_shared<const std::function<Signature>>(std::move(fn));
    }

    explicit operator bool() const noexcept { return static_cast<bool>(fn_); }
    template <class... A>
    decltype(auto) operator()(A&&... a) const {
        return (*fn_)(std::forward<A>(a)...);
    }
    const void* Identity() const noexcept { return fn_.get(); }
    friend bool operator==(const SharedFunction& a, const SharedFunction& b) noexcept {
        return a.fn_ == b.fn_;
    }

private:
    std::shared_ptr<const std::function<Signature>> fn_;
};

inline size_t HashCombine(size_t seed, size_t value) noexcept {
    return seed ^ (value + 0x9e3779b97f4a7c15ull + (seed << 6) + (seed >> 2));
}

// A rectangle of the screen a step points at, in world space: where its pivot lies, its size and
// its scale. The all-zero value stands for no target.
struct FocusTarget {
    platform::Vector3 position{};
    platform::Vector2 size{};
    platform::Vector2 scale{};

    // The rect's world position, the size of its rect and the x and y of its local scale.
    static FocusTarget FromRectTransform(const platform::RectTransform& rect);
    // A world-space rectangle (x, y its lower left): its centre, its size, scale 1.
    static FocusTarget FromScreenRect(const platform::Rect& rect) {
        return {{rect.x + rect.width / 2, rect.y + rect.height / 2, 0}, {rect.width, rect.height}, {1, 1}};
    }
    bool IsNone() const noexcept { return *this == FocusTarget{}; }
    friend bool operator==(const FocusTarget& a, const FocusTarget& b) noexcept {
        return a.position.x == b.position.x && a.position.y == b.position.y && a.position.z == b.position.z &&
               a.size.x == b.size.x && a.size.y == b.size.y && a.scale.x == b.scale.x &&
               a.scale.y == b.scale.y;
    }
};

// The shaped cut-out over one target and the selection frame over another. The default value
// (all absent) means neither.
struct FocusState {
    SharedFunction<FocusTarget()> rectAreaOnClick;
    SharedFunction<FocusTarget()> rectAreaSelected;
    // The image whose sprite and image type shape the cut-out; null for a plain rectangle.
    const platform::Image* imageMaskShape = nullptr;
    bool IsNone() const noexcept { return *this == FocusState{}; }
    friend bool operator==(const FocusState&, const FocusState&) = default;
};

// The pointer drawn for a step: nothing, a pressing pointer at the click area, or a swipe hint
// going back and forth between two world positions.
struct CursorPreset {
    enum class CursorType : uint8_t { None = 0, PressDown = 1, Swipe = 2 };
    CursorType Type = CursorType::None;
    platform::Vector2 StartPosition{};
    platform::Vector2 EndPosition{};

    static const CursorPreset None;
    static const CursorPreset PressDown;
    static CursorPreset Swipe(platform::Vector2 start, platform::Vector2 end) {
        return {CursorType::Swipe, start, end};
    }
    friend bool operator==(const CursorPreset& a, const CursorPreset& b) noexcept {
        return a.Type == b.Type && a.StartPosition.x == b.StartPosition.x &&
               a.StartPosition.y == b.StartPosition.y && a.EndPosition.x == b.EndPosition.x &&
               a.EndPosition.y == b.EndPosition.y;
    }
};
inline const CursorPreset CursorPreset::None{CursorPreset::CursorType::None, {}, {}};
inline const CursorPreset CursorPreset::PressDown{CursorPreset::CursorType::PressDown, {}, {}};

// The speaker of a step: who, where its bubble is anchored, and the line's key in
// "TutorialLocalize". The default value means no bubble.
struct Actor {
    ActorState state{};
    platform::Vector2 position{};
    std::string keyLocalize;
    bool IsNone() const noexcept { return *this == Actor{}; }
    friend bool operator==(const Actor& a, const Actor& b) noexcept {
        return a.state == b.state && a.position.x == b.position.x && a.position.y == b.position.y &&
               a.keyLocalize == b.keyLocalize;
    }
};

// One step of the overlay.
struct TutorialProvider {
    using WaitForInteraction =
        SharedFunction<platform::Task<>(platform::Button*, platform::CancellationToken)>;
    using OnFinishStep = SharedFunction<platform::Task<>(platform::CancellationToken)>;

    // The opacity of the black dim behind the step.
    float alphaMask = 0;
    // The click area (and the pressing pointer's place), asked when the step starts.
    SharedFunction<FocusTarget()> rectAreaOnClick;
    CursorPreset cursorPreset = CursorPreset::None;
    FocusState focusModel;
    Actor actorState;
    // When given, the step ends when it completes; otherwise at the first tap of the click area.
    WaitForInteraction waitForInteractionAsync;
    // Awaited after the step ended.
    OnFinishStep onFinishStep;

    // No cut-out, no bubble.
    static TutorialProvider Normal(float alphaMask, SharedFunction<FocusTarget()> rectAreaOnClick,
                                   CursorPreset cursorPreset, WaitForInteraction waitForInteractionAsync = {},
                                   OnFinishStep onFinishStep = {}) {
        return {alphaMask, std::move(rectAreaOnClick),         cursorPreset,           {},
                {},        std::move(waitForInteractionAsync), std::move(onFinishStep)};
    }
    // A bubble, no cut-out.
    static TutorialProvider Normal(float alphaMask, Actor actorState,
                                   SharedFunction<FocusTarget()> rectAreaOnClick, CursorPreset cursorPreset,
                                   WaitForInteraction waitForInteractionAsync = {},
                                   OnFinishStep onFinishStep = {}) {
        return {alphaMask,
                std::move(rectAreaOnClick),
                cursorPreset,
                {},
                std::move(actorState),
                std::move(waitForInteractionAsync),
                std::move(onFinishStep)};
    }
    // A cut-out and frame, no bubble.
    static TutorialProvider InvertMask(float alphaMask, FocusState focusState,
                                       SharedFunction<FocusTarget()> rectAreaOnClick,
                                       CursorPreset cursorPreset,
                                       WaitForInteraction waitForInteractionAsync = {},
                                       OnFinishStep onFinishStep = {}) {
        return {alphaMask, std::move(rectAreaOnClick),         cursorPreset,           std::move(focusState),
                {},        std::move(waitForInteractionAsync), std::move(onFinishStep)};
    }
    // Both.
    static TutorialProvider InvertMask(float alphaMask, FocusState focusState, Actor actorState,
                                       SharedFunction<FocusTarget()> rectAreaOnClick,
                                       CursorPreset cursorPreset,
                                       WaitForInteraction waitForInteractionAsync = {},
                                       OnFinishStep onFinishStep = {}) {
        return {alphaMask,
                std::move(rectAreaOnClick),
                cursorPreset,
                std::move(focusState),
                std::move(actorState),
                std::move(waitForInteractionAsync),
                std::move(onFinishStep)};
    }
    friend bool operator==(const TutorialProvider&, const TutorialProvider&) = default;
};

// The guided-tutorial overlay (TutorialsController).
class ITutorialsController {
public:
    static constexpr std::string_view kPortName = "TutorialsController";

    // One tutorial: its steps in order, and what runs once all are done.
    struct State {
        std::vector<TutorialProvider> providers;
        SharedFunction<void()> onFinish;
        friend bool operator==(const State&, const State&) = default;
    };

    virtual ~ITutorialsController() = default;

    // The overlay is playing its steps now.
    virtual bool IsRunning() const = 0;
    // The overlay has played to its end.
    virtual bool IsFinish() const = 0;
    // Shows the overlay and lets it take the input.
    virtual void Enable() = 0;
    // Hides the overlay and lets every tap through, until the next Enable.
    virtual void TemporaryDisable() = 0;
    // Whether the overlay takes the taps (false lets them reach the game below).
    virtual void SetBlockRaycasts(bool isBlockRaycasts) = 0;
    // Plays the steps in order; `onFinish` runs after the last, while IsRunning still holds.
    virtual platform::Task<> RunAsync(State state, platform::CancellationToken token) = 0;
};

}  // namespace Game::GameSystem

template <>
struct std::hash<Game::GameSystem::FocusTarget> {
    size_t operator()(const Game::GameSystem::FocusTarget& t) const noexcept {
        size_t h = 0;
        for (float f : {t.position.x, t.position.y, t.position.z, t.size.x, t.size.y, t.scale.x, t.scale.y})
            h = Game::GameSystem::HashCombine(h, std::hash<float>{}(f));
        return h;
    }
};
template <>
struct std::hash<Game::GameSystem::CursorPreset> {
    size_t operator()(const Game::GameSystem::CursorPreset& c) const noexcept {
        size_t h = std::hash<int>{}(static_cast<int>(c.Type));
        for (float f : {c.StartPosition.x, c.StartPosition.y, c.EndPosition.x, c.EndPosition.y})
            h = Game::GameSystem::HashCombine(h, std::hash<float>{}(f));
        return h;
    }
};
template <>
struct std::hash<Game::GameSystem::Actor> {
    size_t operator()(const Game::GameSystem::Actor& a) const noexcept {
        size_t h = std::hash<int32_t>{}(a.state.actorId);
        for (int v : {static_cast<int>(a.state.side), static_cast<int>(a.state.emotion)})
            h = Game::GameSystem::HashCombine(h, std::hash<int>{}(v));
        for (float f : {a.position.x, a.position.y})
            h = Game::GameSystem::HashCombine(h, std::hash<float>{}(f));
        return Game::GameSystem::HashCombine(h, std::hash<std::string>{}(a.keyLocalize));
    }
};
template <>
struct std::hash<Game::GameSystem::FocusState> {
    size_t operator()(const Game::GameSystem::FocusState& s) const noexcept {
        size_t h = std::hash<const void*>{}(s.rectAreaOnClick.Identity());
        h = Game::GameSystem::HashCombine(h, std::hash<const void*>{}(s.rectAreaSelected.Identity()));
        return Game::GameSystem::HashCombine(h, std::hash<const void*>{}(s.imageMaskShape));
    }
};
template <>
struct std::hash<Game::GameSystem::TutorialProvider> {
    size_t operator()(const Game::GameSystem::TutorialProvider& p) const noexcept {
        using Game::GameSystem::HashCombine;
        size_t h = std::hash<float>{}(p.alphaMask);
        h = HashCombine(h, std::hash<const void*>{}(p.rectAreaOnClick.Identity()));
        h = HashCombine(h, std::hash<Game::GameSystem::CursorPreset>{}(p.cursorPreset));
        h = HashCombine(h, std::hash<Game::GameSystem::FocusState>{}(p.focusModel));
        h = HashCombine(h, std::hash<Game::GameSystem::Actor>{}(p.actorState));
        h = HashCombine(h, std::hash<const void*>{}(p.waitForInteractionAsync.Identity()));
        return HashCombine(h, std::hash<const void*>{}(p.onFinishStep.Identity()));
    }
};

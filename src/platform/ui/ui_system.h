#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "platform/draw/draw_list.h"
#include "platform/event.h"
#include "platform/ui/font.h"
#include "platform/ui/pointer_event.h"

namespace platform {

class Canvas;
class EventSystem;
class FrameLoop;
class Graphic;
class RectTransform;

// The UI of one frame loop: its root canvases, fonts, the layout pass (in the Layout phase, and
// before any draw or hit test), the draw list and raycasts. Works with no renderer at all.
class UiSystem {
public:
    explicit UiSystem(FrameLoop& loop);
    ~UiSystem();
    UiSystem(const UiSystem&) = delete;
    UiSystem& operator=(const UiSystem&) = delete;

    static UiSystem& Main();

    FontRegistry& fonts() noexcept { return fonts_; }
    EventSystem& events() noexcept { return *events_; }

    void Register(Canvas* canvas);
    void Unregister(Canvas* canvas);
    // Root canvases by sorting order (ties in registration order).
    std::vector<Canvas*> RootCanvases() const;

    // Runs the layout pass if anything changed since the last one.
    void RebuildLayout();
    // Runs it now, whatever changed (the screens' forced rebuild).
    void ForceRebuildLayoutImmediate();

    // The frame's quads in draw order.
    void BuildDrawList(DrawList& out);
    // The same, added after what `out` already holds (the world's sprites).
    void AppendDrawList(DrawList& out);
    // Every raycast-target graphic under a screen point, topmost first.
    std::vector<RaycastResult> RaycastAll(Vector2 screen);

private:
    struct Visit;
    void Walk(const std::function<void(const Graphic&, const Visit&)>& onGraphic);
    void RunLayout();

    FontRegistry fonts_;
    std::unique_ptr<EventSystem> events_;
    std::vector<Canvas*> canvases_;
    uint64_t builtGeneration_ = 0;
    std::vector<Subscription> phases_;
};

// Forces the layout pass now (the rect is accepted for the screens' call shape).
void ForceRebuildLayoutImmediate(RectTransform* rect = nullptr);

}  // namespace platform

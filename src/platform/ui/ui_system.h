#pragma once

#include <functional>
#include <optional>
#include <string>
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

    // The frame's UI quads in draw order (the world's canvases first, then the overlays).
    void BuildDrawList(DrawList& out);
    // The same, added after what `out` already holds.
    void AppendDrawList(DrawList& out);
    // A canvas drawn among the world's sprites, with what places it there.
    struct WorldUnit {
        std::string layer;
        int order = 0;
        float depth = 0;
        DrawList list;
    };
    // The frame split for drawing with the world: the overlays' quads go into `overlay`, the
    // world's canvases come back in their own order, for the world to merge with its sprites.
    std::vector<WorldUnit> BuildFrame(DrawList& overlay);
    // Every raycast-target graphic under a screen point, topmost first.
    std::vector<RaycastResult> RaycastAll(Vector2 screen);

private:
    struct Visit {
        float alpha = 1;
        std::optional<Rect> clip;  // screen space
        bool blocksRaycasts = true;
        const Canvas* canvas = nullptr;
        const Canvas* root = nullptr;
    };
    struct Unit {
        const Canvas* canvas = nullptr;
        bool world = false;
        int order = 0;
        std::string layer;
        float depth = 0;
        std::vector<std::pair<const Graphic*, Visit>> graphics;
    };
    static Unit UnitOf(const Canvas& canvas);
    std::vector<Unit> CollectUnits();
    static void EmitGraphic(const Graphic& g, const Visit& v, DrawList& out);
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

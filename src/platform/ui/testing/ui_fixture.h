/*
 * Gives UI tests a canvas of known size and text of predictable width, with frames advanced by
 * hand. A derived SetUp must call this one first, since Node hangs parentless objects on the
 * canvas made here.
 */
#pragma once

#include <gtest/gtest.h>

#include "platform/frame_loop.h"
#include "platform/scene/game_object.h"
#include "platform/screen.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_system.h"

namespace platform::testing {

// A fresh loop with an overlay canvas of 1080 x 2160 at scale 1, measured with a fixed-advance font
// (each character half the size wide, lines one size high).
class UiFixture : public ::testing::Test {
protected:
    void SetUp() override {
        FrameLoop::ResetForTesting();
        Screen::SetSize({1080, 2160});
        UiSystem::Main().fonts().UseFixedAdvance();
        canvasObject = CreateUiObject("Canvas");
        canvas = canvasObject->AddComponent<Canvas>();
        canvasObject->AddComponent<CanvasScaler>();
        // Places the canvas at once, before any frame has been stepped.
        canvas->UpdatePlacement();
    }
    void TearDown() override { FrameLoop::ResetForTesting(); }

    // With anchors and pivot at zero, position {100, 100} and size {400, 40} cover x 100 to 500 of
    // a parent that starts at 0.
    GameObject* Node(const std::string& name, GameObject* parent, Vector2 aMin, Vector2 aMax, Vector2 pivot,
                     Vector2 pos, Vector2 size) {
        GameObject* o = CreateUiObject(name, parent ? parent : canvasObject);
        auto* rt = AsRect(o);
        rt->SetAnchors(aMin, aMax);
        rt->SetPivot(pivot);
        rt->SetAnchoredPosition(pos);
        rt->SetSizeDelta(size);
        return o;
    }
    // The object must have a RectTransform, as the pointer is dereferenced unchecked.
    static RectTransform& R(GameObject* o) { return *AsRect(o); }
    void Step(int frames = 1) { FrameLoop::Main().RunFrames(frames, 1.0 / 60.0); }

    GameObject* canvasObject = nullptr;
    Canvas* canvas = nullptr;
};

}  // namespace platform::testing

// The hint pointers' stack: refused under another popup, a popup's set over a view's, pointers made
// on demand and kept, removal by whoever pushed or by handle, and the empty set.
#include "tutorial/cursors/cursor_controller.h"

#include <gtest/gtest.h>

#include <memory>

#include "platform/frame_loop.h"
#include "platform/scene/game_object.h"
#include "run/services/ports/recording_ports.h"
#include "run/services/ports/service_port.h"

namespace Game::Tutorial {
namespace {

using GameSystem::PopupIndex;
using GameSystem::ViewIndex;
using Popups = GameSystem::Port<GameSystem::IPopupController>;

class CursorControllerTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::FrameLoop::ResetForTesting();
        popups = std::make_shared<GameSystem::RecordingPopupController>();
        Popups::Install(popups);
        template_ = platform::GameObject::Create("Cursor");
        template_->AddComponent<Cursor>();
        template_->SetActive(false);
        controller = platform::GameObject::Create("Cursors")->AddComponent<CursorController>();
        controller->settings.cursorPrefab = template_->GetComponent<Cursor>();
    }
    void TearDown() override {
        Popups::ResetForTesting();
        CursorController::ResetForTesting();
        platform::FrameLoop::ResetForTesting();
    }
    CursorController::Handle Run(CursorController::State state) {
        auto task = controller->RunAsync(std::move(state));
        EXPECT_TRUE(task.IsCompletedSuccessfully());
        return task.Result();
    }
    platform::Vector3 At(size_t i) { return controller->cursorObjects()[i]->transform().position(); }

    std::shared_ptr<GameSystem::RecordingPopupController> popups;
    platform::GameObject* template_ = nullptr;
    CursorController* controller = nullptr;
};

TEST_F(CursorControllerTest, AViewsSetIsRefusedUnderAPopupAndAPopupsOwnSetCoversIt) {
    const auto view = Run({ViewIndex::StageEvent, {{0, 200}, {350, 200}}, 0});
    EXPECT_NE(view, 0u);
    EXPECT_EQ(controller->ShownCount(), 2u);

    popups->stack.push_back(PopupIndex::AlchemistStore);
    EXPECT_EQ(Run({ViewIndex::StageEvent, {{1, 1}}, 0}), 0u);  // refused: nothing changes
    EXPECT_EQ(controller->StackSize(), 1u);
    EXPECT_EQ(controller->ShownCount(), 2u);

    // The popup's own set: three positions, one more pointer made.
    Run({PopupIndex::AlchemistStore, {{5, 5}, {6, 6}, {7, 7}}, 0});
    EXPECT_EQ(controller->cursorObjects().size(), 3u);
    EXPECT_EQ(controller->ShownCount(), 3u);

    // Removed, the view's set returns at its places, the third pointer hidden but kept.
    controller->DisposeCurrentStackAsync().Forget();
    EXPECT_EQ(controller->ShownCount(), 2u);
    EXPECT_EQ(At(1), (platform::Vector3{350, 200, 0}));
    EXPECT_EQ(controller->cursorObjects().size(), 3u);
    controller->DisposeCurrentStackAsync().Forget();
    EXPECT_EQ(controller->ShownCount(), 0u);
    controller->DisposeCurrentStackAsync().Forget();  // empty: nothing happens
    EXPECT_EQ(controller->StackSize(), 0u);
}

TEST_F(CursorControllerTest, AHandleRemovesOnlyItsOwnSetAndTheEmptySetTakesAPlace) {
    const auto lower = Run({ViewIndex::StageEvent, {{0, 0}}, 0});
    const auto upper = Run({ViewIndex::StageEvent, {}, 0});
    EXPECT_EQ(controller->StackSize(), 2u);
    EXPECT_EQ(controller->ShownCount(), 0u);   // the empty set hides every pointer
    controller->DisposeAsync(lower).Forget();  // not on top: the empty set stays shown
    EXPECT_EQ(controller->StackSize(), 1u);
    EXPECT_EQ(controller->ShownCount(), 0u);
    controller->DisposeAsync(lower).Forget();  // already gone
    controller->DisposeAsync(0).Forget();      // a refused push's handle
    EXPECT_EQ(controller->StackSize(), 1u);
    controller->DisposeAsync(upper).Forget();
    EXPECT_EQ(controller->StackSize(), 0u);
}

}  // namespace
}  // namespace Game::Tutorial

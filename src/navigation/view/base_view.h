#pragma once

#include <cstdint>
#include <memory>

#include "core/result.h"
#include "core/singletons/async_initializable.h"
#include "navigation/i_view_state.h"
#include "navigation/view/view_index.h"
#include "platform/scene/component.h"
#include "platform/tasks/cancellation.h"
#include "platform/tasks/task.h"
#include "platform/ui/canvas_group.h"

namespace Quendar::Navigation::View {

// Where a view is parented: under the overlay anchor, or (any other mode) the world-space one.
enum class RenderMode : int32_t { ScreenSpaceOverlay = 0, ScreenSpaceCamera = 1, WorldSpace = 2 };

// A menu view. Every step defaults to nothing, so a view shows and hides without motion and
// overrides only what it needs.
template <class TEnum>
class BaseView : public platform::Component,
                 public Core::IAsyncInitializable,
                 public Core::IAsyncSetup<std::shared_ptr<IViewState>> {
public:
    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    // A switch to this view while it is current refreshes it (true) or is dropped (false).
    bool canTransitionToSelf = false;
    platform::CanvasGroup* canvasGroup = nullptr;

    bool IsInitialized() const override { return isInitialized_; }
    void SetIsInitialized(bool initialized) noexcept { isInitialized_ = initialized; }

    virtual TEnum ViewIndex() const = 0;

    platform::Task<Core::Result<>> InitializeAsync(platform::CancellationToken) override {
        isInitialized_ = true;
        co_return Core::Result<>::Ok();
    }
    platform::Task<> SetupAsync(std::shared_ptr<IViewState>, platform::CancellationToken) override {
        co_return;
    }
    virtual platform::Task<> ShowAsync(platform::CancellationToken) { co_return; }
    virtual platform::Task<> HideAsync(platform::CancellationToken) { co_return; }
    virtual platform::Task<> RefreshAsync(std::shared_ptr<IViewState>, platform::CancellationToken) {
        co_return;
    }
    // When the controller goes, not when the view is released.
    virtual void Dispose() {}

private:
    bool isInitialized_ = false;
};

}  // namespace Quendar::Navigation::View

namespace Game::Navigation::View {

// The base of every game view; also what the meta game's view port hands out.
class BaseView : public Quendar::Navigation::View::BaseView<ViewIndex>, public GameSystem::IView {};

}  // namespace Game::Navigation::View

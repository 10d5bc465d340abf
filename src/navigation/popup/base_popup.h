#pragma once

#include <memory>

#include "core/result.h"
#include "core/singletons/async_initializable.h"
#include "navigation/popup/empty_state.h"
#include "navigation/popup/popup_index.h"
#include "platform/scene/component.h"
#include "platform/tasks/cancellation.h"
#include "platform/tasks/task.h"

namespace Quendar::Navigation::Popup {

// A popup. Every step defaults to nothing; the controller hands the state through unread.
template <class TEnum>
class BasePopup : public platform::Component,
                  public Core::IAsyncInitializable,
                  public Core::IAsyncSetup<std::shared_ptr<IPopupState>> {
public:
    virtual TEnum PopupIndex() const = 0;

    bool IsInitialized() const override { return isInitialized_; }

    platform::Task<Core::Result<>> InitializeAsync(platform::CancellationToken) override {
        isInitialized_ = true;
        co_return Core::Result<>::Ok();
    }
    platform::Task<> SetupAsync(std::shared_ptr<IPopupState>, platform::CancellationToken) override {
        co_return;
    }
    virtual platform::Task<> RefreshAsync(std::shared_ptr<IPopupState>, platform::CancellationToken) {
        co_return;
    }
    virtual platform::Task<> ShowAsync(platform::CancellationToken) { co_return; }
    virtual platform::Task<> HideAsync(platform::CancellationToken) { co_return; }
    virtual void OnDispose() {}

protected:
    void SetIsInitialized(bool initialized) noexcept { isInitialized_ = initialized; }
    bool IsShowing() const noexcept { return isShowing_; }
    void SetIsShowing(bool showing) noexcept { isShowing_ = showing; }

private:
    bool isInitialized_ = false;
    bool isShowing_ = false;
};

}  // namespace Quendar::Navigation::Popup

namespace Game::Navigation::Popup {

// The base of every game popup; what the rules' popup port hands out.
class BasePopup : public Quendar::Navigation::Popup::BasePopup<PopupIndex>, public GameSystem::IPopupView {
public:
    // The state to pass when a popup needs none.
    static std::shared_ptr<IPopupState> Empty() { return std::make_shared<EmptyState>(); }

protected:
    // Hides this popup through the game's popup controller; its failures reach the caller.
    platform::Task<> CloseAsync(platform::CancellationToken token);
    // Starts the close and returns: a cancelled close is silent, any other failure is logged.
    void Close();
};

}  // namespace Game::Navigation::Popup

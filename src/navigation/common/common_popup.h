#pragma once

#include <deque>
#include <memory>

#include "navigation/popup/base_popup.h"
#include "run/mode/ports/common_popup.h"

namespace platform {
class Button;
class RectTransform;
class Text;
}  // namespace platform

namespace Game::Widgets {
class ButtonGeneral;
}

namespace Game::Navigation::Common {

class PopupTweening;

// The generic message and confirmation dialog: a text, up to two buttons and a close button. A
// request with another state while it is topmost waits its turn and opens it anew once it has
// hidden; one with the same state only refreshes it.
class CommonPopup : public Popup::BasePopup {
public:
    using State = Game::CommonPopup::State;

    struct Settings {
        platform::RectTransform* rectContent = nullptr;
        PopupTweening* popupTweening = nullptr;
        platform::Text* textDescription = nullptr;
        Widgets::ButtonGeneral* btnReject = nullptr;
        Widgets::ButtonGeneral* btnAccept = nullptr;
        platform::Button* btnHide = nullptr;
    };
    Settings settings;

    // The room the buttons take under the text.
    static constexpr float kButtonsHeight = 216;

    Popup::PopupIndex PopupIndex() const override { return Popup::PopupIndex::Common; }

    platform::Task<Quendar::Core::Result<>> InitializeAsync(platform::CancellationToken token) override;
    platform::Task<> SetupAsync(std::shared_ptr<Popup::IPopupState> state,
                                platform::CancellationToken token) override;
    platform::Task<> RefreshAsync(std::shared_ptr<Popup::IPopupState> state,
                                  platform::CancellationToken token) override;
    platform::Task<> ShowAsync(platform::CancellationToken token) override;
    platform::Task<> HideAsync(platform::CancellationToken token) override;

    void OnClickReject();
    void OnClickAccept();
    void OnClickClose();

    const State& PopupState() const noexcept { return _popupState; }
    size_t QueuedCount() const noexcept { return _queue.size(); }

    std::shared_ptr<platform::Component> Clone() const override;
    void RemapReferences(const platform::CloneMap& map) override;

private:
    void Apply(const std::optional<Game::CommonPopup::ButtonState>& state, Widgets::ButtonGeneral* button);
    void OpenNext();

    State _popupState;
    std::deque<std::shared_ptr<State>> _queue;
};

}  // namespace Game::Navigation::Common

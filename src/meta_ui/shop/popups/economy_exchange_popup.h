#pragma once

#include <memory>

#include "core/result.h"
#include "meta_ui/shop/states/economy_popup_states.h"
#include "navigation/popup/base_popup.h"

namespace platform {
class Button;
class RectTransform;
class Text;
}  // namespace platform

namespace Game::Widgets {
class ButtonGeneral;
class EconomyElement;
}  // namespace Game::Widgets
namespace Game::Navigation::Common {
class PopupTweening;
}

namespace Game::MetaUI::Shop {

// The resource exchange popup (EconomyExchange): the caller's description, what is given and what
// is received side by side, confirm and cancel. The exchanger owns the exchange: confirm only
// starts it, and hiding the popup afterwards is the exchanger's task.
class EconomyExchangePopup final : public Navigation::Popup::BasePopup {
public:
    using State = EconomyExchangePopupState;

    struct Settings {
        Navigation::Common::PopupTweening* popupTweening = nullptr;
        platform::RectTransform* rectContent = nullptr;
        platform::RectTransform* rectEconomy = nullptr;
        platform::RectTransform* rectButton = nullptr;
        ::Game::Widgets::EconomyElement* fromEconomy = nullptr;
        ::Game::Widgets::EconomyElement* toEconomy = nullptr;
        platform::Text* textDescription = nullptr;
        platform::Button* btnClose = nullptr;
        ::Game::Widgets::ButtonGeneral* btnCancel = nullptr;
        ::Game::Widgets::ButtonGeneral* btnConfirm = nullptr;
    };
    Settings settings;

    Navigation::Popup::PopupIndex PopupIndex() const override {
        return Navigation::Popup::PopupIndex::EconomyExchange;
    }
    platform::Task<Quendar::Core::Result<>> InitializeAsync(platform::CancellationToken token) override;
    // Fails (invalid operation naming the popup and the count) for an exchanger with fewer than two
    // goods, before anything is shown.
    platform::Task<> SetupAsync(std::shared_ptr<Navigation::Popup::IPopupState> state,
                                platform::CancellationToken token) override;
    platform::Task<> ShowAsync(platform::CancellationToken token) override;
    platform::Task<> HideAsync(platform::CancellationToken token) override;
    void OnClickConfirm();

    const std::shared_ptr<State>& PopupState() const noexcept { return _popupState; }

    std::shared_ptr<platform::Component> Clone() const override;
    void RemapReferences(const platform::CloneMap& map) override;

private:
    void SetupPosition();

    std::shared_ptr<State> _popupState;
};

}  // namespace Game::MetaUI::Shop

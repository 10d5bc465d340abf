#pragma once

#include "core/result.h"
#include "core/singletons/async_initializable.h"
#include "run/services/ports/item_information_popup_state.h"
#include "run_ui/popups/item_information/i_info_container.h"

namespace platform {
class Button;
class RectMask;
class Text;
}  // namespace platform

namespace Game::Widgets {
class CurrencyElement;
}

namespace Game::RunUI::ItemInformation {

// The one action button: locate, purchase with its cost, or offer with or without its warning. It
// is never disabled here: refusing what cannot be afforded is the caller's.
class ContainerButton : public InfoContainer, public Quendar::Core::IAsyncInitializable {
public:
    using State = GameSystem::ItemInformation::ContainerButtonState;

    platform::Button* btnLocateItem = nullptr;
    platform::Button* btnPurchase = nullptr;
    Widgets::CurrencyElement* purchaseCurrency = nullptr;
    platform::Text* textTitleBtnPurchase = nullptr;
    platform::Button* btnOffer = nullptr;
    platform::Text* textTitleBtnOffer = nullptr;
    platform::Text* textDescriptionBtnOffer = nullptr;
    platform::RectMask* maskDetail = nullptr;

    platform::Task<Quendar::Core::Result<>> InitializeAsync(platform::CancellationToken token) override;
    platform::Task<> SetupAsync(State state, platform::CancellationToken token);
    void SetupButtonLocateItem(GameSystem::InfoTag tag);
    void SetupButtonPurchase(GameSystem::InfoTag tag, const Resource& cost, const std::string& title);
    void SetupButtonOffer(GameSystem::InfoTag tag, const std::string& title, const std::string& description);
    // The mask opens from the middle outwards; the section shows at once.
    platform::Task<> ShowMotion(platform::CancellationToken token) override;
    // The popup never lays this section out.
    void SetupPosition() override;
    void OnClick();

    const State& state() const noexcept { return _state; }

    std::shared_ptr<platform::Component> Clone() const override;
    void RemapReferences(const platform::CloneMap& map) override;

private:
    State _state;
};

}  // namespace Game::RunUI::ItemInformation

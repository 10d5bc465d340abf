/*
 * Binds a pack card's two buttons to the click handlers a derived card supplies, and keeps the
 * state those handlers work from. InitializeAsync does the binding and SetupAsync swaps in a new
 * state without touching the buttons.
 */
#include "meta_ui/shop/tabs/base_pack_element.h"

#include "kit/ui/ui_utils.h"
#include "platform/scene/game_object.h"
#include "platform/ui/selectable.h"
#include "platform/ui/text.h"
#include "widgets/currency_element.h"

namespace Game::MetaUI::Shop {

platform::Task<Quendar::Core::Result<>> BasePackElement::InitializeAsync(platform::CancellationToken) {
    if (settings.btnBuy)
        Quendar::Core::Utils::UIUtils::Inject(*settings.btnBuy, this, [this] { OnClickBuy(); });
    if (settings.btnSoldOut)
        Quendar::Core::Utils::UIUtils::Inject(*settings.btnSoldOut, this, [this] { OnClickSoldOut(); });
    co_return Quendar::Core::Result<>::Ok();
}

platform::Task<> BasePackElement::SetupAsync(std::shared_ptr<State> state, platform::CancellationToken) {
    // A null state is stored as it comes, so derived handlers must check before using it.
    _state = std::move(state);
    co_return;
}

// Covers the settings only; the state is left alone.
void BasePackElement::RemapReferences(const platform::CloneMap& map) {
    settings.btnSoldOut = map.MapComponent(settings.btnSoldOut);
    settings.btnBuy = map.MapComponent(settings.btnBuy);
    settings.textTitleBtnBuy = map.MapComponent(settings.textTitleBtnBuy);
    settings.currencyElement = map.MapComponent(settings.currencyElement);
}

}  // namespace Game::MetaUI::Shop

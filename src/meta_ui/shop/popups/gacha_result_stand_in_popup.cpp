/*
 * Shows a one-line summary of a chest request with a button to close it. InitializeAsync wires the
 * button, SetupAsync keeps the state and writes the title, and Clone followed by RemapReferences
 * gives a copied popup its own widgets.
 */
#include "meta_ui/shop/popups/gacha_result_stand_in_popup.h"

#include <string>
#include <utility>

#include "kit/ui/ui_utils.h"
#include "meta_ui/shop/popups/popup_state_of.h"
#include "platform/enums/enum.h"
#include "platform/scene/game_object.h"
#include "platform/ui/selectable.h"
#include "platform/ui/text.h"

namespace Game::MetaUI::Shop {

platform::Task<Quendar::Core::Result<>> GachaResultStandInPopup::InitializeAsync(
    platform::CancellationToken token) {
    if (btnClose) Quendar::Core::Utils::UIUtils::Inject(*btnClose, this, [this] { Close(); });
    co_return co_await BasePopup::InitializeAsync(token);
}

platform::Task<> GachaResultStandInPopup::SetupAsync(std::shared_ptr<Navigation::Popup::IPopupState> state,
                                                     platform::CancellationToken) {
    // Throws on a null state or one of another type, so the lines below can dereference it.
    _popupState = PopupStateOf<State>(state);
    // Ten results from a Silver chest read "Silver chest: 10 opened".
    if (platform::IsAlive(textTitle))
        textTitle->SetText(std::string(platform::EnumName(_popupState->chestType)) +
                           " chest: " + std::to_string(_popupState->results.size()) + " opened");
    co_return;
}

std::shared_ptr<platform::Component> GachaResultStandInPopup::Clone() const {
    auto copy = std::make_shared<GachaResultStandInPopup>();
    // These still point at the source's widgets until RemapReferences runs. The state is not
    // copied, so a copy needs its own SetupAsync.
    copy->textTitle = textTitle;
    copy->btnClose = btnClose;
    return copy;
}

void GachaResultStandInPopup::RemapReferences(const platform::CloneMap& map) {
    textTitle = map.MapComponent(textTitle);
    btnClose = map.MapComponent(btnClose);
}

}  // namespace Game::MetaUI::Shop

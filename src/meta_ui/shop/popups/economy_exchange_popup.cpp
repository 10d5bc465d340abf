/*
 * Binds the buttons of a popup that trades one good for another, fills its two sides from an
 * exchanger and lays out its content around the description. SetupAsync checks the exchanger,
 * keeps the state and fills the widgets. ShowAsync then measures the finished text, so it has to
 * run after setup. A confirm click hands the work to the exchanger in the kept state.
 */
#include "meta_ui/shop/popups/economy_exchange_popup.h"

#include <string>
#include <utility>
#include <vector>

#include "kit/ui/ui_utils.h"
#include "meta_ui/shop/popups/popup_state_of.h"
#include "navigation/common/popup_tweening.h"
#include "platform/exception.h"
#include "platform/scene/game_object.h"
#include "platform/tasks/detached.h"
#include "platform/tasks/when_all.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/selectable.h"
#include "platform/ui/text.h"
#include "widgets/base/ui_operations.h"
#include "widgets/button_general.h"
#include "widgets/economy_element.h"

namespace Game::MetaUI::Shop {
namespace {

float Height(platform::RectTransform* rect) {
    return rect ? rect->rect().height : 0;
}

}  // namespace

// Close and cancel share the same Close call. The two economy elements are initialised detached,
// so this method does not wait for them, and their token is linked to the popup's destruction as
// well as to the caller's token.
platform::Task<Quendar::Core::Result<>> EconomyExchangePopup::InitializeAsync(
    platform::CancellationToken token) {
    if (settings.btnClose)
        Quendar::Core::Utils::UIUtils::Inject(*settings.btnClose, this, [this] { Close(); });
    if (settings.btnCancel) settings.btnCancel->SetAction(this, [this] { Close(); });
    if (settings.btnConfirm) settings.btnConfirm->SetAction(this, [this] { OnClickConfirm(); });
    auto linked =
        platform::CancellationTokenSource::CreateLinkedTokenSource({token, GetDestroyCancellationToken()});
    for (auto* element : {settings.fromEconomy, settings.toEconomy})
        if (platform::IsAlive(element))
            platform::LogFailures(
                ::Game::Widgets::UIOperations::DropResult(element->InitializeAsync(linked.Token())))
                .Forget();
    co_return co_await BasePopup::InitializeAsync(token);
}

platform::Task<> EconomyExchangePopup::SetupAsync(std::shared_ptr<Navigation::Popup::IPopupState> state,
                                                  platform::CancellationToken token) {
    auto own = PopupStateOf<State>(state);
    const auto& exchanger = own->Exchanger();
    // A missing exchanger counts as zero goods, so it takes the same throw as a short list. The
    // check comes before any member or widget is touched, so a rejected setup leaves the previous
    // state in place. With one good the message ends in "it has 1".
    const size_t count = exchanger ? exchanger->goods().size() : 0;
    if (count < 2)
        platform::Throw(platform::ExceptionKind::InvalidOperation,
                        "EconomyExchange needs an exchanger of two goods (given and received); it has " +
                            std::to_string(count));
    if (settings.popupTweening) settings.popupTweening->Setup();
    // Only ownership moves here. The state object stays alive in _popupState, so the exchanger
    // obtained above can still be used below.
    _popupState = std::move(own);
    if (settings.textDescription) settings.textDescription->SetText(_popupState->description);
    // Grey is only a look, computed once per setup. OnClickConfirm does not test CanExchange and
    // leaves the answer to the exchanger.
    if (settings.btnConfirm) settings.btnConfirm->SetGrayscale(!exchanger->CanExchange());
    auto linked =
        platform::CancellationTokenSource::CreateLinkedTokenSource({token, GetDestroyCancellationToken()});
    std::vector<platform::Task<>> setups;
    // Index 0 is the given good and index 1 the received one; the count check above is what makes
    // both accesses valid. Both setups are awaited together, so setup ends only when the two sides
    // are filled.
    const auto& goods = exchanger->goods();
    if (platform::IsAlive(settings.fromEconomy))
        setups.push_back(settings.fromEconomy->SetupAsync(
            std::make_shared<::Game::Widgets::EconomyElementState>(0, goods[0].item), linked.Token()));
    if (platform::IsAlive(settings.toEconomy))
        setups.push_back(settings.toEconomy->SetupAsync(
            std::make_shared<::Game::Widgets::EconomyElementState>(1, goods[1].item), linked.Token()));
    co_await platform::WhenAll(std::move(setups));
}

platform::Task<> EconomyExchangePopup::ShowAsync(platform::CancellationToken token) {
    // Positions are set before the tween starts, so the popup appears with its final height.
    SetupPosition();
    if (settings.popupTweening) co_await settings.popupTweening->Show(token);
}

platform::Task<> EconomyExchangePopup::HideAsync(platform::CancellationToken token) {
    if (settings.popupTweening) co_await settings.popupTweening->Hide(token);
    co_await BasePopup::HideAsync(token);
}

void EconomyExchangePopup::OnClickConfirm() {
    // A click before the first successful setup finds no state and does nothing.
    if (!_popupState || !_popupState->Exchanger()) return;
    // The exchanger answers the player itself and hides the popup when it is done.
    platform::LogFailures(::Game::Widgets::UIOperations::DropResult(
                              _popupState->Exchanger()->ExchangeAsync(0, GetDestroyCancellationToken())))
        .Forget();
}

// Stacks description, economy row and buttons. The row moves down by the text's preferred height,
// and the content grows to the sum of the three. A text of 80, a row of 200 and buttons of 120 put
// the row at y = -80 and make the content 400 high. Missing parts count as 0.
void EconomyExchangePopup::SetupPosition() {
    const float h = settings.textDescription ? settings.textDescription->preferredHeight() : 0;
    if (settings.rectEconomy) settings.rectEconomy->SetAnchoredPosition({0, -h});
    if (settings.rectContent) {
        settings.rectContent->SetSizeWithCurrentAnchors(
            platform::RectAxis::Vertical, h + Height(settings.rectEconomy) + Height(settings.rectButton));
        settings.rectContent->SetAnchoredPosition({0, 0});
    }
}

// The copied settings still point at the source's widgets until RemapReferences runs. The popup
// state is not copied, so a clone needs its own SetupAsync.
std::shared_ptr<platform::Component> EconomyExchangePopup::Clone() const {
    auto copy = std::make_shared<EconomyExchangePopup>();
    copy->settings = settings;
    return copy;
}

void EconomyExchangePopup::RemapReferences(const platform::CloneMap& map) {
    // Rects are mapped through their game object, which must be dereferenced first, hence the null
    // check.
    auto rect = [&](platform::RectTransform*& r) {
        if (r) r = platform::AsRect(map.Map(&r->gameObject()));
    };
    settings.popupTweening = map.MapComponent(settings.popupTweening);
    rect(settings.rectContent);
    rect(settings.rectEconomy);
    rect(settings.rectButton);
    settings.fromEconomy = map.MapComponent(settings.fromEconomy);
    settings.toEconomy = map.MapComponent(settings.toEconomy);
    settings.textDescription = map.MapComponent(settings.textDescription);
    settings.btnClose = map.MapComponent(settings.btnClose);
    settings.btnCancel = map.MapComponent(settings.btnCancel);
    settings.btnConfirm = map.MapComponent(settings.btnConfirm);
}

}  // namespace Game::MetaUI::Shop

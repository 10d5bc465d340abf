/*
 * Shows one resource amount with its icon and passes taps on to the owner's tooltip callbacks.
 * SetupAsync stores the state, writes the amount at once and then waits for the icon. Text changes
 * end in the two-argument SetTextValue, apart from AddPrefix, which edits the text already shown.
 * Clicks reach the state's callback only after InitializeAsync has bound the button.
 */
#include "widgets/currency_element.h"

#include "core/screen/rect_utility.h"
#include "kit/addresses/resource_utils.h"
#include "kit/resources/resources_context.h"
#include "kit/ui/ui_utils.h"
#include "platform/scene/game_object.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/selectable.h"
#include "platform/ui/text.h"
#include "widgets/color_utils.h"
#include "widgets/ui_utils.h"

namespace Game::Widgets {

platform::Task<Quendar::Core::Result<>> CurrencyElement::InitializeAsync(
    platform::CancellationToken cancellationToken) {
    (void)cancellationToken;
    // The flag keeps a second call from adding another listener, which would open the tooltip
    // twice per tap.
    if (settings.btnOnclick && !bound_) {
        settings.btnOnclick->onClick.AddListener(this, [this] { OnClick(); });
        bound_ = true;
    }
    co_return Quendar::Core::Result<>::Ok();
}

std::string CurrencyElement::ColorFor(GoodsState state) {
    return state == GoodsState::CanBuy ? ColorUtils::HexColorToggleByActive().at(true)
                                       : ColorUtils::HexColorTextByAvailability().at(false);
}

// The linked token cancels the icon load when either the caller cancels or the element is
// destroyed.
platform::Task<> CurrencyElement::SetupAsync(State state, platform::CancellationToken cancellationToken) {
    _state = std::move(state);
    UpdateValue(_state.resource.amount, _state.currencyState);
    auto linked = platform::CancellationTokenSource::CreateLinkedTokenSource(
        {cancellationToken, GetDestroyCancellationToken()});
    const std::string address = ResourceUtils::Economy::GetIconEconomy(_state.resource, Size::X256);
    co_await Quendar::ResourceManagement::ResourcesContext::SetSpriteAsync(settings.imageIcon, address,
                                                                           linked.Token());
}

// Does not store the new state: a later one-argument SetTextValue still takes its colour from the
// last SetupAsync.
void CurrencyElement::UpdateValue(int32_t value, GoodsState state) {
    SetTextValue(UIUtils::Shortened(static_cast<float>(value)), ColorFor(state));
}

void CurrencyElement::SetTextValue(const std::string& text) {
    SetTextValue(text, ColorFor(_state.currencyState));
}

void CurrencyElement::SetTextValue(const std::string& text, const std::string& hexColor) {
    if (settings.textValue)
        settings.textValue->SetText(Quendar::Core::Utils::UIUtils::WithColor(text, hexColor));
}

// Works on the finished text, so the prefix stays outside the colour tags, as in
// "x<color=#FF5752>12.3K</color>". A second call adds a second prefix, and the next UpdateValue
// drops them.
void CurrencyElement::AddPrefix(const std::string& prefix) {
    if (settings.textValue) settings.textValue->SetText(prefix + settings.textValue->text());
}

void CurrencyElement::OnClick() {
    if (_state.onClickTooltip) _state.OnClickCurrency(this, this);
}

platform::RectTransform* CurrencyElement::RectTransform() {
    return settings.imageIcon ? platform::AsRect(&settings.imageIcon->gameObject()) : nullptr;
}

void CurrencyElement::Hide() {
    _state.OnHideTooltip();
}

bool CurrencyElement::InSideObject(platform::Vector2 point) {
    return settings.rectContent && Quendar::Core::RectUtility::IsMouseOverUI(*settings.rectContent, point);
}

// Copies the part pointers only. State and the bound flag start fresh, so the copy must be
// initialised to get its own click listener.
std::shared_ptr<platform::Component> CurrencyElement::Clone() const {
    auto copy = std::make_shared<CurrencyElement>();
    copy->settings = settings;
    return copy;
}

// Until this runs, the copy's settings still point at the parts of the original.
void CurrencyElement::RemapReferences(const platform::CloneMap& map) {
    if (settings.rectContent)
        settings.rectContent = platform::AsRect(map.Map(&settings.rectContent->gameObject()));
    settings.btnOnclick = map.MapComponent(settings.btnOnclick);
    settings.textValue = map.MapComponent(settings.textValue);
    settings.imageIcon = map.MapComponent(settings.imageIcon);
}

}  // namespace Game::Widgets

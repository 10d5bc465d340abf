/*
 * Fills one reward icon with its amount and, for a currency, a frame and a picture, then animates
 * it in and forwards taps to a callback. SetupAsync stores the state that later taps and Hide
 * read, while InitializeAsync attaches the tap listener. OnShowMotion is separate from the set-up
 * and works on the content's canvas group and scale, either of which may be absent.
 */
#include "widgets/item_world_icon_element.h"

#include <string>
#include <typeinfo>
#include <utility>

#include "config/types/meta_resource_kinds.h"
#include "core/utilities/big_number_visualizer.h"
#include "kit/addresses/resource_utils.h"
#include "kit/resources/resources_context.h"
#include "platform/console.h"
#include "platform/scene/game_object.h"
#include "platform/tasks/when_all.h"
#include "platform/tween/ui_tweens.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/selectable.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_effect.h"

namespace Game::Widgets {

ItemWorldIconElementState::ItemWorldIconElementState(Resource resource_, OnClicked onClicked_,
                                                     OnHideTooltip onHideTooltip_)
    : resource(std::move(resource_)),
      onClicked(std::move(onClicked_)),
      onHideTooltip(std::move(onHideTooltip_)) {}

// The class has a virtual destructor, so typeid gives the dynamic type: a derived state never
// equals a plain one, even for the same resource.
bool operator==(const ItemWorldIconElementState& a, const ItemWorldIconElementState& b) {
    return typeid(a) == typeid(b) && a.resource == b.resource;
}

// Mixes the same two parts that equality compares, type and resource. A field added to one must be
// added to the other, or equal states could hash differently.
size_t ItemWorldIconElementState::Hash() const {
    const size_t h = std::hash<std::string>{}(typeid(*this).name());
    return h ^ (resource.Hash() + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2));
}

namespace {
// A mismatch is logged but does not stop the call. Amounts are not combined: 5 and 3 of one
// resource give 5 for both operators. The result is a plain ItemWorldIconElementState, whatever
// the dynamic type of the left operand.
ItemWorldIconElementState Kept(const ItemWorldIconElementState& a, const ItemWorldIconElementState& b) {
    if (!(a == b)) platform::Console::Error("invalid item state");
    return ItemWorldIconElementState(a.resource, a.onClicked, a.onHideTooltip);
}
}  // namespace

ItemWorldIconElementState operator+(const ItemWorldIconElementState& a, const ItemWorldIconElementState& b) {
    return Kept(a, b);
}

ItemWorldIconElementState operator-(const ItemWorldIconElementState& a, const ItemWorldIconElementState& b) {
    return Kept(a, b);
}

platform::Task<Quendar::Core::Result<>> ItemWorldIconElement::InitializeAsync(
    platform::CancellationToken cancellationToken) {
    (void)cancellationToken;
    // The flag keeps a second run from adding a second listener, which would fire the callback
    // twice per tap. Without a button it stays false, so a later run can still bind.
    if (settings.btnOnClick && !bound_) {
        settings.btnOnClick->onClick.AddListener(this, [this] { OnClickItem(); });
        bound_ = true;
    }
    co_return Quendar::Core::Result<>::Ok();
}

platform::Task<> ItemWorldIconElement::SetupAsync(State state,
                                                  platform::CancellationToken cancellationToken) {
    _state = std::move(state);
    // Written before the type check, so an unsupported resource still shows its amount.
    SetTextValue(_state.resource.amount);
    if (_state.resource.type != ResourceType::Currency) {
        platform::Console::Log("Type not supported");
        co_return;
    }
    co_await SetupCurrency(_state.resource.id.MainId(), cancellationToken);
}

platform::Task<> ItemWorldIconElement::SetupCurrency(int32_t currencyId,
                                                     platform::CancellationToken cancellationToken) {
    using Quendar::ResourceManagement::ResourcesContext;
    auto linked = platform::CancellationTokenSource::CreateLinkedTokenSource(
        {cancellationToken, GetDestroyCancellationToken()});
    const auto currency = static_cast<RetentionLayer::CurrencyType>(currencyId);
    // Both sprites load side by side, and the task ends when both are done. The frame is the
    // Legendary one for whatever currency is shown.
    co_await platform::WhenAll(
        ResourcesContext::SetSpriteAsync(
            settings.imageRarity, ResourceUtils::GetContainerEquipmentByRarityAddress(Rarity::Legendary),
            linked.Token()),
        ResourcesContext::SetSpriteAsync(settings.imageIcon,
                                         ResourceUtils::Economy::GetIconCurrencyAddress(currency, Size::X256),
                                         linked.Token()));
}

void ItemWorldIconElement::OnShowMotion(float delay, bool isShow) {
    platform::CanvasGroup* alpha = platform::IsAlive(settings.alphaContent) ? settings.alphaContent : nullptr;
    platform::RectTransform* rect = settings.rectContent;
    // Tweens from an earlier call are killed first, since they would otherwise go on changing the
    // alpha and scale set below.
    if (alpha) platform::Tweens::Kill(alpha);
    if (rect) platform::Tweens::Kill(rect);
    // Without motion the end state is set directly. All three values are needed, because a motion
    // cut short may have left the icon transparent, untappable or partly grown.
    if (!isShow) {
        if (alpha) {
            alpha->SetInteractable(true);
            alpha->SetAlpha(1);
        }
        if (rect) rect->SetLocalScale({1, 1, 1});
        return;
    }
    if (alpha) {
        alpha->SetAlpha(0);
        alpha->SetInteractable(false);
        // The fade ignores the delay. With a delay of 0.1 it ends at 0.4 seconds, while the growth
        // runs from 0.1 to 0.6 and taps are accepted from then on.
        platform::Tweens::Fade(alpha, 1, kFadeDuration);
    }
    if (rect) {
        rect->SetLocalScale({0, 0, 0});
        auto grow = platform::Tweens::Scale(rect, 1.0f, kGrowDuration);
        grow->SetDelay(delay);
        if (settings.curveDoShow.empty())
            grow->SetEase(platform::Ease::OutBack);
        else
            grow->SetEase(platform::MakeCurve(settings.curveDoShow));
        // The tween may outlast the icon, so the callback checks a weak reference before touching
        // members through the raw this. A strong reference here would keep the icon alive until
        // the tween ended.
        std::weak_ptr<platform::Component> alive = weak_from_this();
        grow->OnComplete([this, alive] {
            if (auto self = alive.lock(); !self || !self->IsAlive()) return;
            if (platform::IsAlive(settings.alphaContent)) settings.alphaContent->SetInteractable(true);
        });
    } else if (alpha) {
        // With nothing to grow there is no completion callback, so taps must be enabled here or
        // they would stay off.
        alpha->SetInteractable(true);
    }
}

void ItemWorldIconElement::SetTextValue(int32_t value) {
    if (platform::IsAlive(settings.textValue))
        settings.textValue->SetText(
            Quendar::Core::BigNumberVisualizer::Convert(static_cast<float>(value), 1));
}

void ItemWorldIconElement::OnClickItem() {
    if (!_state.onClicked) return;
    const platform::Vector3 at =
        settings.rectContent ? settings.rectContent->position() : platform::Vector3{};
    // The delegate is copied because the callback may set this icon up again, which replaces
    // _state and would destroy the delegate while it runs.
    auto clicked = _state.onClicked;
    clicked(at, _state.resource, this);
}

void ItemWorldIconElement::SetGrayScale(bool isGrayScale) {
    if (settings.toneEffect) settings.toneEffect->SetToneIntensity(isGrayScale ? 1.0f : 0.0f);
}

void ItemWorldIconElement::SetDarken(bool isDarken) {
    if (settings.toneEffect) settings.toneEffect->SetColorIntensity(isDarken ? kDarkenIntensity : 0.0f);
}

// Leaves the icon itself as it is and just runs the state's callback.
void ItemWorldIconElement::Hide() {
    if (_state.onHideTooltip) _state.onHideTooltip();
}

// The state and the bound flag are not copied, so the clone needs its own InitializeAsync and
// SetupAsync before it answers taps.
std::shared_ptr<platform::Component> ItemWorldIconElement::Clone() const {
    auto copy = std::make_shared<ItemWorldIconElement>();
    copy->settings = settings;
    return copy;
}

void ItemWorldIconElement::RemapReferences(const platform::CloneMap& map) {
    auto& s = settings;
    // The rect is mapped through its game object, and the null check is needed because that object
    // is reached by dereferencing the pointer.
    if (s.rectContent) s.rectContent = platform::AsRect(map.Map(&s.rectContent->gameObject()));
    s.alphaContent = map.MapComponent(s.alphaContent);
    s.toneEffect = map.MapComponent(s.toneEffect);
    s.imageRarity = map.MapComponent(s.imageRarity);
    s.imageIcon = map.MapComponent(s.imageIcon);
    s.textValue = map.MapComponent(s.textValue);
    s.btnOnClick = map.MapComponent(s.btnOnClick);
}

}  // namespace Game::Widgets

/*
 * Fills, places and hides a popup that explains one resource. SetupAsync on the popup keeps the
 * state, asks the resource port for a row and passes it to the element, which sets the texts, adds
 * up its height and awaits the icon. OnShow then runs SetupPosition, which reads that stored state
 * and the row's size, so setup has to come first. Visibility is switched on rectContent, and the
 * canvas used for clamping is a static pointer shared between tooltips.
 */
#include "widgets/economy_tooltip.h"

#include <typeinfo>

#include "core/screen/rect_utility.h"
#include "kit/addresses/resource_utils.h"
#include "kit/resources/resources_context.h"
#include "platform/scene/game_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "run/services/ports/service_port.h"

namespace Game::Widgets {

platform::Task<> EconomyTooltipElement::SetupAsync(const Quendar::Core::Utils::TooltipElement::State& state,
                                                   platform::CancellationToken cancellation) {
    // An exact type match, so a class derived from State is turned away too; it is what makes the
    // static_cast below valid.
    if (typeid(state) != typeid(State)) co_return;
    const auto& economy = static_cast<const State&>(state);
    const auto& contents = economy.Contents;
    if (textTitle) {
        textTitle->SetText(contents.empty() ? std::string() : contents[0]);
        // Measured after SetText because the height depends on the new text. Assigning, not
        // adding, drops the height left from the previous setup.
        Height = textTitle->preferredHeight();
    }
    if (textDescription) {
        const bool hasDescription = contents.size() > 1;
        textDescription->gameObject().SetActive(hasDescription);
        if (hasDescription) {
            textDescription->SetText(contents[1]);
            // Height holds just the title here, so a title of 40 puts the description at y -40; a
            // description of 30 then makes the row 70 high.
            platform::AsRect(&textDescription->gameObject())->SetAnchoredPosition({0, -Height});
            Height += textDescription->preferredHeight();
        }
    }
    if (rectContent) rectContent->SetSizeWithCurrentAnchors(platform::RectAxis::Vertical, Height);
    // Last read of the state: nothing after the co_await touches the reference.
    const std::string address = ResourceUtils::Economy::GetIconEconomy(economy.resource, Size::X256);
    co_await Quendar::ResourceManagement::ResourcesContext::SetSpriteAsync(iconEconomy, address,
                                                                           std::move(cancellation));
}

std::shared_ptr<platform::Component> EconomyTooltipElement::Clone() const {
    auto copy = std::make_shared<EconomyTooltipElement>();
    CopyElementTo(*copy);
    // These still point at the source's components until RemapReferences swaps them for the cloned
    // ones.
    copy->iconEconomy = iconEconomy;
    copy->textTitle = textTitle;
    copy->textDescription = textDescription;
    return copy;
}

void EconomyTooltipElement::RemapReferences(const platform::CloneMap& map) {
    TooltipElement::RemapReferences(map);
    iconEconomy = map.MapComponent(iconEconomy);
    textTitle = map.MapComponent(textTitle);
    textDescription = map.MapComponent(textDescription);
}

void EconomyTooltip::LoadRectCanvas() {
    // The raw pointer can't show that its canvas was destroyed, so the weak pointer to the canvas
    // component decides whether the cached one still holds.
    if (_rectCanvas && !_rectCanvasAlive.expired()) return;
    _rectCanvas = nullptr;
    // The outermost canvas above the tooltip; its component tells when the canvas is gone.
    for (platform::GameObject* node = &gameObject(); node; node = node->parent()) {
        // No break on a match: a canvas higher up overwrites the one found before it. With none
        // found the pointer stays null and SetupPosition skips the clamp.
        if (auto* canvas = node->GetComponent<platform::Canvas>()) {
            _rectCanvas = platform::AsRect(node);
            _rectCanvasAlive = canvas->weak_from_this();
        }
    }
}

void EconomyTooltip::Initialize() {
    BaseTooltipPopup::Initialize();
    LoadRectCanvas();
    if (rectContent) rectContent->gameObject().SetActive(false);
}

platform::Task<> EconomyTooltip::SetupAsync(
    std::shared_ptr<const Quendar::Core::Utils::ITooltipPopupState> state,
    platform::CancellationToken cancellation) {
    // A null state or one of another kind ends here and leaves the earlier _state in place.
    auto economy = std::dynamic_pointer_cast<const State>(state);
    if (!economy) co_return;
    _state = economy;
    LoadRectCanvas();
    if (!tooltipElement) co_return;
    // The row lives in this coroutine's frame, so the reference given to the element holds until
    // the awaited setup ends.
    auto row = GameSystem::Port<GameSystem::IResourceOperations>::Get().GetResourceTooltip(economy->resource);
    co_await tooltipElement->SetupAsync(row, std::move(cancellation));
}

void EconomyTooltip::OnShow() {
    BaseTooltipPopup::OnShow();
    SetupPosition();
}

void EconomyTooltip::OnHide() {
    if (rectContent) rectContent->gameObject().SetActive(false);
}

void EconomyTooltip::SetupPosition() {
    if (!_state || !tooltipElement || !tooltipElement->rectContent) return;
    platform::RectTransform& element = *tooltipElement->rectContent;
    // An index outside 0 to 8 falls back to 1, which opens the row above the point.
    const int32_t anchorIndex = _state->anchor >= 0 && _state->anchor < 9 ? _state->anchor : 1;
    const platform::Vector2 p = Quendar::Core::RectUtility::Anchors[static_cast<size_t>(anchorIndex)];
    // Setting the world position and reading back the anchored one converts the target point into
    // the units that the offset is added in.
    element.SetPosition(_state->position);
    platform::Vector2 at = element.anchoredPosition();
    platform::Vector2 offset = _state->offset;
    const float w = element.size().x;
    const float h = element.size().y;
    const platform::Vector2 q = element.pivot();
    if (p.x == 1 || p.x == 0) offset.x += w * q.x;
    // Adding the pivot's share of the height makes the offset count from the row's edge when p.y
    // is 1. With h 80, pivot y 1 and offset 10, the pivot rises 90 and the bottom edge ends 10
    // above the point. A middle anchor matches neither 0 nor 1, so that axis ignores the offset.
    if (p.y == 1 || p.y == 0) offset.y += h * q.y;
    if (p.x == 1) at.x += offset.x;
    if (p.x == 0) at.x -= offset.x;
    if (p.y == 1) at.y += offset.y;
    if (p.y == 0) at.y -= offset.y;
    element.SetAnchoredPosition(at);
    if (_rectCanvas) {
        // Read after the move, since the clamp has to judge where the row ended up.
        const platform::Vector3 world = element.position();
        const float x = Quendar::Core::RectUtility::ClampWidth(*_rectCanvas, w, world.x, p.x, PADDING);
        const float y = Quendar::Core::RectUtility::ClampHeight(*_rectCanvas, h, world.y, p.y, PADDING);
        element.SetPosition({x, y, 0});
    }
    if (rectArrow) {
        rectArrow->gameObject().SetActive(_state->isShowArrow);
        const platform::Vector3 arrow = rectArrow->position();
        // Takes x from the target, not from the row, so the arrow still marks the target after the
        // clamp has pushed the row aside.
        rectArrow->SetPosition({_state->position.x, arrow.y, _state->position.z});
    }
    // Shown last, once row and arrow are in place.
    if (rectContent) rectContent->gameObject().SetActive(true);
}

std::shared_ptr<platform::Component> EconomyTooltip::Clone() const {
    auto copy = std::make_shared<EconomyTooltip>();
    // _state is not copied, so a clone's SetupPosition returns early until it gets a setup of its
    // own.
    CopyPopupTo(*copy);
    copy->rectContent = rectContent;
    copy->rectArrow = rectArrow;
    copy->tooltipElement = tooltipElement;
    return copy;
}

void EconomyTooltip::RemapReferences(const platform::CloneMap& map) {
    BaseTooltipPopup::RemapReferences(map);
    // Rects are mapped through their game objects, hence the null check before the dereference.
    if (rectContent) rectContent = platform::AsRect(map.Map(&rectContent->gameObject()));
    if (rectArrow) rectArrow = platform::AsRect(map.Map(&rectArrow->gameObject()));
    tooltipElement = map.MapComponent(tooltipElement);
}

}  // namespace Game::Widgets

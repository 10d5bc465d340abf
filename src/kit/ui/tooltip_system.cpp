/*
 * Fills, shows, places and hides tooltips of two kinds: popups made once from templates, and lists
 * of rows drawn from pools. InitializeAsync makes the popups and finds the canvas rect, which
 * later calls rely on. A popup is filled, then shown one frame later; a row list awaits the setup
 * of its rows, stacks them by their heights and is then clamped to the canvas. The rows and the
 * mask panels are kept and reused after hiding.
 */
#include "kit/ui/tooltip_system.h"

#include <typeinfo>

#include "core/screen/rect_utility.h"
#include "platform/console.h"
#include "platform/exception.h"
#include "platform/scene/game_object.h"
#include "platform/tasks/scheduler.h"
#include "platform/tasks/when_all.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/selectable.h"

namespace Quendar::Core::Utils {

using platform::GameObject;
using platform::RectTransform;
using platform::Vector2;
using platform::Vector3;

// --- TooltipElement ---

platform::Task<> TooltipElement::SetupAsync(const State&, platform::CancellationToken) {
    // The base row has nothing to wait for and leaves Height as it was.
    co_return;
}

// Makes a plain TooltipElement, so a row class needs its own Clone. Otherwise its copies would
// lose their class.
std::shared_ptr<platform::Component> TooltipElement::Clone() const {
    auto e = std::make_shared<TooltipElement>();
    CopyElementTo(*e);
    return e;
}

void TooltipElement::RemapReferences(const platform::CloneMap& map) {
    // Right after cloning, the pointer still leads into the source object; the map gives the
    // matching object of the copy.
    if (rectContent) rectContent = platform::AsRect(map.Map(&rectContent->gameObject()));
}

// --- BaseTooltipPopup ---

void BaseTooltipPopup::Initialize() {
    if (platform::IsAlive(rectContainer)) rectContainer->SetActive(false);
}

// Copies the pointers as they are, so they name the source's objects until RemapReferences runs.
// The panel list is left out, and the copy starts with no panels of its own.
void BaseTooltipPopup::CopyPopupTo(BaseTooltipPopup& other) const {
    other.rectContainer = rectContainer;
    other.isUseMask = isUseMask;
    other.maskRect = maskRect;
    other.maskTemplate = maskTemplate;
}

void BaseTooltipPopup::RemapReferences(const platform::CloneMap& map) {
    rectContainer = map.Map(rectContainer);
    if (maskRect) maskRect = platform::AsRect(map.Map(&maskRect->gameObject()));
    maskTemplate = map.MapComponent(maskTemplate);
}

// Idle here means not active in the hierarchy, so a panel under a hidden parent can be handed out
// as well. New panels join the list and are not destroyed here.
platform::Button* BaseTooltipPopup::GetDisablePanel() {
    for (auto* panel : _maskList)
        if (platform::IsAlive(panel) && !panel->gameObject().activeInHierarchy()) return panel;
    if (!maskTemplate)
        platform::Throw(platform::ExceptionKind::NullReference, "The mask panel template is not set.");
    // Without a maskRect the new panel goes under the popup itself.
    GameObject* made = GameObject::Instantiate(&maskTemplate->gameObject(),
                                               maskRect ? &maskRect->gameObject() : &gameObject());
    auto* panel = made->GetComponent<platform::Button>();
    _maskList.push_back(panel);
    return panel;
}

int BaseTooltipPopup::LayerMarkIndex() const {
    int n = 0;
    for (auto* panel : _maskList)
        if (platform::IsAlive(panel) && panel->gameObject().activeSelf()) ++n;
    return n;
}

void BaseTooltipPopup::InsertMask(GameObject* parent, std::function<void()> onClose) {
    auto* panel = GetDisablePanel();
    // Counted before the panel shows, so the first layer ends in 0.
    panel->gameObject().SetName(std::string(kMaskPrefix) + std::to_string(LayerMarkIndex()));
    panel->gameObject().SetParent(parent, false);
    panel->gameObject().SetAsLastSibling();
    panel->gameObject().SetActive(true);
    // The listener is stored under this popup. Removing the old one first keeps a reused panel
    // from running an earlier close action too.
    panel->onClick.RemoveListener(this);
    panel->onClick.AddListener(this, std::move(onClose));
}

void BaseTooltipPopup::RemoveMask() {
    // The count serves as a position: with the panels at 0 and 1 active it is 2, and the panel at
    // 1 is taken. This relies on the active panels standing at the front of the list. With none
    // active the index is -1 and nothing happens.
    const int index = LayerMarkIndex() - 1;
    if (index < 0 || index >= static_cast<int>(_maskList.size())) return;
    auto* panel = _maskList[index];
    if (maskRect) panel->gameObject().SetParent(&maskRect->gameObject(), false);
    panel->gameObject().SetAsFirstSibling();
    panel->gameObject().SetActive(false);
    // The panel returns to the pool with no close action left, and InsertMask binds a new one.
    panel->onClick.RemoveAllListeners();
}

// --- TooltipSystem ---

BaseTooltipPopup* TooltipSystem::MakePopup(BaseTooltipPopup* existing, BaseTooltipPopup* popupTemplate) {
    // A live popup is kept, so calling InitializeAsync again makes no second one, while a
    // destroyed popup is made anew.
    if (platform::IsAlive(existing)) return existing;
    if (!popupTemplate) {
        platform::Console::Error("Prefab missing");
        return nullptr;
    }
    GameObject* parent = settings.rectTooltipPopup ? &settings.rectTooltipPopup->gameObject() : &gameObject();
    GameObject* made = GameObject::Instantiate(&popupTemplate->gameObject(), parent);
    // The popup stays inactive until ShowAsync has filled it.
    made->SetActive(false);
    auto* popup = made->GetComponent<BaseTooltipPopup>();
    if (popup) popup->Initialize();
    return popup;
}

platform::Task<Result<>> TooltipSystem::InitializeAsync(platform::CancellationToken) {
    // A missing canvas is logged and not thrown: the popups are still made and the result is Ok.
    // It matters later, when ShowElementAsync throws without the canvas.
    if (!settings.canvasParent)
        platform::Console::Exception(std::make_exception_ptr(platform::Exception(
            "Value cannot be null. (Parameter 'canvasParent')", platform::ExceptionKind::ArgumentNull)));
    else
        _rectCanvas = platform::AsRect(&settings.canvasParent->gameObject());
    // A missing template leaves a null popup here, and only showing that popup throws.
    _keywordTooltip = MakePopup(_keywordTooltip, settings.keywordTemplate);
    _enemyIntentTooltip = MakePopup(_enemyIntentTooltip, settings.enemyIntentTemplate);
    _economyTooltip = MakePopup(_economyTooltip, settings.economyTemplate);
    co_return Result<>::Ok();
}

platform::Task<> TooltipSystem::ShowAsync(BaseTooltipPopup* popup,
                                          std::shared_ptr<const ITooltipPopupState> state,
                                          platform::CancellationToken cancellation) {
    if (!platform::IsAlive(popup))
        platform::Throw(platform::ExceptionKind::NullReference, "The tooltip popup is missing.");
    // Setup comes before activation, so if it throws or is cancelled, the popup is neither brought
    // to the front nor activated.
    co_await popup->SetupAsync(std::move(state), cancellation);
    co_await platform::NextFrame(cancellation);
    popup->gameObject().SetAsLastSibling();
    popup->gameObject().SetActive(true);
    popup->OnShow();
}

platform::Task<> TooltipSystem::ShowTooltipKeywordAsync(std::shared_ptr<const ITooltipPopupState> state,
                                                        platform::CancellationToken cancellation) {
    return ShowAsync(_keywordTooltip, std::move(state), std::move(cancellation));
}
platform::Task<> TooltipSystem::ShowTooltipEnemyIntentAsync(std::shared_ptr<const ITooltipPopupState> state,
                                                            platform::CancellationToken cancellation) {
    return ShowAsync(_enemyIntentTooltip, std::move(state), std::move(cancellation));
}
platform::Task<> TooltipSystem::ShowEconomyAsync(std::shared_ptr<const ITooltipPopupState> state,
                                                 platform::CancellationToken cancellation) {
    return ShowAsync(_economyTooltip, std::move(state), std::move(cancellation));
}

void TooltipSystem::HideEconomy() {
    // Only the hook is called; the object's active flag is not touched here.
    if (platform::IsAlive(_economyTooltip)) _economyTooltip->OnHide();
}

platform::Task<> TooltipSystem::ShowElementTooltipAsync(std::vector<TooltipElement::State> states,
                                                        Vector2 pivot, Vector3 position,
                                                        platform::CancellationToken cancellation) {
    return ShowElementAsync(settings.defaultElementTemplate, std::move(states), pivot, position,
                            std::move(cancellation));
}

platform::Task<> TooltipSystem::ShowElementTooltipAsync(TooltipElement* elementTemplate,
                                                        std::vector<TooltipElement::State> states,
                                                        Vector2 pivot, Vector3 position,
                                                        platform::CancellationToken cancellation) {
    return ShowElementAsync(elementTemplate, std::move(states), pivot, position, std::move(cancellation));
}

std::vector<TooltipElement*>& TooltipSystem::GetElementsList(std::type_index rowClass) {
    // The first request for a class creates its empty list.
    return _tooltipElements[rowClass];
}

platform::Task<> TooltipSystem::ShowElementAsync(TooltipElement* elementTemplate,
                                                 std::vector<TooltipElement::State> states, Vector2 pivot,
                                                 Vector3 position, platform::CancellationToken cancellation) {
    RectTransform* container = settings.rectTooltipElement;
    if (!container || !elementTemplate)
        platform::Throw(platform::ExceptionKind::NullReference,
                        "The tooltip row container or template is missing.");
    container->gameObject().SetActive(true);
    if (!settings.canvasParent)
        platform::Throw(platform::ExceptionKind::NullReference, "The tooltip canvas is missing.");
    const float scale = settings.canvasParent->scaleFactor();
    // The position is divided by the canvas scale, so x 600 at scale 2 becomes 300. It is kept in
    // a member because SetupPosition reads it after the wait.
    _originalRectTooltipElementPosition = {position.x / scale, position.y / scale, position.z / scale};

    // typeid of the object gives its actual class, not that of the pointer, so each row class gets
    // its own pool. The class is also remembered so that HideElementTooltip finds the right rows.
    const std::type_index rowClass(typeid(*elementTemplate));
    _currentTypeTooltipElement = rowClass;
    // A copy of the pointers: a later tooltip may grow the pool while this one waits.
    auto& pool = GetElementsList(rowClass);
    // Only the shortfall is made: a pool of 2 and 5 states add 3 rows. The pool does not shrink
    // when fewer are needed.
    while (pool.size() < states.size()) {
        GameObject* made = GameObject::Instantiate(&elementTemplate->gameObject(), &container->gameObject());
        made->SetActive(false);
        pool.push_back(made->GetComponent<TooltipElement>());
    }
    std::vector<TooltipElement*> rows = pool;
    std::vector<platform::Task<>> setups;
    setups.reserve(states.size());
    for (size_t i = 0; i < rows.size(); ++i) {
        if (i < states.size()) {
            rows[i]->gameObject().SetActive(true);
            // The setup takes its state by reference. The states vector belongs to this
            // coroutine's frame, so the reference holds until the wait below is over.
            setups.push_back(rows[i]->SetupAsync(states[i], cancellation));
        } else {
            // Spare rows from a longer tooltip are hidden: with 5 rows and 3 states, rows 3 and 4
            // go off.
            rows[i]->gameObject().SetActive(false);
        }
    }
    // The stacking below reads Height, which a row sets during its setup, so all setups must end
    // first.
    co_await platform::WhenAll(std::move(setups));

    // The running offset includes the gap above the next row. For heights 40 and 60 and a gap g,
    // the rows sit at -g and -(40 + 2g), and the container becomes 100 + 3g high. Without states
    // it is g high.
    float offset = kRowSpacing;
    for (size_t i = 0; i < states.size(); ++i) {
        platform::AsRect(&rows[i]->gameObject())->SetAnchoredPosition({0, -offset});
        offset += rows[i]->Height + kRowSpacing;
    }
    // The width comes from the template, not from the rows, so a row that widens itself does not
    // widen the container.
    const float width = platform::AsRect(&elementTemplate->gameObject())->rect().width;
    container->SetSizeDelta({width, offset});
    SetupPosition(pivot, {width, offset});
}

void TooltipSystem::SetupPosition(Vector2 pivot, Vector2 size) {
    RectTransform* container = settings.rectTooltipElement;
    // Without the canvas rect there is nothing to clamp against, and the container stays where it
    // is.
    if (!container || !_rectCanvas) return;
    const float x = RectUtility::ClampWidth(*_rectCanvas, size.x, _originalRectTooltipElementPosition.x,
                                            pivot.x, PADDING);
    const float y = RectUtility::ClampHeight(*_rectCanvas, size.y, _originalRectTooltipElementPosition.y,
                                             pivot.y, PADDING);
    // Both anchors meet at the pivot, so the container's size does not follow its parent's. The
    // position is written last, after the anchors and the pivot it depends on.
    container->SetAnchors(pivot, pivot);
    container->SetPivot(pivot);
    container->SetPosition({x, y, 0});
}

void TooltipSystem::HideElementTooltip() {
    if (settings.rectTooltipElement) settings.rectTooltipElement->gameObject().SetActive(false);
    // Before the first row tooltip no class is known, and hiding the container is all there is to
    // do.
    if (!_currentTypeTooltipElement) return;
    // Uses find instead of GetElementsList, so hiding does not create an empty list.
    auto it = _tooltipElements.find(*_currentTypeTooltipElement);
    if (it == _tooltipElements.end()) return;
    for (auto* row : it->second)
        if (platform::IsAlive(row)) row->gameObject().SetActive(false);
}

}  // namespace Quendar::Core::Utils

/*
 * Shows a stored cache: its entries in a scrolling grid, a chooser for how many to open, and a
 * panel whose look depends on whether the cache is random or selectable and whether an entry is
 * picked. Taps travel from a cell to the grid and on to the popup, which passes {index, amount} to
 * the selector services in its state; the open button sends the same pair to the confirming
 * service. The chooser's onValueChange is the shared signal that keeps the progress line, the
 * visible cells and the grid's stored cell states on the same amount. The chooser must be set up
 * before the grid, which reads its current value while building the cells. Refreshing after an
 * opening renews the stock and the chooser but leaves look, grid and picked index alone.
 */
#include "meta_ui/shop/caches/cache_popup.h"

#include <algorithm>
#include <string>
#include <utility>

#include "kit/ui/ui_utils.h"
#include "meta/rewards/resource_operations.h"
#include "meta_ui/shop/popups/economy_info_popup.h"
#include "meta_ui/shop/popups/popup_state_of.h"
#include "navigation/common/popup_tweening.h"
#include "platform/scene/game_object.h"
#include "platform/tasks/detached.h"
#include "platform/tasks/when_all.h"
#include "platform/tween/tween_manager.h"
#include "platform/tween/ui_tweens.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/selectable.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "widgets/base/ui_operations.h"
#include "widgets/button_general.h"

namespace Game::MetaUI::Shop {
namespace {

using Quendar::Core::Utils::UIUtils;
using Rewards = RetentionLayer::Economy::GResources::Operations::ResourceOperations;
using ::Game::Widgets::EconomyElementStatePtr;

// A part that is unassigned or already destroyed is skipped, so prefabs may omit optional pieces.
void ShowObject(platform::GameObject* object, bool on) {
    if (platform::IsAlive(object)) object->SetActive(on);
}

// A missing part counts as zero height, so the layout sum in SetupUIStyle works without it.
float HeightOf(platform::Component* part) {
    return platform::IsAlive(part) ? platform::AsRect(&part->gameObject())->rect().height : 0;
}

}  // namespace

// ---- the amount chooser ----

void CacheProgressControl::Initialize() {
    if (btnDecrease) UIUtils::Inject(*btnDecrease, this, [this] { OnClickDecrease(); });
    if (btnIncrease) UIUtils::Inject(*btnIncrease, this, [this] { OnClickIncrease(); });
    if (slider) {
        // Removed before being added, so that initializing twice does not make one slider move
        // count twice.
        slider->onValueChanged.RemoveListener(this);
        slider->onValueChanged.AddListener(this, [this](float value) { OnValueChanged(value); });
    }
}

// Starts a new range at MIN_VALUE and tells the listeners, even if the value was the same before;
// cells and text rely on this call to fall back to the amount for one cache. With 5 caches the
// range becomes 1 to 5 with the value at 1.
void CacheProgressControl::Setup(int32_t maxValue) {
    _maxValue = maxValue;
    // The slider's own clamping may report a value while its range changes: the value is set after.
    if (slider) {
        slider->SetMaxValue(static_cast<float>(maxValue));
        slider->SetMinValue(static_cast<float>(MIN_VALUE));
        slider->SetValueWithoutNotify(static_cast<float>(MIN_VALUE));
        slider->SetInteractable(true);
        // With one cache both ends of the range would be 1 and the bar would have no length to
        // fill. Lowering the minimum to 0 and setting the value to the maximum fills it, without
        // notifying, so 0 does not become a selectable amount.
        if (maxValue == 1) {
            // A single cache: a full bar that cannot be dragged.
            slider->SetInteractable(false);
            slider->SetMinValue(0);
            slider->SetValueWithoutNotify(slider->maxValue());
        }
    }
    // Written after the slider work, because a report from the slider's clamping would have gone
    // through OnValueChanged and overwritten it.
    _value = MIN_VALUE;
    onValueChange.Invoke(_value);
}

// Reached when the slider reports a change. The cast drops the fraction, so 2.9 counts as 2.
void CacheProgressControl::OnValueChanged(float value) {
    _value = static_cast<int32_t>(value);
    onValueChange.Invoke(_value);
}

// Limits the result to the range, then moves the slider silently so that listeners hear of the
// step once. With a maximum of 3, a step up from 3 stays at 3. The lower limit is applied last and
// wins if the maximum is ever below it.
void CacheProgressControl::Step(int32_t delta) {
    _value = std::max(std::min(_value + delta, _maxValue), MIN_VALUE);
    if (slider) slider->SetValueWithoutNotify(static_cast<float>(_value));
    onValueChange.Invoke(_value);
}

void CacheProgressControl::OnClickIncrease() {
    Step(1);
}

void CacheProgressControl::OnClickDecrease() {
    Step(-1);
}

// Copies the part references alone; they still point into the source until RemapReferences runs.
// The amount, the range and the listeners are left out, so the copy needs its own Initialize and
// Setup.
std::shared_ptr<platform::Component> CacheProgressControl::Clone() const {
    auto copy = std::make_shared<CacheProgressControl>();
    copy->rectContainer = rectContainer;
    copy->btnDecrease = btnDecrease;
    copy->btnIncrease = btnIncrease;
    copy->slider = slider;
    return copy;
}

void CacheProgressControl::RemapReferences(const platform::CloneMap& map) {
    // The map works on game objects, so the rectangle is looked up through its object and turned
    // back into a rectangle.
    if (rectContainer) rectContainer = platform::AsRect(map.Map(&rectContainer->gameObject()));
    btnDecrease = map.MapComponent(btnDecrease);
    btnIncrease = map.MapComponent(btnIncrease);
    slider = map.MapComponent(slider);
}

// ---- a cell ----

CacheElement::State::State(CacheProgressControl* progressControl_, int32_t index, Resource resource,
                           OnClickCallback onClick, float randomRate_, int32_t multiplier_, bool isSelection_,
                           IItemHoldingController* itemHoldingController_)
    : EconomyElementState(index, std::move(resource), std::move(onClick), [] { Rewards::HideInfo(); }),
      progressControl(progressControl_),
      randomRate(randomRate_),
      multiplier(multiplier_),
      isSelection(isSelection_),
      itemHoldingController(itemHoldingController_) {}

// States are shared as const, so a change of selection yields a new object and whoever still holds
// the old one keeps seeing it unchanged. WithMultiplier follows the same rule.
std::shared_ptr<const CacheElement::State> CacheElement::State::WithSelection(bool selection) const {
    auto copy = std::make_shared<State>(*this);
    copy->isSelection = selection;
    return copy;
}

std::shared_ptr<const CacheElement::State> CacheElement::State::WithMultiplier(int32_t value) const {
    auto copy = std::make_shared<State>(*this);
    copy->multiplier = value;
    return copy;
}

platform::Task<Quendar::Core::Result<>> CacheElement::InitializeAsync(platform::CancellationToken token) {
    // Makes this cell the receiver of its button's hold events, which arrive in OnHolding.
    if (btnHolding) btnHolding->SetHoldingProcessor(this);
    co_return co_await EconomyElement::InitializeAsync(token);
}

// Accepts any economy state, but the cache-specific part runs only if the state is a
// CacheElement::State. The base setup comes first, and the multiplied amount is then written over
// the value text.
platform::Task<> CacheElement::SetupAsync(EconomyElementStatePtr state, platform::CancellationToken token) {
    _cacheState = std::dynamic_pointer_cast<const State>(state);
    // The amount for one cache, kept apart from the displayed text so that each new multiplier
    // starts from it and not from an already multiplied number.
    _resourceAmount = state ? state->resource.amount : 1;
    co_await EconomyElement::SetupAsync(state, token);
    if (!_cacheState) co_return;
    // Holding is offered when there is a controller to receive it; otherwise the button reacts to
    // a plain press.
    if (btnHolding)
        btnHolding->advance.type = _cacheState->itemHoldingController
                                       ? Quendar::Core::Utils::InteractionType::HoldOrPress
                                       : Quendar::Core::Utils::InteractionType::SinglePress;
    // Hides the label for a selectable entry, whose rate is -1, and also for a random entry with
    // weight 0.
    ShowObject(rectRate, _cacheState->randomRate > 0);
    if (platform::IsAlive(textRate))
        textRate->SetText(UIUtils::FormattedPercentageNumber(_cacheState->randomRate));
    UpdateMultipleAmount(_cacheState->multiplier);
    // A cell can be set up again with another state, so the old listener goes before a new one is
    // added.
    Unsubscribe();
    if (auto* control = _cacheState->progressControl; platform::IsAlive(control)) {
        control->onValueChange.AddListener(this, [this](int32_t value) { UpdateMultipleAmount(value); });
        _subscribed = control;
        // The weak reference lets Unsubscribe find out later whether the chooser still exists
        // before using the plain pointer.
        _subscribedAlive = control->weak_from_this();
    }
    ShowSelections(_cacheState->isSelection);
}

// The cell passes itself twice: as the place to show a tooltip and as the highlight that the grid
// can switch off later.
void CacheElement::OnClick() {
    if (const auto& s = state()) s->OnClick(this, this);
}

void CacheElement::OnHolding(float holdingProgress) {
    // Only a negative progress value is passed on; zero and positive reports while the button is
    // held are ignored.
    if (holdingProgress >= 0 || !_cacheState || !_cacheState->itemHoldingController) return;
    _cacheState->itemHoldingController->OnHolding(_cacheState->index, _cacheState->resource.id);
}

void CacheElement::Activate(bool isImmediate) {
    (void)isImmediate;
    ShowSelections(true);
}

// Also hides the tooltip, so that an explanation does not stay on screen for an entry that is no
// longer picked.
void CacheElement::Deactivate() {
    ShowSelections(false);
    if (const auto& s = state()) s->HideTooltip();
}

// The product is taken in 64 bits: 50000 * 100000 is 5000000000, which does not fit in 32.
void CacheElement::UpdateMultipleAmount(int32_t multiple) {
    if (platform::IsAlive(settings.textValue))
        settings.textValue->SetText(std::to_string(static_cast<int64_t>(multiple) * _resourceAmount));
}

void CacheElement::ShowSelections(bool on) {
    for (auto* object : selections) ShowObject(object, on);
}

// Uses the stored pointer only if the weak reference still locks and the component reports itself
// alive, since the chooser may be destroyed before the cell. Calling it with no subscription is
// harmless, and both fields are cleared either way.
void CacheElement::Unsubscribe() {
    if (auto alive = _subscribedAlive.lock(); alive && alive->IsAlive() && _subscribed)
        _subscribed->onValueChange.RemoveListener(this);
    _subscribed = nullptr;
    _subscribedAlive.reset();
}

void CacheElement::OnDestroy() {
    Unsubscribe();
}

// The state and the subscription are not copied; a cloned cell listens to no chooser until
// SetupAsync gives it one.
std::shared_ptr<platform::Component> CacheElement::Clone() const {
    auto copy = std::make_shared<CacheElement>();
    copy->settings = settings;
    copy->btnHolding = btnHolding;
    copy->rectRate = rectRate;
    copy->textRate = textRate;
    copy->selections = selections;
    return copy;
}

void CacheElement::RemapReferences(const platform::CloneMap& map) {
    EconomyElement::RemapReferences(map);
    btnHolding = map.MapComponent(btnHolding);
    rectRate = map.Map(rectRate);
    textRate = map.MapComponent(textRate);
    for (auto*& object : selections) object = map.Map(object);
}

// ---- a row ----

platform::Task<> CacheCollection::SetupElement(::Game::Widgets::EconomyElement& element,
                                               EconomyElementStatePtr elementState,
                                               platform::CancellationToken token) {
    // When the row sets up a cell for the picked entry, the grid is told that this cell is now the
    // one to switch off. Without this it would keep the highlight of a cell that may since show
    // another entry. It happens before the move below, because cache points into elementState.
    if (const auto* cache = dynamic_cast<const CacheElement::State*>(elementState.get());
        cache && cache->isSelection && CurrentState().setHighlight)
        CurrentState().setHighlight(&element);
    co_await EconomyCollection::SetupElement(element, std::move(elementState), std::move(token));
}

std::shared_ptr<platform::Component> CacheCollection::Clone() const {
    auto copy = std::make_shared<CacheCollection>();
    CopyCollectionTo(*copy);
    copy->container = container;
    copy->elementPrefab = elementPrefab;
    copy->elements = elements;
    return copy;
}

// ---- the grid ----

ContainerCacheState::ContainerCacheState(CacheProgressControl* progressControl, bool isRandomMode_,
                                         bool isShowMotion, CacheModels cacheResources,
                                         IItemHoldingController* itemHoldingController_,
                                         OnChooseResource onChooseResource)
    : ContainerEconomyState(isShowMotion, {}, std::move(onChooseResource), {}),
      isRandomMode(isRandomMode_),
      CacheResources(std::move(cacheResources)),
      ProgressControl(progressControl),
      itemHoldingController(itemHoldingController_) {
    // Fills the base class's resource list in the same order, so an index means the same entry in
    // both lists.
    for (const auto& model : CacheResources) Resources.push_back(model.resource);
}

// Sets the row height and _cacheState before the base setup, as ReloadResourcesState builds the
// cells from _cacheState and not from its argument. The copy must precede the move, which passes
// on just the base part of the state.
platform::Task<> ContainerCache::SetupAsync(ContainerCacheState state, platform::CancellationToken token) {
    settings.cellSize = state.isRandomMode ? kRandomRowHeight : kSelectableRowHeight;
    _cacheState = state;
    ::Game::Widgets::ContainerEconomyState base = std::move(state);
    co_await ContainerEconomy::SetupAsync(std::move(base), token);
}

// The variant for a plain economy state. Clearing _cacheState keeps entries from an earlier cache
// from being built again.
platform::Task<> ContainerCache::SetupAsync(State state, platform::CancellationToken token) {
    _cacheState.reset();
    settings.cellSize = kPlainRowHeight;
    co_await ContainerEconomy::SetupAsync(std::move(state), token);
}

// Builds one state per entry into a fresh vector, so a holder of the previous vector is not
// affected. Without a cache state the result is an empty list.
void ContainerCache::ReloadResourcesState(const State&) {
    auto states = std::make_shared<std::vector<EconomyElementStatePtr>>();
    _elementStates = states;
    if (!_cacheState) return;
    Unsubscribe();
    int32_t multiplier = 1;
    if (auto* control = _cacheState->ProgressControl; platform::IsAlive(control)) {
        control->onValueChange.AddListener(this, [this](int32_t value) { UpdateMultiplier(value); });
        _subscribed = control;
        _subscribedAlive = control->weak_from_this();
        // The chooser reports changes but not its present value, so that is read here; without a
        // chooser the cells show the amount for one cache.
        multiplier = control->Value();
    }
    const auto click =
        ::Game::Widgets::EconomyElementState::OnClickCallback::Bind(this, &ContainerCache::OnClickResource);
    for (size_t i = 0; i < _cacheState->CacheResources.size(); ++i) {
        const auto& model = _cacheState->CacheResources[i];
        const auto index = static_cast<int32_t>(i);
        // The picked index is applied again, so rebuilding the list does not lose the selection.
        // An index of -1 means nothing is picked.
        states->push_back(std::make_shared<const CacheElement::State>(
            _cacheState->ProgressControl, index, model.resource, click, model.randomRate, multiplier,
            _selectedIndex >= 0 && _selectedIndex == index, _cacheState->itemHoldingController));
    }
}

// Changes the selection in the stored states, so a cell that is set up later from them gets the
// right look. An index outside the list, -1 included, is ignored, as is a state of another type.
void ContainerCache::Replace(int32_t index, bool selection) {
    if (index < 0 || static_cast<size_t>(index) >= _elementStates->size()) return;
    auto& slot = (*_elementStates)[static_cast<size_t>(index)];
    if (const auto* cache = dynamic_cast<const CacheElement::State*>(slot.get()))
        slot = cache->WithSelection(selection);
}

void ContainerCache::OnClickResource(int32_t index, Resource resource,
                                     Quendar::Core::Utils::ITooltipProcessor* tooltipProcessor,
                                     ::Game::Widgets::IElementHighlight* highlight) {
    // In a random cache a tap asks for an explanation and picks nothing: the callback runs, then a
    // remaining highlight is removed and the base class's selection is bypassed.
    if (_cacheState && _cacheState->isRandomMode) {
        if (_cacheState->onChooseResource) {
            // Called through a copy, so the callable survives even if the call leads to
            // _cacheState being replaced.
            auto choose = _cacheState->onChooseResource;
            choose(index, std::move(resource), tooltipProcessor);
        }
        if (_elementHighlight) _elementHighlight->Deactivate();
        _elementHighlight = nullptr;
        return;
    }
    // Marks the stored state as well as handing the tap to the base class; the visible cell alone
    // would lose the mark when it is set up again.
    Replace(index, true);
    ContainerEconomy::OnClickResource(index, std::move(resource), tooltipProcessor, highlight);
}

// The old index is needed to unmark its stored state, so it is reset last. With no highlight there
// is nothing to switch off and just the index is cleared.
void ContainerCache::TryDeselectResource() {
    if (_elementHighlight) {
        Replace(_selectedIndex, false);
        _elementHighlight->Deactivate();
    }
    _selectedIndex = -1;
}

// Visible cells listen to the chooser themselves. This updates the stored states, so that a cell
// scrolled into view later starts with the current amount: after a step to 4, an entry worth 3
// appears as 12.
void ContainerCache::UpdateMultiplier(int32_t multiplier) {
    for (auto& slot : *_elementStates)
        if (const auto* cache = dynamic_cast<const CacheElement::State*>(slot.get()))
            slot = cache->WithMultiplier(multiplier);
}

void ContainerCache::Unsubscribe() {
    if (auto alive = _subscribedAlive.lock(); alive && alive->IsAlive() && _subscribed)
        _subscribed->onValueChange.RemoveListener(this);
    _subscribed = nullptr;
    _subscribedAlive.reset();
}

void ContainerCache::OnDestroy() {
    // Done before the base class tears down, so the chooser cannot call back into a grid that is
    // going away.
    Unsubscribe();
    ContainerEconomy::OnDestroy();
}

// Takes over settings and the scroll rectangle only; cell states, selection and the chooser
// subscription belong to the instance.
std::shared_ptr<platform::Component> ContainerCache::Clone() const {
    auto copy = std::make_shared<ContainerCache>();
    copy->settings = settings;
    copy->rectScrollView = rectScrollView;
    return copy;
}

void ContainerCache::RemapReferences(const platform::CloneMap& map) {
    ContainerEconomy::RemapReferences(map);
    if (rectScrollView) rectScrollView = platform::AsRect(map.Map(&rectScrollView->gameObject()));
}

// ---- the popup ----

bool operator==(const CachePopup::State& a, const CachePopup::State& b) {
    // Lists are equal if they are the same object or have equal contents; two missing lists count
    // as equal too. The services are compared by identity, so a state with newly created services
    // differs from the previous one even for the same cache.
    const bool sameList =
        a.resources == b.resources || (a.resources && b.resources && *a.resources == *b.resources);
    return a.uiStyle == b.uiStyle && a.currentCache == b.currentCache && sameList &&
           a.immediateSelector == b.immediateSelector && a.confirmableSelector == b.confirmableSelector &&
           a.itemHoldingController == b.itemHoldingController;
}

platform::Task<Quendar::Core::Result<>> CachePopup::InitializeAsync(platform::CancellationToken token) {
    // Resetting the style makes the first SetupUIStyle apply its layout instead of returning early
    // as unchanged.
    _currentStyle = UIStyle::None;
    _isPopupOpen = false;
    if (btnHide) UIUtils::Inject(*btnHide, this, [this] { Close(); });
    // The grey look does not remove the action: a press without a pick still reaches the
    // confirming service, which can then tell the player what is missing.
    if (btnOpen) btnOpen->SetGrayscale(true).SetAction(this, [this] { OnClickOpenItem(); });
    // Started but not awaited, so the popup's own initialization does not wait for the grid; a
    // failure is logged.
    if (containerCache)
        platform::LogFailures(
            ::Game::Widgets::UIOperations::DropResult(containerCache->InitializeAsync(token)))
            .Forget();
    if (progressControl) {
        progressControl->Initialize();
        progressControl->onValueChange.RemoveListener(this);
        progressControl->onValueChange.AddListener(this,
                                                   [this](int32_t value) { SetProgressValueString(value); });
    }
    co_return co_await BasePopup::InitializeAsync(token);
}

// Prepares a fresh opening: flags and index are reset, then the look, the chooser and finally the
// stock info and the grid are set up. The chooser's turn comes before the grid, whose cells take
// their first multiplier from it.
platform::Task<> CachePopup::SetupAsync(std::shared_ptr<Navigation::Popup::IPopupState> state,
                                        platform::CancellationToken token) {
    auto own = PopupStateOf<State>(state);
    // Marks the popup as not yet visible, so the style below sets its size at once instead of
    // animating it.
    _isPopupOpen = false;
    _isShowMotion = true;
    _resourceIndex = -1;
    if (popupTweening) popupTweening->Setup();
    gameObject().SetActive(true);
    _popupState = std::move(own);
    SetupUIStyle(_popupState->uiStyle);
    if (progressControl) progressControl->Setup(_popupState->currentCache.amount);
    // Setup stops when either the caller cancels or the popup is destroyed. The source stays in
    // this coroutine until both setups have finished.
    auto linked =
        platform::CancellationTokenSource::CreateLinkedTokenSource({token, GetDestroyCancellationToken()});
    std::vector<platform::Task<>> setups;
    if (containerInfo) {
        ContainerInfo::State info{_popupState->currentCache};
        setups.push_back(containerInfo->SetupAsync(std::move(info), linked.Token()));
    }
    if (containerCache) {
        const UIStyle style = _popupState->uiStyle;
        // The chooser is passed just for the selectable look, so random entries keep showing the
        // amount of a single draw however many caches are chosen. The list is copied into the grid
        // state; refilling the shared list for another opening does not alter a grid already
        // built.
        ContainerCacheState grid(
            style == UIStyle::SelectionCache ? progressControl : nullptr, style == UIStyle::RandomCache,
            _isShowMotion, _popupState->resources ? *_popupState->resources : CacheModels{},
            _popupState->itemHoldingController.get(),
            ContainerCacheState::OnChooseResource::Bind(this, &CachePopup::OnClickChooseCache));
        setups.push_back(containerCache->SetupAsync(std::move(grid), linked.Token()));
    }
    co_await platform::WhenAll(std::move(setups));
}

// Used while the popup stays open. The chooser restarts at 1 over the new stock, and its
// notification brings the text and the cells along. Style, grid and _resourceIndex are kept, so
// the same pick can be opened again: of 6 caches with 4 opened, the chooser then offers 1 to 2.
platform::Task<> CachePopup::RefreshAsync(std::shared_ptr<Navigation::Popup::IPopupState> state,
                                          platform::CancellationToken token) {
    _popupState = PopupStateOf<State>(state);
    if (progressControl) progressControl->Setup(_popupState->currentCache.amount);
    if (!containerInfo) co_return;
    ContainerInfo::State info{_popupState->currentCache};
    co_await containerInfo->SetupAsync(std::move(info), token);
}

void CachePopup::SetupUIStyle(UIStyle style) {
    // Repeating the current style returns before the running resize animation would be stopped and
    // restarted.
    if (style == _currentStyle) return;
    _currentStyle = style;
    // These defaults, together with the SelectionCache case, describe the selectable look with
    // nothing picked; the other cases change only what differs from it.
    float panelHeight = HEIGHT_CONTENT_SELECTION_CACHE;
    float listHeight = MIN_SCROLL_VIEW_SELECTION_CACHE;
    bool grey = false, tip = true, chooser = true;
    const char* description = kRandomDescription;
    switch (style) {
        case UIStyle::SelectionCache:
            // Until an entry is picked the open button looks disabled and the amount chooser is
            // hidden.
            grey = true;
            chooser = false;
            break;
        case UIStyle::SelectedCache:
            description = kSelectedDescription;
            panelHeight = HEIGHT_CONTENT_SELECTED_CACHE;
            break;
        case UIStyle::RandomCache:
            tip = false;
            panelHeight = HEIGHT_CONTENT_RANDOM_CACHE;
            listHeight = MIN_SCROLL_VIEW_RANDOM_CACHE;
            break;
        case UIStyle::None:
            // No look to apply: the style is remembered, but the widgets remain as they are.
            return;
    }
    if (btnOpen) btnOpen->SetGrayscale(grey);
    if (platform::IsAlive(textDesc)) textDesc->SetText(description);
    if (platform::IsAlive(textTip)) textTip->gameObject().SetActive(tip);
    if (progressControl && progressControl->rectContainer)
        progressControl->rectContainer->gameObject().SetActive(chooser);
    if (platform::IsAlive(containerCache))
        platform::AsRect(&containerCache->gameObject())
            ->SetSizeWithCurrentAnchors(platform::RectAxis::Vertical, listHeight);
    // The scroll area gets what the texts leave free. For example, a list height of 500 with a
    // description of 40 and a tip of 30 gives 430, or 470 - 10 = 460 when the tip is hidden. It
    // must follow the text change above.
    if (containerCache && containerCache->rectScrollView)
        containerCache->rectScrollView->SetSizeWithCurrentAnchors(
            platform::RectAxis::Vertical, listHeight - HeightOf(textDesc) - (tip ? HeightOf(textTip) : 0));
    if (!rectContent) return;
    // A resize still running from an earlier style would otherwise go on writing its own target
    // size over the new one.
    platform::Tweens::Kill(rectContent);
    const platform::Vector2 size{BASE_WIDTH_CONTENT, panelHeight};
    // A visible panel glides to the new size; one that is not fully shown yet jumps there, as its
    // own opening animation is still to finish.
    if (_isPopupOpen) {
        platform::Tweens::SizeDelta(rectContent, size, kStyleDuration);
        platform::Tweens::AnchorPos(rectContent, {0, 0}, kStyleDuration);
    } else {
        rectContent->SetSizeDelta(size);
        rectContent->SetAnchoredPosition({0, 0});
    }
}

void CachePopup::SetProgressValueString(int32_t multiplier) {
    if (!platform::IsAlive(textProgress)) return;
    std::string line = kProgressFormat;
    // The format must contain {0}. If it did not, find would return npos and replace would throw.
    line.replace(line.find("{0}"), 3, std::to_string(multiplier));
    textProgress->SetText(line);
}

// Remembers the tapped index for the open button, then reports it with the current amount to the
// immediate selector. That call is not awaited, so the text is updated without waiting for it to
// finish.
void CachePopup::OnClickChooseCache(int32_t index, Resource, Quendar::Core::Utils::ITooltipProcessor*) {
    _resourceIndex = index;
    const int32_t value = progressControl ? progressControl->Value() : 1;
    if (_popupState && _popupState->immediateSelector) {
        const std::vector<int32_t> options{index, value};
        platform::LogFailures(
            _popupState->immediateSelector->SelectAsync(options, GetDestroyCancellationToken()))
            .Forget();
    }
    SetProgressValueString(value);
}

void CachePopup::OnClickOpenItem() {
    if (!_popupState || !_popupState->confirmableSelector) return;
    // With nothing tapped since the opening the index is still -1. It is sent unchanged, and the
    // service decides whether it needs a pick: a random cache does not, a selectable one refuses.
    const std::vector<int32_t> options{_resourceIndex, progressControl ? progressControl->Value() : 1};
    platform::LogFailures(
        _popupState->confirmableSelector->SelectAsync(options, GetDestroyCancellationToken()))
        .Forget();
}

platform::Task<> CachePopup::ShowAsync(platform::CancellationToken token) {
    auto linked =
        platform::CancellationTokenSource::CreateLinkedTokenSource({token, GetDestroyCancellationToken()});
    if (popupTweening) co_await popupTweening->Show(linked.Token());
    co_await BasePopup::ShowAsync(token);
    // Set last, so style changes during the opening animation are applied directly and do not
    // compete with it.
    _isPopupOpen = true;
}

platform::Task<> CachePopup::HideAsync(platform::CancellationToken token) {
    if (_popupState && _popupState->immediateSelector) {
        // An empty list tells the selector that the popup is closing, in contrast to the two
        // values of a tap. It runs on the popup's destroy token, so cancelling the hide does not
        // cancel this call.
        const std::vector<int32_t> none;
        platform::LogFailures(
            _popupState->immediateSelector->SelectAsync(none, GetDestroyCancellationToken()))
            .Forget();
    }
    // The grid goes first, so its cells are not dragged through the closing animation.
    if (containerCache) containerCache->Hide();
    if (popupTweening) co_await popupTweening->Hide(token);
    co_await BasePopup::HideAsync(token);
}

// Copies the part references; state, style and picked index are set by InitializeAsync and
// SetupAsync on the copy.
std::shared_ptr<platform::Component> CachePopup::Clone() const {
    auto copy = std::make_shared<CachePopup>();
    copy->popupTweening = popupTweening;
    copy->rectContent = rectContent;
    copy->textDesc = textDesc;
    copy->textTip = textTip;
    copy->containerInfo = containerInfo;
    copy->containerCache = containerCache;
    copy->progressControl = progressControl;
    copy->textProgress = textProgress;
    copy->btnHide = btnHide;
    copy->btnOpen = btnOpen;
    return copy;
}

// Redirects each copied reference to the matching part of the cloned tree. Without it the clone's
// buttons and texts would still be those of the source popup.
void CachePopup::RemapReferences(const platform::CloneMap& map) {
    popupTweening = map.MapComponent(popupTweening);
    if (rectContent) rectContent = platform::AsRect(map.Map(&rectContent->gameObject()));
    textDesc = map.MapComponent(textDesc);
    textTip = map.MapComponent(textTip);
    containerInfo = map.MapComponent(containerInfo);
    containerCache = map.MapComponent(containerCache);
    progressControl = map.MapComponent(progressControl);
    textProgress = map.MapComponent(textProgress);
    btnHide = map.MapComponent(btnHide);
    btnOpen = map.MapComponent(btnOpen);
}

}  // namespace Game::MetaUI::Shop

/*
 * Runs the item chooser: it turns the offered items into icon states, lets the player filter and
 * pick, and sends the pick's position to the state's selector. InitializeAsync wires the widgets;
 * SetupAsync then stores the popup state, which Layout reads unchecked, and fills the grid. Each
 * icon carries two delegates: OnClickItem moves the mark, OnClickChooseItem records or sends the
 * index. The base list keeps every item, and the filtered list is rebuilt from it with the
 * original indexes, so a filter does not change what an item sends.
 */
#include "stage_event_ui/choose_item_popup.h"

#include <utility>

#include "kit/ui/ui_utils.h"
#include "navigation/common/popup_tweening.h"
#include "platform/scene/game_object.h"
#include "platform/tasks/detached.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/selectable.h"
#include "platform/ui/text.h"
#include "run/entities/item_entity.h"
#include "run/mode/ports/toast_notification.h"
#include "stage_event_ui/popup_frame.h"
#include "stage_event_ui/popup_state_cast.h"
#include "widgets/button_general.h"
#include "widgets/rarity_toggle_control.h"

namespace Game::StageEventPopups {

namespace {

// Takes its arguments by value: the detached step outlives the caller's list.
platform::Task<> SendTo(ISelectorAsync<int32_t>* selector, std::vector<int32_t> options,
                        platform::CancellationToken token) {
    co_await selector->SelectAsync(options, std::move(token));
}

}  // namespace

platform::Task<Quendar::Core::Result<>> ChooseItemPopup::InitializeAsync(platform::CancellationToken token) {
    // Each widget is tested for null before use, here and in the other methods, so a layout may
    // leave one out.
    auto& s = settings;
    if (s.containerItem) {
        auto linked = platform::CancellationTokenSource::CreateLinkedTokenSource(
            {token, GetDestroyCancellationToken()});
        auto* grid = s.containerItem;
        // The grid starts detached and its result is dropped, so a grid that fails does not fail
        // the popup. Grid and token are captured by value because the step can outlive this
        // method's locals.
        RunDetached([grid, t = linked.Token()] { return IgnoreResult(grid->InitializeAsync(t)); });
    }
    if (s.btnChoose) s.btnChoose->SetAction(this, [this] { OnClickChoose(); });
    if (s.btnHide) Quendar::Core::Utils::UIUtils::Inject(*s.btnHide, this, [this] { Close(); });
    if (s.filterToggleControl)
        s.filterToggleControl->Initialize(
            [this](bool isFilter, const std::set<Rarity>& rarities) { OnFilterChanged(isFilter, rarities); });
    co_return co_await BasePopup::InitializeAsync(token);
}

platform::Task<> ChooseItemPopup::SetupAsync(std::shared_ptr<Navigation::Popup::IPopupState> state,
                                             platform::CancellationToken token) {
    auto linked =
        platform::CancellationTokenSource::CreateLinkedTokenSource({token, GetDestroyCancellationToken()});
    auto& own = StateAs<State>(state);
    _currentElement = nullptr;
    _currentItemIndex = -1;
    if (settings.filterToggleControl) settings.filterToggleControl->Reset();
    if (settings.popupTweening) settings.popupTweening->Setup();
    // Shares ownership with the incoming pointer but points at the cast object, so the state lives
    // as long as the popup holds it.
    _popupState = std::shared_ptr<State>(state, &own);
    _currentItemId = own.currentItemId;

    _baseItemStates.clear();
    const auto onClickIcon =
        Widgets::IBaseIcon::ClickCallback::Bind(this, &ChooseItemPopup::OnClickChooseItem);
    const auto onChoose = ChooseItemElementState::OnChooseItem::Bind(this, &ChooseItemPopup::OnClickItem);
    for (size_t i = 0; i < own.items.size(); ++i) {
        const SelectionToken& item = own.items[i];
        // The index is the place in the full list: the third item carries 2 under any filter. The
        // starting mark goes by config id, so with A current, a list of A, B, A starts with two
        // marked icons.
        _baseItemStates.emplace_back(static_cast<int32_t>(i), item.configId, item.rank, item.stack, true,
                                     onClickIcon, item.configId == _currentItemId, item.isSelectable,
                                     onChoose, own.itemHoldingController);
    }
    _filterItemStates = _baseItemStates;
    Layout();
    if (settings.containerItem) settings.containerItem->Setup(_filterItemStates, true);
    co_return;
}

// Needs _popupState to be set. The filter and confirm bar each take room under the grid, which
// gives four bottom offsets: 385 with both, 225 with the bar alone, 195 with the filter alone, 40
// with neither.
void ChooseItemPopup::Layout() {
    auto& s = settings;
    const bool filter = _popupState->isRarityFilterOption;
    const bool button = _popupState->isShowButton;
    if (s.titleText) s.titleText->SetText(_popupState->titlePopup);
    if (s.descriptionText) s.descriptionText->SetText(_popupState->requirementTitle);
    if (s.rectFilter) s.rectFilter->gameObject().SetActive(filter);
    if (s.rectButton) s.rectButton->gameObject().SetActive(button);
    if (s.rectBackButton) s.rectBackButton->gameObject().SetActive(button);
    float bottom = 0;
    if (button) {
        if (s.btnChoose) s.btnChoose->SetTitle(_popupState->buttonTitle).SetGrayscale(true);
        // The filter sits directly on top of the confirm bar, so its height is read from the bar;
        // a missing bar counts as 0.
        const float barHeight = s.rectButton ? s.rectButton->rect().height : 0;
        if (s.rectFilter) s.rectFilter->SetAnchoredPosition({0, barHeight});
        bottom = filter ? kBottomFilterButton : kBottomButton;
    } else {
        if (s.rectFilter) s.rectFilter->SetAnchoredPosition({0, kFilterYWithoutButton});
        bottom = filter ? kBottomFilter : kBottomBare;
    }
    if (auto* content = s.rectItemContent) {
        // Offsets count from the anchors: a bottom of 385 lifts the lower edge by 385, and the
        // negative top offset pulls the upper edge down by 200.
        content->SetOffsetMin({0, bottom});
        content->SetOffsetMax({0, kTopOffset});
    }
}

platform::Task<> ChooseItemPopup::ShowAsync(platform::CancellationToken token) {
    auto linked =
        platform::CancellationTokenSource::CreateLinkedTokenSource({token, GetDestroyCancellationToken()});
    // The motion is awaited before the base popup's own step, here and in HideAsync. The linked
    // token stops both when the caller cancels or the popup is destroyed.
    if (settings.popupTweening) co_await settings.popupTweening->Show(linked.Token());
    co_await BasePopup::ShowAsync(linked.Token());
}

platform::Task<> ChooseItemPopup::HideAsync(platform::CancellationToken token) {
    auto linked =
        platform::CancellationTokenSource::CreateLinkedTokenSource({token, GetDestroyCancellationToken()});
    if (settings.popupTweening) co_await settings.popupTweening->Hide(linked.Token());
    co_await BasePopup::HideAsync(linked.Token());
}

void ChooseItemPopup::Send(std::vector<int32_t> options, bool detached) {
    // Without a state or a selector the choice is dropped silently.
    if (!_popupState || !_popupState->selectorAsync) return;
    ISelectorAsync<int32_t>* selector = _popupState->selectorAsync;
    // The direct path passes an empty token, so destroying the popup does not cancel the answer;
    // the detached path below carries the popup's destroy token.
    if (!detached) {
        // A tap that chooses at once: nobody waits for the answer, and it has no handler of its own.
        SendTo(selector, std::move(options), {}).Forget();
        return;
    }
    RunDetached([selector, options = std::move(options), token = GetDestroyCancellationToken()] {
        return SendTo(selector, options, token);
    });
}

// Index and id go together: OnClickChoose tests the id but sends the index, so clearing the index
// alone would send -1. The mark is left to the caller.
void ChooseItemPopup::ClearChoice() {
    _currentItemIndex = -1;
    _currentItemId = Id::Invalid;
    if (settings.btnChoose) settings.btnChoose->SetGrayscale(true);
}

void ChooseItemPopup::OnClickChoose() {
    if (_currentItemId == Id::Invalid) {
        ToastNotification::Show({kChooseItemNotSelected, 0.5f, ToastStyle::Box});
        return;
    }
    Send({_currentItemIndex}, true);
}

void ChooseItemPopup::OnClickChooseItem(int32_t itemIndex, Id itemId, int32_t rank) {
    (void)rank;
    if (!_popupState) return;
    // Without a confirm button the tap itself is the choice, and nothing is recorded.
    if (!_popupState->isShowButton) {
        Send({itemIndex}, false);
        return;
    }
    // A second tap on the same icon takes the choice back: tapping 2 records 2, tapping it again
    // returns to -1. Comparing indexes rather than ids keeps two copies of one item apart.
    if (itemIndex == _currentItemIndex) {
        ClearChoice();
        return;
    }
    if (settings.btnChoose) settings.btnChoose->SetGrayscale(false);
    _currentItemId = std::move(itemId);
    _currentItemIndex = itemIndex;
}

void ChooseItemPopup::OnClickItem(ChooseItemElement* element) {
    if (!element) return;
    // The empty list goes out detached, and the current mark and choice stay as they were.
    if (!element->IsSelectable()) {
        Send({}, true);
        return;
    }
    // The old mark goes off first. With A marked, a tap on B moves the mark to B, while a tap on A
    // only removes it.
    if (platform::IsAlive(_currentElement)) {
        _currentElement->ShowSelection(false);
        if (_currentElement == element) {
            _currentElement = nullptr;
            return;
        }
    }
    element->ShowSelection(true);
    _currentElement = element;
}

void ChooseItemPopup::OnFilterChanged(bool isFilter, const std::set<Rarity>& rarities) {
    if (isFilter) {
        // Starts again from the base list, so filters replace each other instead of adding up.
        // With an empty rarity set nothing passes and the grid is empty.
        _filterItemStates.clear();
        for (const auto& state : _baseItemStates) {
            // A miss is logged by the table ("Key {0} not found in {1}") and leaves the item out.
            const auto record = FindItemRecord(state.ConfigId());
            // The state is copied with its index: if items 1 and 3 pass, the second icon shown
            // still stands for 3.
            if (record && rarities.contains(record->rarity)) _filterItemStates.push_back(state);
        }
    } else {
        _filterItemStates = _baseItemStates;
    }
    // The choice is dropped on every filter change, since the chosen item may no longer be listed
    // and the grid is about to refill its icons.
    _currentElement = nullptr;
    ClearChoice();
    if (settings.containerItem) settings.containerItem->Setup(_filterItemStates, true);
}

ChooseItemElement* ChooseItemPopup::ElementFor(int32_t itemIndex) const {
    auto* grid = settings.containerItem;
    if (!grid || !grid->grid.scroller) return nullptr;
    for (auto* element : gameObject().GetComponentsInChildren<ChooseItemElement>(false)) {
        // Matched by the state the icon holds now, not by its place in the grid; rows are
        // recycled, so the result should not be kept across scrolling.
        const auto& state = element->ElementStateOf();
        if (state && state->Index() == itemIndex && element->gameObject().activeInHierarchy()) return element;
    }
    return nullptr;
}

// Only the settings are copied. State, lists and choice start empty, and the handlers stay bound
// to the source, so a clone needs its own InitializeAsync and SetupAsync.
std::shared_ptr<platform::Component> ChooseItemPopup::Clone() const {
    auto copy = std::make_shared<ChooseItemPopup>();
    copy->settings = settings;
    return copy;
}

void ChooseItemPopup::RemapReferences(const platform::CloneMap& map) {
    // Every pointer in Settings has its line here; one left out would keep the clone working on
    // the source's widget.
    auto& s = settings;
    s.popupTweening = map.MapComponent(s.popupTweening);
    s.rectItemContent = MapRect(map, s.rectItemContent);
    s.rectFilter = MapRect(map, s.rectFilter);
    s.rectButton = MapRect(map, s.rectButton);
    s.rectBackButton = MapRect(map, s.rectBackButton);
    s.filterToggleControl = map.MapComponent(s.filterToggleControl);
    s.containerItem = map.MapComponent(s.containerItem);
    s.titleText = map.MapComponent(s.titleText);
    s.descriptionText = map.MapComponent(s.descriptionText);
    s.btnChoose = map.MapComponent(s.btnChoose);
    s.btnHide = map.MapComponent(s.btnHide);
}

}  // namespace Game::StageEventPopups

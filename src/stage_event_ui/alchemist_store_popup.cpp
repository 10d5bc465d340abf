/*
 * Fills a popup with a scrolling list of recipes, several to a row, and reports which one was
 * clicked. Setting up or refreshing the popup turns the controller's goods into a shared vector of
 * slot states, then reloads the list, which asks the popup, as its delegate, for rows. Each row
 * takes its slice of that vector by start index and sets up its slots. A click travels back from
 * the icon through the slot's state to the popup and on to the popup state's handler, carrying the
 * recipe's index in the whole list. The popup state, the vector and the motion flag must therefore
 * be in place before a reload.
 */
#include "stage_event_ui/alchemist_store_popup.h"

#include <algorithm>
#include <utility>

#include "kit/localization/localize_utility.h"
#include "kit/ui/ui_utils.h"
#include "navigation/common/popup_tweening.h"
#include "platform/scene/game_object.h"
#include "platform/tasks/detached.h"
#include "platform/tween/tween_manager.h"
#include "platform/tween/ui_tweens.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "run/mode/ports/exchanger.h"
#include "stage_event_ui/merge_item_icon_element.h"
#include "stage_event_ui/popup_frame.h"
#include "stage_event_ui/popup_state_cast.h"
#include "widgets/currency_element.h"

namespace Game::StageEventPopups {

// ---- a recipe slot ----

platform::Task<Quendar::Core::Result<>> AlchemistElement::InitializeAsync(platform::CancellationToken token) {
    // The icon's start-up runs on its own: the slot reports Ok without waiting for it, and a
    // failure there is only logged.
    if (itemIconElement)
        platform::LogFailures(IgnoreResult(itemIconElement->InitializeAsync(token))).Forget();
    co_return Quendar::Core::Result<>::Ok();
}

platform::Task<> AlchemistElement::SetupAsync(State state, platform::CancellationToken token) {
    // Stored before anything can suspend, because the row calls OnShowMotion right after starting
    // this task, without awaiting it, and the delay there is computed from _state.index.
    _state = std::move(state);
    const bool locked = _state.goodsState == GoodsState::OutOfStock;
    if (lockIcon) lockIcon->SetActive(locked);
    if (!itemIconElement) co_return;
    itemIconElement->SetGrayScale(locked);
    const auto& item = _state.item;
    auto onClick = [this](int32_t index, Id, int32_t) { OnClickItem(index); };
    // Tied to the slot's own lifetime as well, since the row starts this task detached and nobody
    // else would stop it when the slot is destroyed.
    auto linked =
        platform::CancellationTokenSource::CreateLinkedTokenSource({token, GetDestroyCancellationToken()});
    co_await itemIconElement->SetupAsync(
        MergeItemIconElement::State(_state.index, item.id, item.rank, _state.amount, item.rarity, item.tags,
                                    item.material, true, onClick),
        linked.Token());
}

void AlchemistElement::OnShowMotion(bool isShow) {
    // A slot can be set up again while its last show is still running. Without the kills the old
    // fade and growth would go on writing alpha and scale over the values set below.
    if (canvasGroup) platform::Tweens::Kill(canvasGroup);
    if (content) platform::Tweens::Kill(content);
    // Without motion the slot jumps to the end state of the animation, which also undoes a
    // half-finished show that left it transparent, shrunk or not clickable.
    if (!isShow) {
        if (canvasGroup) {
            canvasGroup->SetInteractable(true);
            canvasGroup->SetAlpha(1);
        }
        if (content) content->SetLocalScale({1, 1, 1});
        return;
    }
    if (canvasGroup) {
        canvasGroup->SetAlpha(0);
        // Clicks stay off until the growth completes, so a slot late in the list is unclickable
        // for its delay plus kScaleDuration. The fade has no delay: only the growth is staggered.
        canvasGroup->SetInteractable(false);
        platform::Tweens::Fade(canvasGroup, 1, kFadeDuration);
    }
    if (content) {
        content->SetLocalScale({0, 0, 0});
        auto grow = platform::Tweens::Scale(content, 1, kScaleDuration);
        // The recipe's place in the whole list, not in its row, staggers the slots.
        grow->SetEase(curveDoShow).SetDelay(static_cast<float>(_state.index) * kDelayPerRecipe);
        auto* group = canvasGroup;
        // The tween may outlive the slot, so the callback first checks that the slot is alive and
        // only then touches the group, which it holds as a plain pointer.
        std::weak_ptr<platform::Component> alive = weak_from_this();
        grow->OnComplete([group, alive] {
            if (auto self = alive.lock(); self && self->IsAlive() && group) group->SetInteractable(true);
        });
    } else if (canvasGroup) {
        // With no content there is no growth whose completion could turn clicks back on, so they
        // are allowed at once while the fade runs.
        canvasGroup->SetInteractable(true);
    }
}

void AlchemistElement::OnClickItem(int32_t itemIndex) {
    if (_state.itemClicked) _state.itemClicked(itemIndex);
}

std::shared_ptr<platform::Component> AlchemistElement::Clone() const {
    auto copy = std::make_shared<AlchemistElement>();
    // These still refer to the source's objects until RemapReferences replaces them. The recipe
    // state is not copied, so a copy has no click handler until its own SetupAsync.
    copy->content = content;
    copy->canvasGroup = canvasGroup;
    copy->itemIconElement = itemIconElement;
    copy->lockIcon = lockIcon;
    copy->curveDoShow = curveDoShow;
    return copy;
}

void AlchemistElement::RemapReferences(const platform::CloneMap& map) {
    content = MapRect(map, content);
    canvasGroup = map.MapComponent(canvasGroup);
    itemIconElement = map.MapComponent(itemIconElement);
    lockIcon = lockIcon ? map.Map(lockIcon) : nullptr;
}

// ---- a row ----

platform::Task<Quendar::Core::Result<>> AlchemistCollection::InitializeAsync(
    platform::CancellationToken token) {
    auto linked =
        platform::CancellationTokenSource::CreateLinkedTokenSource({token, GetDestroyCancellationToken()});
    for (auto* element : elements)
        if (element) platform::LogFailures(IgnoreResult(element->InitializeAsync(linked.Token()))).Forget();
    co_return Quendar::Core::Result<>::Ok();
}

platform::Task<> AlchemistCollection::SetupAsync(State state, platform::CancellationToken token) {
    // A missing list counts as zero recipes, which hides every slot of the row.
    const auto count = state.Items ? static_cast<int32_t>(state.Items->size()) : 0;
    for (size_t i = 0; i < elements.size(); ++i) {
        auto* element = elements[i];
        if (!element) continue;
        // Position in the whole list. For example, with StartIndex 6, seven recipes and three
        // slots, the indices are 6, 7 and 8: the first slot is shown and the other two are
        // switched off. Hiding matters because a row may have been full when last used.
        const int32_t index = state.StartIndex + static_cast<int32_t>(i);
        if (index >= count) {
            element->gameObject().SetActive(false);
            continue;
        }
        element->gameObject().SetActive(true);
        // Not awaited, so one slow icon does not hold up its neighbours. The slot receives its own
        // copy of the state and does not depend on the vector afterwards.
        platform::LogFailures(element->SetupAsync((*state.Items)[static_cast<size_t>(index)], token))
            .Forget();
        element->OnShowMotion(state.IsShowMotion);
    }
    co_return;
}

std::shared_ptr<platform::Component> AlchemistCollection::Clone() const {
    auto copy = std::make_shared<AlchemistCollection>();
    CopyCellViewTo(*copy);
    copy->elements = elements;
    return copy;
}

void AlchemistCollection::RemapReferences(const platform::CloneMap& map) {
    for (auto*& element : elements) element = map.MapComponent(element);
}

// ---- the store ----

Widgets::ActorDialogue::State AlchemistStorePopup::DialogueState() {
    return {ActorState::Left(1, ActorState::Emotion::Normal), "StageEventLocalize", "alchemist-dialogue",
            false};
}

platform::Task<Quendar::Core::Result<>> AlchemistStorePopup::InitializeAsync(
    platform::CancellationToken token) {
    using Quendar::Core::Utils::UIUtils;
    if (settings.btnHide) UIUtils::Inject(*settings.btnHide, this, [this] { Close(); });
    // Makes a repeated initialization harmless: the earlier listeners go before new ones are
    // added, so rows are not initialized twice.
    Unsubscribe();
    if (auto* list = settings.list) {
        list->Delegate = this;
        _subscribed = list;
        // Lets Unsubscribe tell whether the list still exists, as either object may be destroyed
        // first.
        _listAlive = list->weak_from_this();
        _created = list->cellViewInstantiated.AddListener(
            [](platform::VirtualList&, platform::VirtualListCellView* view) {
                if (auto* row = dynamic_cast<AlchemistCollection*>(view))
                    platform::LogFailures(IgnoreResult(row->InitializeAsync({}))).Forget();
            });
        // Rows that come into view after a scroll appear at once, started or stopped alike.
        _scrolling = list->scrollerScrollingChanged.AddListener(
            [](platform::VirtualList&, bool) { _isShowMotion = false; });
    }
    auto linked =
        platform::CancellationTokenSource::CreateLinkedTokenSource({token, GetDestroyCancellationToken()});
    co_return co_await BasePopup::InitializeAsync(linked.Token());
}

void AlchemistStorePopup::Unsubscribe() {
    // A list that is already gone took its listeners with it, so only the pointer is reset. The
    // delegate is cleared only if it is still this popup, so that another owner set since then
    // keeps the list.
    if (auto list = _listAlive.lock(); list && list->IsAlive() && _subscribed) {
        _subscribed->cellViewInstantiated.RemoveListener(_created);
        _subscribed->scrollerScrollingChanged.RemoveListener(_scrolling);
        if (_subscribed->Delegate == this) _subscribed->Delegate = nullptr;
    }
    _subscribed = nullptr;
}

void AlchemistStorePopup::OnDestroy() {
    Unsubscribe();
    BasePopup::OnDestroy();
}

void AlchemistStorePopup::LocalizeText() {
    // The string may arrive after the popup has been destroyed. The callback checks this before it
    // reads settings.
    std::weak_ptr<platform::Component> alive = weak_from_this();
    LocalizeUtility::GetLocalizeStringAsync(LocalizeUtility::RETENTION_UI, "alchemist_title",
                                            [this, alive](const std::string& title) {
                                                if (auto self = alive.lock(); !self || !self->IsAlive())
                                                    return;
                                                if (settings.titleText) settings.titleText->SetText(title);
                                            });
}

void AlchemistStorePopup::LoadItemState() {
    // A new vector on each load rather than a change in place, so a row state holding the previous
    // one still sees it whole. It is stored even when there is no controller, because
    // GetNumberOfCells dereferences _items without a check.
    auto items = std::make_shared<std::vector<AlchemistElement::State>>();
    if (auto* controller = _popupState ? _popupState->controller : nullptr) {
        const auto& goods = controller->goods();
        for (size_t i = 0; i < goods.size(); ++i)
            items->emplace_back(
                goods[i].item.item, static_cast<int32_t>(i), [this](int32_t index) { OnClickItem(index); },
                goods[i].goodsState);
    }
    _items = std::move(items);
}

void AlchemistStorePopup::StartCurrencyAndDialogue(platform::CancellationToken token) {
    if (auto* gems = settings.mergeGemElement) {
        // Needs _popupState to be set already. The value is read here, so the detached task does
        // not depend on a state that a refresh may replace.
        const int32_t value = _popupState->mergeGemValue;
        RunDetached([gems, value, token] {
            return SetupRunCurrencyAsync(*gems, CurrencyType::CraftGem, value, token);
        });
    }
    if (auto* actor = settings.actorDialogue)
        RunDetached([actor, token] { return actor->SetupAsync(DialogueState(), token); });
}

platform::Task<> AlchemistStorePopup::SetupAsync(std::shared_ptr<Navigation::Popup::IPopupState> state,
                                                 platform::CancellationToken token) {
    auto& own = StateAs<State>(state);
    // Shares ownership with the incoming pointer while pointing at the concrete state, so the
    // object keeps a single reference count and lives as long as the popup uses it.
    _popupState = std::shared_ptr<State>(state, &own);
    // The scroll listener clears this flag without capturing a popup, so it is static and shared
    // by all popups of this class. It has to be set again before the reload, since GetCellView
    // passes it to the rows.
    _isShowMotion = true;
    if (settings.popupTweening) settings.popupTweening->Setup();
    LocalizeText();
    LoadItemState();
    StartCurrencyAndDialogue(token);
    if (settings.list) settings.list->ReloadData(0);
    co_return;
}

// Repeats the setup for a new state, except for the tween preparation and the title. The slots
// play their entrance again.
platform::Task<> AlchemistStorePopup::RefreshAsync(std::shared_ptr<Navigation::Popup::IPopupState> state,
                                                   platform::CancellationToken token) {
    auto& own = StateAs<State>(state);
    _popupState = std::shared_ptr<State>(state, &own);
    _isShowMotion = true;
    LoadItemState();
    StartCurrencyAndDialogue(token);
    if (settings.list) settings.list->ReloadData(0);
    co_return;
}

platform::Task<> AlchemistStorePopup::ShowAsync(platform::CancellationToken token) {
    if (settings.popupTweening) {
        auto linked = platform::CancellationTokenSource::CreateLinkedTokenSource(
            {token, GetDestroyCancellationToken()});
        // Awaited first, so the actor's motion starts only once the popup has finished opening.
        co_await settings.popupTweening->Show(linked.Token());
    }
    if (auto* actor = settings.actorDialogue)
        RunDetached([actor, token] { return actor->ShowMotionAsync(true, 0, token); });
    co_await BasePopup::ShowAsync(token);
}

platform::Task<> AlchemistStorePopup::HideAsync(platform::CancellationToken token) {
    if (settings.popupTweening) {
        auto linked = platform::CancellationTokenSource::CreateLinkedTokenSource(
            {token, GetDestroyCancellationToken()});
        // The closing animation has to finish before the base class hides the popup, or it would
        // not be seen.
        co_await settings.popupTweening->Hide(linked.Token());
    }
    co_await BasePopup::HideAsync(token);
}

int AlchemistStorePopup::GetNumberOfCells(platform::VirtualList&) {
    // Rounds up so that a partly filled last row still counts. With three per row, 7 recipes give
    // (7 + 2) / 3 = 3 rows, 6 give 8 / 3 = 2, and none give 0.
    return static_cast<int>((_items->size() + CELL_PER_ROW - 1) / CELL_PER_ROW);
}

float AlchemistStorePopup::GetCellViewSize(platform::VirtualList&, int) {
    return kRowSize;
}

platform::VirtualListCellView* AlchemistStorePopup::GetCellView(platform::VirtualList& list, int dataIndex,
                                                                int) {
    auto* view = list.GetCellView(settings.cellPrefab);
    // The row's SetupAsync never suspends, so its slots are already switched on or off when the
    // view is returned; only the icons may still be loading. With three per row, data index 2
    // starts at recipe 6.
    if (auto* row = dynamic_cast<AlchemistCollection*>(view))
        platform::LogFailures(row->SetupAsync({dataIndex * CELL_PER_ROW, _isShowMotion, _items}, {}))
            .Forget();
    return view;
}

void AlchemistStorePopup::OnClickItem(int32_t itemIndex) {
    if (_popupState && _popupState->onClickItem) _popupState->onClickItem(itemIndex);
}

std::vector<AlchemistElement*> AlchemistStorePopup::Elements() const {
    std::vector<AlchemistElement*> shown;
    if (!settings.list) return shown;
    for (auto* view : settings.list->ActiveCellViews())
        if (auto* row = dynamic_cast<AlchemistCollection*>(view))
            for (auto* element : row->elements)
                if (element && element->gameObject().activeSelf()) shown.push_back(element);
    // Sorted by recipe index, so the result does not depend on the order in which the list keeps
    // its active rows.
    std::sort(shown.begin(), shown.end(),
              [](auto* a, auto* b) { return a->ElementState().index < b->ElementState().index; });
    return shown;
}

std::shared_ptr<platform::Component> AlchemistStorePopup::Clone() const {
    auto copy = std::make_shared<AlchemistStorePopup>();
    // Only the settings carry over. Subscriptions, recipes and popup state stay with the source,
    // so a copy needs its own InitializeAsync and SetupAsync.
    copy->settings = settings;
    return copy;
}

void AlchemistStorePopup::RemapReferences(const platform::CloneMap& map) {
    settings.popupTweening = map.MapComponent(settings.popupTweening);
    settings.actorDialogue = map.MapComponent(settings.actorDialogue);
    settings.mergeGemElement = map.MapComponent(settings.mergeGemElement);
    settings.list = map.MapComponent(settings.list);
    settings.cellPrefab = map.MapComponent(settings.cellPrefab);
    settings.btnHide = map.MapComponent(settings.btnHide);
    settings.btnInventory = map.MapComponent(settings.btnInventory);
    settings.titleText = map.MapComponent(settings.titleText);
}

}  // namespace Game::StageEventPopups

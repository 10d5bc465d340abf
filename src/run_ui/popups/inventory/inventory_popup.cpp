/*
 * Shows a list of items as icons and keeps two lists for it: the base list, with equal items
 * merged, and the scroll list, the part of it that the grid shows. Set-up resets the toggles,
 * fills both lists and waits for the grid. A later change of filter rebuilds only the scroll list
 * from the base list and refreshes the grid without waiting. Taps on icons reach the opener
 * through OnClickItem.
 */
#include "run_ui/popups/inventory/inventory_popup.h"

#include <algorithm>
#include <utility>

#include "navigation/common/popup_tweening.h"
#include "platform/scene/game_object.h"
#include "platform/tasks/detached.h"
#include "platform/ui/selectable.h"
#include "platform/ui/text.h"
#include "widgets/container_item.h"
#include "widgets/rarity_toggle_control.h"

namespace Game::RunUI {

using Widgets::ItemIconElementState;

platform::Task<Quendar::Core::Result<>> InventoryPopup::InitializeAsync(platform::CancellationToken token) {
    auto& s = settings;
    if (s.btnHide) {
        s.btnHide->onClick.RemoveListener(this);
        s.btnHide->onClick.AddListener(this, [this] { Close(); });
    }
    if (s.toggleControl)
        s.toggleControl->Initialize([this](bool isHasFilter, const std::set<Rarity>& filters) {
            OnFilterChanged(isHasFilter, filters);
        });
    if (s.containerItem) {
        auto init = [](Widgets::ContainerItem* grid, platform::CancellationToken t) -> platform::Task<> {
            (void)co_await grid->InitializeAsync(t);
        };
        // The grid is initialised in a detached task, so the popup neither waits for it nor passes
        // on its result.
        platform::LogFailures(init(s.containerItem, token)).Forget();
    }
    co_return co_await BasePopup::InitializeAsync(token);
}

platform::Task<> InventoryPopup::SetupAsync(std::shared_ptr<Navigation::Popup::IPopupState> state,
                                            platform::CancellationToken token) {
    // Stops the work when either the caller cancels or the popup is destroyed. The source is a
    // local of the coroutine, so it lives until the awaited grid set-up is done.
    auto linked =
        platform::CancellationTokenSource::CreateLinkedTokenSource({token, GetDestroyCancellationToken()});
    auto& s = settings;
    // Comes before LoadItem, which overwrites both lists, so nothing the reset does to the scroll
    // list can outlast it.
    if (s.toggleControl) s.toggleControl->Reset();
    if (s.popupTweening) s.popupTweening->Setup();
    // A null state, or one of another type, gives an empty State, so the items and the callback of
    // the previous opening do not linger.
    if (const auto* given = dynamic_cast<const State*>(state.get()))
        _popupState = *given;
    else
        _popupState = State();
    LoadItem(_popupState.items);
    if (s.textTitle) s.textTitle->SetText(_popupState.popupTitle);
    if (s.iconMachineItem) s.iconMachineItem->SetActive(_popupState.isShowIconMachine);
    if (s.containerItem)
        co_await s.containerItem->SetupAsync(
            Widgets::ContainerItemState(
                _scrollItemStates, true,
                Widgets::ContainerItemState::OnClickItem::Bind(this, &InventoryPopup::OnClickItem)),
            linked.Token());
}

platform::Task<> InventoryPopup::ShowAsync(platform::CancellationToken token) {
    auto linked =
        platform::CancellationTokenSource::CreateLinkedTokenSource({token, GetDestroyCancellationToken()});
    if (settings.popupTweening) co_await settings.popupTweening->Show(linked.Token());
}

platform::Task<> InventoryPopup::HideAsync(platform::CancellationToken token) {
    auto linked =
        platform::CancellationTokenSource::CreateLinkedTokenSource({token, GetDestroyCancellationToken()});
    if (settings.popupTweening) co_await settings.popupTweening->Hide(linked.Token());
    // The base hide waits for the closing tween, so that the tween can play out first.
    co_await BasePopup::HideAsync(linked.Token());
}

void InventoryPopup::LoadItem(const ItemList& itemEntities) {
    _baseItemStates.clear();
    const auto onClick = ItemIconElementState::ClickCallback::Bind(this, &InventoryPopup::OnClickItem);
    for (size_t i = 0; i < itemEntities.size(); ++i) {
        const auto& item = itemEntities[i];
        if (!item) continue;
        // The index is the place in the opener's list with null entries counted: after a null at
        // place 0, the next item still gets index 1. The opener can therefore use it on its own
        // list directly.
        ItemIconElementState icon(static_cast<int32_t>(i), item->configId, item->rank, 1, true, onClick);
        // Equal states are the same id at the same rank: the first keeps its index, the count grows.
        auto same = std::find(_baseItemStates.begin(), _baseItemStates.end(), icon);
        // Merging relies on equality leaving out index and amount: a third copy, with index 5 and
        // amount 1, must still match an icon with index 1 and amount 2, which then grows to 3.
        if (same == _baseItemStates.end())
            _baseItemStates.push_back(std::move(icon));
        else
            *same = *same + icon;
    }
    // The toggles have just been reset at this point of the set-up, so the grid starts with the
    // full list.
    _scrollItemStates = _baseItemStates;
}

void InventoryPopup::OnFilterChanged(bool isHasFilter, const std::set<Rarity>& filters) {
    if (isHasFilter) {
        _scrollItemStates.clear();
        for (const auto& icon : _baseItemStates) {
            // An id without a record has no rarity to match, so its icon shows only while no
            // filter is on. The icons that stay keep the order of the base list.
            const auto record = FindItemRecord(icon.ConfigId());
            if (record && filters.contains(record->rarity)) _scrollItemStates.push_back(icon);
        }
    } else {
        _scrollItemStates = _baseItemStates;
    }
    ShowScroll({});
}

void InventoryPopup::ShowScroll(platform::CancellationToken token) {
    if (!settings.containerItem) return;
    // The toggle callback cannot await, so the refresh runs detached and its failures go to the
    // log.
    platform::LogFailures(settings.containerItem->SetupAsync(
                              Widgets::ContainerItemState(_scrollItemStates, true,
                                                          Widgets::ContainerItemState::OnClickItem::Bind(
                                                              this, &InventoryPopup::OnClickItem)),
                              std::move(token)))
        .Forget();
}

void InventoryPopup::OnClickItem(int32_t itemIndex, Id itemId, int32_t rank) {
    (void)rank;
    // The callback is optional; without it a tap on an icon does nothing.
    if (_popupState.itemClicked) _popupState.itemClicked(itemIndex, std::move(itemId));
}

std::shared_ptr<platform::Component> InventoryPopup::Clone() const {
    auto copy = std::make_shared<InventoryPopup>();
    // Only the wiring is copied. The lists and the state stay empty until the clone's own set-up,
    // and the listeners, bound to this object, have to be added by its own initialisation.
    copy->settings = settings;
    return copy;
}

void InventoryPopup::RemapReferences(const platform::CloneMap& map) {
    auto& s = settings;
    s.popupTweening = map.MapComponent(s.popupTweening);
    s.containerItem = map.MapComponent(s.containerItem);
    s.textTitle = map.MapComponent(s.textTitle);
    // This is a game object and not a component, so it goes through Map, with the null check made
    // here.
    if (s.iconMachineItem) s.iconMachineItem = map.Map(s.iconMachineItem);
    s.toggleControl = map.MapComponent(s.toggleControl);
    s.btnHide = map.MapComponent(s.btnHide);
}

}  // namespace Game::RunUI

/*
 * Shows the collector's goods as a grid of icons and turns taps into exchange requests. The
 * controller's goods are copied into a list of icon states, and the position in that list serves
 * as the index for the tap, the sold mark and the trade effect. A trade is not applied here; it
 * comes back as a refresh that reloads the list and the grid and then starts the flight of the
 * traded icon. Until set-up has stored a state, taps and frames do nothing.
 */
#include "stage_event_ui/collector_treasure_popup.h"

#include <algorithm>
#include <string>
#include <utility>

#include "kit/addresses/resource_utils.h"
#include "kit/ui/ui_utils.h"
#include "navigation/common/popup_tweening.h"
#include "platform/console.h"
#include "platform/scene/game_object.h"
#include "platform/tasks/detached.h"
#include "platform/tasks/scheduler.h"
#include "platform/ui/image.h"
#include "platform/ui/ui_effect.h"
#include "stage_event_ui/popup_frame.h"
#include "stage_event_ui/popup_state_cast.h"
#include "widgets/container_item.h"

namespace Game::StageEventPopups {

Widgets::ActorDialogue::State CollectorTreasurePopup::DialogueState() {
    return {ActorState::Left(kActorId, ActorState::Emotion::Normal), "StageEventLocalize", kDialogueKey,
            false};
}

platform::Task<Quendar::Core::Result<>> CollectorTreasurePopup::InitializeAsync(
    platform::CancellationToken token) {
    using Quendar::Core::Utils::UIUtils;
    if (settings.btnHide) UIUtils::Inject(*settings.btnHide, this, [this] { Close(); });
    if (settings.btnInventory)
        UIUtils::Inject(*settings.btnInventory, this, [this] {
            // Read at the time of the tap, so after a refresh the callback of the newest state
            // runs.
            if (_popupState && _popupState->onClickPlayerInventory) _popupState->onClickPlayerInventory();
        });
    if (auto* container = settings.containerItems) {
        // The shared item grid holds four a row; the collector's rows hold three.
        container->grid.cellPerRow = CELL_PER_ROW;
        // Not awaited: the popup's own initialization goes on meanwhile, and a failure here ends
        // in the log. The grid gets the popup's lifetime token, not the caller's, so its work is
        // not tied to this call.
        platform::LogFailures(IgnoreResult(container->InitializeAsync(GetDestroyCancellationToken())))
            .Forget();
    }
    co_return co_await BasePopup::InitializeAsync(token);
}

void CollectorTreasurePopup::LoadItemState() {
    _itemIconStates.clear();
    auto* controller = _popupState ? _popupState->controller : nullptr;
    if (controller) {
        auto onClick = [this](int32_t index, Id id, int32_t rank) {
            OnItemClicked(index, std::move(id), rank);
        };
        int32_t i = 0;
        for (const auto& offer : controller->goods()) {
            const auto& item = offer.item;
            // An offer without an item keeps its place with an invalid id and rank 0; skipping it
            // would shift the later indexes away from the controller's goods.
            _itemIconStates.emplace_back(i++, item ? item->configId : Id::Invalid, item ? item->rank : 0,
                                         onClick, offer.goodsState);
        }
    }
    const auto n = static_cast<int32_t>(_itemIconStates.size());
    // Rounds up to whole rows: 7 goods give (7 + 2) / 3 = 3 rows, 6 give 2 and none give 0.
    _cells = (n + CELL_PER_ROW - 1) / CELL_PER_ROW;
}

platform::Task<> CollectorTreasurePopup::ReloadRowsAsync(platform::CancellationToken token) {
    if (!settings.containerItems) co_return;
    // The copy to the base type drops goodsState, so the grid is not told which treasures are
    // sold; DressCells adds that mark afterwards from _itemIconStates.
    std::vector<Widgets::ItemIconElementState> icons(_itemIconStates.begin(), _itemIconStates.end());
    auto onClick = [this](int32_t index, Id id, int32_t rank) { OnItemClicked(index, std::move(id), rank); };
    // The grid's set-up goes back to the top and rebuilds the rows in view.
    co_await settings.containerItems->SetupAsync(
        Widgets::ContainerItemState(std::move(icons), false, onClick), token);
    DressCells();
}

platform::Task<> CollectorTreasurePopup::SetupAsync(std::shared_ptr<Navigation::Popup::IPopupState> state,
                                                    platform::CancellationToken token) {
    if (settings.popupTweening) settings.popupTweening->Setup();
    auto& own = StateAs<State>(state);
    // Shares ownership with the state it was given while pointing at the concrete type, so the
    // state stays alive as long as the popup keeps it.
    _popupState = std::shared_ptr<State>(state, &own);
    LoadItemState();
    if (auto* actor = settings.actorDialogue)
        RunDetached([actor, token] { return actor->SetupAsync(DialogueState(), token); });
    co_await ReloadRowsAsync(token);
}

platform::Task<> CollectorTreasurePopup::RefreshAsync(std::shared_ptr<Navigation::Popup::IPopupState> state,
                                                      platform::CancellationToken token) {
    auto& own = StateAs<State>(state);
    _popupState = std::shared_ptr<State>(state, &own);
    LoadItemState();
    co_await ReloadRowsAsync(token);
    co_await BasePopup::RefreshAsync(state, token);
    const int32_t traded = own.tradedElementIndex;
    // The effect outlasts this refresh, so it follows the popup's lifetime instead of the refresh
    // token. It starts after the rows are reloaded because it looks for the traded cell in the new
    // grid.
    auto life = GetDestroyCancellationToken();
    RunDetached([this, traded, life] { return PlayTradeItemEffectAsync(traded, life); });
}

std::vector<Widgets::ItemIconElement*> CollectorTreasurePopup::Cells() const {
    std::vector<Widgets::ItemIconElement*> cells;
    if (!settings.containerItems) return cells;
    for (auto* icon :
         settings.containerItems->gameObject().GetComponentsInChildren<Widgets::ItemIconElement>())
        if (icon->gameObject().activeInHierarchy()) cells.push_back(icon);
    // Recycled rows need not stand in treasure order in the hierarchy, hence the sort.
    std::sort(cells.begin(), cells.end(),
              [](auto* a, auto* b) { return a->state().Index() < b->state().Index(); });
    return cells;
}

Widgets::ItemIconElement* CollectorTreasurePopup::GetElement(int32_t index) const {
    for (auto* cell : Cells())
        if (cell->state().Index() == index) return cell;
    return nullptr;
}

void CollectorTreasurePopup::DressCells() {
    for (auto* cell : Cells()) {
        const int32_t index = cell->state().Index();
        if (index < 0 || static_cast<size_t>(index) >= _itemIconStates.size()) continue;
        const bool sold = _itemIconStates[static_cast<size_t>(index)].goodsState == GoodsState::OutOfStock;
        cell->gameObject().SetName(sold ? "SoldOut" : "Treasure");
        // The grid's icon has no sold-out picture of its own: a sold treasure is shaded instead.
        for (auto* image : cell->gameObject().GetComponentsInChildren<platform::Image>(true)) {
            auto* effect = image->gameObject().GetComponent<platform::UIEffect>();
            // A missing effect is added for a sold treasure only, but an existing one is written
            // either way: a cell that showed a sold treasure and now shows one for sale goes from
            // 0.5 back to 0.
            if (!effect) {
                if (!sold) continue;
                effect = image->gameObject().AddComponent<platform::UIEffect>();
            }
            effect->SetColorIntensity(sold ? 0.5f : 0.0f);
        }
    }
}

void CollectorTreasurePopup::LateUpdate() {
    if (_popupState) DressCells();
}

// The index alone identifies the goods; id and rank go unused. Nothing is marked as sold here,
// since that arrives with a later refresh.
void CollectorTreasurePopup::OnItemClicked(int32_t itemIndex, Id, int32_t) {
    if (_popupState && _popupState->controller) _popupState->controller->SelectItemToExchange(itemIndex);
}

platform::Task<> CollectorTreasurePopup::PlayTradeItemEffectAsync(int32_t itemIndex,
                                                                  platform::CancellationToken token) {
    // A negative index means there is no trade to show and ends without a warning, unlike an index
    // past the list.
    if (itemIndex < 0) co_return;
    if (static_cast<size_t>(itemIndex) >= _itemIconStates.size()) {
        platform::Console::Warning("The traded treasure " + std::to_string(itemIndex) +
                                   " is past the collector's list: no trade effect");
        co_return;
    }
    if (!settings.btnInventory) co_return;
    co_await platform::Delay(kTradeEffectDelay, token);
    const std::string address =
        ResourceUtils::GetItemIconAddress(_itemIconStates[static_cast<size_t>(itemIndex)].ConfigId());
    auto sprite = co_await Widgets::LoadSpriteByAddress(address);
    // The load does not follow the token: the popup may be gone when it lands.
    if (!IsAlive() || token.IsCancellationRequested()) co_return;
    if (!sprite) platform::Console::Warning("The trade trail flies without its sprite " + address);
    // Looked up after the delay and the load, since the grid may have put other treasures in its
    // cells meanwhile. A row scrolled out of view gives null and ends the effect.
    auto* cell = GetElement(itemIndex);
    if (!cell) {
        platform::Console::Warning("The traded treasure " + std::to_string(itemIndex) +
                                   " has no cell in view: no trade effect");
        co_return;
    }
    auto* button = &settings.btnInventory->transform();
    const bool flown = co_await FlyGoodsAsync(std::move(sprite), cell->transform().position(),
                                              button->position(), TrailRotationFor(itemIndex), token);
    if (!flown) co_return;
    ++_tradeEffects;
    co_await BounceInventoryAsync(*button, token);
}

platform::Task<> CollectorTreasurePopup::ShowAsync(platform::CancellationToken token) {
    // The actor's motion runs beside the popup's tween, with its own 0.225 s delay; the base show
    // waits for the tween alone.
    if (auto* actor = settings.actorDialogue)
        RunDetached([actor, token] { return actor->ShowMotionAsync(true, kActorDelay, token); });
    if (settings.popupTweening) co_await settings.popupTweening->Show(token);
    co_await BasePopup::ShowAsync(token);
}

platform::Task<> CollectorTreasurePopup::HideAsync(platform::CancellationToken token) {
    if (settings.popupTweening) co_await settings.popupTweening->Hide(token);
    co_await BasePopup::HideAsync(token);
}

// Copies the settings alone: state, icon list and counters start empty. The copied pointers still
// lead to the original's objects until RemapReferences runs on the copy.
std::shared_ptr<platform::Component> CollectorTreasurePopup::Clone() const {
    auto copy = std::make_shared<CollectorTreasurePopup>();
    copy->settings = settings;
    return copy;
}

// A component pointer added to Settings needs a line here too, or a clone would go on using the
// original's object.
void CollectorTreasurePopup::RemapReferences(const platform::CloneMap& map) {
    settings.popupTweening = map.MapComponent(settings.popupTweening);
    settings.actorDialogue = map.MapComponent(settings.actorDialogue);
    settings.containerItems = map.MapComponent(settings.containerItems);
    settings.btnInventory = map.MapComponent(settings.btnInventory);
    settings.btnHide = map.MapComponent(settings.btnHide);
}

}  // namespace Game::StageEventPopups

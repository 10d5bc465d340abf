/*
 * Swaps items the player holds for newly created ones through a chain of popups. Inject builds a
 * service for the visit, EnterAsync shows the opening and then fills the offers, and SelectAsync
 * maps choice 0 to the treasure popup, 1 to the closing step and -1 to the end of the day. In the
 * service, SelectItemToExchange, RequestFromItem, SelectAsync and OnTradeItem follow one another,
 * sharing one index into the offers and one into the give list. ExchangeAsync makes the swap, and
 * its trade count decides the mood and text of the closing step.
 */
#include "stage_events/events/collector.h"

#include <string>
#include <utility>

#include "platform/console.h"
#include "platform/tasks/when_all.h"
#include "run/base_gameplay_mode.h"
#include "run/entities/inventory.h"
#include "run/entities/player_entity.h"
#include "run/factories/item_reward_factory.h"
#include "run/mode/ports/alchemist_popups.h"
#include "run/operations/item_operations.h"
#include "run/services/random_key_resolver.h"
#include "run/stage_event_executer.h"
#include "run/trigger_scope.h"
#include "stage_events/dialogue/dialogue_system.h"
#include "stage_events/events/store_day.h"

namespace Game::StageEvents {
namespace {

using Gameplay::Operations::ItemOperations;
using Gameplay::StageEvents::DialogueSystem;
using GameSystem::PopupIndex;
using Localizations = GameSystem::Localizations::RandomKeyResolver;
using R = Quendar::Core::Result<>;

// Shared by the opening and the closing step, so both show the same actor.
constexpr int32_t kActorId = 502;
constexpr auto kTag = static_cast<DialogueState::DialogTag>(131);

// Holds for costs built with Resource::ItemFromRarity, as GenerateItems does: there the main id
// carries the rarity. For another kind of resource the cast would give a meaningless rarity.
Rarity RarityOfCost(const Resource& cost) {
    return static_cast<Rarity>(cost.id.MainId());
}

}  // namespace

// Collector

Collector::Collector() : StageEventBase(TYPE, EventGroup::Encounter, Game::FortuneType::Normal) {}
Collector::~Collector() = default;

// A new service starts with no offers, no picks and a trade count of zero, so nothing leaks in
// from an earlier visit. Dropping _popupState makes RefreshViewAsync do nothing until the treasure
// is opened again. The service keeps a reference to this collector and must not outlive it.
void Collector::Inject(BaseGameplayModeData& runData, IStageEventExecuter& executer,
                       ICombatWorld& combatWorld) {
    StageEventBase::Inject(runData, executer, combatWorld);
    service_ = std::make_shared<ExchangeItemService>(runData, combatWorld, *this);
    _popupState.reset();
}

// The offers are drawn last, so goods() is empty while the opening is being shown, and whether the
// player can afford them is judged by what is held at that moment.
platform::Task<> Collector::EnterAsync(std::shared_ptr<Data>, platform::CancellationToken token) {
    co_await Executer().Presenter().ShowDialogueAsync(GetStartPhaseDialog(), token);
    co_await Executer().UnblockChoicesAsync(0, token);
    service_->GenerateItems();
}

std::string Collector::EndPhaseDialogDescription() const {
    if (!HasTraded()) return "collector-dialogue-end-3";
    return Localizations({"collector-dialogue-end-1", "collector-dialogue-end-2"}).ToString();
}

// Strict bound: stage 15 is refused and stage 16 is the first one accepted.
bool Collector::IsIncludedInRandomPools(BaseGameplayModeData& runData, StageEventType) {
    return runData.stage > 15;
}

// False before the first Inject, when there is no service yet.
bool Collector::HasTraded() const {
    return service_ && service_->CurrentExchangeTimes() > 0;
}

void Collector::OnClickPlayerInventory() {
    World().OnClickPlayerInventory();
}

// Looks the popup up at call time and redraws it from a copy of the state that carries the index.
// The stored _popupState stays unmarked, so it can serve as the base of the next redraw.
platform::Task<> Collector::RefreshViewAsync(int32_t index, platform::CancellationToken token) {
    auto view = co_await EventPopups::Popups().GetPopupAsync(PopupIndex::CollectorTreasure, token);
    auto popup = std::dynamic_pointer_cast<IStorePopup>(view);
    if (!popup || !_popupState) co_return;
    co_await popup->RefreshAsync(std::make_shared<CollectorTreasurePopupState>(*_popupState, index), token);
}

DialogueState Collector::GetStartPhaseDialog() const {
    DialogueState step;
    step.type = TYPE;
    step.stage = RunData().stage;
    step.actorState = ActorState::Right(kActorId, ActorState::Emotion::Normal);
    step.description = Localizations({"collector-dialogue-start-1", "collector-dialogue-start-2"}).ToString();
    step.choices = {
        DialogueState::DialogueChoice(Gameplay::StageEvents::DialogueChoiceType::Execution, 0,
                                      "collector-button-title-1"),
        DialogueSystem::Choice::Factory::CustomLeave("leave-button-title", "leave-button-description")};
    // The method is const but the step needs a mutable selector, through which the player's answer
    // comes back to SelectAsync.
    step.choiceSelector = const_cast<Collector*>(this);
    step.dialogTag = kTag;
    return step;
}

// Reads the first option and ignores the rest; an empty list or an unknown value does nothing.
platform::Task<> Collector::SelectAsync(const std::vector<Gameplay::StageEvents::ChoiceIndex>& options,
                                        platform::CancellationToken token) {
    if (options.empty()) co_return;
    switch (options.front().value) {
        case 0: {
            auto& view = World().StageEventView();
            // Choices stay disabled until the popup call completes, so the dialogue cannot be
            // answered again while the treasure is being opened.
            view.SetInteractableChoice(false);
            _popupState = std::make_shared<CollectorTreasurePopupState>(service_.get(),
                                                                        [this] { OnClickPlayerInventory(); });
            co_await EventPopups::Popups().ShowPopupAsync(PopupIndex::CollectorTreasure, _popupState, token);
            view.SetInteractableChoice(true);
            break;
        }
        // Leaving does not end the day yet: it shows the closing step, and the day ends when -1
        // arrives.
        case 1:
            co_await ShowStoreClosingStepAsync(
                TYPE, RunData().stage,
                ActorState::Right(kActorId,
                                  HasTraded() ? ActorState::Emotion::Happy : ActorState::Emotion::Sad),
                EndPhaseDialogDescription(), this, Executer(), token);
            break;
        case -1:
            co_await EndStoreDayAsync(RunData(), World(), Executer(), token);
            break;
        default:
            break;
    }
}

// ExchangeItemService

Collector::ExchangeItemService::ExchangeItemService(BaseGameplayModeData& runData, ICombatWorld& world,
                                                    Collector& parent)
    : _gameplayModeData(runData), _combatWorld(world), _parent(parent) {}

void Collector::ExchangeItemService::GenerateItems() {
    // The order of the groups fixes the offer indices that popups and callers use. A group with
    // too few matching items shortens the list: with no Epic items, two Uncommon and three Rare
    // offers put the Legendary one at index 5.
    static constexpr std::pair<Rarity, int32_t> kGroups[] = {
        {Rarity::Uncommon, 2}, {Rarity::Rare, 3}, {Rarity::Epic, 3}, {Rarity::Legendary, 1}};
    Factories::ItemRewardFactory factory(_gameplayModeData);
    _goods.clear();
    for (const auto& [rarity, quantity] : kGroups) {
        const auto ids = factory.GetRewardByCondition(
            quantity,
            [rarity = rarity](const Config::ItemRecord& record) { return record.rarity == rarity; });
        for (const Id& id : ids)
            _goods.emplace_back(ItemOperations::CreateEntityFromConfigId(id, 0, EntityId::Empty), 1,
                                Resource::ItemFromRarity(rarity, 1), GoodsState::CanBuy, 0.0f);
    }
    // A second pass, because IsExchangeable refuses an offer already marked CannotAfford; each
    // offer has to start as CanBuy to be judged by what the player holds.
    for (size_t i = 0; i < _goods.size(); ++i)
        _goods[i].goodsState =
            IsExchangeable(static_cast<int32_t>(i)) ? GoodsState::CanBuy : GoodsState::CannotAfford;
}

// The stored state is consulted before the inventory, so an offer once marked CannotAfford stays
// closed for the visit, even if a fitting item is gained later.
bool Collector::ExchangeItemService::IsExchangeable(int32_t index) const {
    if (!InRange(index)) return false;
    const auto& offer = _goods[static_cast<size_t>(index)];
    if (offer.goodsState == GoodsState::OutOfStock || offer.goodsState == GoodsState::CannotAfford)
        return false;
    return _gameplayModeData.player->CanAfford(offer.GetFinalCost());
}

// Changes the caller's copy and writes it back to the list. Offers start with quantity 1, so the
// first trade brings it to 0 and marks the offer OutOfStock.
void Collector::ExchangeItemService::UpdateStockState(int32_t index, Offer& offer) {
    if (offer.quantity > 0) --offer.quantity;
    if (offer.quantity <= 0) offer.goodsState = GoodsState::OutOfStock;
    if (InRange(index)) _goods[static_cast<size_t>(index)] = offer;
}

// Skips sold offers, which would otherwise turn from OutOfStock into CannotAfford. The others can
// only close: giving away the sole Rare item for an Uncommon offer can close the Rare offers.
void Collector::ExchangeItemService::Restate() {
    for (size_t i = 0; i < _goods.size(); ++i) {
        if (_goods[i].goodsState == GoodsState::OutOfStock) continue;
        _goods[i].goodsState =
            IsExchangeable(static_cast<int32_t>(i)) ? GoodsState::CanBuy : GoodsState::CannotAfford;
    }
}

SelectionToken Collector::ExchangeItemService::OfferToken() const {
    if (!InRange(_selectedToItemIndex)) return SelectionToken::Empty;
    return SelectionToken::FromItemEntity(*_goods[static_cast<size_t>(_selectedToItemIndex)].item, true);
}

// The callbacks capture the service alone, so they read the selected indices when the player taps,
// not when the popup was opened. They hold a raw pointer and must not run after the service is
// gone.
std::shared_ptr<TradingItemPopupState> Collector::ExchangeItemService::TradeState(SelectionToken from) {
    auto state = std::make_shared<TradingItemPopupState>();
    state->fromItem = std::move(from);
    state->toItem = OfferToken();
    state->requestFromItem = [this] { RequestFromItem(); };
    state->process = [this](bool isSelected) { OnTradeItem(isSelected); };
    return state;
}

void Collector::ExchangeItemService::SelectItemToExchange(int32_t index) {
    if (!InRange(index)) {
        platform::Console::Error("Index: " + std::to_string(index) + " out of range");
        return;
    }
    _selectedToItemIndex = index;
    // A pick made for the previous offer is dropped, so the player has to choose again for this
    // one.
    _selectedFromItemIndex = -1;
    EventPopups::Detached(
        EventPopups::Popups().ShowPopupAsync(PopupIndex::TradingItem, TradeState(SelectionToken::Empty), {}));
}

void Collector::ExchangeItemService::RequestFromItem() {
    _selections.clear();
    // Picks are positions in _selections, which is rebuilt here; an old position could now name a
    // different item.
    _selectedFromItemIndex = -1;
    if (!InRange(_selectedToItemIndex)) return;
    const Rarity wanted = RarityOfCost(_goods[static_cast<size_t>(_selectedToItemIndex)].GetFinalCost());
    for (const auto& item : _gameplayModeData.player->Inventory().Items()) {
        const auto record = EventPopups::RecordOf(*item);
        // A higher rarity is accepted too: for a Rare offer an Uncommon item is skipped, while
        // Rare, Epic and Legendary pass. Items without a config record are left out.
        if (!record || record->rarity < wanted) continue;
        if (auto token = EventPopups::HeldItemToken(*item, true)) _selections.push_back(std::move(*token));
    }
    auto& popups = EventPopups::Popups();
    EventPopups::Detached(popups.HidePopupAsync(PopupIndex::TradingItem, {}));
    auto state = std::make_shared<ChooseItemPopupState>();
    state->titlePopup = "available_items";
    state->requirementTitle = "offer-item-description";
    state->items = _selections;
    state->selectorAsync = this;
    EventPopups::Detached(popups.ShowPopupAsync(PopupIndex::ChooseItem, state, {}));
}

platform::Task<> Collector::ExchangeItemService::SelectAsync(const std::vector<int32_t>& options,
                                                             platform::CancellationToken token) {
    if (options.empty()) co_return;
    const int32_t position = options.front();
    // A bad position returns before anything changes, so the earlier pick and the open popup stay
    // as they are.
    if (position < 0 || position >= static_cast<int32_t>(_selections.size())) {
        platform::Console::Error("Index: " + std::to_string(position) + " out of range");
        co_return;
    }
    _selectedFromItemIndex = position;
    auto& popups = EventPopups::Popups();
    EventPopups::Detached(popups.HidePopupAsync(PopupIndex::ChooseItem, {}));
    co_await popups.ShowPopupAsync(PopupIndex::TradingItem,
                                   TradeState(_selections[static_cast<size_t>(position)]), token);
}

void Collector::ExchangeItemService::OnTradeItem(bool isSelected) {
    if (!isSelected) {
        EventPopups::LocalizedToast("item-not-selected");
        return;
    }
    // The service and index are parameters, not captures: the lambda object dies at the end of
    // this statement, while parameters are copied into the coroutine and survive its suspension.
    EventPopups::Detached([](ExchangeItemService* self, int32_t index) -> platform::Task<> {
        auto result = co_await self->ExchangeAsync(index, {});
        if (result.IsErr()) platform::Console::Warning("Trade refused: " + result.Message.value_or(""));
    }(this, _selectedToItemIndex));
}

platform::Task<Quendar::Core::Result<>> Collector::ExchangeItemService::ExchangeAsync(
    int32_t index, platform::CancellationToken token) {
    // Checked before Spend: a sold offer traded again would take the given item and add the same
    // entity twice.
    if (!InRange(index)) co_return R::Err("Index: " + std::to_string(index) + " out of range");
    // A working copy. Its item pointer is shared, so the new owner reaches the real entity, but
    // quantity and state reach the list through UpdateStockState.
    Offer offer = _goods[static_cast<size_t>(index)];
    if (offer.goodsState == GoodsState::OutOfStock) co_return R::Err(std::string("Out of stock"));
    if (_selectedFromItemIndex < 0 || _selectedFromItemIndex >= static_cast<int32_t>(_selections.size()))
        co_return R::Err(std::string("No item picked to give"));
    const SelectionToken given = _selections[static_cast<size_t>(_selectedFromItemIndex)];
    // Checked again although the give list was already filtered, because the index may name
    // another offer than the one the list was built for, such as an Uncommon pick against a Rare
    // offer.
    const Rarity wanted = RarityOfCost(offer.GetFinalCost());
    const auto givenRecord = FindItemRecord(given.configId);
    if (!givenRecord || givenRecord->rarity < wanted)
        co_return R::Err(std::string("The given item is below the offer's rarity"));

    auto& run = _gameplayModeData;
    auto& player = *run.player;
    // The last step that can refuse. It names the item by guid, so an item lost since it was
    // picked fails here, before the count, stock or inventory gain changes.
    auto spent = player.Spend(Resource::ItemWithGuid(given.guid.value, 1));
    if (spent.IsErr()) co_return spent;
    ++currentExchangeTimes_;
    offer.item->ownerGuid = player.guid;
    (void)player.Inventory().AddItem(offer.item);
    UpdateStockState(index, offer);
    // Runs after the inventory and the stock have changed, so the remaining offers are judged by
    // what the player holds now.
    Restate();

    auto& scope = *run.triggerScope;
    EventContext context(EventType::CurrencyChanged, run.player, run.player);
    // The rarity paid is announced as a currency type: a Rare offer reports type 2 with amount -1.
    context.CurrencyChanged =
        CurrencyChangedContext{static_cast<CurrencyType>(offer.cost.id.MainId()), -offer.cost.amount};
    scope.New("trigger-buff", context);
    BaseGameplayModeData::TriggerAllActionInScope(scope, run);
    scope.DropCurrentScope();

    auto result = std::make_shared<ItemResultPopupState>();
    result->effectUI = ItemResultPopupState::EffectUI::Positive;
    result->popupTitle = "trading-success";
    result->itemTokens = {
        SelectionToken::FromItemEntity(*_goods[static_cast<size_t>(_selectedToItemIndex)].item, true)};
    result->onHidePopupCallback = [parent = &_parent, index] { return parent->RefreshViewAsync(index); };
    auto& popups = EventPopups::Popups();
    // Not awaited, so the trade can finish while the player is still looking at the result.
    EventPopups::Detached(popups.ShowPopupAsync(PopupIndex::ItemResult, result, {}));

    std::vector<AnimationClipPtr> clips = scope.current().animationClips;
    // The trade completes once the clips and both hides are done; the scope is reset after that.
    co_await platform::WhenAll(_combatWorld.PlayClipsAsync(std::move(clips), token),
                               popups.HidePopupAsync(PopupIndex::TradingItem, token),
                               popups.HidePopupAsync(PopupIndex::ChooseItem, token));
    scope.Reset();
    co_return R::Ok();
}

}  // namespace Game::StageEvents

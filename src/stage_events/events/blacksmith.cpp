/*
 * Sells attempts at raising the rank of held items during one day of a run. Inject builds a
 * service for the visit, EnterAsync stocks it and shows the opening line, and SelectAsync turns
 * button indexes into the store popup, the closing line or the end of the day. The popups reach
 * the service through a controller pointer and come back to ExchangeAsync, which refuses or takes
 * payment, then draws, announces and settles the result. Offers are a snapshot made by Restock,
 * while the purse is read live. Inject has to run before entering or selecting, because both use
 * the service without a null check.
 */
#include "stage_events/events/blacksmith.h"

#include <cmath>
#include <string>
#include <utility>

#include "config/loader/loader.h"
#include "kit/localization/localize_utility.h"
#include "platform/console.h"
#include "run/base_gameplay_mode.h"
#include "run/entities/inventory.h"
#include "run/entities/player_entity.h"
#include "run/entities/stack_manager.h"
#include "run/mode/ports/alchemist_popups.h"
#include "run/operations/currency_operations.h"
#include "run/operations/upgrade_item_operations.h"
#include "run/services/random_key_resolver.h"
#include "run/stage_event_executer.h"
#include "run/trigger_scope.h"
#include "stage_events/contract/stage_event_scope.h"
#include "stage_events/dialogue/dialogue_system.h"
#include "stage_events/events/stage_event_popups.h"
#include "stage_events/events/store_day.h"

namespace Game::StageEvents {
namespace {

using Gameplay::Operations::CurrencyOperations;
using Gameplay::Operations::UpgradeItemOperations;
using Gameplay::StageEvents::DialogueSystem;
using Gameplay::StageEvents::StageEventScope;
using GameSystem::PopupIndex;
using Localizations = GameSystem::Localizations::RandomKeyResolver;
using R = Quendar::Core::Result<>;

constexpr int32_t kActorId = 501;

// A "trigger-buff" scope opened with `context` itself: resolved, dropped, its clips played.
platform::Task<> AnnounceAsync(BaseGameplayModeData& run, ICombatWorld& world, const EventContext& context,
                               platform::CancellationToken token) {
    auto& scope = *run.triggerScope;
    scope.New("trigger-buff", context);
    BaseGameplayModeData::TriggerAllActionInScope(scope, run);
    scope.DropCurrentScope();
    // The list is held in a local so it can be moved into the player; the scope is reset after the
    // await, once the clips are done.
    std::vector<AnimationClipPtr> clips = scope.current().animationClips;
    co_await world.PlayClipsAsync(std::move(clips), token);
    scope.Reset();
}
constexpr auto kTag = static_cast<DialogueState::DialogTag>(131);

}  // namespace

// Blacksmith

Blacksmith::Blacksmith() : StageEventBase(TYPE, EventGroup::Encounter, Game::FortuneType::Normal) {}
Blacksmith::~Blacksmith() = default;

// Each call replaces the service, so offers, selection and the visit's attempt count start again,
// while blacksmithData on the run carries over. Dropping the old service runs its destructor,
// which cancels an attempt still suspended in it.
void Blacksmith::Inject(BaseGameplayModeData& runData, IStageEventExecuter& executer,
                        ICombatWorld& combatWorld) {
    StageEventBase::Inject(runData, executer, combatWorld);
    service_ = std::make_shared<UpgradeItemService>(runData, combatWorld, *this);
}

platform::Task<> Blacksmith::EnterAsync(std::shared_ptr<Data>, platform::CancellationToken token) {
    // Stocked before the dialogue, so the offers exist by the time the choices are released. The
    // choices stay blocked until the opening line's await returns.
    service_->Restock();
    co_await Executer().Presenter().ShowDialogueAsync(GetStartPhaseDialog(), token);
    co_await Executer().UnblockChoicesAsync(0, token);
}

std::string Blacksmith::EndPhaseDialogDescription() const {
    if (!HasUpgraded()) return "blacksmith-dialogue-end-3";
    return Localizations({"blacksmith-dialogue-end-1", "blacksmith-dialogue-end-2"}).ToString();
}

// The purse is the sole gate: neither the event type nor the inventory is looked at, and a run
// without a player answers false. With 99 Coin the day is left out, with 100 it can be drawn.
bool Blacksmith::IsIncludedInRandomPools(BaseGameplayModeData& runData, StageEventType) {
    return runData.player && runData.player->CanAfford(Resource::GameCurrency(CurrencyType::Coin, 100));
}

// Counts paid attempts, not gained ranks: ExchangeAsync raises the count before it draws, so a
// visit with one failed attempt still answers true. Before the first Inject the service is null
// and the answer is false.
bool Blacksmith::HasUpgraded() const {
    return service_ && service_->CurrentExchangeTimes() > 0;
}

platform::Task<> Blacksmith::RefreshViewAsync(platform::CancellationToken token) {
    auto view = co_await EventPopups::Popups().GetPopupAsync(PopupIndex::BlacksmithStore, token);
    auto popup = std::dynamic_pointer_cast<IStorePopup>(view);
    // The cast also gives null for a null view, so a closed store and a popup of another kind both
    // end here without an error.
    if (!popup) co_return;
    auto state = std::make_shared<BlacksmithStorePopupState>();
    state->controller = service_.get();
    co_await popup->RefreshAsync(state, token);
}

DialogueState Blacksmith::GetStartPhaseDialog() const {
    DialogueState step;
    step.type = TYPE;
    step.stage = RunData().stage;
    step.actorState = ActorState::Right(kActorId, ActorState::Emotion::Normal);
    step.description =
        Localizations({"blacksmith-dialogue-start-1", "blacksmith-dialogue-start-2"}).ToString();
    // Order matters: the first entry gets index 0 and the second index 1, and SelectAsync switches
    // on those numbers. Reordering the choices means reordering its cases.
    step.choices = {
        DialogueSystem::Choice::Factory::CustomExecution("blacksmith-button-title-1"),
        DialogueSystem::Choice::Factory::CustomLeave("leave-button-title", "leave-button-description")};
    // The button press comes back to SelectAsync on this object. The cast is needed because the
    // method is const while the selector is a mutable pointer.
    step.choiceSelector = const_cast<Blacksmith*>(this);
    step.dialogTag = kTag;
    return step;
}

platform::Task<> Blacksmith::SelectAsync(const std::vector<Gameplay::StageEvents::ChoiceIndex>& options,
                                         platform::CancellationToken token) {
    // Just the first option is read. Indexes 0 and 1 come from the opening step, -1 from the
    // closing one, and other values do nothing.
    if (options.empty()) co_return;
    switch (options.front().value) {
        case 0: {
            auto& view = World().StageEventView();
            // Locked across the popup's await, so a second tap on the dialogue cannot stack
            // another store on top.
            view.SetInteractableChoice(false);
            // Coins or items may have changed since the last stocking, and offer states are fixed
            // at that moment, so a reopened store needs new ones.
            service_->Restock();
            auto state = std::make_shared<BlacksmithStorePopupState>();
            state->controller = service_.get();
            co_await EventPopups::Popups().ShowPopupAsync(PopupIndex::BlacksmithStore, state, token);
            view.SetInteractableChoice(true);
            break;
        }
        case 1:
            co_await ShowStoreClosingStepAsync(
                TYPE, RunData().stage,
                ActorState::Right(kActorId,
                                  HasUpgraded() ? ActorState::Emotion::Happy : ActorState::Emotion::Sad),
                EndPhaseDialogDescription(), this, Executer(), token);
            break;
        case -1:
            co_await EndStoreDayAsync(RunData(), World(), Executer(), token);
            break;
        default:
            break;
    }
}

// UpgradeItemService

Blacksmith::UpgradeItemService::UpgradeItemService(BaseGameplayModeData& runData, ICombatWorld& world,
                                                   Blacksmith& parent)
    : _gameplayModeData(runData), _combatWorld(world), _parent(parent) {
    // The record is copied, so the visit keeps its own values. If the table or record 1 is absent
    // the optional stays empty, the rates map stays empty too, and Restock marks each item out of
    // stock.
    if (const auto table = Config::Loader::UpgradeItemServiceConfig()) {
        if (const auto* record = (*table)[1]) _upgradeItemServiceConfig = *record;
    }
    if (_upgradeItemServiceConfig) {
        const auto& rates = _upgradeItemServiceConfig->successRateByRarities;
        // The position in the table's list is the numeric value of the rarity.
        for (size_t i = 0; i < rates.size(); ++i) successRates_[static_cast<Rarity>(i)] = rates[i];
    }
}

const std::map<Rarity, float>& Blacksmith::UpgradeItemService::GetSuccessRates() const {
    return successRates_;
}

// Rebuilds the list from nothing, so references into _items do not survive a call. The run must
// have a player here.
void Blacksmith::UpgradeItemService::Restock() {
    _items.clear();
    auto& player = *_gameplayModeData.player;
    // The stat is a fraction and the table speaks in percent: 0.1 becomes 10 points, lifting a
    // chance of 75 to 85. The sum is not capped, and 100 or more wins any draw.
    const float bonus = 100.0f * player.StatManager().GetStatValue(StatType::UpgradeItemSuccessRate);
    for (const auto& item : player.Inventory().Items()) {
        bool offered = false;
        if (_upgradeItemServiceConfig) {
            auto chance = UpgradeItemOperations::GetSuccessRate(item->configId, *_upgradeItemServiceConfig);
            auto price = UpgradeItemOperations::GetUpgradePrice(*item, *_upgradeItemServiceConfig);
            // Both results are tested for an error before their Value is read below.
            if (!chance.IsErr() && !price.IsErr() && !UpgradeItemOperations::IsMaxLevel(*item)) {
                Resource cost = price.Value;
                cost.amount =
                    StackManager::RoundStackCount((1.0f - _discount) * static_cast<float>(cost.amount));
                const auto state =
                    UpgradeItemOperations::CanUpgrade(_gameplayModeData, *item, *_upgradeItemServiceConfig)
                        ? GoodsState::CanBuy
                        : GoodsState::CannotAfford;
                _items.emplace_back(UpgradableItem{item, chance.Value + bonus}, 1, cost, state, 0.0f);
                offered = true;
            }
        }
        // An item that cannot be upgraded still takes a slot, with chance 0 and an empty cost,
        // which keeps offer indexes equal to inventory positions.
        if (!offered)
            _items.emplace_back(UpgradableItem{item, 0.0f}, 1, Resource(), GoodsState::OutOfStock, 0.0f);
    }
}

bool Blacksmith::UpgradeItemService::IsExchangeable(int32_t index) const {
    if (!InRange(index)) return false;
    return _gameplayModeData.player->CanAfford(_items[static_cast<size_t>(index)].GetFinalCost());
}

void Blacksmith::UpgradeItemService::SelectItemToUpgrade(int32_t index) {
    if (!InRange(index)) {
        platform::Console::Error("Index: " + std::to_string(index) + " out of range");
        return;
    }
    const auto& offer = _items[static_cast<size_t>(index)];
    if (offer.goodsState == GoodsState::OutOfStock) {
        EventPopups::LocalizedToast("merchant_maximum_level");
        return;
    }
    if (offer.goodsState == GoodsState::CannotAfford) {
        EventPopups::LocalizedToast("merchant_not_enough");
        return;
    }
    // Stored after the refusals, so a refused tap leaves the earlier selection in place. The two
    // refusals go by the state from the last Restock, while the state given to the popup below is
    // worked out from the purse now.
    _selectedItemIndex = index;
    auto state = std::make_shared<UpgradeItemPopupState>();
    state->selectionIndex = index;
    state->upgradableItem = offer.item;
    state->cost = offer.GetFinalCost();
    state->upgradeState = IsExchangeable(index) ? GoodsState::CanBuy : GoodsState::CannotAfford;
    state->controller = this;
    EventPopups::Detached(EventPopups::Popups().ShowPopupAsync(PopupIndex::UpgradeItem, state, {}));
}

Blacksmith::UpgradeItemService::~UpgradeItemService() {
    // The body runs before the members are destroyed, so a suspended attempt sees its token
    // cancelled while the service is still whole.
    gone_.Cancel();
}

platform::Task<Quendar::Core::Result<>> Blacksmith::UpgradeItemService::ExchangeAsync(
    int32_t index, platform::CancellationToken callerToken) {
    // Any of the three ends the attempt: the caller, the end of the visit, or the mode's
    // unbinding. The source is a coroutine local, so the link lasts as long as the attempt.
    platform::CancellationTokenSource linked = platform::CancellationTokenSource::CreateLinkedTokenSource(
        {callerToken, gone_.Token(), BaseGameplayModeApi::UnbindToken()});
    const platform::CancellationToken token = linked.Token();
    if (!InRange(index)) {
        const std::string error = "Index: " + std::to_string(index) + " out of range";
        platform::Console::Error(error);
        co_return R::Err(error);
    }
    // Tested ahead of the purse, since an out-of-stock offer has an empty cost and affordability
    // would say nothing about it.
    if (_items[static_cast<size_t>(index)].goodsState == GoodsState::OutOfStock) {
        const std::string text =
            LocalizeUtility::GetLocalizeString(LocalizeUtility::RETENTION_UI, "merchant_maximum_level");
        EventPopups::Toast(text);
        co_return R::Err(text);
    }
    // A second tap while an attempt still plays its clips would pay again for an item that may
    // already sit at its last rank.
    if (attempting_) co_return R::Err(std::string("An upgrade is already in progress"));
    if (!IsExchangeable(index)) {
        EventPopups::Toast("Not enough Coin.");
        co_return R::Err(std::string("Not enough Coin."));
    }
    attempting_ = true;
    // Frees the flag on each way out, including a cancellation thrown from an await. The flag is a
    // member of the service, so the weak pointer is asked first: once the service is gone, alive_
    // has expired and the reference must not be written.
    struct Release {
        std::weak_ptr<bool> alive;
        bool& flag;
        ~Release() {
            if (!alive.expired()) flag = false;
        }
    } release{alive_, attempting_};

    auto& run = _gameplayModeData;
    auto& player = *run.player;
    // A copy, because Restock clears _items both further down and whenever the store is reopened
    // during an await.
    const Goods<UpgradableItem> offer = _items[static_cast<size_t>(index)];
    const Resource cost = offer.GetFinalCost();
    const auto currency = static_cast<CurrencyType>(cost.id.MainId());
    const float chance = offer.item.SuccessRate;

    co_await StageEventScope::RunAsync(
        run, _combatWorld, "trigger-buff", EventType::StageEventTriggered,
        [&](EventContext& context) {
            CurrencyOperations::UpdateQuantity(run, {Resource::GameCurrency(currency, -cost.amount)},
                                               context);
            token.ThrowIfCancellationRequested();
        },
        token);
    // Raised after payment and before the announcement, so a passive reacting to the first attempt
    // of a run already reads an upgradeCount of 1.
    ++currentExchangeTimes_;
    ++run.blacksmithData.upgradeCount;

    // One float is taken per paid attempt even if a guarantee is already set, so a guarantee does
    // not shift the later draws of the stream.
    const float drawn = run.randomState.Get(RandomType::EventContent).value.NextFloat();
    // Equality wins: against a chance of 75, a draw of 0.75 succeeds and 0.76 fails.
    const bool drawSucceeded = drawn * 100.0f <= chance;
    // The announcement is the scope's own event, so it carries the attempt's record.
    EventContext announced(EventType::ItemUpgrading, run.player, run.player);
    announced.ItemUpgrading = ItemUpgradingContext{chance, drawSucceeded, StageEventType::Blacksmith};
    co_await AnnounceAsync(run, _combatWorld, announced, token);
    token.ThrowIfCancellationRequested();
    // Read after the announcement, so a passive can still grant the guarantee during this attempt.
    // The announced record holds the bare draw and may therefore say false for an attempt that
    // succeeds.
    const bool success = run.blacksmithData.isGuaranteedSuccess || drawSucceeded;

    auto& popups = EventPopups::Popups();
    if (success) {
        run.blacksmithData.isGuaranteedSuccess = false;
        UpgradableItem upgraded = offer.item;
        UpgradeItemOperations::UpgradeItem(upgraded);
        // Must follow the upgrade, so that the store shows the item's next offer when it is
        // redrawn.
        Restock();
        co_await popups.HidePopupAsync(PopupIndex::UpgradeItem, token);
        token.ThrowIfCancellationRequested();
        auto result = std::make_shared<ItemResultPopupState>();
        result->effectUI = ItemResultPopupState::EffectUI::Positive;
        result->popupTitle = "upgrade-successfully";
        result->itemTokens = {SelectionToken::FromItemConfigId(upgraded.ResourceConfigId(),
                                                               upgraded.ItemEntity->rank, -1, false)};
        // The store is redrawn when the result popup hides. Parent and token are captured by value
        // because the callback can run after this coroutine has finished.
        result->onHidePopupCallback = [parent = &_parent, token] { return parent->RefreshViewAsync(token); };
        co_await popups.ShowPopupAsync(PopupIndex::ItemResult, result, token);
        token.ThrowIfCancellationRequested();
        // Rounded down: a stat of 7.9 pays 7. A bonus of 0 still goes through the scope below,
        // with its own currency change.
        const auto bonus = static_cast<int32_t>(
            std::floor(player.StatManager().GetStatValue(StatType::UpgradeItemSuccessBonusCoinAmount)));
        co_await StageEventScope::RunAsync(
            run, _combatWorld, "trigger-buff", EventType::StageEventTriggered,
            [&](EventContext& context) {
                CurrencyOperations::UpdateQuantity(run, {Resource::GameCurrency(currency, bonus)}, context);
                token.ThrowIfCancellationRequested();
            },
            token);
        co_return R::Ok();
    }

    // Rounded down as well: 0.5 of a 90 price gives 45, 0.25 gives 22.
    const auto refund = static_cast<int32_t>(
        std::floor(player.StatManager().GetStatValue(StatType::UpgradeItemFailedRefundCoinPercent) *
                   static_cast<float>(cost.amount)));
    auto view = co_await popups.GetPopupAsync(PopupIndex::UpgradeItem, token);
    token.ThrowIfCancellationRequested();
    if (auto popup = std::dynamic_pointer_cast<IUpgradeItemPopup>(view)) {
        popup->ShowFailedPanel();
        if (refund >= 1)
            popup->OnShowReturnPanel({kRefundPerkId, Resource::GameCurrency(CurrencyType::Coin, refund)});
        co_await popup->UpdateCostAsync(
            cost, IsExchangeable(index) ? GoodsState::CanBuy : GoodsState::CannotAfford, token);
        token.ThrowIfCancellationRequested();
    }
    co_await StageEventScope::RunAsync(
        run, _combatWorld, "trigger-buff", EventType::StageEventTriggered,
        [&](EventContext& context) {
            CurrencyOperations::UpdateQuantity(run, {Resource::GameCurrency(CurrencyType::Coin, refund)},
                                               context);
            token.ThrowIfCancellationRequested();
            // A second ItemUpgrading event, this time carrying the item. Passives thus hear two
            // events for a failed attempt and one for a successful one, which matters to any that
            // count them.
            EventContext upgrading(EventType::ItemUpgrading, run.player, offer.item.ItemEntity, run.player);
            upgrading.ItemUpgrading = ItemUpgradingContext{chance, false, StageEventType::Blacksmith};
            run.AddPassiveTrigger(upgrading);
        },
        token);
    // Comes after the refund, so the new offer states take the returned coins into account.
    Restock();
    co_await _parent.RefreshViewAsync(token);
    token.ThrowIfCancellationRequested();
    // Unlike the refusals above, this error follows a payment and a counted attempt.
    co_return R::Err(std::string("Upgrade failed"));
}

}  // namespace Game::StageEvents

/*
 * Runs the merchant's visit: a shop for items paid in coins, perks paid in gems, upgrades of held
 * items, and a membership that halves some prices. Inject builds three services on the run's data,
 * EnterAsync stocks them, and the popups call back into them by index. A purchase checks the
 * offer, pays inside the run's trigger scope, updates the offer, plays the collected clips and
 * refreshes the open popups. The trigger scope is shared by all of them, so each path has to close
 * and reset it. Offers carry a cached state that must be judged again whenever the purse changes.
 */
#include "stage_events/events/merchant.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "config/binding/binded.h"
#include "config/binding/bound_interfaces.h"
#include "config/loader/loader.h"
#include "config/tables/battle/rarity_weight_config.h"
#include "config/tables/stage_events/campaign_chapter_config.h"
#include "config/tables/stage_events/merchant_event_config.h"
#include "config/tables/stage_events/pool_id_by_stage_range.h"
#include "core/utilities/collection_utility.h"
#include "kit/localization/localize_utility.h"
#include "platform/console.h"
#include "platform/enums/enum.h"
#include "platform/exception.h"
#include "platform/tasks/when_all.h"
#include "random/random_from_weight_extensions.h"
#include "run/base_gameplay_mode.h"
#include "run/entities/inventory.h"
#include "run/entities/passive_manager.h"
#include "run/entities/player_entity.h"
#include "run/entities/stack_manager.h"
#include "run/mode/ports/alchemist_popups.h"
#include "run/operations/currency_operations.h"
#include "run/operations/item_operations.h"
#include "run/operations/passive_operations.h"
#include "run/operations/upgrade_item_operations.h"
#include "run/services/ports/ads_service.h"
#include "run/services/ports/service_port.h"
#include "run/services/random_key_resolver.h"
#include "run/services/settings/audio_shortcut.h"
#include "run/stage_event_executer.h"
#include "run/trigger_scope.h"
#include "stage_events/dialogue/dialogue_system.h"
#include "stage_events/events/store_day.h"

namespace Game::StageEvents {
namespace {

using Gameplay::Operations::CurrencyOperations;
using Gameplay::Operations::ItemOperations;
using Gameplay::Operations::PassiveOperations;
using Gameplay::Operations::UpgradeItemOperations;
using Gameplay::StageEvents::DialogueSystem;
using GameSystem::PopupIndex;
using Localizations = GameSystem::Localizations::RandomKeyResolver;
using Quendar::Core::CollectionUtility;
using Quendar::RandomGenerators::RandomFromWeightExtensions;
using Quendar::RandomGenerators::WeightElement;
using R = Quendar::Core::Result<>;

constexpr auto kTag = static_cast<DialogueState::DialogTag>(131);

// Does nothing when audio has not been set up, so the purchase paths can call it without checking.
void PlaySfx(GameSystem::Audio::SfxKey key) {
    using GameSystem::Audio::AudioShortcut;
    if (AudioShortcut::IsInitialized() && AudioShortcut::Sfx) AudioShortcut::Sfx->Play(key);
}

// Being noreturn, it lets callers use a looked-up pointer right after the null check without a
// branch of their own.
[[noreturn]] void KeyNotFound(const std::string& table, const std::string& key) {
    platform::Throw(platform::ExceptionKind::KeyNotFound,
                    "The merchant needs " + table + " row " + key + ", which is missing");
}

// The merchant's reward level for items or perks at the run's stage.
int32_t RewardLevel(const BaseGameplayModeData& run, bool perks) {
    // A missing chapter or an empty pool list throws instead of falling back to some level, so a
    // gap in the tables shows up at the first stocking.
    const auto chapters = Config::Loader::Campaigns::ChapterConfig();
    const auto* chapter = chapters ? (*chapters)[run.chapterId] : nullptr;
    if (!chapter) KeyNotFound("Configuration/Campaigns/Chapter", std::to_string(run.chapterId));
    const auto& pools = perks ? chapter->merchantPerkRewardLevelPools : chapter->merchantItemRewardLevelPools;
    if (pools.empty())
        KeyNotFound("Configuration/Campaigns/Chapter",
                    std::to_string(run.chapterId) +
                        (perks ? " merchantPerkRewardLevelPools" : " merchantItemRewardLevelPools"));
    // The call needs this as an out argument; the value is not used here.
    int32_t next = 0;
    return Config::PoolIdByStageRangeExtensions::GetPoolByStage(pools, run.stage, next).poolId;
}

// The price of a rarity in merchant row `row` (1 items, 2 perks).
Resource PriceOf(int32_t row, Rarity rarity) {
    const auto table = Config::Loader::MerchantEventConfig();
    const auto* record = table ? (*table)[row] : nullptr;
    if (!record) KeyNotFound("Configuration/MerchantEvent", std::to_string(row));
    const auto price = record->BasePriceOf(rarity);
    if (!price)
        KeyNotFound("Configuration/MerchantEvent",
                    std::to_string(row) + " basePriceByRarities[" + platform::EnumName(rarity) + "]");
    // The row picks the currency as well as the price table: row 1 is charged in coins, any other
    // in perk gems.
    return Resource::GameCurrency(row == 1 ? CurrencyType::Coin : CurrencyType::PerkGem, *price);
}

template <class T>
GoodsState Judge(const BaseGameplayModeData& run, const Goods<T>& offer) {
    // Sold out is final for an offer and is kept whatever the purse holds. The other states are
    // worked out anew: a cost of 40 is CannotAfford with 30 in the purse and CanBuy once it holds
    // 50.
    if (offer.goodsState == GoodsState::OutOfStock) return GoodsState::OutOfStock;
    return run.player->CanAfford(offer.GetFinalCost()) ? GoodsState::CanBuy : GoodsState::CannotAfford;
}

template <class T>
void Reduce(Goods<T>& offer) {
    // With a quantity of 1 a single sale brings it to 0 and marks the offer sold out; a quantity
    // already at 0 is not lowered further. It changes the object it is given, so a caller working
    // on a copy must store that copy back.
    if (offer.quantity > 0) --offer.quantity;
    if (offer.quantity <= 0) offer.goodsState = GoodsState::OutOfStock;
}

// Pays `cost` inside an open "trigger-buff" scope and resolves it; false (the scope closed) when
// the purse cannot pay.
bool PayInScope(BaseGameplayModeData& run, const Resource& cost, const EventContext& context) {
    auto& scope = *run.triggerScope;
    scope.New("trigger-buff", context);
    // The currency comes from the cost itself, so the same helper serves coins and gems. A cost of
    // 50 is booked as a change of -50.
    const auto currency = static_cast<CurrencyType>(cost.id.MainId());
    if (!run.player->CanAfford(cost) ||
        !CurrencyOperations::UpdateQuantity(run, {Resource::GameCurrency(currency, -cost.amount)}, context)) {
        scope.DropCurrentScope();
        scope.Reset();
        return false;
    }
    BaseGameplayModeData::TriggerAllActionInScope(scope, run);
    // On success the scope is dropped but not reset: callers still read its clips for
    // PlayCurrentClipsAsync and call Reset themselves afterwards.
    scope.DropCurrentScope();
    return true;
}

platform::Task<> PlayCurrentClipsAsync(BaseGameplayModeData& run, ICombatWorld& world,
                                       platform::CancellationToken token) {
    // A copy, because it is moved into the call below while the scope keeps its own list.
    std::vector<AnimationClipPtr> clips = run.triggerScope->current().animationClips;
    co_await world.PlayClipsAsync(std::move(clips), token);
}

}  // namespace

// Merchant

Merchant::Merchant() : StageEventBase(TYPE, EventGroup::Encounter, Game::FortuneType::Normal) {}
Merchant::~Merchant() = default;

void Merchant::Inject(BaseGameplayModeData& runData, IStageEventExecuter& executer,
                      ICombatWorld& combatWorld) {
    // The base comes first, then the services, which keep references to this run and world.
    // Building them anew drops offers, purchase counts and discounts of an earlier visit.
    StageEventBase::Inject(runData, executer, combatWorld);
    items_ = std::make_shared<BuyItemService>(runData, combatWorld, *this);
    perks_ = std::make_shared<BuyPerkService>(runData, combatWorld, *this);
    upgrades_ = std::make_shared<UpgradeItemService>(runData, combatWorld, *this);
}

// Holds the membership or nothing at all. It stays empty when no feature registry is set up, and
// callers treat that as having no feature to sell.
std::vector<std::shared_ptr<IFeature>> Merchant::Features() const {
    using Quendar::Core::TypeBinder::Binded;
    if (!Binded<IFeature>::IsInitialized()) return {};
    auto feature = Binded<IFeature>::Get(GoldMemberShip::KEY);
    if (!feature) return {};
    return {feature};
}

platform::Task<> Merchant::EnableUnlockedFeaturesAsync(platform::CancellationToken token) {
    auto& run = RunData();
    const auto features = Features();
    // Null means the run has no feature flags for the merchant, and then nothing is enabled.
    const std::vector<StageEventFeatureData>* flags = nullptr;
    if (run.stageEventData) {
        const auto entry = run.stageEventData->stageEventFeatures.find(TYPE);
        if (entry != run.stageEventData->stageEventFeatures.end()) flags = &entry->second;
    }
    if (!flags) co_return;
    // Features and flags are paired by position, so their order must agree; the loop stops at the
    // shorter of the two lists.
    for (size_t i = 0; i < features.size() && i < flags->size(); ++i) {
        if (!(*flags)[i].isUnlocked) continue;
        // An unlocked membership is not paid for again: EnableAsync skips the payment and just
        // lays the discounts on the current stock. A failure is logged and does not stop the
        // visit.
        auto result = co_await features[i]->EnableAsync(run, token);
        if (result.IsErr())
            platform::Console::Warning("Feature not re-enabled: " + result.Message.value_or(""));
    }
}

platform::Task<> Merchant::EnterAsync(std::shared_ptr<Data>, platform::CancellationToken token) {
    currentRerollTimes_ = 0;
    // The stock must exist before the features are enabled, since the discount on items is laid on
    // the offers present at that moment. The choices are unblocked last, once the dialogue has
    // been shown.
    items_->Initialize();
    perks_->Initialize();
    upgrades_->Restock();
    co_await EnableUnlockedFeaturesAsync(token);
    co_await Executer().Presenter().ShowDialogueAsync(GetStartPhaseDialog(), token);
    co_await Executer().UnblockChoicesAsync(0, token);
}

std::string Merchant::EndPhaseDialogDescription() const {
    if (!HasPurchased()) return "merchant-dialogue-end-3";
    return Localizations({"merchant-dialogue-end-1", "merchant-dialogue-end-2"}).ToString();
}

bool Merchant::IsIncludedInRandomPools(BaseGameplayModeData& runData, StageEventType) {
    // Keeps the merchant out of the random pools for a player who cannot pay 100 coins, and also
    // when the run has no player yet.
    return runData.player && runData.player->CanAfford(Resource::GameCurrency(CurrencyType::Coin, 100));
}

bool Merchant::HasPurchased() const {
    // The null checks cover calls made before Inject has built the services. A failed upgrade
    // counts as a purchase, since its counter goes up before the roll, whereas buying the
    // membership does not count.
    return (upgrades_ && upgrades_->CurrentExchangeTimes() > 0) ||
           (perks_ && perks_->CurrentExchangeTimes() > 0) || (items_ && items_->CurrentExchangeTimes() > 0);
}

DialogueState Merchant::GetStartPhaseDialog() const {
    DialogueState step;
    step.type = TYPE;
    step.stage = RunData().stage;
    step.actorState = ActorState::Right(kActorId, ActorState::Emotion::Normal);
    step.description = Localizations({"merchant-dialogue-start-1", "merchant-dialogue-start-2"}).ToString();
    step.choices = {
        DialogueState::DialogueChoice(Gameplay::StageEvents::DialogueChoiceType::Execution, 0,
                                      "merchant-button-title-1"),
        DialogueSystem::Choice::Factory::CustomLeave("leave-button-title", "leave-button-description")};
    step.choiceSelector = const_cast<Merchant*>(this);
    step.dialogTag = kTag;
    return step;
}

// Built afresh for every showing and refresh. It holds this merchant by raw pointer and in a
// callback, so the merchant must outlive the popup.
std::shared_ptr<MerchantStorePopupState> Merchant::StoreState() {
    auto state = std::make_shared<MerchantStorePopupState>();
    state->controller = this;
    state->onClickPlayerInventory = [this] { OnClickPlayerInventory(); };
    return state;
}

platform::Task<> Merchant::SelectAsync(const std::vector<Gameplay::StageEvents::ChoiceIndex>& options,
                                       platform::CancellationToken token) {
    if (options.empty()) co_return;
    // 0 opens the store, 1 shows the farewell and -1 ends the day; other values are ignored. The
    // farewell's mood and text both depend on whether anything was bought.
    switch (options.front().value) {
        case 0: {
            auto& view = World().StageEventView();
            // The choices are locked while the store popup is being shown, so a second tap cannot
            // start another one.
            view.SetInteractableChoice(false);
            co_await EventPopups::Popups().ShowPopupAsync(PopupIndex::MerchantStore, StoreState(), token);
            view.SetInteractableChoice(true);
            break;
        }
        case 1:
            co_await ShowStoreClosingStepAsync(
                TYPE, RunData().stage,
                ActorState::Right(kActorId,
                                  HasPurchased() ? ActorState::Emotion::Happy : ActorState::Emotion::Angry),
                EndPhaseDialogDescription(), this, Executer(), token);
            break;
        case -1:
            co_await EndStoreDayAsync(RunData(), World(), Executer(), token);
            break;
        default:
            break;
    }
}

int32_t Merchant::MaxRerollTimes() const {
    // One more than the free ones: with extraReroll at 2 the limit is 3 while FreeRerollTimes
    // gives 2.
    return RunData().merchant.extraReroll + 1;
}
int32_t Merchant::FreeRerollTimes() const {
    return RunData().merchant.extraReroll;
}
bool Merchant::CanReroll() const {
    // A limit of -1 lifts the check. With a limit of 3, counts 0, 1 and 2 may still reroll and 3
    // may not.
    return MaxRerollTimes() == -1 || currentRerollTimes_ < MaxRerollTimes();
}

platform::Task<R> Merchant::RerollAsync(platform::CancellationToken) {
    if (!CanReroll()) {
        EventPopups::Toast("Cannot reroll anymore.");
        co_return R::Err(std::string("Cannot reroll anymore."));
    }
    if (IsRerollFree()) {
        Reroll();
        co_return R::Ok();
    }
    // Without an advert service the paid reroll fails with an error and the stock and the count
    // stay as they were.
    if (!GameSystem::Port<GameSystem::IAdsService>::IsInstalled()) {
        platform::Console::Error("No advert service: the paid reroll is not offered");
        co_return R::Err(std::string("Adverts are not available"));
    }
    // Two adverts opened before either was watched must not pass the limit.
    GameSystem::Port<GameSystem::IAdsService>::Get().Show(kAdvertKey, [this] {
        if (CanReroll()) Reroll();
    });
    // Ok on this path means that the advert was requested. The reroll itself happens in the
    // callback, so the stock may still be the old one when the caller goes on.
    co_return R::Ok();
}

void Merchant::Reroll() {
    ++currentRerollTimes_;
    // Restocking keeps sold slots sold and creates the new offers without a discount. That is why
    // the completion step below has to follow: it lays the membership discount on them again.
    items_->Initialize();
    perks_->Initialize();
    EventPopups::Detached(OnCompleteAdsAsync());
}

platform::Task<> Merchant::OnCompleteAdsAsync() {
    co_await EnableUnlockedFeaturesAsync({});
    // Without an unlocked membership nothing before this refreshes the popups, so this call is
    // what shows the new stock.
    co_await RefreshViewAsync(false);
}

IBuyItemController* Merchant::BuyItemController() const {
    // A borrowed pointer: null before the first Inject and dangling after the next one, which
    // replaces the service. The two getters below work the same way.
    return items_.get();
}
IBuyPerkController* Merchant::BuyPerkController() const {
    return perks_.get();
}
IUpgradeItemController* Merchant::UpgradeItemController() const {
    return upgrades_.get();
}

GoodsState Merchant::GetGoldMemberShipFeatureState() const {
    const auto features = Features();
    if (features.empty()) return GoodsState::OutOfStock;
    auto& run = RunData();
    const auto& feature = *features.front();
    // Ownership is asked before availability, so a bought membership reads as owned even if its
    // record no longer allows unlocking. A run without a record ends up as out of stock.
    if (feature.IsEnabled(run)) return GoodsState::AlreadyOwned;
    if (!feature.CanBeUnlocked(run)) return GoodsState::OutOfStock;
    return run.player->CanAfford(feature.UnlockCost()) ? GoodsState::CanBuy : GoodsState::CannotAfford;
}

platform::Task<R> Merchant::PurchaseGoldMemberShipAsync(platform::CancellationToken token) {
    // The unlock is recorded after the clips: a second tap meanwhile would pay twice.
    if (purchasingMembership_) co_return R::Err(std::string("The membership is already being bought"));
    if (GetGoldMemberShipFeatureState() != GoodsState::CanBuy)
        co_return R::Err(std::string("The gold membership cannot be bought now"));
    purchasingMembership_ = true;
    // The destructor clears the flag on each way out, including an exception from EnableAsync, so
    // a failed purchase can be tried again.
    struct Release {
        bool& flag;
        ~Release() { flag = false; }
    } release{purchasingMembership_};
    // The list cannot be empty here: CanBuy is returned only after a feature was found.
    auto feature = Features().front();
    co_return co_await feature->EnableAsync(RunData(), token);
}

void Merchant::StartUpgradeFlow() {
    auto state = std::make_shared<BlacksmithStorePopupState>();
    state->controller = upgrades_.get();
    EventPopups::Detached(EventPopups::Popups().ShowPopupAsync(PopupIndex::BlacksmithStore, state, {}));
}

// Flags combine: Item | Upgrade changes those two services and leaves the perk prices alone.
void Merchant::SetDiscount(float discount, DiscountFlags flags) {
    if (HasFlagFast(flags, DiscountFlags::Item)) items_->SetDiscount(discount);
    if (HasFlagFast(flags, DiscountFlags::Perk)) perks_->SetDiscount(discount);
    if (HasFlagFast(flags, DiscountFlags::Upgrade)) upgrades_->SetDiscount(discount);
}

platform::Task<> Merchant::RefreshViewAsync(bool canUpgrade, platform::CancellationToken token) {
    // The states are judged first, so a popup refreshed further down reads values that match the
    // current purse.
    items_->Restate();
    perks_->Restate();
    upgrades_->Restate();
    auto& popups = EventPopups::Popups();
    // Passing false closes the upgrade popup; a failed upgrade with attempts left passes true so
    // that the player can go on in it.
    if (!canUpgrade) co_await popups.HidePopupAsync(PopupIndex::UpgradeItem, token);
    if (auto store = std::dynamic_pointer_cast<IStorePopup>(
            co_await popups.GetPopupAsync(PopupIndex::BlacksmithStore, token))) {
        // Judging again is not enough for the upgrade list: items may have been bought or raised
        // in rank since, so it is rebuilt from the inventory before the popup shows it.
        upgrades_->Restock();
        auto state = std::make_shared<BlacksmithStorePopupState>();
        state->controller = upgrades_.get();
        co_await store->RefreshAsync(state, token);
    }
    // The cast gives null when there is no such popup or it is not a store, and the refresh is
    // then skipped.
    if (auto store = std::dynamic_pointer_cast<IStorePopup>(
            co_await popups.GetPopupAsync(PopupIndex::MerchantStore, token)))
        co_await store->RefreshAsync(StoreState(), token);
}

void Merchant::OnClickPlayerInventory() {
    World().OnClickPlayerInventory();
}

// BuyItemService

Merchant::BuyItemService::BuyItemService(BaseGameplayModeData& runData, ICombatWorld& world, Merchant& parent)
    : _gameplayModeData(runData), _combatWorld(world), _parent(parent), _itemRewardFactory(runData) {}

void Merchant::BuyItemService::Initialize() {
    auto& run = _gameplayModeData;
    const int32_t level = RewardLevel(run, false);
    std::vector<Factories::ItemRewardFactory::Reward> excepts;
    // The current offers go in as exceptions with their remaining quantities, so a reroll takes
    // into account what is on display. On the first stocking the list is empty.
    for (const auto& offer : _items) excepts.emplace_back(offer.item->configId, offer.quantity);
    const auto draws = _itemRewardFactory.GetRewardsByLevel(level, kQuantity, excepts);
    // Every price is found before any offer changes.
    std::vector<Resource> prices;
    for (const auto& [id, stack] : draws) {
        const auto record = FindItemRecord(id);
        if (!record) KeyNotFound("Configuration/Item", id.ToString());
        prices.push_back(PriceOf(1, record->rarity));
    }
    for (size_t i = 0; i < draws.size(); ++i) {
        // The item has no owner until it is bought. Quantity is fixed at 1 and the drawn stack is
        // not used.
        Goods<std::shared_ptr<ItemEntity>> offer(
            ItemOperations::CreateEntityFromConfigId(draws[i].first, 0, EntityId::Empty), 1, prices[i],
            GoodsState::CanBuy, 0.0f);
        // A sold slot stays sold through a reroll: if slot 1 of the old stock was bought, the new
        // item placed there is out of stock from the start. Rerolling therefore refreshes what was
        // left and does not add purchases.
        const bool sold = i < _items.size() && _items[i].goodsState == GoodsState::OutOfStock;
        offer.goodsState = sold ? GoodsState::OutOfStock : Judge(run, offer);
        if (i < _items.size())
            _items[i] = std::move(offer);
        else
            _items.push_back(std::move(offer));
    }
}

int32_t Merchant::BuyItemService::GetCurrencyAmount() const {
    return _gameplayModeData.player->Inventory().GetCurrencyAmount(CurrencyType::Coin);
}

bool Merchant::BuyItemService::IsExchangeable(int32_t index) const {
    if (index < 0 || index >= static_cast<int32_t>(_items.size())) return false;
    const auto& offer = _items[static_cast<size_t>(index)];
    // The cached state can be older than the last change of the purse, so the purse is asked
    // again.
    return offer.goodsState == GoodsState::CanBuy &&
           _gameplayModeData.player->CanAfford(offer.GetFinalCost());
}

void Merchant::BuyItemService::Restate() {
    for (auto& offer : _items) offer.goodsState = Judge(_gameplayModeData, offer);
}

void Merchant::BuyItemService::SetDiscount(float discount) {
    // Sold offers keep their old price. The rest are judged again afterwards, because a lower
    // price can turn CannotAfford into CanBuy.
    for (auto& offer : _items)
        if (offer.goodsState != GoodsState::OutOfStock) offer = offer.WithDiscount(discount);
    Restate();
}

platform::Task<R> Merchant::BuyItemService::ExchangeAsync(int32_t index, platform::CancellationToken token) {
    if (!IsExchangeable(index)) {
        PlaySfx(GameSystem::Audio::SfxKey::NotEnoughMoney);
        co_return R::Err(std::string("Cannot buy item"));
    }
    auto& run = _gameplayModeData;
    // A copy, changed on its own and written back below; until then the slot in the list is
    // untouched.
    auto offer = _items[static_cast<size_t>(index)];
    const EventContext context(EventType::StageEventTriggered, run.player, run.player);
    if (!PayInScope(run, offer.GetFinalCost(), context)) {
        PlaySfx(GameSystem::Audio::SfxKey::NotEnoughMoney);
        co_return R::Err(std::string("Cannot afford"));
    }
    PlaySfx(GameSystem::Audio::SfxKey::PurchaseItem);
    ++currentExchangeTimes_;
    // Ownership passes to the player just before the entity enters the inventory; it is the entity
    // that was on display, not a new one.
    offer.item->ownerGuid = run.player->guid;
    (void)run.player->Inventory().AddItem(offer.item);
    Reduce(offer);
    // Stored before the first await, so a second tap while the clips play finds the slot sold out.
    // Restate then judges the other offers against the smaller purse.
    _items[static_cast<size_t>(index)] = offer;
    Restate();
    // Clips and popups run side by side. The scope is reset after both have finished, since the
    // clips come from it.
    co_await platform::WhenAll(PlayCurrentClipsAsync(run, _combatWorld, token),
                               _parent.RefreshViewAsync(false, token));
    run.triggerScope->Reset();
    co_return R::Ok();
}

// PerkRewardFactory

Merchant::PerkRewardFactory::PerkRewardFactory(BaseGameplayModeData& runData) : _gameplayModeData(runData) {
    // The pool depends on the hero's perks and stacks, so it is filled here only when the run
    // already has a player; each draw rebuilds it anyway.
    if (runData.player) UpdatePool(runData.player->perkCategories);
}

void Merchant::PerkRewardFactory::UpdatePool(Categories categories) {
    _pools.clear();
    const auto perks = Config::Loader::Passive::PerkConfig();
    if (!perks) platform::Throw(platform::ExceptionKind::InvalidOperation, "The perk table is not loaded");
    const auto& hero = *_gameplayModeData.player;
    using Quendar::Core::TypeBinder::Binded;
    for (const auto& [key, perk] : perks->Records()) {
        // The filler perk stays out of the pool. It is handed out explicitly when there is nothing
        // else to draw.
        if (perk.id == kFillerPerkId) continue;
        // A perk whose logic has no registered implementation is left out, so the shop does not
        // sell it.
        if (!Binded<IPassiveLogic>::IsInitialized() || !Binded<IPassiveLogic>::Get(perk.logic)) continue;
        // Categories are bit flags and one shared bit is enough: 6 & 4 gives 4 and passes, 6 & 1
        // gives 0 and is skipped.
        if ((static_cast<int32_t>(perk.categories) & static_cast<int32_t>(categories)) == 0) continue;
        // No cap: one copy still to take, as the run's perk factory lists it once.
        const int32_t copies =
            perk.maxStack <= 0 ? 1 : perk.maxStack - hero.PassiveManager().GetPassiveStack(perk.id);
        // A perk stands in the pool once for each copy the hero may still take: a cap of 3 with 1
        // taken gives two entries. At or above the cap the count is zero or less and nothing is
        // added.
        for (int32_t i = 0; i < copies; ++i) _pools.push_back(&perk);
    }
}

std::vector<int32_t> Merchant::PerkRewardFactory::GetRewardsByLevel(int32_t rewardLevel, int32_t quantity,
                                                                    const std::vector<int32_t>& excepts) {
    // Rebuilt for each stocking, because a perk bought since then lowers the number of copies
    // left.
    UpdatePool(_gameplayModeData.player->perkCategories);
    if (_pools.empty()) return {kFillerPerkId, kFillerPerkId, kFillerPerkId};
    const auto weightTable = Config::Loader::PerkRarityWeightConfig();
    const auto* weights = weightTable ? (*weightTable)[rewardLevel] : nullptr;
    if (!weights) KeyNotFound("Configuration/PerkRarityWeight", std::to_string(rewardLevel));
    // Rarity and perk are drawn from separate streams of the run. Both are held by reference, so
    // each draw advances the run's own state.
    auto& rarityRandom = _gameplayModeData.randomState.Get(RandomType::PerkRarity).value;
    auto& keyRandom = _gameplayModeData.randomState.Get(RandomType::PerkKey).value;
    std::vector<int32_t> results;
    for (int32_t draw = 0; draw < quantity; ++draw) {
        auto rarity = static_cast<int32_t>(RandomFromWeightExtensions<Rarity>::GetRandomIndexFromListRate(
            std::span<const WeightElement<Rarity>>(weights->weights), rarityRandom));
        std::vector<const Config::PassiveRecord*> candidates;
        // Falls back to lower rarities until one has a candidate and never climbs: a rolled 3 with
        // nothing left at 3 or 2 is served from 1. If 0 is empty too, the draw ends with the
        // filler.
        for (; rarity >= 0 && candidates.empty(); --rarity) {
            std::map<int32_t, int32_t> kept;  // id → copies still allowed in this draw
            for (const auto* perk : _pools) {
                if (static_cast<int32_t>(perk->rarity) != rarity) continue;
                // The pool repeats a perk once per copy, so the count is worked out at its first
                // entry and the repeats are skipped.
                if (kept.contains(perk->id)) continue;
                const auto size = std::count(_pools.begin(), _pools.end(), perk);
                const auto drawn = std::count(results.begin(), results.end(), perk->id);
                const auto excepted = std::count(excepts.begin(), excepts.end(), perk->id);
                // With 3 copies in the pool, 1 already drawn and 1 on display, one is left as a
                // candidate. A negative result adds nothing. A perk with more copies left stands
                // in the list more often.
                kept[perk->id] = static_cast<int32_t>(size - drawn - excepted);
                for (int32_t i = 0; i < kept[perk->id]; ++i) candidates.push_back(perk);
            }
        }
        if (candidates.empty()) {
            results.push_back(kFillerPerkId);
            continue;
        }
        // Of the perks taken just the first is used. It is not removed from the pool; counting the
        // results above is what keeps later draws within the copies left.
        results.push_back(CollectionUtility::TakeRandom(candidates, keyRandom, quantity).at(0)->id);
    }
    return results;
}

// BuyPerkService

Merchant::BuyPerkService::BuyPerkService(BaseGameplayModeData& runData, ICombatWorld& world, Merchant& parent)
    : _gameplayModeData(runData), _combatWorld(world), _parent(parent), _perkRewardFactory(runData) {}

void Merchant::BuyPerkService::Initialize() {
    auto& run = _gameplayModeData;
    const int32_t level = RewardLevel(run, true);
    std::vector<int32_t> excepts;
    // Each slot on display counts as one copy, including a sold one.
    for (const auto& offer : _perks) excepts.push_back(offer.item);
    const auto draws = _perkRewardFactory.GetRewardsByLevel(level, kQuantity, excepts);
    const auto perks = Config::Loader::Passive::PerkConfig();
    std::vector<Resource> prices;
    // The filler id goes through this lookup as well, so it needs a perk row and a price for its
    // rarity like the others. All prices are found before a slot changes, so a missing row leaves
    // the old stock whole.
    for (int32_t id : draws) {
        const auto* record = perks ? (*perks)[id] : nullptr;
        if (!record) KeyNotFound("Configuration/Passive/Perk", std::to_string(id));
        prices.push_back(PriceOf(2, record->rarity));
    }
    for (size_t i = 0; i < draws.size(); ++i) {
        Goods<int32_t> offer(draws[i], 1, prices[i], GoodsState::CanBuy, 0.0f);
        // As with the items, the slot and not the perk is what was sold, so a reroll does not
        // reopen it.
        const bool sold = i < _perks.size() && _perks[i].goodsState == GoodsState::OutOfStock;
        offer.goodsState = sold ? GoodsState::OutOfStock : Judge(run, offer);
        if (i < _perks.size())
            _perks[i] = offer;
        else
            _perks.push_back(offer);
    }
}

int32_t Merchant::BuyPerkService::GetCurrencyAmount() const {
    return _gameplayModeData.player->Inventory().GetCurrencyAmount(CurrencyType::PerkGem);
}

bool Merchant::BuyPerkService::IsExchangeable(int32_t index) const {
    if (index < 0 || index >= static_cast<int32_t>(_perks.size())) return false;
    const auto& offer = _perks[static_cast<size_t>(index)];
    // Both checks are needed: a perk bought or an item sold elsewhere can change the gems without
    // this list having been judged again.
    return offer.goodsState == GoodsState::CanBuy &&
           _gameplayModeData.player->CanAfford(offer.GetFinalCost());
}

void Merchant::BuyPerkService::Restate() {
    for (auto& offer : _perks) offer.goodsState = Judge(_gameplayModeData, offer);
}

void Merchant::BuyPerkService::SetDiscount(float discount) {
    for (auto& offer : _perks)
        if (offer.goodsState != GoodsState::OutOfStock) offer = offer.WithDiscount(discount);
    Restate();
}

platform::Task<R> Merchant::BuyPerkService::ExchangeAsync(int32_t index, platform::CancellationToken token) {
    if (!IsExchangeable(index)) {
        PlaySfx(GameSystem::Audio::SfxKey::NotEnoughMoney);
        co_return R::Err(std::string("Cannot buy item"));
    }
    auto& run = _gameplayModeData;
    auto offer = _perks[static_cast<size_t>(index)];
    const EventContext context(EventType::StageEventTriggered, run.player, run.player);
    // The payment opens and closes its own scope. The perk is added in a second one below, so what
    // reacts to the payment is resolved before the perk is in place.
    if (!PayInScope(run, offer.GetFinalCost(), context)) {
        PlaySfx(GameSystem::Audio::SfxKey::NotEnoughMoney);
        co_return R::Err(std::string("Cannot afford"));
    }
    PlaySfx(GameSystem::Audio::SfxKey::PurchaseItem);
    ++currentExchangeTimes_;
    // Sold before the clips play, so a second tap meanwhile cannot take the offer again.
    Reduce(offer);
    _perks[static_cast<size_t>(index)] = offer;
    auto& scope = *run.triggerScope;
    scope.New("buy-perk", context);
    // One stack of the perk. It is added while the scope is open, so the actions it queues are
    // resolved by the call that follows.
    PassiveOperations::Add(run, AddingPassiveRequest(PassiveType::Perk, offer.item, 1, ""), context);
    BaseGameplayModeData::TriggerAllActionInScope(scope, run);
    scope.DropCurrentScope();
    co_await PlayCurrentClipsAsync(run, _combatWorld, token);
    scope.Reset();
    // Judged after the perk has taken effect, because its actions may have changed the purse.
    Restate();
    co_await platform::WhenAll(PlayCurrentClipsAsync(run, _combatWorld, token),
                               _parent.RefreshViewAsync(false, token));
    scope.Reset();
    co_return R::Ok();
}

// UpgradeItemService

Merchant::UpgradeItemService::UpgradeItemService(BaseGameplayModeData& runData, ICombatWorld& world,
                                                 Merchant& parent)
    : _gameplayModeData(runData), _combatWorld(world), _parent(parent) {
    // Without the table or its row 2 the config stays empty. The service still works then, but
    // Restock lists every item as out of stock.
    if (const auto table = Config::Loader::UpgradeItemServiceConfig())
        if (const auto* record = (*table)[2]) _config = *record;
    if (_config) {
        const auto& rates = _config->successRateByRarities;
        // The position in the list is the rarity value, so the order of the configured rates
        // matters.
        for (size_t i = 0; i < rates.size(); ++i) successRates_[static_cast<Rarity>(i)] = rates[i];
    }
}

void Merchant::UpgradeItemService::Restock() {
    const bool attemptsLeft = CanExchange();
    _items.clear();
    auto& player = *_gameplayModeData.player;
    // The stat is a fraction while rates are in percent: 0.05 adds 5 points, turning a rate of 60
    // into 65.
    const float bonus = 100.0f * player.StatManager().GetStatValue(StatType::UpgradeItemSuccessRate);
    for (const auto& item : player.Inventory().Items()) {
        // Starts as a sold-out placeholder with a cost of -1, and is replaced if the item can be
        // upgraded. Items at maximum rank thus keep their place, and an index in this list matches
        // the inventory order at the time of restocking.
        Goods<UpgradableItem> offer(UpgradableItem{item, 0.0f}, 1,
                                    Resource::GameCurrency(CurrencyType::Coin, -1), GoodsState::OutOfStock,
                                    0.0f);
        if (_config && attemptsLeft && !UpgradeItemOperations::IsMaxLevel(*item)) {
            auto rate = UpgradeItemOperations::GetSuccessRate(item->configId, *_config);
            auto price = UpgradeItemOperations::GetUpgradePrice(*item, *_config);
            // An item whose rate or price cannot be found keeps the placeholder instead of being
            // offered at a made-up price.
            if (!rate.IsErr() && !price.IsErr()) {
                // The discount goes straight into the cost, so the offer itself carries a discount
                // of 0: a price of 80 at 0.5 is stored as 40.
                Resource cost = price.Value;
                cost.amount =
                    StackManager::RoundStackCount((1.0f - _discount) * static_cast<float>(cost.amount));
                offer = Goods<UpgradableItem>(UpgradableItem{item, rate.Value + bonus}, 1, cost,
                                              GoodsState::CanBuy, 0.0f);
                // The discounted cost is what is charged, so it is what is judged.
                offer.goodsState = Judge(_gameplayModeData, offer);
            }
        }
        _items.push_back(std::move(offer));
    }
}

void Merchant::UpgradeItemService::Restate() {
    // Judges the existing list without rebuilding it, so changes in the inventory or in the
    // attempts left need Restock instead.
    for (auto& offer : _items) offer.goodsState = Judge(_gameplayModeData, offer);
}

void Merchant::UpgradeItemService::SetDiscount(float discount) {
    // Stored and restocked rather than laid on the offers: one discount, never two.
    _discount = discount;
    Restock();
}

bool Merchant::UpgradeItemService::IsExchangeable(int32_t index) const {
    if (!InRange(index)) return false;
    // Asks about the purse alone. Attempts left and maximum rank are covered by RefusalKey, which
    // ExchangeAsync consults first.
    return _gameplayModeData.player->CanAfford(_items[static_cast<size_t>(index)].GetFinalCost());
}

std::string Merchant::UpgradeItemService::RefusalKey(int32_t index) const {
    // The index must have been checked already; there is no range test here.
    const auto& offer = _items[static_cast<size_t>(index)];
    // Asked first because Restock marks all offers as out of stock once the attempts are used up.
    // In another order such an item would be reported as being at its maximum level.
    if (!CanExchange()) return "merchant_out_of_upgrade";
    if (offer.goodsState == GoodsState::OutOfStock ||
        UpgradeItemOperations::IsMaxLevel(*offer.item.ItemEntity))
        return "merchant_maximum_level";
    if (offer.goodsState == GoodsState::CannotAfford) return "merchant_not_enough";
    // An empty key means there is no objection.
    return {};
}

void Merchant::UpgradeItemService::SelectItemToUpgrade(int32_t index) {
    if (!InRange(index)) {
        platform::Console::Error("Index: " + std::to_string(index) + " out of range");
        return;
    }
    if (const auto key = RefusalKey(index); !key.empty()) {
        EventPopups::LocalizedToast(key);
        return;
    }
    const auto& offer = _items[static_cast<size_t>(index)];
    _selectedItemIndex = index;
    auto state = std::make_shared<UpgradeItemPopupState>();
    state->selectionIndex = index;
    state->upgradableItem = offer.item;
    state->cost = offer.GetFinalCost();
    // Asked again at this moment, so the popup's button reflects the purse and not just the cached
    // state.
    state->upgradeState = IsExchangeable(index) ? GoodsState::CanBuy : GoodsState::CannotAfford;
    state->controller = this;
    EventPopups::Detached(EventPopups::Popups().ShowPopupAsync(PopupIndex::UpgradeItem, state, {}));
}

platform::Task<R> Merchant::UpgradeItemService::ExchangeAsync(int32_t index,
                                                              platform::CancellationToken token) {
    if (!InRange(index)) {
        const std::string error = "Index: " + std::to_string(index) + " out of range";
        platform::Console::Error(error);
        co_return R::Err(error);
    }
    // The attempt waits on popups and clips after paying. Without this flag a second tap meanwhile
    // could pay and roll again.
    if (attempting_) co_return R::Err(std::string("An upgrade is already in progress"));
    if (const auto key = RefusalKey(index); !key.empty()) {
        const std::string text = LocalizeUtility::GetLocalizeString(LocalizeUtility::RETENTION_UI, key);
        EventPopups::Toast(text);
        co_return R::Err(text);
    }
    if (!IsExchangeable(index)) {
        EventPopups::Toast("Not enough Coin.");
        co_return R::Err(std::string("Not enough Coin."));
    }
    attempting_ = true;
    // Clears the flag on each exit below, including the early return for a failed payment and
    // exceptions from the popups.
    struct Release {
        bool& flag;
        ~Release() { flag = false; }
    } release{attempting_};

    auto& run = _gameplayModeData;
    auto& player = *run.player;
    auto& scope = *run.triggerScope;
    // A copy, because Restock clears the list while the attempt is still using the offer.
    Goods<UpgradableItem> offer = _items[static_cast<size_t>(index)];
    const Resource cost = offer.GetFinalCost();
    const auto currency = static_cast<CurrencyType>(cost.id.MainId());
    const EventContext context(EventType::StageEventTriggered, run.player, run.player);
    // PayInScope is not used here because the scope must stay open after the payment: the bonus or
    // the refund is booked into it before its actions are resolved.
    scope.New("trigger-buff", context);
    if (!CurrencyOperations::UpdateQuantity(run, {Resource::GameCurrency(currency, -cost.amount)}, context)) {
        scope.DropCurrentScope();
        scope.Reset();
        co_return R::Err(std::string("Cannot afford"));
    }
    // Counted before the roll, so a failure uses up an attempt just as a success does.
    ++currentExchangeTimes_;
    // The roll is brought to percent to match the rate: 0.35 becomes 35, which succeeds against 40
    // and also against exactly 35, and fails against 30.
    const float roll = run.randomState.Get(RandomType::EventContent).value.NextFloat() * 100.0f;
    const bool success = roll <= offer.item.SuccessRate;
    auto& popups = EventPopups::Popups();

    if (success) {
        UpgradableItem upgraded = offer.item;
        UpgradeItemOperations::UpgradeItem(upgraded);
        Reduce(offer);
        // Restocked after the rank has gone up, so the list already shows the next price and rate,
        // or a sold-out entry at maximum rank.
        Restock();
        // Paid in the open scope before it resolves, as at the blacksmith.
        const auto bonus = static_cast<int32_t>(
            std::floor(player.StatManager().GetStatValue(StatType::UpgradeItemSuccessBonusCoinAmount)));
        // The bonus is rounded down to whole coins, so 7.9 pays 7, and it is paid in the currency
        // of the cost.
        CurrencyOperations::UpdateQuantity(run, {Resource::GameCurrency(currency, bonus)}, context);
        co_await popups.HidePopupAsync(PopupIndex::UpgradeItem, token);
        auto result = std::make_shared<ItemResultPopupState>();
        result->effectUI = ItemResultPopupState::EffectUI::Positive;
        result->popupTitle = "upgrade-successfully";
        result->itemTokens = {SelectionToken::FromItemConfigId(upgraded.ResourceConfigId(),
                                                               upgraded.ItemEntity->rank, -1, false)};
        // Through the merchant, which outlives the visit's services.
        result->onHidePopupCallback = [parent = &_parent] {
            // CanExchange is asked when the popup hides, not now. With no attempts left the
            // refresh gets false and closes the upgrade popup.
            return parent->RefreshViewAsync(parent->Upgrades()->CanExchange());
        };
        co_await popups.ShowPopupAsync(PopupIndex::ItemResult, result, token);
        BaseGameplayModeData::TriggerAllActionInScope(scope, run);
        scope.DropCurrentScope();
        co_await PlayCurrentClipsAsync(run, _combatWorld, token);
        scope.Reset();
        co_return R::Ok();
    }

    Reduce(offer);
    Restock();
    // The stat is a share of the price paid, rounded down: 0.25 of 90 is 22.5 and gives back 22.
    const auto refund = static_cast<int32_t>(
        std::floor(player.StatManager().GetStatValue(StatType::UpgradeItemFailedRefundCoinPercent) *
                   static_cast<float>(cost.amount)));
    // Read once here and used for both the animation and the final refresh, so the two agree.
    const bool attemptsLeft = CanExchange();
    // If the popup is no longer there, just the display is skipped; the refund below is paid
    // either way.
    if (auto popup = std::dynamic_pointer_cast<IUpgradeItemPopup>(
            co_await popups.GetPopupAsync(PopupIndex::UpgradeItem, token))) {
        auto sequence = platform::Tweens::Sequence();
        if (auto failed = popup->ShowFailedPanel()) sequence->Join(failed);
        // A refund below one coin shows no return panel.
        if (refund >= 1)
            if (auto panel = popup->OnShowReturnPanel(
                    {kRefundPerkId, Resource::GameCurrency(CurrencyType::Coin, refund)}))
                sequence->Join(panel);
        co_await popup->UpdateCostAsync(
            cost, IsExchangeable(index) ? GoodsState::CanBuy : GoodsState::CannotAfford, token);
        // Waited for only when no attempts are left, because the refresh at the end then closes
        // the popup and would cut the animation short. Otherwise the popup stays open and the
        // sequence can play on.
        if (!attemptsLeft) co_await sequence->AwaitCompletion(token);
    }
    CurrencyOperations::UpdateQuantity(run, {Resource::GameCurrency(CurrencyType::Coin, refund)}, context);
    BaseGameplayModeData::TriggerAllActionInScope(scope, run);
    scope.DropCurrentScope();
    co_await PlayCurrentClipsAsync(run, _combatWorld, token);
    scope.Reset();
    // Rebuilt a second time because the refund and the resolved actions may have changed what the
    // player can afford.
    Restock();
    co_await _parent.RefreshViewAsync(attemptsLeft, token);
    // A lost roll is reported as an error although the attempt was paid and counted, so a caller
    // must not read it as if nothing had happened.
    co_return R::Err(std::string("Upgrade failed"));
}

// GoldMemberShip

StageEventFeatureData* Merchant::GoldMemberShip::Record(BaseGameplayModeData& run) {
    if (!run.stageEventData) return nullptr;
    auto& features = run.stageEventData->stageEventFeatures;
    const auto entry = features.find(StageEventType::Merchant);
    if (entry == features.end()) return nullptr;
    // Searched by key and not by position. The pointer leads into the run's own data, so setting
    // isUnlocked through it changes the run, and it must not be kept past a change to that list.
    for (auto& feature : entry->second)
        if (feature.logic == KEY) return &feature;
    return nullptr;
}

Resource Merchant::GoldMemberShip::UnlockCost() const {
    return Resource::GameCurrency(CurrencyType::Coin, 50);
}

bool Merchant::GoldMemberShip::CanBeUnlocked(BaseGameplayModeData& run) const {
    const auto* record = Record(run);
    // A run without a record can neither unlock the membership nor count as having it.
    return record && record->canBeUnlocked;
}

bool Merchant::GoldMemberShip::IsEnabled(BaseGameplayModeData& run) const {
    const auto* record = Record(run);
    return record && record->isUnlocked;
}

platform::Task<R> Merchant::GoldMemberShip::EnableAsync(BaseGameplayModeData& run,
                                                        platform::CancellationToken token) {
    using Quendar::Core::TypeBinder::Binded;
    // The feature holds no merchant of its own, so it finds the registered one by the event's
    // name. This comes before the payment, so a missing merchant costs nothing.
    std::shared_ptr<Merchant> merchant;
    if (Binded<IStageEvent>::IsInitialized())
        merchant = std::dynamic_pointer_cast<Merchant>(Binded<IStageEvent>::Get(platform::EnumName(TYPE)));
    if (!merchant) co_return R::Err(std::string("Merchant event not found"));
    // Just the first purchase pays. For a membership already unlocked this block is skipped and
    // the call only brings the discounts back, as after entering or a reroll.
    if (!IsEnabled(run)) {
        auto* record = Record(run);
        const EventContext context(EventType::StageEventTriggered, run.player, run.player);
        // UpdateQuantity never refuses, so the purse is asked first.
        if (!record) co_return R::Err(std::string("The run has no gold membership record"));
        if (!PayInScope(run, UnlockCost(), context)) {
            PlaySfx(GameSystem::Audio::SfxKey::NotEnoughMoney);
            co_return R::Err(std::string("Cannot afford"));
        }
        co_await PlayCurrentClipsAsync(run, merchant->World(), token);
        run.triggerScope->Reset();
        // Set once the payment's clips are done. If playing them throws, the membership is not
        // recorded.
        record->isUnlocked = true;
    }
    // Half price for items and upgrades, with perks left as they are. The refresh follows so that
    // open popups show the new prices, and its false closes the upgrade popup.
    merchant->SetDiscount(0.5f, DiscountFlags::Item | DiscountFlags::Upgrade);
    co_await merchant->RefreshViewAsync(false, token);
    co_return R::Ok();
}

}  // namespace Game::StageEvents

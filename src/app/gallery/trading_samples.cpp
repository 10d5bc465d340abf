/*
 * Fills sample stores, offers and popup states with fixed goods, so that trading popups can be
 * shown without a real run behind them. The constructors set each offer's price and state; the
 * state builders then wrap a sample in a fresh popup state that points back to it. The popups call
 * back through that pointer, so a sample must outlive the popups opened on it. Exchanges only log
 * and answer Ok: no goods, coins or gems change hands.
 */
#include "app/gallery/trading_samples.h"

#include <string>
#include <utility>

#include "platform/console.h"
#include "platform/tasks/detached.h"
#include "run/entities/item_entity.h"
#include "run/services/ports/popup_controller.h"
#include "run/services/ports/service_port.h"

namespace Game::App::Gallery {

namespace {

using R = Quendar::Core::Result<>;

// Both entity ids are Empty, so these items can be told apart by config id and rank but not by
// entity id.
std::shared_ptr<ItemEntity> Held(int32_t id, int32_t rank) {
    return std::make_shared<ItemEntity>(EntityId::Empty, Id(id), EntityId::Empty, rank);
}

// Looked up on each call, not cached, so a popup opens on the controller the port holds at that
// moment.
GameSystem::IPopupController& Popups() {
    return GameSystem::Port<GameSystem::IPopupController>::Get();
}

}  // namespace

// Offer states are worked out here once from the starting coins and gems. Changing the wallet
// later doesn't update them; a page that wants another state sets it itself. The two inner stores
// keep a pointer to this object, so it must stay at one address.
SampleMerchant::SampleMerchant() {
    itemStore.owner = this;
    perkStore.owner = this;
    const int32_t ids[] = {1001, 1002, 1004, 1005, 1006, 1007};
    const int32_t prices[] = {30, 50, 80, 120, 200, 300};
    for (int32_t i = 0; i < 6; ++i) {
        // A price equal to the wallet still counts as affordable: with 120 coins the first four
        // offers can be bought, and those at 200 and 300 cannot.
        const GoodsState state = prices[i] <= coins ? GoodsState::CanBuy : GoodsState::CannotAfford;
        items.emplace_back(Held(ids[i], i % 3), 1,
                           Resource::GameCurrency(Game::CurrencyType::Coin, prices[i]), state, 0.0f);
    }
    const int32_t perkIds[] = {1000, 1002, 1003};
    // The perks cost 2, 3 and 4 gems; with 3 gems the last one is too dear.
    for (int32_t i = 0; i < 3; ++i)
        perks.emplace_back(perkIds[i], 1, Resource::GameCurrency(Game::CurrencyType::PerkGem, 2 + i),
                           2 + i <= gems ? GoodsState::CanBuy : GoodsState::CannotAfford, 0.0f);
    const int32_t held[] = {1001, 1004, 1006, 1007};
    const float chances[] = {90, 62.5f, 45, 30};
    const int32_t costs[] = {60, 90, 130, 400};
    // The three arrays are read by the same index, so they must keep equal lengths. Offer 1 is
    // item 1004 at rank 1, with a chance of 62.5 and a cost of 90.
    for (int32_t i = 0; i < 4; ++i)
        upgrades.emplace_back(UpgradableItem{Held(held[i], i % 3), chances[i]}, 1,
                              Resource::GameCurrency(Game::CurrencyType::Coin, costs[i]),
                              costs[i] <= coins ? GoodsState::CanBuy : GoodsState::CannotAfford, 0.0f);
    rates = {{Rarity::Common, 90}, {Rarity::Uncommon, 80},  {Rarity::Rare, 65},
             {Rarity::Epic, 50},   {Rarity::Legendary, 35}, {Rarity::Mythic, 25}};
}

std::shared_ptr<StageEvents::MerchantStorePopupState> SampleMerchant::StoreState() {
    auto state = std::make_shared<StageEvents::MerchantStorePopupState>();
    state->controller = this;
    state->onClickPlayerInventory = [] { platform::Console::Log("The merchant's inventory button tapped"); };
    return state;
}

std::shared_ptr<StageEvents::BlacksmithStorePopupState> SampleMerchant::SmithState() {
    auto state = std::make_shared<StageEvents::BlacksmithStorePopupState>();
    state->controller = this;
    return state;
}

// Takes cost and state from the offer at the time of the call, so adjust the offer first. An index
// outside the list makes at() throw; a negative one turns into a huge size_t and throws too.
std::shared_ptr<StageEvents::UpgradeItemPopupState> SampleMerchant::UpgradeState(int32_t offer) {
    auto state = std::make_shared<StageEvents::UpgradeItemPopupState>();
    const auto& goods = upgrades.at(static_cast<size_t>(offer));
    state->selectionIndex = offer;
    state->upgradableItem = goods.item;
    state->cost = goods.GetFinalCost();
    state->upgradeState = goods.goodsState;
    state->controller = this;
    return state;
}

// Only the membership flag changes; the item discounts stay as they were, so a page showing member
// prices sets them itself.
platform::Task<R> SampleMerchant::PurchaseGoldMemberShipAsync(platform::CancellationToken) {
    platform::Console::Log("Gold membership bought");
    membership = GoodsState::AlreadyOwned;
    co_return R::Ok();
}

// Returns without waiting for the popup. The lambda keeps a bare this, so the merchant must still
// exist when it runs.
void SampleMerchant::StartUpgradeFlow() {
    platform::StartLoggingFailures([this] {
        return Popups().ShowPopupAsync(GameSystem::PopupIndex::BlacksmithStore, SmithState(), {});
    });
}

// Only the counter moves; the offers stay the same.
platform::Task<R> SampleMerchant::RerollAsync(platform::CancellationToken) {
    platform::Console::Log("The merchant's goods rerolled");
    ++rerolls;
    co_return R::Ok();
}

// Handles the upgrade offers; items and perks have their own ExchangeAsync in the inner stores,
// since the index alone doesn't say which list is meant. It answers Ok whatever the offer's
// chance.
platform::Task<R> SampleMerchant::ExchangeAsync(int32_t index, platform::CancellationToken) {
    platform::Console::Log("Upgrade attempted on offer " + std::to_string(index));
    co_return R::Ok();
}

void SampleMerchant::SelectItemToUpgrade(int32_t index) {
    platform::StartLoggingFailures([this, index] {
        return Popups().ShowPopupAsync(GameSystem::PopupIndex::UpgradeItem, UpgradeState(index), {});
    });
}

platform::Task<R> SampleMerchant::ItemStore::ExchangeAsync(int32_t index, platform::CancellationToken) {
    platform::Console::Log("Item offer " + std::to_string(index) + " bought");
    co_return R::Ok();
}

platform::Task<R> SampleMerchant::PerkStore::ExchangeAsync(int32_t index, platform::CancellationToken) {
    platform::Console::Log("Perk offer " + std::to_string(index) + " bought");
    co_return R::Ok();
}

SampleCollector::SampleCollector() {
    const int32_t ids[] = {1002, 1005, 1006, 1007};
    // Every treasure is free, so no wallet is checked; the second is out of stock to show a
    // finished trade.
    for (int32_t i = 0; i < 4; ++i)
        treasures.emplace_back(Held(ids[i], 0), 1, Resource::Free,
                               i == 1 ? GoodsState::OutOfStock : GoodsState::CanBuy, 0.0f);
}

std::shared_ptr<StageEvents::CollectorTreasurePopupState> SampleCollector::TreasureState() {
    return std::make_shared<StageEvents::CollectorTreasurePopupState>(
        this, [] { platform::Console::Log("The collector's inventory button tapped"); });
}

platform::Task<Quendar::Core::Result<>> SampleCollector::ExchangeAsync(int32_t index,
                                                                       platform::CancellationToken) {
    platform::Console::Log("Sample trade for treasure " + std::to_string(index));
    co_return R::Ok();
}

void SampleCollector::SelectItemToExchange(int32_t index) {
    platform::Console::Log("Sample collector: treasure " + std::to_string(index) + " picked");
}

SampleAlchemist::SampleAlchemist() {
    const struct {
        int32_t id;
        Rarity rarity;
    } results[] = {{1005, Rarity::None}, {0, Rarity::Mythic}, {1023, Rarity::None}, {0, Rarity::Rare}};
    // A recipe's result is either a fixed item or just a rarity. Id 0 means no fixed item, so the
    // second recipe leaves item.id at its default and carries only Mythic.
    for (int32_t i = 0; i < 4; ++i) {
        Config::AlchemistRecord record;
        // Record ids start at 1 while offer indexes start at 0.
        record.id = i + 1;
        record.item.rarity = results[i].rarity;
        if (results[i].id > 0) record.item.id = Id(results[i].id);
        recipes.emplace_back(record, 1, Resource::Free, i == 2 ? GoodsState::OutOfStock : GoodsState::CanBuy,
                             0.0f);
    }
}

std::shared_ptr<AlchemistStorePopupState> SampleAlchemist::StoreState() {
    auto state = std::make_shared<AlchemistStorePopupState>();
    state->controller = this;
    state->mergeGemValue = 7;
    state->onClickItem = [this](int32_t index) { SelectItemToExchange(index); };
    return state;
}

platform::Task<Quendar::Core::Result<>> SampleAlchemist::ExchangeAsync(int32_t index,
                                                                       platform::CancellationToken) {
    platform::Console::Log("Sample merge of recipe " + std::to_string(index));
    co_return R::Ok();
}

void SampleAlchemist::SelectItemToExchange(int32_t index) {
    platform::Console::Log("Sample alchemist: recipe " + std::to_string(index) + " picked");
}

// Without an offer fromItem stays unset, which gives the popup its choosing look; toItem is set
// either way. The callbacks capture nothing, so this state needs no sample object kept alive.
std::shared_ptr<StageEvents::TradingItemPopupState> SampleTrade(bool offered) {
    auto state = std::make_shared<StageEvents::TradingItemPopupState>();
    if (offered) state->fromItem = SelectionToken::FromItemConfigId(Id(1002), 0, 1, true);
    state->toItem = SelectionToken::FromItemConfigId(Id(1005), 0, 1, true);
    state->requestFromItem = [] { platform::Console::Log("Sample trade: an item asked for"); };
    state->process = [](bool present) {
        platform::Console::Log(std::string("Sample trade: traded, an item ") +
                               (present ? "offered" : "missing"));
    };
    return state;
}

}  // namespace Game::App::Gallery

/*
 * Runs the alchemist's store, where ingredients and craft gems are merged into a new item. The
 * service copies the player's recipes once and hands them to its exchange service, which keeps the
 * goods and the current selection. A tap on a recipe sets the selection and opens the merge popup,
 * a tap on a slot opens the chooser, and SelectAsync stores the pick and refreshes the merge
 * popup. OnClickMerge then starts ExchangeAsync, which checks, spends, adds the result and updates
 * the popups. The steps share the selected record, one token per ingredient slot and the list last
 * offered.
 */
#include "run/mode/alchemist_service.h"

#include <map>
#include <string>
#include <utility>

#include <fmt/format.h>

#include "config/loader/loader.h"
#include "platform/console.h"
#include "platform/tasks/scheduler.h"
#include "platform/tasks/when_all.h"
#include "run/entities/inventory.h"
#include "run/factories/item_reward_factory.h"
#include "run/mode/ports/toast_notification.h"
#include "run/operations/currency_operations.h"
#include "run/operations/item_operations.h"
#include "run/operations/selection_token_operations.h"
#include "run/services/ports/service_port.h"

namespace Game {
namespace {

using Popups = GameSystem::Port<GameSystem::IPopupController>;
using GameSystem::PopupIndex;
using Ingredient = Config::AlchemistIngredientRecord;

// Both forms mean that the recipe names no particular item, so the ingredient is matched by its
// other properties.
bool IsAnyId(const Id& id) {
    return id.empty() || id == Id::Invalid;
}

// Popups opened without waiting: a failure is logged.
platform::Task<> Logged(platform::Task<> task) {
    // The task is a by-value parameter, so the coroutine frame owns it and it stays alive after
    // the caller has let go with Forget.
    try {
        co_await std::move(task);
    } catch (...) {
        platform::Console::Exception(std::current_exception());
    }
}

// Null when the item table is not there or has no entry for the item, so callers must test it.
const Config::ItemRecord* ItemRecordOf(const ItemEntity& item) {
    const auto items = Config::Loader::ItemConfig();
    if (!items) return nullptr;
    auto found = items->Get(item.configId);
    return found ? found.Unwrap() : nullptr;
}

// One inventory item becomes a token with a stack of 1. Without a record the token still carries
// id and rank, with no tags and material None.
SelectionToken TokenOf(const ItemEntity& item) {
    const auto* record = ItemRecordOf(item);
    SelectionToken::Tags tags;
    if (record) tags = Config::ItemRecord::TagNames(record->tags);
    return SelectionToken(SelectionToken::Type::Item, item.configId, item.rank, 1,
                          record ? record->material : ItemEntityMaterial::None, tags, true);
}

}  // namespace

// AlchemistService

AlchemistService::AlchemistService(BaseGameplayModeData& data, ICombatWorld& combatWorld) : data_(data) {
    std::vector<Config::AlchemistRecord> recipes;
    const auto table = Config::Loader::AlchemistConfig();
    // Recipes without a record are skipped, and without a table the store is empty. The records
    // are copied here, so a recipe the player gains later does not appear in this service.
    for (const int32_t id : data.player->recipeIndices) {
        const Config::AlchemistRecord* record = table ? (*table)[id] : nullptr;
        if (record) recipes.push_back(*record);
    }
    // The service is still being constructed when it passes itself on, so the exchange service's
    // constructor may store the reference but must not call through it.
    exchange_ = std::make_unique<ExchangeItemService>(data, combatWorld, std::move(recipes), *this);
}

AlchemistService::~AlchemistService() = default;

// Builds a new state for each call. It holds plain pointers to the exchange service, so this
// service has to outlive the popup that uses them.
std::shared_ptr<AlchemistStorePopupState> AlchemistService::GetPopupState() {
    auto state = std::make_shared<AlchemistStorePopupState>();
    state->controller = exchange_.get();
    // The gem amount is a snapshot; after a payment the popup needs a new state to show the new
    // amount.
    state->mergeGemValue = data_.player->Inventory().GetCurrencyAmount(CurrencyType::CraftGem);
    state->onClickItem = [exchange = exchange_.get()](int32_t index) {
        exchange->SelectItemToExchange(index);
    };
    return state;
}

platform::Task<> AlchemistService::ShowPopupAsync(platform::CancellationToken token) {
    return Popups::Get().ShowPopupAsync(PopupIndex::AlchemistStore, GetPopupState(), std::move(token));
}

platform::Task<> AlchemistService::RefreshPopupAsync(platform::CancellationToken token) {
    return PopupRefresh::RefreshAsync(PopupIndex::AlchemistStore, GetPopupState(), std::move(token));
}

// ExchangeItemService

AlchemistService::ExchangeItemService::ExchangeItemService(BaseGameplayModeData& data,
                                                           ICombatWorld& combatWorld,
                                                           std::vector<Config::AlchemistRecord> recipes,
                                                           AlchemistService& owner)
    : _combatWorld(combatWorld), _data(data), _owner(owner), _alchemistConfigRecords(std::move(recipes)) {
    GenerateItems();
}

// With the feature unlocked, a gold item meets the tag and the material demands. Rarity and a
// fixed id are still tested as usual.
bool AlchemistService::ExchangeItemService::GoldSubstitutes(const Config::ItemRecord& item) const {
    return FeaturesExtensions::HasFlagFast(_data.alchemistData.features,
                                           AlchemistData::Features::GoldMaterialSubstitution) &&
           item.material == ItemEntityMaterial::Gold;
}

bool AlchemistService::ExchangeItemService::IsValidTags(const Config::ItemRecord& item,
                                                        const Ingredient& ingredient) const {
    const auto wanted = static_cast<int64_t>(ingredient.tags);
    // The item needs the whole set of wanted tags, not just one of them. If 6 is wanted, an item
    // with 2 fails because 2 & 6 is 2, while an item with 7 passes because 7 & 6 is 6. Zero
    // demands nothing.
    return wanted == 0 || (static_cast<int64_t>(item.tags) & wanted) == wanted || GoldSubstitutes(item);
}

bool AlchemistService::ExchangeItemService::IsValidMaterials(const Config::ItemRecord& item,
                                                             const Ingredient& ingredient) const {
    return ingredient.material == ItemEntityMaterial::None || ingredient.material == item.material ||
           GoldSubstitutes(item);
}

// Rarity None accepts any rarity; otherwise it must be equal, and a higher one does not count.
bool AlchemistService::ExchangeItemService::IsValidRarity(const Config::ItemRecord& item,
                                                          const Ingredient& ingredient) {
    return ingredient.rarity == Rarity::None || ingredient.rarity == item.rarity;
}

bool AlchemistService::ExchangeItemService::IsValidItem(const ItemEntity& item,
                                                        const Ingredient& ingredient) const {
    // A fixed id comes on top of the other demands: an item with the right id must still pass
    // tags, material and rarity below, and one without a record is refused.
    if (!IsAnyId(ingredient.id) && !(ingredient.id == item.configId)) return false;
    const auto* record = ItemRecordOf(item);
    return record && IsValidTags(*record, ingredient) && IsValidMaterials(*record, ingredient) &&
           IsValidRarity(*record, ingredient);
}

// Draws one item that fits the result's rarity, material and tags. When none fits it throws, and
// ExchangeAsync turns that into an error result before anything is spent.
Id AlchemistService::ExchangeItemService::GenerateRandomMergeItem(const Ingredient& ingredient) {
    Factories::ItemRewardFactory factory(_data);
    const auto ids = factory.GetRewardByCondition(1, [this, &ingredient](const Config::ItemRecord& item) {
        return IsValidRarity(item, ingredient) && IsValidMaterials(item, ingredient) &&
               IsValidTags(item, ingredient);
    });
    if (ids.empty())
        platform::Throw(platform::ExceptionKind::InvalidOperation, "No item fits the merge result");
    return ids.front();
}

bool AlchemistService::ExchangeItemService::IsExchangeable(int32_t index) const {
    // An index outside the list answers false here, whereas SelectItemToExchange raises an error
    // for it.
    if (index < 0 || index >= static_cast<int32_t>(_goods.size())) return false;
    const auto state = _goods[static_cast<size_t>(index)].goodsState;
    return state != GoodsState::OutOfStock && state != GoodsState::CannotAfford;
}

// The goods keep the order of the recipes, so an index coming from the store popup addresses both
// lists alike.
void AlchemistService::ExchangeItemService::GenerateItems() {
    _goods.clear();
    for (const auto& recipe : _alchemistConfigRecords)
        _goods.emplace_back(recipe, 1, Resource(), GoodsState::CanBuy, 0.0f);
    RestateGoods();
}

void AlchemistService::ExchangeItemService::RestateGoods() {
    for (size_t i = 0; i < _goods.size(); ++i) {
        if (_goods[i].goodsState == GoodsState::OutOfStock) continue;
        _goods[i].goodsState =
            IsExchangeable(static_cast<int32_t>(i)) ? GoodsState::CanBuy : GoodsState::CannotAfford;
    }
}

// Prefills the slots whose ingredient names a fixed item, taking the first match in inventory
// order. Slots open to several items stay empty for the player to choose.
void AlchemistService::ExchangeItemService::AutoSelectMaterials() {
    const auto items = _data.player->Inventory().Items();
    for (size_t slot = 0; slot < _selectedRecord.materials.size(); ++slot) {
        const auto& ingredient = _selectedRecord.materials[slot];
        if (IsAnyId(ingredient.id)) continue;
        for (const auto& item : items) {
            if (!IsValidItem(*item, ingredient)) continue;
            // Nothing is reserved for the slot. If a recipe names the same item twice and the
            // player has one, both slots are filled, and ExchangeAsync finds the shortage when it
            // adds up the stacks.
            _selectedMaterials[slot] = TokenOf(*item);
            break;
        }
    }
}

// The record and tokens are copied into the state, so a popup already open does not see later
// picks; SelectAsync sends it a new state for that reason. The callbacks hold this object, which
// must outlive the popup.
std::shared_ptr<MergeItemPopupState> AlchemistService::ExchangeItemService::MergeState() {
    auto state = std::make_shared<MergeItemPopupState>();
    state->record = _selectedRecord;
    state->tokens = _selectedMaterials;
    state->selectMaterial = [this](const Ingredient& ingredient, int32_t slot) {
        SelectItemMaterials(ingredient, slot);
    };
    state->onClickMerge = [this] { OnClickMerge(); };
    return state;
}

void AlchemistService::ExchangeItemService::SelectItemToExchange(int32_t index) {
    // Checked before any member changes, so a bad index leaves the previous selection intact.
    if (index < 0 || index >= static_cast<int32_t>(_goods.size()))
        platform::Throw(
            platform::ExceptionKind::ArgumentOutOfRange,
            "Index was out of range. Must be non-negative and less than the size of the collection.");
    _selectedToItemIndex = index;
    _selectedRecord = _goods[static_cast<size_t>(index)].item;
    // Drops the picks of the previous recipe and gives each ingredient one empty slot.
    // AutoSelectMaterials indexes this list by ingredient, so the resize has to come first.
    _selectedMaterials.assign(_selectedRecord.materials.size(), SelectionToken::Empty);
    AutoSelectMaterials();
    Logged(Popups::Get().ShowPopupAsync(PopupIndex::MergeItem, MergeState(), {})).Forget();
}

// Offers the inventory items that fit the ingredient and remembers the slot, because the chooser
// later reports a position in the list and not the slot it was opened for.
void AlchemistService::ExchangeItemService::SelectItemMaterials(const Ingredient& ingredient, int32_t slot) {
    _selections.clear();
    _selectedToMaterialIndex = slot;
    for (const auto& item : _data.player->Inventory().Items())
        if (IsValidItem(*item, ingredient))
            Gameplay::Operations::SelectionTokenOperations::AddOrMerge(_selections, TokenOf(*item));
    // Picks held by other slots are taken off the offer, so an item already in use is not offered
    // again. The slot being changed is skipped, which leaves its own pick available.
    for (size_t other = 0; other < _selectedMaterials.size(); ++other) {
        if (static_cast<int32_t>(other) == slot || _selectedMaterials[other] == SelectionToken::Empty)
            continue;
        Gameplay::Operations::SelectionTokenOperations::Reduce(_selections, _selectedMaterials[other]);
    }
    auto state = std::make_shared<ChooseItemPopupState>();
    state->titlePopup = "available_items";
    state->requirementTitle = "offer-item-description";
    // The popup gets a copy of the list. SelectAsync reads the chosen position from _selections,
    // so both must keep the same order while the chooser is open.
    state->items = _selections;
    // A slot outside the recipe raises an error here, before the chooser opens.
    const auto& current = _selectedMaterials.at(static_cast<size_t>(slot));
    state->currentItemId = current == SelectionToken::Empty ? Id::Invalid : current.configId;
    // The chooser's pick comes back here; without it a tap on the chooser answered nobody.
    state->selectorAsync = this;
    Logged(Popups::Get().ShowPopupAsync(PopupIndex::ChooseItem, state, {})).Forget();
}

// An empty choice changes nothing and leaves the popups as they are. Otherwise the first option
// counts, as a position in the list last offered.
platform::Task<> AlchemistService::ExchangeItemService::SelectAsync(const std::vector<int32_t>& options,
                                                                    platform::CancellationToken token) {
    // Read before the first wait: the caller's list need not outlive it.
    if (options.empty()) co_return;
    // A slot takes a single item whatever stack the offered token has, so the stack is set to 1. A
    // position outside either list raises an error.
    _selectedMaterials.at(static_cast<size_t>(_selectedToMaterialIndex)) =
        SelectionToken::WithStack(_selections.at(static_cast<size_t>(options[0])), 1);
    Logged(Popups::Get().HidePopupAsync(PopupIndex::ChooseItem, {})).Forget();
    // Comes after the pick is stored, because MergeState copies the tokens at the moment it is
    // called.
    co_await PopupRefresh::RefreshAsync(PopupIndex::MergeItem, MergeState(), token);
}

// Missing ingredients and missing gems end in a toast with the selection kept, so the player can
// go on from there. Whether the inventory covers the summed ingredients is tested in
// ExchangeAsync.
void AlchemistService::ExchangeItemService::OnClickMerge() {
    for (const auto& token : _selectedMaterials) {
        if (token == SelectionToken::Empty) {
            ToastNotification::Show({"Not enough ingredients!", 0.5f, ToastStyle::Box});
            return;
        }
    }
    if (!_data.player->CanAfford(Resource::GameCurrency(CurrencyType::CraftGem, _selectedRecord.price))) {
        ToastNotification::Show({"Not enough craft gem!", 0.5f, ToastStyle::Box});
        return;
    }
    // The object is passed as a parameter instead of being captured: parameters are copied into
    // the coroutine frame, while captures live in the lambda object, which is gone at the end of
    // this statement although the coroutine may still be waiting.
    [](ExchangeItemService* self) -> platform::Task<> {
        auto result =
            co_await self->ExchangeAsync(self->_selectedToItemIndex, platform::ApplicationExitToken());
        (void)result;
    }(this)
                                         .Forget();
}

// Merges the current selection, so SelectItemToExchange must have run and the slots must be
// filled. From the checks to the new item there is no wait; the first one is for the popups and
// animations at the end.
platform::Task<Quendar::Core::Result<>> AlchemistService::ExchangeItemService::ExchangeAsync(
    int32_t, platform::CancellationToken token) {
    using R = Quendar::Core::Result<>;
    auto& player = *_data.player;
    // Everything is checked before anything is spent, so a merge that cannot finish loses nothing:
    // one inventory item may have been pre-selected for two slots.
    std::map<std::vector<int32_t>, int32_t> needed;
    // Stacks are summed per item id, because testing slot by slot would pass twice on the same
    // item. Two slots with the same id and a stack of 1 ask for 2.
    for (const auto& material : _selectedMaterials) {
        const auto ints = material.configId.Ints();
        needed[std::vector<int32_t>(ints.begin(), ints.end())] += material.stack;
    }
    for (const auto& [ints, count] : needed) {
        // Rebuilds the id from the map key by joining its numbers: 10 and 2 become "10~2", which
        // is parsed back.
        Id id = Id::Parse(fmt::format("{}", fmt::join(ints, "~")));
        if (!player.CanAfford(Resource::ItemWithConfigId(id, count)))
            co_return R::Err(std::string("Cannot afford"));
    }
    const Ingredient& result = _selectedRecord.item;
    Id resultId = result.id;
    // A random result is drawn before the ingredients are spent, since the draw can fail and the
    // merge must then end with the inventory unchanged.
    if (IsAnyId(resultId)) {
        try {
            resultId = GenerateRandomMergeItem(result);
        } catch (const platform::Exception& e) {
            co_return R::Err(std::string(e.what()));
        }
    }

    // Spends slot by slot; together this comes to the totals tested above.
    for (const auto& material : _selectedMaterials) {
        auto spent = player.Spend(Resource::ItemWithConfigId(material.configId, material.stack));
        if (spent.IsErr()) co_return spent;
    }
    auto& scope = *_data.triggerScope;
    const EventContext context(EventType::StageEventTriggered, _data.player, _data.player);
    scope.New("spend-craft-gem", context);
    // The quantity is a change, not a new amount, so a price of 5 is passed as -5.
    Gameplay::Operations::CurrencyOperations::UpdateQuantity(
        _data, {Resource::GameCurrency(CurrencyType::CraftGem, -_selectedRecord.price)}, context);
    // Runs the actions while the scope opened for this payment is still the current one; it is
    // dropped right after.
    BaseGameplayModeData::TriggerAllActionInScope(scope, _data);
    scope.DropCurrentScope();

    (void)player.Inventory().AddItem(
        Gameplay::Operations::ItemOperations::CreateEntityFromConfigId(resultId, result.rank, player.guid));
    RestateGoods();

    // The token is built from the id and rank given to the new item, so the popup also shows the
    // right item when the result was drawn at random.
    auto shown = std::make_shared<ItemResultPopupState>();
    shown->effectUI = ItemResultPopupState::EffectUI::Positive;
    shown->popupTitle = "merging-success";
    shown->itemTokens = {SelectionToken(SelectionToken::Type::Item, resultId, result.rank, 1,
                                        ItemEntityMaterial::None, std::nullopt, true)};
    // The clips, the result popup, the closing of the merge popup and the store refresh run side
    // by side, and the method waits until they have finished.
    std::vector<platform::Task<>> together;
    together.push_back(_combatWorld.PlayClipsAsync(scope.current().animationClips, token));
    together.push_back(Popups::Get().ShowPopupAsync(PopupIndex::ItemResult, shown, token));
    together.push_back(Popups::Get().HidePopupAsync(PopupIndex::MergeItem, token));
    // The store state is built during this call, after the payment, so it shows the reduced gem
    // amount.
    together.push_back(_owner.RefreshPopupAsync(token));
    co_await platform::WhenAll(std::move(together));
    // The clips played above are taken from this scope, so it is cleared after the wait.
    scope.Reset();
    co_return R::Ok();
}

}  // namespace Game

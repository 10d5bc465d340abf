/*
 * Filters the item table once into a pool for the hero, then serves several kinds of draw from it.
 * Offers by level and by condition advance the run's own streams, while the draws by weight id or
 * by rarity list use the shared random source, so the two must not be swapped where a resumed run
 * has to repeat its offers. Pool entries are pointers into the item table, which the factory keeps
 * alive through its shared pointer. By-weight draws need SetRarityWeightId first.
 */
#include "run/factories/item_reward_factory.h"

#include <algorithm>
#include <exception>
#include <string>

#include "core/utilities/collection_utility.h"
#include "platform/console.h"
#include "platform/enums/enum.h"
#include "random/random_from_weight_extensions.h"
#include "random/random_utilities.h"
#include "run/base_gameplay_mode.h"
#include "run/factories/reward_pools.h"

namespace Game::Factories {
namespace {

using Quendar::Core::CollectionUtility;
using Quendar::RandomGenerators::RandomFromWeightExtensions;
using Quendar::RandomGenerators::WeightElement;
using Record = Config::ItemRecord;

// Compares addresses, not ids, which works because every list here points into the same item
// table.
bool Contains(const std::vector<const Record*>& list, const Record* record) {
    return std::find(list.begin(), list.end(), record) != list.end();
}

// True when `set` holds every bit of `bits`: 0b101 has all of 0b100 but not of 0b110. Zero bits
// always pass.
bool HasAll(int32_t set, int32_t bits) {
    return (set & bits) == bits;
}

// The six pool rules: no neutral items; general items or those of the hero's class; only
// categories the hero has; only items whose usage or one of whose passives has a logic.
bool BelongsToPool(const Record& item, int32_t classId, Categories heroCategories) {
    const auto classTypes = static_cast<int32_t>(item.classTypes);
    if (HasAll(classTypes, static_cast<int32_t>(ClassType::Neutral))) return false;
    bool classPasses = HasAll(classTypes, static_cast<int32_t>(ClassType::General));
    if (!classPasses) {
        switch (classId) {
            case 1:
                classPasses = HasAll(classTypes, static_cast<int32_t>(ClassType::Warrior));
                break;
            case 2:
                classPasses = HasAll(classTypes, static_cast<int32_t>(ClassType::Rogue));
                break;
            case 3:
                classPasses = HasAll(classTypes, static_cast<int32_t>(ClassType::Mage));
                break;
            // A class id other than 1 to 3 is not restricted, so it gets the items of every class.
            default:
                classPasses = true;
        }
    }
    // A hero without categories gets an empty pool. The explicit test matters because an item with
    // no category bits would pass the check below.
    if (heroCategories == Categories::None || !classPasses) return false;
    // The hero needs every category of the item, not just one: with 0b011, an item of 0b110 is
    // left out.
    if (!HasAll(static_cast<int32_t>(heroCategories), static_cast<int32_t>(item.categories))) return false;
    if (detail::HasItemUsage(item.triggerAction)) return true;
    return std::any_of(item.passives.begin(), item.passives.end(), detail::HasPassiveLogic);
}

std::string MainIds(const std::vector<const Record*>& records) {
    std::string text;
    for (const Record* r : records) {
        if (!text.empty()) text += ", ";
        text += std::to_string(r->id.MainId());
    }
    return text;
}

std::string Pairs(const std::vector<ItemRewardFactory::Reward>& pairs) {
    std::string text;
    for (const auto& [id, count] : pairs) {
        if (!text.empty()) text += ", ";
        text += "(" + id.ToString() + ", " + std::to_string(count) + ")";
    }
    return text;
}

// Rethrows the stored exception to read its message. The pointer must not be null; the one caller
// passes the exception it is handling.
std::string Describe(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "Unknown error";
    }
}

}  // namespace

// The streams are shared with the run, so each draw here moves the run's own state. Categories are
// read once, so a hero who gains one later needs a new factory to be offered its items.
ItemRewardFactory::ItemRewardFactory(BaseGameplayModeData& data)
    : _rarityWeightConfig(
          detail::Require(Config::Loader::ItemRarityWeightConfig(), "item rarity weight table")),
      _itemConfig(detail::Require(Config::Loader::ItemConfig(), "item table")),
      _itemRarityRandom(data.randomState.randoms.at(RandomType::ItemRarity)),
      _itemIdRandom(data.randomState.randoms.at(RandomType::ItemId)) {
    if (!data.player) platform::Throw(platform::ExceptionKind::InvalidOperation, "The run has no player");
    const int32_t classId = data.player->configId.MainId();
    const Categories categories = data.player->itemCategories;
    for (const auto& [key, item] : _itemConfig->Records())
        if (BelongsToPool(item, classId, categories)) _pool.push_back(&item);
}

// Tries three groups in turn: pool items neither offered nor excepted, then excepted ones not yet
// offered, then those already offered. With only A and B of a rarity and B excepted, three picks
// give A, then B, then A or B again. Excepted items were looked up in the whole table, so the
// second group is not limited to the pool.
const Record* ItemRewardFactory::Pick(Rarity rarity, const std::vector<const Record*>& results,
                                      const std::vector<const Record*>& excepted) {
    std::vector<const Record*> candidates;
    for (const Record* r : _pool)
        if (r->rarity == rarity && !Contains(results, r) && !Contains(excepted, r)) candidates.push_back(r);
    if (candidates.empty())
        for (const Record* r : excepted)
            if (r->rarity == rarity && !Contains(results, r)) candidates.push_back(r);
    if (candidates.empty())
        for (const Record* r : results)
            if (r->rarity == rarity) candidates.push_back(r);
    // Reached only when no group has an item of this rarity; the caller logs it and goes on.
    if (candidates.empty())
        platform::Throw(platform::ExceptionKind::InvalidOperation,
                        "No item of rarity " + platform::EnumName(rarity) + " to offer");
    return CollectionUtility::TakeRandom(candidates, _itemIdRandom->value, 1).at(0);
}

std::vector<ItemRewardFactory::Reward> ItemRewardFactory::GetRewardsByLevel(
    int32_t rewardLevel, int32_t quantity, const std::vector<Reward>& excepts) {
    std::vector<const Record*> excepted;
    // Only the ids matter, the stack counts are ignored, and an id not in the item table is
    // dropped.
    for (const auto& [id, count] : excepts)
        if (const Record* r = (*_itemConfig)[id]) excepted.push_back(r);
    const auto& weights = detail::Lookup(*_rarityWeightConfig, rewardLevel).weights;

    std::vector<const Record*> results;
    for (int32_t i = 0; i < quantity; ++i) {
        // Declared outside the try so that the handler can log it; it is still None if the rarity
        // draw itself failed.
        Rarity rarity = Rarity::None;
        try {
            rarity = RandomFromWeightExtensions<Rarity>::GetRandomIndexFromListRate(
                std::span<const WeightElement<Rarity>>(weights), _itemRarityRandom->value);
            // Passing the results so far is what keeps one call from repeating an item while
            // others remain. If Pick throws, the rarity draw has already been spent, and three
            // picks with one failure return two rewards.
            results.push_back(Pick(rarity, results, excepted));
        } catch (...) {
            const auto error = std::current_exception();
            platform::Console::Error(platform::EnumName(rarity));
            platform::Console::Error("Pool: " + MainIds(_pool));
            platform::Console::Error("Results: " + MainIds(results));
            platform::Console::Error("Excepts: " + Pairs(excepts));
            platform::Console::Error(Describe(error));
        }
    }

    std::vector<Reward> rewards;
    rewards.reserve(results.size());
    for (const Record* r : results) {
        // Relies on the enum running in order from Common to Mythic. It sits outside the try, so a
        // rarity beyond that range reaches the caller as an error, after all draws are made.
        if (r->rarity < Rarity::Common || r->rarity > Rarity::Mythic)
            platform::Throw(platform::ExceptionKind::ArgumentOutOfRange,
                            "Rarity " + platform::EnumName(r->rarity) + " of item " + r->id.ToString());
        rewards.emplace_back(r->id, 1);
    }
    return rewards;
}

std::vector<const Record*> ItemRewardFactory::GetItems(const Condition& condition) const {
    std::vector<const Record*> items;
    for (const Record* r : _pool)
        if (condition(*r)) items.push_back(r);
    return items;
}

// Makes one draw for the whole quantity, which is how the items stay distinct. With no match it
// returns before touching the ItemId stream.
std::vector<Id> ItemRewardFactory::GetRewardByCondition(int32_t quantity, const Condition& condition) {
    std::vector<const Record*> matching = GetItems(condition);
    if (matching.empty()) return {};
    const auto taken = CollectionUtility::TakeRandom(matching, _itemIdRandom->value, quantity);
    std::vector<Id> ids;
    for (const Record* r : taken) {
        // Caps the result at the quantity; zero or a negative number gives an empty list.
        if (static_cast<int32_t>(ids.size()) >= quantity) break;
        ids.push_back(r->id);
    }
    return ids;
}

// The lookup comes first, so a missing id throws while the weights in use are still intact. A
// fresh system then replaces the old one, as adding to it would mix both sets of weights.
void ItemRewardFactory::SetRarityWeightId(int32_t id) {
    const auto& record = detail::Lookup(*_rarityWeightConfig, id);
    _weightElementSystem.emplace();
    _weightElementSystem->AddIntoSources(std::span<const WeightElement<Rarity>>(record.weights));
    _currentWeightConfigRecord = &record;
}

std::vector<Id> ItemRewardFactory::GetRewards(int32_t quantity) {
    if (!_weightElementSystem)
        platform::Throw(platform::ExceptionKind::InvalidOperation,
                        "SetRarityWeightId must be called before GetRewards");
    std::vector<Id> ids;
    for (int32_t i = 0; i < quantity; ++i) {
        // The system outlives the call, so any state it keeps carries over to the next GetRewards
        // until SetRarityWeightId replaces it. Items already picked are not excluded and may
        // repeat.
        const Rarity rarity = _weightElementSystem->GetRandomElement();
        const Record* item = GetRandomItemByRarity(_pool, rarity);
        // A pick without an item still takes its place, so the list has one entry per requested
        // reward.
        ids.push_back(item ? item->id : Id::Invalid);
    }
    return ids;
}

std::vector<Id> ItemRewardFactory::GetRewardByRarityCondition(int32_t quantity,
                                                              const std::vector<Rarity>& rarities) {
    // Narrowing the pool first keeps the fallback to lower rarities within the list. With Common
    // and Mythic listed and no Mythic item, a Mythic pick goes straight to a Common one, passing
    // over the rarities between.
    std::vector<const Record*> restricted;
    for (const Record* r : _pool)
        if (std::find(rarities.begin(), rarities.end(), r->rarity) != rarities.end()) restricted.push_back(r);
    std::vector<Id> ids;
    for (int32_t i = 0; i < quantity; ++i) {
        const Rarity rarity = Quendar::RandomGenerators::RandomUtilities::GetRandomElement(rarities);
        const Record* item = GetRandomItemByRarity(restricted, rarity);
        ids.push_back(item ? item->id : Id::Invalid);
    }
    return ids;
}

const Record* ItemRewardFactory::GetRandomItemByRarity(const std::vector<const Record*>& records,
                                                       Rarity rarity) {
    // Steps down one rarity at a time and stops at the first that has items, so it never returns a
    // higher rarity than asked for. A rarity below Common skips the loop and gives null.
    for (auto r = static_cast<int32_t>(rarity); r >= static_cast<int32_t>(Rarity::Common); --r) {
        std::vector<const Record*> ofRarity;
        for (const Record* record : records)
            if (static_cast<int32_t>(record->rarity) == r) ofRarity.push_back(record);
        if (ofRarity.empty()) continue;
        using Pick = RandomFromWeightExtensions<const Record*>;
        // The same weight for every record makes each equally likely.
        return Pick::GetRandomIndexFromListRate<const Record*>(
            ofRarity, [](const Record* const&) { return WeightElement<int32_t>::DEFAULT_WEIGHT; },
            Pick::ElementFunc<const Record*>([](const Record* const& e) { return e; }));
    }
    return nullptr;
}

}  // namespace Game::Factories

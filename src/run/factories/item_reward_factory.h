#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "config/records/i_reward_factory.h"
#include "config/tables/battle/item_config.h"
#include "config/tables/battle/rarity_weight_config.h"
#include "config/values/id.h"
#include "random/unstable_weights/unstable_weight_system.h"
#include "run/random_state.h"

namespace Game {
struct BaseGameplayModeData;
}

namespace Game::Factories {

// Item offers for the hero. The pool is fixed at construction; offers draw a rarity from the
// ItemRarity stream (two steps) and an item of it from the ItemId stream, so a resumed run
// offers the same. When the drawn rarity runs out a pick repeats rather than lowering it.
class ItemRewardFactory final : public Config::IRewardFactory<std::pair<Id, int32_t>> {
public:
    using Reward = std::pair<Id, int32_t>;  // (item id, stack)
    using Condition = std::function<bool(const Config::ItemRecord&)>;
    using IRewardFactory<Reward>::GetRewardsByLevel;

    explicit ItemRewardFactory(BaseGameplayModeData& data);

    // A reward level missing from the rarity table logs the indexer's line and is a
    // key-not-found error before any draw. A pick that fails is logged and adds nothing.
    std::vector<Reward> GetRewardsByLevel(int32_t rewardLevel, int32_t quantity,
                                          const std::vector<Reward>& excepts) override;
    // Up to `quantity` distinct pool items satisfying `condition`, from the ItemId stream.
    std::vector<Id> GetRewardByCondition(int32_t quantity, const Condition& condition);
    std::vector<const Config::ItemRecord*> GetItems(const Condition& condition) const;

    // The draws below use the shared random source, not the run's streams.
    void SetRarityWeightId(int32_t id);
    // Id::Invalid for a pick without an item. Before SetRarityWeightId: an invalid-operation error.
    std::vector<Id> GetRewards(int32_t quantity);
    std::vector<Id> GetRewardByRarityCondition(int32_t quantity, const std::vector<Rarity>& rarities);
    // An item of the rarity, else of the next lower one down to Common; null when none.
    static const Config::ItemRecord* GetRandomItemByRarity(
        const std::vector<const Config::ItemRecord*>& records, Rarity rarity);

    const std::vector<const Config::ItemRecord*>& Pool() const noexcept { return _pool; }

private:
    const Config::ItemRecord* Pick(Rarity rarity, const std::vector<const Config::ItemRecord*>& results,
                                   const std::vector<const Config::ItemRecord*>& excepted);

    std::shared_ptr<const Config::RarityWeightConfig> _rarityWeightConfig;
    std::shared_ptr<const Config::ItemConfig> _itemConfig;
    std::vector<const Config::ItemRecord*> _pool;
    std::shared_ptr<RandomState::Stream> _itemRarityRandom;
    std::shared_ptr<RandomState::Stream> _itemIdRandom;
    std::optional<Quendar::RandomGenerators::UnstableWeights::UnstableWeightElementSystem<Rarity>>
        _weightElementSystem;
    const Config::RarityWeightRecord* _currentWeightConfigRecord = nullptr;
};

}  // namespace Game::Factories

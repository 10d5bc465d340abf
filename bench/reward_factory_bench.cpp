#include <benchmark/benchmark.h>

#include <memory>

#include "config/binding/binded.h"
#include "config/binding/binders.h"
#include "config/loader/loader.h"
#include "config/tables/battle/rarity_weight_config.h"
#include "config/tables/meta/class_config.h"
#include "platform/assets/file_asset_store.h"
#include "run/base_gameplay_mode.h"
#include "run/entities/passive.h"
#include "run/factories/item_reward_factory.h"
#include "run/factories/perk_reward_factory.h"
#include "run/item_usage.h"

// One rewarding step over the shipped tables, as the rewarding state takes it: a new item and a
// new perk factory for the hero, two offers of three from each. Every key of the item-usage and
// passive tables is served by a stand-in logic, so the pools are as large as the content allows.
// Goal: under 50 microseconds a step.
namespace {

using Quendar::Core::TypeBinder::Binded;
using Quendar::Core::TypeBinder::Binder;

// Does nothing when executed; it is there so that a key has a logic bound to it.
class StandInUsage final : public Game::IItemUsage {
public:
    void Execute(Game::BaseGameplayModeData&, Game::EventContext&) override {}
};

// Refuses every context and invocation, so a bound passive has no effect on the run.
class StandInPassive final : public Game::IPassiveLogic {
public:
    bool IsValidContext(Game::BaseGameplayModeData&, Game::Entity&, const Game::EventContext&) override {
        return false;
    }
    bool TryInvoke(Game::BaseGameplayModeData&, Game::Entity&, int32_t, float, Game::EventContext&) override {
        return false;
    }
};

void BM_RewardingStep(benchmark::State& state) {
    platform::FileAssetStore store(platform::FileAssetStore::FindDefaultRoot());
    Game::Config::Loader::Install(Game::Config::Loader::BuildSet(store));
    // Registration comes before Init for both interfaces.
    for (const auto& row : Game::Config::kItemUsageKeys)
        Binder<Game::IItemUsage>::Register<StandInUsage>(row.key);
    Binded<Game::IItemUsage>::Init(std::make_shared<Game::Config::ItemUsageBinder>());
    for (const auto& row : Game::Config::kPassiveLogicKeys)
        Binder<Game::IPassiveLogic>::Register<StandInPassive>(row.key);
    Binded<Game::IPassiveLogic>::Init(std::make_shared<Game::Config::PassiveLogicBinder>());

    // Refers into the installed class table, so it may only be used before the loader is reset.
    // The table must have at least one row, as must the two weight tables below.
    const auto& hero = Game::Config::Loader::Class::Config()->Records().begin()->second;
    const int32_t itemLevel = Game::Config::Loader::ItemRarityWeightConfig()->Records().begin()->first;
    const int32_t perkLevel = Game::Config::Loader::PerkRarityWeightConfig()->Records().begin()->first;
    Game::BaseGameplayModeData run;
    // A fixed seed gives each launch of the benchmark the same starting streams.
    run.randomState.randoms = Game::RandomState::StreamsOf(12345);
    run.player =
        std::make_shared<Game::PlayerEntity>(Game::EntityId(1), Game::Id(hero.id), hero.itemCategories,
                                             hero.perkCategories, std::vector<int32_t>{});
    size_t offered = 0;
    for (auto _ : state) {
        // Built inside the timed loop on purpose: their construction is part of the step's cost.
        Game::Factories::ItemRewardFactory items(run);
        Game::Factories::PerkRewardFactory perks(run);
        for (int i = 0; i < 2; ++i) {
            offered += items.GetRewardsByLevel(itemLevel, 3).size();
            offered += perks.GetRewardsByLevel(perkLevel, 3).size();
        }
    }
    // Averaged over iterations. Full offers give 2 x (3 + 3) = 12; a lower figure means a pool ran
    // short and the step did less work.
    state.counters["offers"] =
        benchmark::Counter(static_cast<double>(offered), benchmark::Counter::kAvgIterations);

    Binded<Game::IPassiveLogic>::ResetForTesting();
    Binder<Game::IPassiveLogic>::ResetForTesting();
    Binded<Game::IItemUsage>::ResetForTesting();
    Binder<Game::IItemUsage>::ResetForTesting();
    Game::Config::Loader::ResetForTesting();
}
BENCHMARK(BM_RewardingStep)->Unit(benchmark::kMicrosecond);

}  // namespace

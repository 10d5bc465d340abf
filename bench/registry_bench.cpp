#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "config/binding/binded.h"
#include "config/binding/key_table_binder.h"
#include "config/binding/passive_logic_keys.h"

namespace bench_registry {
struct IPassive {
    virtual ~IPassive() = default;
};
struct Passive final : IPassive {};
}  // namespace bench_registry

// The passive key table behind a stand-in interface: a registry as full as the battle's.
template <>
struct Quendar::Core::TypeBinder::BindedInterface<bench_registry::IPassive> {
    static constexpr std::string_view Name = "IPassive";
    static constexpr std::span<const BindingKey> Keys = Game::Config::kPassiveLogicKeys;
};

namespace {

using bench_registry::IPassive;
using Quendar::Core::TypeBinder::Binded;
using Quendar::Core::TypeBinder::Binder;

// Every passive key registered and looked up once, as after the first battle turn.
std::vector<std::string> FillRegistry() {
    Binded<IPassive>::ResetForTesting();
    Binder<IPassive>::ResetForTesting();
    std::vector<std::string> keys;
    for (const auto& row : Game::Config::kPassiveLogicKeys) {
        Binder<IPassive>::Register<bench_registry::Passive>(row.key);
        keys.emplace_back(row.key);
    }
    Binded<IPassive>::Init(std::make_shared<Game::Config::KeyTableBinder<IPassive>>());
    for (const auto& key : keys) benchmark::DoNotOptimize(Binded<IPassive>::Get(key));
    return keys;
}

// One look-up of a registered key per iteration, the keys taken in turn.
void BM_RegistryGet(benchmark::State& state) {
    const std::vector<std::string> keys = FillRegistry();
    size_t i = 0;
    for (auto _ : state) {
        auto logic = Binded<IPassive>::Get(keys[i]);
        benchmark::DoNotOptimize(logic);
        if (++i == keys.size()) i = 0;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_RegistryGet);

void BM_RegistryGetSafe(benchmark::State& state) {
    const std::vector<std::string> keys = FillRegistry();
    size_t i = 0;
    for (auto _ : state) {
        auto result = Binded<IPassive>::GetSafe(keys[i]);
        benchmark::DoNotOptimize(result);
        if (++i == keys.size()) i = 0;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_RegistryGetSafe);

}  // namespace

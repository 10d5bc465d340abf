/*
 * Times how long a late battle takes to offer events to the passives of its entities, once with
 * logic that always declines and once with the real perks and equipment skills. Install prepares
 * the config tables and the key bindings, LateBattle builds the run on top of them, and Mix makes
 * six events that Dispatch sends round and round. Dispatch warms up first, then reports time per
 * passive and allocations per event, and marks the run as failed if a warm event allocated
 * anything. Loader, bindings and guid counter are shared by the whole process, so each run sets
 * them up anew.
 */
#include <benchmark/benchmark.h>

#include <array>
#include <atomic>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "config/binding/binded.h"
#include "config/binding/binders.h"
#include "config/binding/passive_logic_keys.h"
#include "config/binding/type_binder.h"
#include "config/loader/loader.h"
#include "content/passives/equipment_skills/equipment_skills.h"
#include "content/passives/perks/register_perk_bindings.h"
#include "malloc_count.h"
#include "platform/assets/file_asset_store.h"
#include "run/base_gameplay_mode.h"
#include "run/entities/guid_provider.h"
#include "run/operations/item_operations.h"

namespace {

using namespace Game;
using Quendar::Core::TypeBinder::Binder;
namespace Ops = Game::Gameplay::Operations;

// Looks at every event and takes none: the floor the perks are measured against.
class NeverReacts final : public IPassiveLogic {
public:
    bool IsValidContext(BaseGameplayModeData&, Entity&, const EventContext&) override { return false; }
    bool TryInvoke(BaseGameplayModeData&, Entity&, int32_t, float, EventContext&) override { return false; }
};

// The size is written out in the type: with one id too few the array would end in a 0, which would
// then be granted as a perk, and one too many doesn't compile.
constexpr std::array<int32_t, 34> kPerks{
    1000, 1002, 1003, 1005, 1006, 1008, 1009, 1011, 1013, 1015, 1021, 1022, 1042, 1049, 1010, 1016, 1017,
    1018, 1019, 1020, 1023, 1024, 1026, 1027, 1028, 1036, 1038, 1043, 1050, 1051, 1052, 1056, 1064, 1065};
// The equipment skills a run carries as passives (the stat bonuses count in the starting stats).
constexpr std::array<int32_t, 48> kRunSkills{
    3008, 3009, 3010, 3011, 3012, 3014, 3015, 3016, 3017, 3018, 3019, 3020, 3021, 3022, 3023, 3024,
    3025, 3026, 3027, 3028, 3029, 3030, 3031, 3032, 3033, 3034, 3040, 3041, 3042, 3043, 3044, 3045,
    3046, 3047, 3048, 3049, 3050, 3051, 3052, 3053, 3057, 3058, 3059, 3060, 3061, 3062, 3063, 3064};
constexpr std::array<std::pair<PassiveType, int32_t>, 5> kPlayerBuffs{{{PassiveType::Buff, 201},
                                                                       {PassiveType::Buff, 202},
                                                                       {PassiveType::Buff, 213},
                                                                       {PassiveType::Debuff, 301},
                                                                       {PassiveType::Debuff, 302}}};
constexpr std::array<int32_t, 3> kEnemyDebuffs{303, 304, 305};

// The steps depend on their order: tables first, then cleared bindings, then the real logic if
// wanted, then NeverReacts for the keys still free.
void Install(bool realPerks) {
    // Built from the asset files on the first call and shared afterwards. The library may call a
    // benchmark several times to find its iteration count, and the files aren't read again for
    // that.
    static const auto tables = [] {
        platform::FileAssetStore store(platform::FileAssetStore::FindDefaultRoot());
        return Config::Loader::BuildSet(store);
    }();
    Config::Loader::Install(tables);
    // Has to come before any registration. The loop below skips keys that are already taken, so
    // real perks left over from an earlier run would otherwise stay in the run that should have
    // none.
    Config::TypeBinder::ResetForTesting();
    if (realPerks) {
        Passives::Perks::RegisterPerkBindings();
        Passives::EquipmentSkills::RegisterEquipmentSkillBindings();
    }
    // Every other key (and every perk key in the stand-in run) never reacts.
    for (const auto& row : Config::kPassiveLogicKeys)
        if (!Binder<IPassiveLogic>::IsRegistered(row.key))
            Binder<IPassiveLogic>::Register(row.key, [] { return std::make_shared<NeverReacts>(); });
    // Item keys without a usage resolve to nothing once and are remembered.
    Config::TypeBinder::Initialize();
    // Guids start from the same point for each battle, so repeated runs build the same entities.
    GuidProvider::Restart();
}

// A late-run battle: the player with every perk, the 48 run equipment skills and five buffs and
// debuffs, 20 hand items, six
// enemies with three debuffs each.
std::shared_ptr<BaseGameplayModeData> LateBattle(bool realPerks) {
    // Has to be first: the entities below take their guids from the restarted counter, and the
    // hand items are created from config ids.
    Install(realPerks);
    auto run = std::make_shared<BaseGameplayModeData>();
    run->player = std::make_shared<PlayerEntity>(GuidProvider::NewGid(EntityType::Player), Id(1),
                                                 Categories::None, Categories::None, std::vector<int32_t>{});
    auto& stats = run->player->StatManager();
    stats.SetStat({StatType::MaxHealth, 100, EventContext()});
    stats.SetStat({StatType::CurrentHealth, 80, EventContext()});
    // The results of these grants are dropped; CountPassives later counts what the entities really
    // hold.
    for (int32_t id : kPerks)
        (void)run->player->PassiveManager().TryAddPassive(
            AddingPassiveRequest(PassiveType::Perk, id, 1, "bench"), run->player->guid);
    for (int32_t id : kRunSkills)
        (void)run->player->PassiveManager().TryAddPassive(
            AddingPassiveRequest(PassiveType::EquipmentSkill, id, 1, "bench"), run->player->guid);
    for (const auto& [type, id] : kPlayerBuffs)
        (void)run->player->PassiveManager().TryAddPassive(AddingPassiveRequest(type, id, 2, "bench"),
                                                          run->player->guid);
    // The fixed seed keeps runs comparable. It is set before combatData is made, because that
    // takes a random value from this state.
    run->randomState = RandomState::WithSeed(11);
    ItemList hand;
    // Ids 1020 to 1023 in turn, five items of each.
    for (int i = 0; i < 20; ++i)
        hand.push_back(Ops::ItemOperations::CreateEntityFromConfigId(Id(1020 + i % 4), 0, run->player->guid));
    run->combatData = std::make_shared<CombatStateData>(std::vector<int32_t>{1}, std::map<StatType, float>{},
                                                        run->randomState.Get(RandomType::DrawingCard).value,
                                                        hand, BattleDifficulty::Normal);
    // Mix reads hand[5] from this field, so the hand needs at least six items.
    run->combatData->hand = hand;
    // An attack item already used this grab, as in most of a battle's uses.
    run->combatData->itemUsedThisGrab.push_back(hand[0]);
    // Fills each slot of the formation. Mix addresses enemies 0 to 5 directly, so fewer than six
    // would break it.
    for (int32_t slot = 0; slot < Formation::MAX_SIZE; ++slot) {
        auto enemy = std::make_shared<EnemyEntity>(GuidProvider::NewGid(EntityType::Enemy), Id(1001));
        enemy->index = slot;
        enemy->StatManager().SetStat({StatType::MaxHealth, 40, EventContext()});
        enemy->StatManager().SetStat({StatType::CurrentHealth, 30, EventContext()});
        for (int32_t id : kEnemyDebuffs)
            (void)enemy->PassiveManager().TryAddPassive(
                AddingPassiveRequest(PassiveType::Debuff, id, 1, "bench"), enemy->guid);
        run->combatData->enemyFormation.Set(slot, enemy);
    }
    // Taken last, so that the run records the counter as it stands after all the entities and
    // items above were created.
    run->currentGuid = GuidProvider::CurrentGuid();
    return run;
}

// Counts the passives present instead of trusting the lists. If each grant was accepted, the
// player has 34 + 48 + 5 = 87 and the six enemies 3 each, 105 together.
int CountPassives(const BaseGameplayModeData& run) {
    int count = 0;
    for (const auto& entity : run.GetAllEntitiesOfType(EntityType::Player, -1))
        count += static_cast<int>(entity->Passives().size());
    for (const auto& entity : run.GetAllEntitiesOfType(EntityType::Enemy, -1))
        if (entity) count += static_cast<int>(entity->Passives().size());
    return count;
}

// A battle's mix; the player's own perks answer none of these (enemy turns and hits, an item
// used after an attack item of the same grab, other entities' passives and stats).
std::vector<EventContext> Mix(const BaseGameplayModeData& run) {
    const auto& enemies = run.combatData->enemyFormation.entities;
    std::vector<EventContext> events;
    auto changing = EventContext(EventType::ChangingStat, enemies[1], enemies[2]);
    changing.StatModifier.emplace(StatType::Block,
                                  StatModifier(3, StatModifierType::BaseAdditive, LifeTimeType::None, ""));
    // One hit of strength 4 from enemy 0 on the player, copied into both attack events below.
    Damage damage;
    damage.Owner = enemies[0];
    damage.Receiver = run.player;
    damage.Strength = 4;
    auto attacking = EventContext(EventType::Attacking, enemies[0], run.player);
    attacking.Damage = damage;
    auto beingAttacked = EventContext(EventType::BeingAttacked, enemies[3], enemies[0]);
    beingAttacked.Damage = damage;
    events.push_back(changing);
    events.push_back(attacking);
    events.push_back(beingAttacked);
    // hand[5] has id 1021 (1020 + 5 % 4) and is a different item from hand[0], the one LateBattle
    // marks as used.
    events.push_back(EventContext(EventType::UsingItem, run.player, run.combatData->hand[5], nullptr));
    events.push_back(EventContext(EventType::StartingTurn, enemies[4], nullptr));
    // An enemy's grant: a grant of the player's own is answered by the unlimited equipment skills
    // that react to every passive the hero gives.
    events.push_back(EventContext(EventType::PassiveAdded, enemies[2], enemies[5]));
    return events;
}

// Both benchmarks share this body and differ only in the logic bound to the keys, so the
// difference between their times is the cost of the real perks and skills.
void Dispatch(benchmark::State& state, bool realPerks) {
    constexpr int kEvents = 10000;
    auto run = LateBattle(realPerks);
    const int passives = CountPassives(*run);
    auto mix = Mix(*run);
    // A hundred rounds of the six events, untimed and uncounted, so that buffers which grow on
    // first use have grown before allocations are counted.
    for (int i = 0; i < 600; ++i)
        BaseGameplayModeData::TriggerEvent(*run->triggerScope, *run,
                                           mix[static_cast<size_t>(i) % mix.size()]);
    size_t allocations = 0;
    for (auto _ : state) {
        // The counter covers the whole program, so it is read right around the events; what the
        // library allocates between iterations stays out.
        const size_t before = BenchMallocCount();
        // 10,000 isn't a multiple of six: the first four events are sent 1,667 times per
        // iteration, the last two 1,666 times.
        for (int i = 0; i < kEvents; ++i)
            BaseGameplayModeData::TriggerEvent(*run->triggerScope, *run,
                                               mix[static_cast<size_t>(i) % mix.size()]);
        allocations += BenchMallocCount() - before;
    }
    // Takes each event as offered to each passive: with 105 passives, one iteration makes
    // 1,050,000 offers.
    const double offers = static_cast<double>(state.iterations()) * kEvents * passives;
    state.counters["passives"] = passives;
    // The rate is offers per second, and inverting it gives seconds per offer. If 1,050,000 offers
    // took 21 ms, the value would be 0.00000002, which is 20 ns.
    state.counters["ns_per_passive"] =
        benchmark::Counter(offers, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["allocs_per_event"] =
        static_cast<double>(allocations) / (static_cast<double>(state.iterations()) * kEvents);
    // The total is tested rather than the average, so a single allocation in any iteration is
    // enough to fail the run.
    if (allocations != 0) state.SkipWithError("a warm offer allocated");
}

// No logic accepts an event here, so the time is that of walking the passives and asking them.
void BM_PassiveDispatchLateRunStandIns(benchmark::State& state) {
    Dispatch(state, false);
}
BENCHMARK(BM_PassiveDispatchLateRunStandIns)->Unit(benchmark::kMillisecond);

// The real perks and equipment skills.
void BM_PassiveDispatchLateRunPerks(benchmark::State& state) {
    Dispatch(state, true);
}
BENCHMARK(BM_PassiveDispatchLateRunPerks)->Unit(benchmark::kMillisecond);

}  // namespace

/*
 * Checks the weighted pickers for event groups, fortunes and event types against an in-memory pool
 * provider and weight store. A system is built on a store, a provider and a random stream;
 * SetupRandomEvent chooses the pool for a stage, GetRandomFromList draws from it, and ChangeWeight
 * moves weight away from a drawn key. Drawing and rebalancing are separate calls, so they are
 * checked apart. Expected weights are compared exactly, which works because the numbers are
 * multiples of 0.5 that a float holds without rounding.
 */
#include "stage_events/library/stage_unstable_weight_system.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/console.h"
#include "platform/random/random_stream.h"
#include "stage_events/library/testing/recording_weight_systems.h"

namespace Quendar::StageEventSystems::MonoRoute::WeightSystems {
namespace {

using Game::EventGroup;
using Game::FortuneType;
using Game::StageEventType;
using platform::RandomStream;
using Testing::FortuneSystem;
using Testing::GroupSystem;
using Testing::RangePoolProvider;
using Testing::TypeSystem;
using Testing::WeightStore;
using W = std::vector<float>;

// The brace lists in the pools read: key, starting weight, the amount the element loses when it is
// drawn, and its part in sharing out what another element loses.
template <class K>
using E = RandomGenerators::UnstableWeights::UnstableWeightElement<K>;

// A stream whose next float is exactly 0.25: the fraction bits are the state's upper 23 bits.
constexpr uint32_t kQuarter = 0x40000000u;

// In the first case Combat falls from 5 to 4 and the freed 1 is split over the distributary
// weights of the other two alone, 2 / (2 + 2) each: 3 + 0.5 and 2 + 0.5. With Combat's own 1 in
// the divisor they would get 0.4 each and the total would shrink. The second case frees 2 and
// splits it evenly: 3.5 + 1 and 1.5 + 1.
TEST(StageUnstableWeightSystem, RebalancingMovesTheDrawnFactorToTheOthersByShare) {
    struct Case {
        std::vector<E<EventGroup>> pool;
        W expected;
    };
    const Case cases[] = {
        // weight factor 1 for Combat, distributary weights 1, 2, 2
        {{{EventGroup::Combat, 5, 1, 1}, {EventGroup::Fortune, 3, 1, 2}, {EventGroup::Encounter, 2, 1, 2}},
         {4, 3.5f, 2.5f}},
        // the shipped first group pool: initial / factor / distributary
        {{{EventGroup::Combat, 5, 2, 1},
          {EventGroup::Encounter, 3.5f, 1.5f, 1},
          {EventGroup::Fortune, 1.5f, 1, 1}},
         {3, 4.5f, 2.5f}},
        // one element: it loses its factor and nothing is shared
        {{{EventGroup::Combat, 5, 2, 1}}, {3}},
    };
    for (const auto& c : cases) {
        RangePoolProvider<EventGroup> pools;
        pools.ranges[0] = c.pool;
        RandomStream random(1);
        WeightStore store;
        GroupSystem system(store, pools, 0, random);
        system.SetupRandomEvent(0, true);
        // Set-up saves once by itself, so the counter restarts here to count only what
        // ChangeWeight writes.
        store.saves = 0;
        system.ChangeWeight(EventGroup::Combat);
        EXPECT_EQ(system.Weights(), c.expected);
        EXPECT_EQ(store.saves, static_cast<int>(c.pool.size()));  // once per element
        EXPECT_EQ(store.saved, c.expected);
    }
}

// Combat has no floor at zero: 1 - 3 leaves -2. Fortune, the only other element, takes the whole 3
// and reaches 4, so the sum is still 2 and a fraction near 0.25 lands near 0.5.
TEST(StageUnstableWeightSystem, WeightsGoNegativeAndStayInTheTotal) {
    RangePoolProvider<EventGroup> pools;
    pools.ranges[0] = {{EventGroup::Combat, 1, 3, 1}, {EventGroup::Fortune, 1, 1, 1}};
    RandomStream random(kQuarter);
    WeightStore store;
    GroupSystem system(store, pools, 0, random);
    system.SetupRandomEvent(0, true);
    system.ChangeWeight(EventGroup::Combat);
    EXPECT_EQ(system.Weights(), (W{-2, 4}));
    // total 2; Combat at -2 is never chosen, but it lowers what the draw is scaled by
    EXPECT_EQ(system.GetRandomFromList(), EventGroup::Fortune);
}

// The calls run in sequence on one system, so the weights checked last build on the earlier ones.
// The first two calls must leave 2 and 2. The third takes 1 from Bad, and as Lucky's distributary
// weight is 0 nobody receives it: the total drops from 4 to 3.
TEST(StageUnstableWeightSystem, BadRebalancingsChangeNothingOrSpreadNothing) {
    RangePoolProvider<FortuneType> pools;
    pools.ranges[0] = {{FortuneType::Bad, 2, 1, 0}, {FortuneType::Lucky, 2, 1, 0}};
    RandomStream random(1);
    WeightStore store;
    FortuneSystem system(store, pools, 0, random);
    system.SetupRandomEvent(0, true);
    platform::ConsoleCapture console;
    store.saves = 0;
    system.ChangeWeight(FortuneType::None);  // the fortune system skips None: no change, no save
    EXPECT_EQ(store.saves, 0);
    system.ChangeWeight(FortuneType::Normal);  // not in the pool
    EXPECT_TRUE(
        console.Contains(platform::ConsoleLevel::Error, "Cannot handle weight of Normal. will be skip"));
    EXPECT_EQ(system.Weights(), (W{2, 2}));
    EXPECT_EQ(store.saves, 0);
    system.ChangeWeight(FortuneType::Bad);  // the others share by nothing: no division, no NaN
    EXPECT_EQ(system.Weights(), (W{1, 2}));
    // The stored copy is checked as well, because a later set-up may restore from it.
    for (float w : store.saved) EXPECT_FALSE(std::isnan(w));
}

// None is an ordinary key for the type system, unlike for the fortune system: it loses its 1 and
// Campfire, the only other element, gains it.
TEST(StageUnstableWeightSystem, NoneMovesWeightOnTheGroupAndTypeSystems) {
    RangePoolProvider<StageEventType> pools;
    pools.ranges[0] = {{StageEventType::None, 2, 1, 1}, {StageEventType::Campfire, 2, 1, 1}};
    RandomStream random(1);
    WeightStore store;
    TypeSystem system(store, pools, 0, random);
    system.SetupRandomEvent(0, true);
    system.ChangeWeight(StageEventType::None);
    EXPECT_EQ(system.Weights(), (W{1, 3}));
}

// Covers the choice between restoring stored weights and starting from the pool's initial ones.
// Stored weights survive only when the range is not new, the system has no picker yet and the list
// is as long as the pool: {4, 4} stays, while {4} and {4, 4, 2} fall back to {5, 3} with a
// warning. An empty list falls back silently.
TEST(StageUnstableWeightSystem, SetUp) {
    const std::vector<E<EventGroup>> pool{{EventGroup::Combat, 5, 1, 1}, {EventGroup::Fortune, 3, 1, 1}};
    struct Case {
        const char* name;
        bool group;       // the group system has no picker until its first set-up
        bool setUpFirst;  // a set-up already ran (the system has a picker)
        bool reachNext;
        W stored;
        W expected;
        int clears;
        bool warns;
    };
    const Case cases[] = {
        {"new range", true, false, true, {9, 9}, {5, 3}, 0, false},
        {"same range with a picker clears first", false, false, false, {9, 9}, {5, 3}, 1, false},
        {"group system on resume keeps its weights", true, false, false, {4, 4}, {4, 4}, 0, false},
        {"group system set up again clears", true, true, false, {4, 4}, {5, 3}, 1, false},
        {"short stored list", true, false, false, {4}, {5, 3}, 0, true},
        {"long stored list", true, false, false, {4, 4, 2}, {5, 3}, 0, true},
        {"nothing stored", true, false, false, {}, {5, 3}, 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RangePoolProvider<EventGroup> pools;
        pools.ranges[0] = pool;
        // The second range gives NextStage something to find: a set-up at stage 3 uses the range
        // from 0 and reports 10.
        pools.ranges[10] = pool;
        RandomStream random(1);
        WeightStore store;
        platform::ConsoleCapture console;
        // Generic because the group and fortune systems are distinct types; it uses only calls
        // that both offer.
        auto check = [&](auto& system) {
            if (c.setUpFirst) system.SetupRandomEvent(0, false);
            // Assigns into the object the system already refers to, which replaces the saved list
            // and zeroes the counters. The counts below therefore leave out the optional first
            // set-up.
            store = WeightStore{c.stored};
            system.SetupRandomEvent(3, c.reachNext);
            EXPECT_EQ(system.Weights(), c.expected);
            EXPECT_EQ(store.saved, c.expected);
            // Set-up writes the weights back once, even when it has just restored them.
            EXPECT_EQ(store.saves, 1);
            EXPECT_EQ(store.clears, c.clears);
            EXPECT_EQ(store.marks, c.reachNext ? 1 : 0);
            EXPECT_EQ(system.NextStage(), 10);
            EXPECT_EQ(console.Count(platform::ConsoleLevel::Warning), c.warns ? 1u : 0u);
            if (c.warns) {
                EXPECT_NE(console.Texts(platform::ConsoleLevel::Warning)[0].find("EventGroup"),
                          std::string::npos);
            }
        };
        if (c.group) {
            GroupSystem system(store, pools, 0, random);
            check(system);
        } else {
            RangePoolProvider<FortuneType> fpools;
            // The starting weights equal those of the group pool, so one column of expected values
            // serves both systems.
            fpools.ranges[0] = {{FortuneType::Bad, 5, 1, 1}, {FortuneType::Lucky, 3, 1, 1}};
            fpools.ranges[10] = fpools.ranges[0];
            FortuneSystem system(store, fpools, 0, random);
            check(system);
        }
        // Without reachNext no mark is written, so there is no stage to compare.
        if (c.reachNext) {
            EXPECT_EQ(store.mark, 10);
        }
    }
}

// The mark is the first stage the pool no longer covers: after a set-up at 0 it is 5, so stage 4
// is valid and 5 is not. A set-up at 5 switches to the Fortune pool, and with no later range the
// mark becomes INT32_MAX. Before the first set-up even stage 0 is invalid.
TEST(StageUnstableWeightSystem, PoolValidityEndsAtTheMark) {
    RangePoolProvider<EventGroup> pools;
    pools.ranges[0] = {{EventGroup::Combat, 1, 1, 1}};
    pools.ranges[5] = {{EventGroup::Fortune, 1, 1, 1}};
    RandomStream random(1);
    WeightStore store;
    GroupSystem system(store, pools, 0, random);
    EXPECT_TRUE(system.IsPoolEmpty());
    EXPECT_FALSE(system.IsPoolValid(0));
    system.SetupRandomEvent(0, true);
    EXPECT_TRUE(system.IsPoolValid(4));
    EXPECT_FALSE(system.IsPoolValid(5));
    EXPECT_EQ(store.mark, 5);
    system.SetupRandomEvent(5, true);
    EXPECT_EQ(store.mark, INT32_MAX);
    EXPECT_EQ(system.Sources().front().key, EventGroup::Fortune);
}

// The state after a draw is compared along with the result, because a draw that took a different
// number of steps would shift every later draw from the same stream.
TEST(StageUnstableWeightSystem, DrawsFromAChosenStreamState) {
    // Unfiltered: a double (two steps). 0x80000000 gives 0.5 plus a hair from the second step, so
    // 10 * 0.5... lands past Combat's 4 inside Fortune's 3.5.
    {
        // Combat covers 0 to 4, Fortune 4 to 7.5 and Encounter 7.5 to 10; the draw falls just past
        // 5.
        RangePoolProvider<EventGroup> pools;
        pools.ranges[0] = {{EventGroup::Combat, 4, 1, 1},
                           {EventGroup::Fortune, 3.5f, 1, 1},
                           {EventGroup::Encounter, 2.5f, 1, 1}};
        RandomStream random(0x80000000u);
        WeightStore store;
        GroupSystem system(store, pools, 0, random);
        system.SetupRandomEvent(0, true);
        EXPECT_EQ(system.GetRandomFromList(), EventGroup::Fortune);
        EXPECT_EQ(random.state, RandomStream::Step(RandomStream::Step(0x80000000u)));
        EXPECT_EQ(system.Weights(), (W{4, 3.5f, 2.5f}));  // a draw changes no weight
    }
    struct Case {
        const char* name;
        std::vector<StageEventType> excluded;
        StageEventType expected;
    };
    // Pool {Campfire 1, Merchant 3, Blacksmith 2}, a float draw of 0.25.
    const Case cases[] = {
        // 6 * 0.25 = 1.5: past Campfire's 1, inside Merchant's 3
        {"unfiltered types", {}, StageEventType::Merchant},
        // 5 * 0.25 = 1.25 over Merchant 3 and Blacksmith 2: Merchant
        {"filtered", {StageEventType::Campfire}, StageEventType::Merchant},
        // 4 * 0.25 = 1, exactly Campfire's weight: the boundary goes to the later element
        {"boundary", {StageEventType::Merchant}, StageEventType::Blacksmith},
        {"all excluded: the last type",
         {StageEventType::Campfire, StageEventType::Merchant, StageEventType::Blacksmith},
         StageEventType::Blacksmith},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RangePoolProvider<StageEventType> pools;
        pools.ranges[0] = {{StageEventType::Campfire, 1, 1, 1},
                           {StageEventType::Merchant, 3, 1, 1},
                           {StageEventType::Blacksmith, 2, 1, 1}};
        // Raised so that the two remaining weights total 4. With the usual 2 the total would be 3
        // and the draw 0.75, inside Campfire instead of on its edge.
        if (std::string(c.name) == "boundary") pools.ranges[0][2].initialWeight = 3;
        RandomStream random(kQuarter);
        WeightStore store;
        TypeSystem system(store, pools, 0, random);
        system.SetupRandomEvent(0, true);
        // The predicate returns true for the keys to leave out. When it leaves out the whole pool
        // the last element is still returned, and the stream still advances by one step.
        const auto drawn = system.GetRandomFromList([&](const StageEventType& t) {
            return std::find(c.excluded.begin(), c.excluded.end(), t) != c.excluded.end();
        });
        EXPECT_EQ(drawn, c.expected);
        EXPECT_EQ(random.state, RandomStream::Step(kQuarter));  // one step
    }
}

// The only range starts at 3, so a set-up at stage 1 gets the provider's empty pool. The draw has
// to throw before it touches the stream, which is why the state is still 1 at the end.
TEST(StageUnstableWeightSystem, AnEmptyPoolCannotBeDrawnFrom) {
    RangePoolProvider<EventGroup> pools;
    pools.ranges[3] = {{EventGroup::Combat, 1, 1, 1}};
    RandomStream random(1);
    WeightStore store;
    GroupSystem system(store, pools, 0, random);
    system.SetupRandomEvent(1, true);
    EXPECT_TRUE(system.IsPoolEmpty());
    // Caught by hand so that the kind and the text can be read; EXPECT_THROW would check the type
    // alone.
    try {
        system.GetRandomFromList();
        FAIL() << "drew from an empty pool";
    } catch (const platform::Exception& e) {
        EXPECT_EQ(e.Kind(), platform::ExceptionKind::InvalidOperation);
        EXPECT_STREQ(e.what(), "EventGroup has no element to draw at stage 1");
    }
    EXPECT_EQ(random.state, 1u);
}

}  // namespace
}  // namespace Quendar::StageEventSystems::MonoRoute::WeightSystems

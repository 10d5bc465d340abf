/*
 * Drives the selecting state through whole entries and checks which hooks ran, in what order, and
 * what ended up in the loop record. Selector implements the hooks by logging their calls, and runs
 * real draws over small pools with fixed stream states, so each result can be worked out by hand.
 * The tests then vary one input: the group pool, the forced events, a pending choice or the
 * current stage. An unchanged stream state serves as proof that no draw took place.
 */
#include "stage_events/library/mono_route_selecting_stage_event_state.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "config/types/stage_event_core_data.h"
#include "platform/console.h"
#include "platform/enums/enum.h"
#include "stage_events/library/testing/recording_weight_systems.h"

namespace Quendar::StageEventSystems::MonoRoute {
namespace {

using Game::EventGroup;
using Game::FortuneType;
using Game::StageEventType;
using platform::RandomStream;
using Record = Core::Data<StageEventType>;
using namespace WeightSystems::Testing;
using Lines = std::vector<std::string>;

struct LoopRecord final : Core::StageEventStateData<StageEventType, Record> {
    void SetDefaultValue() override {}
};

// Starts at stage 2, so the first choice is for stage 3. The goal stage itself does not count as
// reached: with a goal of 60, only 61 does.
struct Controller final : Core::IStageController {
    int32_t stage = 2;
    int32_t goal = 60;
    int32_t CurrentStage() const override { return stage; }
    bool IsReachedGoalStage() const override { return stage > goal; }
};

struct Factory final : Core::IStageEventFactory<StageEventType, Record> {
    std::map<int32_t, std::vector<Record>> forced;
    std::vector<Record> GetStageEvents(int32_t currentStage, int32_t) override {
        // A stage not listed yields an empty vector, which the state takes as no forced event. The
        // result is a copy, so moving a record out of it leaves the map as it was.
        return forced[currentStage];
    }
};

// The kind of each type, as the game's registry would answer it.
std::pair<EventGroup, FortuneType> KindOf(StageEventType t) {
    switch (t) {
        case StageEventType::NormalBattle:
            return {EventGroup::Combat, FortuneType::Normal};
        case StageEventType::Campfire:
            return {EventGroup::Encounter, FortuneType::Normal};
        case StageEventType::SpikeTrap:
            return {EventGroup::Fortune, FortuneType::Bad};
        case StageEventType::HiddenStash:
            return {EventGroup::Fortune, FortuneType::Lucky};
        default:
            // BossBattle lands here too. None of the four types in the selector's pool does, so
            // the Specific group excludes them all.
            return {EventGroup::Specific, FortuneType::None};
    }
}

class Selector final : public MonoRouteSelectingStageEventState<StageEventType, Record> {
public:
    // The streams, pools and stores are declared before the systems because members are built in
    // this order and the systems are constructed from them.
    RandomStream groupRandom{0x80000000u}, fortuneRandom{0x40000000u}, typeRandom{0x40000000u};
    RangePoolProvider<EventGroup> groupPools;
    RangePoolProvider<FortuneType> fortunePools;
    RangePoolProvider<StageEventType> typePools;
    WeightStore groupStore, fortuneStore, typeStore;
    // A next stage of 0 makes every stage invalid at first, so the first entry sets each system up
    // as a range change.
    GroupSystem groups{groupStore, groupPools, 0, groupRandom};
    FortuneSystem fortunes{fortuneStore, fortunePools, 0, fortuneRandom};
    TypeSystem types{typeStore, typePools, 0, typeRandom};
    Controller& controller;
    Lines calls;

    Selector(Controller& c, Factory& f, LoopRecord& loop)
        : MonoRouteSelectingStageEventState(nullptr, c, f, loop), controller(c) {
        // total 10, the double draw from 0x80000000 lands just past 5: Fortune
        groupPools.ranges[0] = {{EventGroup::Combat, 4, 1, 1},
                                {EventGroup::Fortune, 3.5f, 1, 1},
                                {EventGroup::Encounter, 2.5f, 1, 1}};
        // The second range has the same elements; it is there to end the first one at 20, the mark
        // the group system then stores. The fortune and type pools have a single range, so their
        // mark is INT32_MAX.
        groupPools.ranges[20] = groupPools.ranges[0];
        fortunePools.ranges[0] = {{FortuneType::Bad, 1, 1, 1}, {FortuneType::Lucky, 1, 1, 1}};
        typePools.ranges[0] = {{StageEventType::NormalBattle, 1, 1, 1},
                               {StageEventType::Campfire, 1, 1, 1},
                               {StageEventType::SpikeTrap, 1, 1, 1},
                               {StageEventType::HiddenStash, 1, 1, 1}};
    }

    platform::Task<> Enter() { return EnterAsync(nullptr, {}); }

protected:
    EventGroupUnstableWeightSystem& EventGroupWeightSystem() override { return groups; }
    FortuneUnstableWeightSystem& FortuneWeightSystem() override { return fortunes; }
    EventTypeUnstableWeightSystem& StageEventWeightSystem() override { return types; }
    bool IsEventTypeIncluded(EventGroup g, FortuneType f, StageEventType t) override {
        calls.push_back("IsEventTypeIncluded " + platform::EnumName(g) + " " + platform::EnumName(f) + " " +
                        platform::EnumName(t));
        const auto [group, fortune] = KindOf(t);
        // The fortune matters for the Fortune group alone: Combat with Normal takes NormalBattle
        // by its group, while Fortune with Bad takes SpikeTrap but not HiddenStash.
        return group == g && (g != EventGroup::Fortune || fortune == f);
    }
    DataPtr CreateData(StageEventType type) override {
        calls.push_back("CreateData " + platform::EnumName(type));
        return std::make_shared<Record>(type, std::vector<int32_t>{}, false);
    }
    void ChangeWeight(const DataPtr& s) override {
        // Logs only, so no weight moves in these tests.
        calls.push_back("ChangeWeight " + platform::EnumName(s->eventEventType));
    }
    void ProcessNextStage(const DataPtr&) override {
        // The advance must really happen here, as the goal test that follows reads this stage.
        ++controller.stage;
        calls.push_back("ProcessNextStage");
    }
    void ProcessWinStage() override { calls.push_back("ProcessWinStage"); }
    void ExecuteStageEvent(const DataPtr& s) override {
        calls.push_back("ExecuteStageEvent " + platform::EnumName(s->eventEventType));
    }
};

// GoogleTest builds a new fixture for each test, so stream states, stores and lists start afresh.
// The selector comes after the three objects it refers to.
struct MonoRouteSelection : ::testing::Test {
    Controller controller;
    Factory factory;
    LoopRecord loop;
    Selector selector{controller, factory, loop};
    platform::ConsoleCapture console;

    void Enter() {
        auto entered = selector.Enter();
        // The task must be finished on return, as nothing here waits for it. A failed assertion
        // leaves this helper only, and the calling test goes on.
        ASSERT_TRUE(entered.IsCompletedSuccessfully());
    }
    Lines SelectedLines() const {
        Lines out;
        // Matches the start of the text, so other logged lines do not disturb the count.
        for (const auto& t : console.Texts(platform::ConsoleLevel::Log))
            if (t.rfind("Selected event:", 0) == 0) out.push_back(t);
        return out;
    }
};

TEST_F(MonoRouteSelection, DrawsGroupFortuneAndTypeThenRunsTheHooksInOrder) {
    loop.goalStage = 60;
    Enter();
    // Fortune drawn, then Bad (float 0.25 of 2), then among the fortune types of kind Bad
    EXPECT_EQ(selector.calls,
              (Lines{"IsEventTypeIncluded Fortune Bad NormalBattle",
                     "IsEventTypeIncluded Fortune Bad Campfire", "IsEventTypeIncluded Fortune Bad SpikeTrap",
                     "IsEventTypeIncluded Fortune Bad HiddenStash", "CreateData SpikeTrap",
                     "ChangeWeight SpikeTrap", "ProcessNextStage", "ExecuteStageEvent SpikeTrap"}));
    EXPECT_EQ(SelectedLines(), Lines{"Selected event: Fortune Bad SpikeTrap at stage 3 with goal stage 60"});
    ASSERT_EQ(loop.selectedStageEvents.size(), 1u);
    ASSERT_EQ(loop.selectingStageEvents.size(), 1u);
    // Compares pointers: both lists must hold the same object, not equal copies.
    EXPECT_EQ(loop.selectingStageEvents[0], loop.selectedStageEvents[0]);
    // every system was set up for stage 3 as a range change (all marks were 0)
    EXPECT_EQ(selector.groupStore.mark, 20);
    EXPECT_EQ(selector.fortuneStore.mark, INT32_MAX);
    EXPECT_EQ(selector.typeStore.mark, INT32_MAX);
}

TEST_F(MonoRouteSelection, ANonFortuneGroupDrawsNoFortune) {
    // Replacing the pool after construction works because the systems read it at set-up, during
    // the entry.
    selector.groupPools.ranges[0] = {{EventGroup::Combat, 1, 1, 1}};
    Enter();
    EXPECT_EQ(selector.calls.front(), "IsEventTypeIncluded Combat Normal NormalBattle");
    EXPECT_EQ(selector.fortuneRandom.state, 0x40000000u);
    // The goal stage logged is the loop record's, left unset here, whereas the win test asks the
    // controller, whose goal is 60.
    EXPECT_EQ(SelectedLines(),
              Lines{"Selected event: Combat Normal NormalBattle at stage 3 with goal stage 0"});
}

TEST_F(MonoRouteSelection, WithEveryTypeExcludedThePoolsLastTypeIsTaken) {
    selector.groupPools.ranges[0] = {{EventGroup::Specific, 1, 1, 1}};
    Enter();
    EXPECT_EQ(loop.selectedStageEvents.at(0)->eventEventType, StageEventType::HiddenStash);
}

TEST_F(MonoRouteSelection, AForcedStageDrawsAndLogsNothingButPreparesAllThree) {
    // Two events are forced for stage 3, the current stage plus one. Campfire must not show up
    // anywhere, since the first one alone is taken.
    factory.forced[3] = {Record(StageEventType::BossBattle, {7}, true),
                         Record(StageEventType::Campfire, {}, true)};
    Enter();
    EXPECT_EQ(selector.calls,
              (Lines{"ChangeWeight BossBattle", "ProcessNextStage", "ExecuteStageEvent BossBattle"}));
    EXPECT_TRUE(SelectedLines().empty());
    EXPECT_EQ(selector.groupRandom.state, 0x80000000u);
    EXPECT_EQ(selector.fortuneRandom.state, 0x40000000u);
    EXPECT_EQ(selector.typeRandom.state, 0x40000000u);
    // One mark per system shows that each was set up exactly once although nothing was drawn.
    EXPECT_EQ(selector.groupStore.marks + selector.fortuneStore.marks + selector.typeStore.marks, 3);
    ASSERT_EQ(loop.selectedStageEvents.size(), 1u);
    EXPECT_EQ(loop.selectedStageEvents[0]->specialIndices, std::vector<int32_t>{7});
    EXPECT_TRUE(loop.selectedStageEvents[0]->isInserted);
}

TEST_F(MonoRouteSelection, APendingChoiceIsProcessedAgainWithoutASecondAppend) {
    // Puts the same record in both lists, the state an entry leaves behind once it has recorded
    // its choice.
    auto pending = std::make_shared<Record>(StageEventType::Campfire, std::vector<int32_t>{}, false);
    loop.selectingStageEvents.push_back(pending);
    loop.selectedStageEvents.push_back(pending);
    Enter();
    EXPECT_EQ(selector.calls,
              (Lines{"ChangeWeight Campfire", "ProcessNextStage", "ExecuteStageEvent Campfire"}));
    EXPECT_EQ(loop.selectedStageEvents.size(), 1u);
    EXPECT_EQ(selector.groupRandom.state, 0x80000000u);
    EXPECT_EQ(selector.groupStore.marks, 1);  // still prepared
}

TEST_F(MonoRouteSelection, TheGoalTestFollowsTheStageAdvance) {
    // The advance moves the stage from 60 to 61, and 61 > 60 ends the run. Testing before the
    // advance would compare 60 > 60 and execute the event instead.
    controller.stage = 60;  // choosing for 61 = goal + 1
    loop.goalStage = 60;
    Enter();
    EXPECT_EQ(selector.calls.back(), "ProcessWinStage");
    EXPECT_EQ(selector.calls[selector.calls.size() - 2], "ProcessNextStage");
    EXPECT_EQ(loop.selectingStageEvents.size(), 1u);  // kept
    EXPECT_EQ(loop.selectedStageEvents.size(), 1u);
}

TEST_F(MonoRouteSelection, AnEmptyPoolEndsTheEnteringTask) {
    selector.groupPools.ranges.clear();
    // The only range now starts at 10, so stage 3 has no group to draw.
    selector.groupPools.ranges[10] = {{EventGroup::Combat, 1, 1, 1}};
    // Calls the selector directly because the fixture's helper asserts success. The exception from
    // the draw is held in the task, and since it comes before anything is recorded, the list stays
    // empty.
    auto entered = selector.Enter();
    ASSERT_TRUE(entered.IsFaulted());
    EXPECT_TRUE(loop.selectedStageEvents.empty());
}

}  // namespace
}  // namespace Quendar::StageEventSystems::MonoRoute

/*
 * Drives the door-choosing day state through a real rogue-like mode, frame by frame, with scripted
 * executing and rewarding states standing behind it. A test sets up the run (stage, saved offer,
 * saved weights, random streams), starts the mode, picks a door through the popup's callback and
 * then reads the results from the run, the loop record, the popups and the log. What must be in
 * place before the start matters: the state sets are installed and the run is filled in first,
 * because the first offer is made while the mode enters. Expected weights come mostly from a small
 * hand-built pool whose numbers can be worked out on paper.
 */
#include "stage_events/day_loop/door_selecting_stage_event_state.h"

#include <gtest/gtest.h>

#include <climits>
#include <map>
#include <optional>

#include "config/tables/stage_events/stage_event_pool_config.h"
#include "core/class_name.h"
#include "platform/exception.h"
#include "run/combat_model/triggers.h"
#include "stage_events/day_loop/choice_selecting_stage_event_state.h"
#include "stage_events/day_loop/common_convert_rule.h"
#include "stage_events/day_loop/stage_event_selecting_popup_state.h"
#include "stage_events/day_loop/testing/day_loop_fixture.h"

namespace Game::Gameplay::StageEvents::Testing {
namespace {

namespace Choice = Modes::Base::SelectingStageEvent;
using Door = Choice::Door::DoorSelections::DoorSelectingStageEventState;
using PopupState = Choice::Door::DoorSelections::StageEventSelectingPopupState;
using GameSystem::PopupIndex;
using T = StageEventType;

// The simplest choice state: its own day step, and a pick that does nothing.
class MinimalChoice final : public Choice::SelectingStageEventState {
public:
    using SelectingStageEventState::SelectingStageEventState;
    platform::Task<> SelectAsync(int32_t, platform::CancellationToken) override { co_return; }
};

class ChoiceBase : public Game::Testing::ModeFixture {};

// No pick is made here, so the day step comes from the base class alone. From stage 3 the first
// step gives 4, which is below the goal and is executed; NextDay leads back to selecting, the
// second step gives 5, and the goal turns that day into a win without executing. Hence 4 is the
// single recorded stage.
TEST_F(ChoiceBase, AdvancesTheStageThenExecutesOrWinsAtTheGoal) {
    std::vector<int32_t> executedAt;
    std::unordered_map<std::string, FakeStateScript> scripts;
    scripts["ExecutingStageEventState"] = FakeStateScript{
        [&](BaseGameplayModeData& data) { executedAt.push_back(data.stage); },
        [](BaseGameplayModeData&) -> std::optional<int32_t> { return Triggers::StageEvents::NextDay; }};
    log = InstallFakeStateSets(std::move(scripts));
    // Taken after the fakes are installed, so the set keeps the scripted executing state and just
    // its selecting slot is replaced.
    DayLoopStateSet set = DayLoopStateSet::Installed();
    set.selecting = [](const DayLoopContext& c) -> StatePtr {
        return std::make_shared<MinimalChoice>(c.state.root, c.state.data);
    };
    DayLoopStateSet::Install(std::move(set));
    run->stage = 3;  // goal 5
    mode = std::make_unique<RogueLikeGameplayMode>(nullptr, run, world);
    ASSERT_TRUE(mode->InitializeTreeAsync().IsCompletedSuccessfully());
    auto entering = mode->EnterAsync(nullptr, {});
    Frames(6);
    EXPECT_EQ(executedAt, std::vector<int32_t>{4});
    EXPECT_EQ(run->stage, 5);
    EXPECT_TRUE(dynamic_cast<BaseGameplayMode::WinState*>(mode->CurrentSubState())) << Chain();
}

// Forced doors looked up by stage. A stage with no entry gives an empty list, which leaves the
// whole offer to be drawn.
struct ScriptedFactory final : IStageEventFactory {
    std::map<int32_t, std::vector<Data>> forced;
    std::vector<Data> GetStageEvents(int32_t stage, int32_t) override {
        auto it = forced.find(stage);
        return it == forced.end() ? std::vector<Data>{} : it->second;
    }
};

// Notes the size of each offer handed to it and leaves the doors as they are, so a test can tell
// both how often the rule ran and whether it ran before or after the topping up.
struct RecordingRule final : Door::ConvertRule {
    std::vector<std::size_t> offered;
    bool TryConvert(std::vector<Data>& selections) override {
        offered.push_back(selections.size());
        return true;
    }
};

// The last argument sets isInserted, the mark that tells a forced door from a drawn one.
Data Forced(T type, std::vector<int32_t> indices = {}) {
    return Data(type, std::move(indices), true);
}

class DoorSelection : public DayLoopFixture {
protected:
    // Setting ranges decides how the state is built: with it, the door state is constructed
    // directly from this rule, these ranges and these pools; without it, MakeDoorSelectingSlot
    // supplies them and rule and pools here are ignored. The factory is honoured either way.
    struct Setup {
        std::shared_ptr<IStageEventFactory> factory;  // none: the chapter's
        std::shared_ptr<Door::ConvertRule> rule = std::make_shared<ConvertRules::CommonConvertRule>();
        // A pool of our own instead of the chapter's (range record and table).
        std::optional<Config::StageEventPoolByStageRangeRecord> ranges;
        // Read just when ranges is set, so the two are filled in together.
        std::shared_ptr<Config::StageEventPoolConfig> pools;
    };

    // The game's day loop with the door selection in the selecting slot and scripted executing
    // and rewarding states; the executing one goes on to the next day a frame later.
    void StartDoors() { StartDoors(Setup{}); }
    void StartDoors(Setup setup) {
        std::unordered_map<std::string, FakeStateScript> scripts;
        // Clearing the current event and answering NextDay sends the loop back to selecting, which
        // is why one pick in a test leads on to the following day's offer.
        scripts["ExecutingStageEventState"] = FakeStateScript{
            [](BaseGameplayModeData& data) { data.stageEventData->currentStageEventData = nullptr; },
            [](BaseGameplayModeData&) -> std::optional<int32_t> { return Triggers::StageEvents::NextDay; }};
        log = InstallFakeStateSets(std::move(scripts));
        // The fakes are copied before InstallDayLoopStates puts the game's own states in their
        // place; executing and rewarding are then put back from this copy. Swapping the two steps
        // would lose the scripted states.
        const DayLoopStateSet fakes = DayLoopStateSet::Installed();
        InstallDayLoopStates();
        DayLoopStateSet set = DayLoopStateSet::Installed();
        set.executing = fakes.executing;
        set.rewarding = fakes.rewarding;
        if (!setup.ranges) {
            auto slot = Choice::Door::DoorSelections::MakeDoorSelectingSlot();
            // The context arrives const and is copied, so another factory can be put in without
            // touching the loop's own. The factory and the slot are captured by value because the
            // lambda outlives this call.
            set.selecting = [this, slot, factory = setup.factory](const DayLoopContext& c) -> StatePtr {
                DayLoopContext context = c;
                if (factory) context.stageEventFactory = factory;
                auto state = slot(context);
                door = dynamic_cast<Door*>(state.get());
                return state;
            };
        } else {
            // The setup is copied into the lambda, but its rule, factory and pools are shared
            // pointers, so the test still sees the same objects the state uses, such as the sizes
            // a RecordingRule has collected.
            set.selecting = [this, setup](const DayLoopContext& c) -> StatePtr {
                auto state = std::make_shared<Door>(c.state.root, c.state.data, setup.rule, *popups,
                                                    setup.factory ? setup.factory : c.stageEventFactory,
                                                    *setup.ranges, setup.pools, *c.state.data.stageEventData);
                door = state.get();
                return state;
            };
        }
        DayLoopStateSet::Install(std::move(set));
        mode = std::make_unique<RogueLikeGameplayMode>(nullptr, run, world);
        ASSERT_TRUE(mode->InitializeTreeAsync().IsCompletedSuccessfully());
        // Held by the fixture, not by a local, so the task is still there after this function
        // returns and the frames go on.
        entering = std::make_unique<platform::Task<>>(mode->EnterAsync(nullptr, {}));
        Frames(3);
    }

    // A {A 2/0.3/1, B 3/0/2, C 5/0/1} pool up to stage 10, then {NormalBattle 4, Campfire 6}.
    static Setup HandPools() {
        Setup setup;
        Config::StageEventPoolByStageRangeRecord ranges;
        ranges.id = 0;
        // Each pair is a stage mark and a pool id. A later pool takes over past its mark: stage 10
        // still draws from pool 1 and stage 11 is the first to use pool 2.
        ranges.pools = {{1, 1}, {10, 2}};
        setup.ranges = ranges;
        setup.pools = std::make_shared<Config::StageEventPoolConfig>();
        Config::StageEventPoolRecord first, second;
        first.id = 1;
        // The numbers are initial weight, factor and distributary weight. Campfire alone has a
        // factor, so it is the one type here whose choice moves any weight. The weights add up to
        // 10 and the distributary weights to 4.
        first.pools = {{T::Campfire, 2, 0.3f, 1}, {T::HealingLight, 3, 0, 2}, {T::PoisonGas, 5, 0, 1}};
        second.id = 2;
        second.pools = {{T::NormalBattle, 4, 0, 1}, {T::Campfire, 6, 0, 1}};
        EXPECT_TRUE(setup.pools->SetRecords({first, second}).IsErr() == false);
        return setup;
    }

    // The popup state shown last, or null when none has been shown.
    std::shared_ptr<PopupState> Offer() const {
        return popups->LastState<PopupState>(PopupIndex::StageEventSelecting);
    }
    std::vector<T> Types(const std::vector<Data>& doors) const {
        std::vector<T> out;
        for (const auto& d : doors) out.push_back(d.eventEventType);
        return out;
    }
    // Picks through the popup's callback as a click would. The three frames are enough for the
    // choice, the scripted execution and the next day's offer.
    void Choose(int32_t index) {
        auto offer = Offer();
        ASSERT_TRUE(offer);
        offer->selectedId(index);
        Frames(3);
    }
    // Reads the copy saved in the run, not the state's live list; empty when nothing has been
    // saved under the key.
    std::vector<float> Stored() const {
        const auto& weights = run->randomState.weights;
        auto it = weights.find(Door::WeightsKey());
        return it == weights.end() ? std::vector<float>{} : it->second;
    }
    // Copies the value of every random stream, so that comparing two snapshots shows whether
    // anything was drawn in between.
    std::map<RandomType, platform::RandomStream> Streams() const {
        std::map<RandomType, platform::RandomStream> out;
        for (const auto& [type, stream] : run->randomState.randoms) out.emplace(type, stream->value);
        return out;
    }

    // Set when the selecting slot builds its state and not owned here: the pointer is good only as
    // long as the mode keeps that state.
    Door* door = nullptr;
};

// The size check leaves this helper at once on a mismatch, so the loop can't read past the shorter
// list. The tolerance allows for float rounding in the shares.
void ExpectWeights(const std::vector<float>& actual, const std::vector<float>& expected) {
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < actual.size(); ++i) EXPECT_NEAR(actual[i], expected[i], 1e-5f) << i;
}

// The first check would still pass after a renaming, since both sides follow the class name. The
// spelled-out text is what catches it: a changed key would no longer find the weights in existing
// saves.
TEST_F(DoorSelection, TheWeightsKeyIsTheClassNameWithItsPrefix) {
    EXPECT_EQ(Door::WeightsKey(), "K_" + Quendar::Core::ClassName<Door>());
    EXPECT_EQ(
        Door::WeightsKey(),
        "K_Game.Gameplay.Modes.Base.SelectingStageEvent.Door.DoorSelections.DoorSelectingStageEventState");
}

// Forced doors come first, drawn ones fill up to three; the rule sees every offer that was not
// three forced doors, and the offer is kept in the loop record.
TEST_F(DoorSelection, ForcedDoorsAreToppedUpByDrawnOnesAndTheRuleSkipsThreeForced) {
    auto factory = std::make_shared<ScriptedFactory>();
    // Two forced doors at stage 3 leave one to draw; three at stage 4 leave none, so that day
    // neither draws nor asks the rule.
    factory->forced[3] = {Forced(T::Campfire), Forced(T::PoisonGas)};
    factory->forced[4] = {Forced(T::Campfire), Forced(T::HealingLight), Forced(T::BossBattle, {7})};
    auto rule = std::make_shared<RecordingRule>();
    Setup setup = HandPools();
    setup.factory = factory;
    setup.rule = rule;
    run->stage = 3;
    StartDoors(setup);
    auto offer = Offer();
    ASSERT_TRUE(offer);
    ASSERT_EQ(offer->selections.size(), 3u);
    EXPECT_EQ(offer->selections[0].eventEventType, T::Campfire);
    EXPECT_EQ(offer->selections[1].eventEventType, T::PoisonGas);
    EXPECT_TRUE(offer->selections[0].isInserted);
    EXPECT_FALSE(offer->selections[2].isInserted);
    // The size is 3, not 2: the rule sees the offer after it has been topped up.
    EXPECT_EQ(rule->offered, std::vector<std::size_t>{3});
    ASSERT_EQ(Loop().selectingStageEvents.size(), 3u);
    EXPECT_EQ(Loop().selectingStageEvents[2]->eventEventType, offer->selections[2].eventEventType);

    Choose(0);
    EXPECT_EQ(run->stage, 4);
    EXPECT_EQ(log->Entries("ExecutingStageEventState"), 1);
    EXPECT_EQ(popups->hideAllCalls, 1);
    // Campfire has a factor of 0.3, so a drawn Campfire would have given 1.7, 3.2 and 5.1. Being
    // forced, it leaves the initial weights in place.
    ExpectWeights(Stored(), {2, 3, 5});  // a forced door moves nothing
    // The next day offers the stage's three forced doors exactly, without the rule.
    EXPECT_EQ(Types(Offer()->selections), (std::vector<T>{T::Campfire, T::HealingLight, T::BossBattle}));
    EXPECT_EQ(Offer()->selections[2].specialIndices, std::vector<int32_t>{7});
    // Still a single entry after the second day, which shows the rule was passed over.
    EXPECT_EQ(rule->offered, std::vector<std::size_t>{3});
}

TEST_F(DoorSelection, ThreeDrawnDoorsOnTheChaptersPoolsAndBattleDoorsCarryWaves) {
    run->stage = 3;  // chapter 0 forces nothing at 3
    StartDoors();
    auto offer = Offer();
    ASSERT_TRUE(offer);
    ASSERT_EQ(offer->selections.size(), 3u);
    for (const auto& d : offer->selections) {
        EXPECT_FALSE(d.isInserted);
        const bool battle = d.eventEventType == T::NormalBattle || d.eventEventType == T::EliteBattle ||
                            d.eventEventType == T::BossBattle;
        // Holds both ways: a battle door must carry indices, and any other drawn door must have
        // none.
        EXPECT_EQ(battle, !d.specialIndices.empty()) << platform::EnumName(d.eventEventType);
    }
    EXPECT_EQ(door->NextStage(), 21);
    // The mark is kept in the state and in the loop record, and the two must agree, since a
    // resumed run has just the record to go by.
    EXPECT_EQ(Loop().stageToChangeWeightStageEventGroup, 21);
    // One weight per pool element, as a weight is matched to its type by position.
    EXPECT_EQ(Stored().size(), door->Sources().size());
}

// Pool {A 2/0.3/1, B 3/0/2, C 5/0/1}: A loses 0.3, B gains 0.3 x 2/3, C 0.3 x 1/3.
TEST_F(DoorSelection, ChangingWeightsByHand) {
    platform::ConsoleCapture console;
    run->stage = 3;
    StartDoors(HandPools());
    ASSERT_TRUE(door);
    // The sum takes in the chosen type's own weight of 1; the shares divide by what is left
    // without it, 4 - 1 = 3.
    EXPECT_FLOAT_EQ(door->SumDistributaryWeight(), 4);
    door->ChangeWeight(T::Campfire);
    ExpectWeights(door->Weights(), {1.7f, 3.2f, 5.1f});
    // No explicit save is made: changing the weights has already stored them.
    ExpectWeights(Stored(), {1.7f, 3.2f, 5.1f});
    float sum = 0;
    for (float w : door->Weights()) sum += w;
    // The loss of 0.3 is handed out in full (0.2 and 0.1), so the total stays 10.
    EXPECT_NEAR(sum, 10, 1e-5f);
    // Merchant is not in the pool, so there is no weight to change: an error is logged and the
    // list stays as it was.
    door->ChangeWeight(T::Merchant);
    EXPECT_TRUE(
        console.Contains(platform::ConsoleLevel::Error, "Cannot handle weight of Merchant. will be skip"));
    ExpectWeights(Stored(), {1.7f, 3.2f, 5.1f});
    EXPECT_THROW(door->LoadWeights(), platform::Exception);
    EXPECT_THROW(door->ClearSavedWeights(), platform::Exception);
}

// The first door is drawn from the EventType stream, two steps, over weights 2, 3, 5.
TEST_F(DoorSelection, ADrawLandsWhereTheStreamSays) {
    run->stage = 3;
    for (uint32_t state : {0x12345678u, 0xC0FFEE11u, 0x0BADF00Du}) {
        run->randomState.Get(RandomType::EventType).value = platform::RandomStream(state);
        platform::RandomStream copy(state);
        // A copy of the stream is stepped alongside, and its number is scaled by the total weight
        // of 10. The limits are running sums: below 2 is Campfire, below 2 + 3 = 5 is
        // HealingLight, the rest PoisonGas.
        const float value = static_cast<float>(copy.NextDouble() * 10.0);
        const T expected = value < 2 ? T::Campfire : value < 5 ? T::HealingLight : T::PoisonGas;
        // A saved offer would be shown again without a draw, so it is dropped before each round.
        // The old mode and its popups go too, or Offer() could return the previous round's doors.
        Loop().selectingStageEvents.clear();
        mode.reset();
        popups->shown.clear();
        StartDoors(HandPools());
        ASSERT_TRUE(Offer());
        EXPECT_EQ(Offer()->selections[0].eventEventType, expected) << value;
        EXPECT_NE(run->randomState.Get(RandomType::EventType).value, platform::RandomStream(state));
    }
}

// Up to stage 10 the first pool holds; the day entered past the mark takes only the new pool's
// initial weights and moves the mark on.
TEST_F(DoorSelection, PastTheMarkOnlyTheNewPoolRemains) {
    run->stage = 9;
    StartDoors(HandPools());
    EXPECT_EQ(door->NextStage(), 10);
    EXPECT_EQ(Loop().stageToChangeWeightStageEventGroup, 10);
    // Entering stage 10 equals the mark without passing it; the next pick enters 11 and brings the
    // change.
    Choose(0);  // stage 10: not past the mark, the pool stays
    EXPECT_EQ(run->stage, 10);
    EXPECT_EQ(door->Sources().size(), 3u);
    Choose(0);  // stage 11
    EXPECT_EQ(run->stage, 11);
    ASSERT_EQ(door->Sources().size(), 2u);
    // Exactly the second pool's initial weights. Campfire is in both pools, yet nothing of its
    // earlier weight carries over.
    ExpectWeights(Stored(), {4, 6});
    // No further range follows, so the mark moves to a stage that can't be passed.
    EXPECT_EQ(door->NextStage(), INT32_MAX);
    EXPECT_EQ(Loop().stageToChangeWeightStageEventGroup, INT32_MAX);
}

TEST_F(DoorSelection, TheLastDaysDoorWinsTheRunInsteadOfRunning) {
    // One step from the goal: the pick makes it 60, and the win is decided before the door is
    // executed.
    run->stage = 59;  // goal 60
    StartDoors(HandPools());
    Choose(1);
    EXPECT_EQ(run->stage, 60);
    EXPECT_EQ(log->Entries("ExecutingStageEventState"), 0);
    EXPECT_FALSE(Loop().currentStageEventData);
    EXPECT_TRUE(dynamic_cast<BaseGameplayMode::WinState*>(mode->CurrentSubState())) << Chain();
}

TEST_F(DoorSelection, AResumedOfferIsShownAsSavedWithoutDrawing) {
    run->stage = 3;
    // Two doors on purpose: a resumed offer is not topped up to three, and NormalBattle is not
    // even in the pool that holds at stage 3.
    Loop().selectingStageEvents = {
        std::make_shared<Data>(T::NormalBattle, std::vector<int32_t>{10, 11}, false),
        std::make_shared<Data>(T::Campfire, std::vector<int32_t>{}, true)};
    const auto before = Streams();
    StartDoors(HandPools());
    ASSERT_TRUE(Offer());
    EXPECT_EQ(Types(Offer()->selections), (std::vector<T>{T::NormalBattle, T::Campfire}));
    EXPECT_EQ(Offer()->selections[0].specialIndices, (std::vector<int32_t>{10, 11}));
    // Equal streams show that neither the event types nor the indices were drawn anew.
    EXPECT_EQ(Streams(), before);
    Choose(0);
    EXPECT_EQ(run->stage, 4);
    // The pick has used up the resumed offer; otherwise the same two doors would be shown again
    // instead of three new ones.
    EXPECT_TRUE(Loop().selectingStageEvents.size() == 3u);  // the next day's offer
}

TEST_F(DoorSelection, ADoubleClickStepsOnceAndABadIndexChangesNothing) {
    platform::ConsoleCapture console;
    run->stage = 3;
    StartDoors(HandPools());
    auto offer = Offer();
    ASSERT_TRUE(offer);

    // Three doors have indices 0 to 2, so 3 is the first one outside. The error arrives through
    // the task, not from the call itself, and the offer stays open for the clicks below.
    auto bad = door->SelectAsync(3, {});
    Frames(1);
    ASSERT_TRUE(bad.IsFaulted());
    EXPECT_THROW(bad.Result(), platform::Exception);
    EXPECT_EQ(run->stage, 3);
    EXPECT_EQ(popups->hideAllCalls, 0);
    ExpectWeights(Stored(), {2, 3, 5});

    // Both clicks come with no frame between them. The first closes the offer as it starts, so the
    // second finds none open and the stage moves from 3 to 4, not to 5.
    offer->selectedId(0);
    offer->selectedId(1);
    Frames(1);
    EXPECT_EQ(run->stage, 4);
    EXPECT_EQ(popups->hideAllCalls, 1);
    EXPECT_TRUE(
        console.Contains(platform::ConsoleLevel::Warning,
                         "Door 1 chosen with no offer open (a choice is already under way); ignored"));
    EXPECT_EQ(log->Entries("ExecutingStageEventState"), 1);
}

// A saved list that does not fit the pool gives way to the initial weights; a type with no one
// to share with only loses its factor; more than three forced doors keep the first three.
TEST_F(DoorSelection, BadSavedWeightsLonelyTypesAndTooManyDoors) {
    platform::ConsoleCapture console;
    auto factory = std::make_shared<ScriptedFactory>();
    factory->forced[3] = {Forced(T::Campfire), Forced(T::PoisonGas), Forced(T::HealingLight),
                          Forced(T::Merchant), Forced(T::Collector)};
    Setup setup = HandPools();
    setup.factory = factory;
    Config::StageEventPoolRecord lonely;
    lonely.id = 2;
    // Neither type has a distributary weight, so whatever Campfire loses has no one to go to.
    lonely.pools = {{T::Campfire, 4, 1, 0}, {T::PoisonGas, 6, 0, 0}};
    ASSERT_FALSE(setup.pools->SetRecords({setup.pools->Records().begin()->second, lonely}).IsErr());
    run->stage = 3;
    // Keeps the entering from counting as a range change, which would take the initial weights
    // anyway and never look at the saved list of two.
    Loop().stageToChangeWeightStageEventGroup = 10;  // resumed within the first range
    run->randomState.weights[Door::WeightsKey()] = {1, 2};
    StartDoors(setup);
    ExpectWeights(Stored(), {2, 3, 5});
    EXPECT_TRUE(
        console.Contains(platform::ConsoleLevel::Warning,
                         "Stored door weights have 2 entries for a pool of 3; the initial weights are used"));
    EXPECT_TRUE(console.Contains(platform::ConsoleLevel::Warning,
                                 "The door popup shows three doors; 2 more left out: Merchant, Collector"));
    EXPECT_EQ(Types(Offer()->selections), (std::vector<T>{T::Campfire, T::PoisonGas, T::HealingLight}));
    EXPECT_EQ(Loop().selectingStageEvents.size(), 3u);

    // Stage 12 is past the mark of 10, so the second pool, 4 and 6, is taken with its initial
    // weights.
    door->SetupRandomEvent(12, true);
    door->ChangeWeight(T::Campfire);
    // Campfire drops by its factor of 1, from 4 to 3, and PoisonGas stays at 6: the total falls
    // from 10 to 9 instead of being kept.
    ExpectWeights(Stored(), {3, 6});
}

// A range naming a pool the table lacks: the draw refuses the empty pool and the entering fails.
TEST_F(DoorSelection, AnEmptyPoolEndsTheEnteringWithTheDrawsError) {
    platform::ConsoleCapture console;
    Setup setup = HandPools();
    // The second number is the pool id, and the hand-built table holds just 1 and 2.
    setup.ranges->pools = {{1, 9}};
    run->stage = 3;
    StartDoors(setup);
    // Entered through the start trigger, which is sent unawaited: the failure is logged.
    bool logged = false;
    // The text is looked for at both levels, so the test does not depend on which of them the
    // unawaited send logs its failure at.
    for (auto level : {platform::ConsoleLevel::Exception, platform::ConsoleLevel::Error})
        for (const auto& text : console.Texts(level))
            logged |= text.find("EventType has no element to draw at stage 3") != std::string::npos;
    EXPECT_TRUE(logged);
    EXPECT_FALSE(Offer());
    // The failed entering must leave the run on the day it was on.
    EXPECT_EQ(run->stage, 3);
}

TEST_F(DoorSelection, AChapterWithoutAPoolRowCannotBuildTheSlot) {
    run->chapterId = 99;
    struct Controller final : Quendar::StageEventSystems::Core::IStageController {
        int32_t CurrentStage() const override { return 0; }
        bool IsReachedGoalStage() const override { return false; }
    } controller;
    const DayLoopContext context{StateContext{nullptr, *run, world}, controller, nullptr, nullptr};
    try {
        Choice::Door::DoorSelections::MakeDoorSelectingSlot()(context);
        // Reached only if the slot gets built without the row, which has to count as a failure.
        FAIL() << "built";
    } catch (const platform::Exception& e) {
        // The message has to name both the table and the missing id, so that a gap in the
        // configuration can be found from the log.
        EXPECT_NE(std::string(e.what()).find("Configuration/StageEventPoolByStageRange has no row 99"),
                  std::string::npos)
            << e.what();
    }
}

}  // namespace
}  // namespace Game::Gameplay::StageEvents::Testing

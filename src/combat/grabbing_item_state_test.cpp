/*
 * Plays whole grabbing turns against a scripted claw machine and checks the triggers sent, the
 * order of events, the items used and what is left behind. A script says which items a grab yields
 * and, if needed, at which frame each is counted and collected; actions keyed by item name let a
 * use kill, fail or queue a claw. Time is measured in frames of a quarter second, and durations
 * are compared with a simple run instead of a fixed total. Tests that run several cases reset the
 * shared scene before each one.
 */
#include "combat/grabbing_item_state.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "combat/testing/player_turn_fixture.h"
#include "platform/console.h"
#include "run/entities/inventory.h"
#include "run/operations/claw_machine_operations.h"

namespace Game::Combat {
namespace {

using Gameplay::Operations::ClawMachineOperations;
using Pick = Game::Headless::ScriptedClawMachine::Pick;
using Script = Game::Headless::ScriptedClawMachine::GrabScript;
using Strings = std::vector<std::string>;

// Leaves out TriggeringItem and ItemTriggered, which a test has to ask for by name when it wants
// them.
const Strings kTurnEvents = {"StartingGrab", "ItemGrabbed", "UsingItem", "ItemUsed", "GrabEnded"};

class GrabbingItemStateTest : public Testing::PlayerTurnFixture {
protected:
    void SetUp() override {
        PlayerTurnFixture::SetUp();
        auto& claws = data.player->ClawManager();
        // A grab turn with no queued claw gives exactly one grab, which is the setting the tests
        // build on.
        claws.HaveGrabTurn = true;
        claws.ClawIndices.clear();
    }

    // Each call makes a new state over the same data, so what carries over between runs lives in
    // the data and the world.
    std::shared_ptr<GrabbingItemState> NewState() {
        return std::make_shared<GrabbingItemState>(nullptr, data, world());
    }
    // Plays the state until a stub takes over; answers the frames it took.
    int Play(platform::CancellationToken token = {}, int budget = 400) {
        // Steps frame by frame until a stub is entered. A fault stops the loop and is rethrown;
        // when the budget runs out the log is still empty, so the caller's check of the entered
        // state fails.
        auto entering = Enter(NewState(), std::move(token));
        int frames = 0;
        while (log->entered.empty() && frames < budget) {
            Step();
            ++frames;
            if (entering.IsFaulted()) break;
        }
        if (entering.IsFaulted()) std::rethrow_exception(entering.Error());
        return frames;
    }
    // Each case starts from a fresh turn: everyone alive, one wave, one claw on the crane.
    void ResetCase() {
        Step(20);  // what a case left on its way (late picks) arrives before the next starts
        SetHealth(*data.player, 100, 100);
        for (const auto& enemy : enemies) SetHealth(*enemy, 50, 50);
        data.combatData->battleResult.reset();
        data.combatData->waves = {1};
        data.combatData->waveIndex = 0;
        auto& claws = data.player->ClawManager();
        claws.HaveGrabTurn = true;
        claws.ClawIndices.clear();
        // Drops the scripted actions and the recorded usages, so a case must set its actions after
        // the reset.
        turn = {};
        // The queue and the counter are reset together: an item left in the queue would be used at
        // the next entry, and one left counted would raise the next bound.
        world().ItemQueue().clear();
        machine().ResetItemCounter();
        FreshScope();
        scene->log->Clear();
    }
    std::vector<std::string> Portal() const { return scene->log->With("ItemPortal."); }
    // Static and given the data, so scripted actions can call it without holding the fixture.
    static void KillAll(BaseGameplayModeData& data) {
        for (const auto& enemy : data.combatData->enemyFormation.entities)
            if (enemy) Kill(*enemy);
    }
};

TEST_F(GrabbingItemStateTest, EdgeCasesOfTheTurn) {
    using Setup = std::function<void(BaseGameplayModeData&, Testing::PlayerTurnScript&)>;
    // The defaults describe a turn that ends by EndTurn with no items, no result and no call to
    // the controller; a case names only what differs. Designated initialisers must follow the
    // order of these fields.
    struct Case {
        const char* name;
        std::vector<int32_t> queuedAtEntry = {};
        std::vector<int32_t> picks = {};
        int32_t triggerTimes = 1;  // of the first pick
        Setup setup = nullptr;
        const char* stub = "EndTurn";
        // Each entry is the event and the scope it was offered in, joined by "@".
        Strings events = {};
        Strings usages = {};
        Strings portal = {};
        std::optional<BattleResultOutcome> result = {};
        // The win flag of each call at the end of the battle: false for a loss, true for a win,
        // empty when the battle goes on.
        std::vector<bool> controller = {};
        // True when the pass can only end by running out its 3 second wait.
        bool waitsFullTime = false;
    };
    const Strings openClose = {"ItemPortal.Show", "ItemPortal.Hide"};
    // The outer function only installs the action; the kill itself happens while item 1001 is
    // being used.
    const Setup killHeroWith1001 = [](BaseGameplayModeData&, Testing::PlayerTurnScript& turn) {
        turn.actions["item_1001"] = [](BaseGameplayModeData& d, EventContext&) { Kill(*d.player); };
    };
    const Setup killEnemiesWith1001 = [](BaseGameplayModeData&, Testing::PlayerTurnScript& turn) {
        turn.actions["item_1001"] = [](BaseGameplayModeData& d, EventContext&) { KillAll(d); };
    };
    // The first case must stay first and must not wait, because its frame count is the baseline
    // for the others.
    const Case cases[] = {
        {.name = "a grab with nothing queueable: no wait",
         .events = {"StartingGrab@starting-grab", "GrabEnded@prepare-grabber"}},
        {.name = "a passive-only item: removed unused, then the full wait",
         .picks = {1018},
         .events = {"StartingGrab@starting-grab", "ItemGrabbed@item_grabbed", "GrabEnded@prepare-grabber"},
         .waitsFullTime = true},
        {.name = "trigger times 2: two runs in one use",
         .picks = {1001},
         .triggerTimes = 2,
         .events = {"StartingGrab@starting-grab", "ItemGrabbed@item_grabbed", "UsingItem@trigger-items",
                    "ItemUsed@using-item", "GrabEnded@prepare-grabber"},
         .usages = {"item_1001@trigger-items", "item_1001@trigger-items"},
         .portal = openClose},
        {.name = "the hero killed by an item: the rest unused, lost",
         .picks = {1001, 1002},
         .setup = killHeroWith1001,
         .stub = "Lose",
         .events = {"StartingGrab@starting-grab", "ItemGrabbed@item_grabbed", "ItemGrabbed@item_grabbed",
                    "UsingItem@trigger-items"},
         .usages = {"item_1001@trigger-items"},
         .portal = openClose,
         .result = BattleResultOutcome::Lose,
         .controller = {false}},
        {.name = "an earlier wave cleared: a new round, no result, the claws dropped",
         .picks = {1001},
         .setup =
             [killEnemiesWith1001](BaseGameplayModeData& d, Testing::PlayerTurnScript& turn) {
                 // Index 0 of two waves is not the last, so clearing it gives no win. The two
                 // queued claws must be gone afterwards without having grabbed.
                 d.combatData->waves = {1, 2};
                 d.player->ClawManager().ClawIndices = {5, 6};
                 killEnemiesWith1001(d, turn);
             },
         .stub = "NewRound",
         .events = {"StartingGrab@starting-grab", "ItemGrabbed@item_grabbed", "UsingItem@trigger-items"},
         .usages = {"item_1001@trigger-items"},
         .portal = openClose},
        {.name = "the last wave cleared: won",
         .picks = {1001},
         .setup = killEnemiesWith1001,
         .stub = "Win",
         .events = {"StartingGrab@starting-grab", "ItemGrabbed@item_grabbed", "UsingItem@trigger-items"},
         .usages = {"item_1001@trigger-items"},
         .portal = openClose,
         .result = BattleResultOutcome::Win,
         .controller = {true}},
        {.name = "nothing queued and no claw: the end of turn at once",
         .setup = [](BaseGameplayModeData& d,
                     Testing::PlayerTurnScript&) { d.player->ClawManager().HaveGrabTurn = false; }},
        {.name = "items queued at entry go first, without a grab event",
         .queuedAtEntry = {1002, 1018},
         .picks = {1003},
         .events = {"UsingItem@trigger-items", "ItemUsed@using-item", "StartingGrab@starting-grab",
                    "ItemGrabbed@item_grabbed", "UsingItem@trigger-items", "ItemUsed@using-item",
                    "GrabEnded@prepare-grabber"},
         .usages = {"item_1002@trigger-items", "item_1003@trigger-items"},
         .portal = {"ItemPortal.Show", "ItemPortal.Hide", "ItemPortal.Show", "ItemPortal.Hide"}},
    };
    // Negative until the first case has been measured.
    int baseline = -1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ResetCase();
        auto controller = std::make_shared<Testing::RecordingController>();
        // New for each case, so its recorded calls start empty.
        data.combatController = controller;
        // Runs after the reset and can therefore override the single wave, the claws or the grab
        // turn it restored.
        if (c.setup) c.setup(data, turn);
        ItemList picked;
        std::vector<Pick> picks;
        for (int32_t id : c.picks) {
            picked.push_back(InPool(id));
            picks.push_back(Pick{picked.back()});
        }
        if (!picked.empty()) picked[0]->temporaryData->triggerTimes->SetValue(c.triggerTimes);
        // Without picks no grab is scripted, and the machine's grab then yields nothing.
        if (!picks.empty()) machine().ScriptNextGrab(Script{picks, {}});
        for (int32_t id : c.queuedAtEntry) world().ItemQueue().push_back(InPool(id));

        const int frames = Play();
        // Fatal, since the checks below mean little if the turn ended elsewhere.
        ASSERT_EQ(log->entered, (Strings{c.stub}));
        EXPECT_EQ(Events(kTurnEvents), c.events);
        EXPECT_EQ(turn.usages, c.usages);
        EXPECT_EQ(Portal(), c.portal);
        EXPECT_EQ(data.combatData->battleResult.has_value(), c.result.has_value());
        // The check above does not stop the test, so both sides are tested again before the result
        // is read.
        if (c.result && data.combatData->battleResult) {
            EXPECT_EQ(data.combatData->battleResult->outcome, *c.result);
        }
        EXPECT_EQ(controller->calls, c.controller);
        // Left: no claw, no grab count, no list of the turn, a stack at its root.
        EXPECT_TRUE(data.player->ClawManager().ClawIndices.empty());
        EXPECT_EQ(data.combatData->currentTokenIndexThisTurn, 0);
        EXPECT_TRUE(data.combatData->itemUsedThisTurn.empty());
        EXPECT_TRUE(data.combatData->grabbedItemsOfCurrentToken.empty());
        EXPECT_EQ(data.triggerScope->CurrentScopeID(), 0);
        // Used or taken out unused, the first pick must no longer be in the hand.
        if (!picked.empty()) {
            const auto& hand = data.combatData->hand;
            EXPECT_EQ(std::find(hand.begin(), hand.end(), picked[0]), hand.end());
        }
        // Taken from the grab that yields nothing and so never enters the wait.
        if (baseline < 0) baseline = frames;
        // The 3 s wait is 12 frames of a quarter second.
        if (c.queuedAtEntry.empty() && c.picks.size() <= 1 && c.stub == std::string("EndTurn")) {
            // Works both ways: a waiting case must take at least 12 frames more than the baseline,
            // and any other must stay below that.
            EXPECT_EQ(frames >= baseline + 12, c.waitsFullTime) << frames << " against " << baseline;
        }
    }
}

TEST_F(GrabbingItemStateTest, OneGrabRunsItsScopesAndEventsInOrder) {
    // One queued claw means two grabs. Only the first is scripted, so the second shows the events
    // of an empty grab.
    data.player->ClawManager().ClawIndices = {7};
    auto item = InPool(1001);
    machine().ScriptNextGrab(Script{{Pick{item}}, {}});
    world().ActiveSpell(false);
    platform::ConsoleCapture console;
    Play();
    ASSERT_EQ(log->entered, (Strings{"EndTurn"}));
    // No "Enter" line of its own; spells stay locked from the last grab on.
    ASSERT_FALSE(console.Texts(platform::ConsoleLevel::Log).empty());  // the root's line is there
    for (const auto& line : console.Texts(platform::ConsoleLevel::Log))
        EXPECT_EQ(line.find("Enter GrabbingItemState"), std::string::npos);
    EXPECT_FALSE(world().CanUseSpell());
    // Every event the hero was offered in the first grab, then the second grab's.
    EXPECT_EQ(
        Events({"StartingGrab", "ItemGrabbed", "UsingItem", "TriggeringItem", "ItemTriggered", "ItemUsed",
                "GrabEnded"}),
        (Strings{"StartingGrab@starting-grab", "ItemGrabbed@item_grabbed", "UsingItem@trigger-items",
                 "TriggeringItem@trigger-items", "ItemTriggered@trigger-items", "ItemUsed@using-item",
                 "GrabEnded@prepare-grabber", "StartingGrab@starting-grab", "GrabEnded@prepare-grabber"}));
    // Off once on entry, then on and off around each of the two grabs, which makes five calls.
    EXPECT_EQ(scene->log->With("Machine.SetActiveControlGrabber"),
              (Strings{"Machine.SetActiveControlGrabber off", "Machine.SetActiveControlGrabber on",
                       "Machine.SetActiveControlGrabber off", "Machine.SetActiveControlGrabber on",
                       "Machine.SetActiveControlGrabber off"}));
    const auto calls = scene->log->With("Machine.");
    // Gives the position of the first matching call; one that is not in the log gets calls.size(),
    // which is past every real position.
    const auto at = [&calls](const std::string& call) {
        return std::find(calls.begin(), calls.end(), call) - calls.begin();
    };
    // The next claw is shown after the first grab's items are used, before the second grab.
    EXPECT_LT(at("Machine.RemoveItem " + std::to_string(item->guid.value)),
              at("Machine.PrepareNextGrabberAsync 7 1.000000"));
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "Machine.GrabAsync"), 2);
}

TEST_F(GrabbingItemStateTest, ALateItemRaisesTheBoundAndACountedItemNeverCollectedEndsThePassAfterTheWait) {
    struct Case {
        const char* name;
        // The frame at which the machine counts the item and the one at which it reaches the
        // queue. Without a value, that step never happens.
        std::optional<int32_t> countFrame, collectFrame;
        Strings usages;
        int extraFrames;  // beyond the grab with one item on time
    };
    // The late item arrives while the first one's clips are still playing, so it costs no extra
    // frames. The item never collected costs the full wait, 3 seconds or 12 frames. The one never
    // counted does not raise the bound, so the pass ends without it.
    const Case cases[] = {
        // Counted while the first item's clips still play, after the stream and the world's second.
        {"late", 10, 12, {"item_1001@trigger-items", "item_1002@trigger-items"}, 0},
        {"counted, never collected", 0, std::nullopt, {"item_1001@trigger-items"}, 12},
        {"collected, never counted: not waited for", std::nullopt, 5, {"item_1001@trigger-items"}, 0},
    };
    int baseline = -1;
    // The single-item run comes first because the others are measured against it.
    for (bool withSecond : {false, true})
        for (const Case& c : cases) {
            // The cases differ only in the second item, so one run without it is enough: four runs
            // in all.
            if (!withSecond && baseline >= 0) continue;
            SCOPED_TRACE(withSecond ? c.name : "one item on time");
            ResetCase();
            // The first item's clips take two seconds.
            turn.actions["item_1001"] = [](BaseGameplayModeData& d, EventContext&) {
                d.triggerScope->current().AppendAnimationClip(
                    d.animationClipFactory().CreateIntervalClip(2.0f));
            };
            auto first = InPool(1001);
            Script script;
            script.picks.resize(withSecond ? 2 : 1);
            script.picks[0].item = first;
            // The second pick gets explicit frames, while the first keeps the script's defaults
            // and is on time.
            if (withSecond) script.picks[1] = Pick::At(InPool(1002), c.countFrame, c.collectFrame);
            machine().ScriptNextGrab(std::move(script));
            platform::CancellationTokenSource source;
            const int frames = Play(source.Token());
            ASSERT_EQ(log->entered, (Strings{"EndTurn"}));
            // The timeout of a wait must cancel only the pass's own linked source, never the token
            // handed in here.
            EXPECT_FALSE(source.IsCancellationRequested());
            if (!withSecond) {
                baseline = frames;
                continue;
            }
            EXPECT_EQ(turn.usages, c.usages);
            // Items left in the queue wait for the next pass.
            EXPECT_EQ(world().ItemQueue().size(), c.collectFrame && c.usages.size() == 1 ? 1u : 0u);
            // One frame of tolerance either way, for where a step falls within a frame.
            EXPECT_NEAR(frames - baseline, c.extraFrames, 1) << frames << " against " << baseline;
        }
}

TEST_F(GrabbingItemStateTest, CancellingTheStateMidWaitEndsEnteringCancelledWithoutATrigger) {
    // Counted at frame 0 but never collected, so the bound is 1 and the queue stays empty.
    machine().ScriptNextGrab(Script{{Pick::At(InPool(1001), 0, std::nullopt)}, {}});
    platform::CancellationTokenSource source;
    auto entering = Enter(NewState(), source.Token());
    // The cancellation has to fall after the grab and before the 12 frames of the wait are over; a
    // change to the length of the grab moves that window.
    Step(24);  // in the 3 s wait for an item that never comes
    ASSERT_FALSE(entering.IsCompleted());
    source.Cancel();
    Step(2);
    ASSERT_TRUE(entering.IsCompleted());
    EXPECT_TRUE(entering.IsFaulted());
    // The cancellation must come out as itself and not be taken for the timeout, which would end
    // the pass normally and raise GrabEnded.
    EXPECT_THROW(std::rethrow_exception(entering.Error()), platform::OperationCanceled);
    // Gives a trigger sent by mistake enough frames to reach a stub before the log is checked.
    Step(20);
    EXPECT_TRUE(log->entered.empty());
    EXPECT_TRUE(Events({"GrabEnded"}).empty());
}

TEST_F(GrabbingItemStateTest, AFailingItemFailsThePassAndSendsNothing) {
    turn.actions["item_1001"] = [](BaseGameplayModeData&, EventContext&) {
        // Thrown in the middle of the use, so it passes through the use pass and out of the
        // entering coroutine.
        platform::Throw(platform::ExceptionKind::InvalidOperation, "broken usage");
    };
    machine().ScriptNextGrab(Script{{Pick{InPool(1001)}}, {}});
    auto entering = Enter(NewState());
    RunUntil(entering);
    ASSERT_TRUE(entering.IsFaulted());
    EXPECT_THROW(std::rethrow_exception(entering.Error()), platform::Exception);
    Step(20);
    EXPECT_TRUE(log->entered.empty());
    // Neither event may follow: the first is raised only after a completed use, the second only
    // after a completed pass.
    EXPECT_TRUE(Events({"ItemUsed", "GrabEnded"}).empty());
}

// A thief can take an item that already reached the collector and waits in the queue. Used
// anyway, it went onto the discard pile, came back in a later drop while the thief still held it,
// and the thief's death dropped it into the pool a second time: the drop failed and the turn
// never ended.
TEST_F(GrabbingItemStateTest, AnItemStolenWhileItWaitedInTheQueueStaysWithTheThiefUnused) {
    // Both items wait in the queue at entry, so the pass before the first grab handles them. The
    // stolen one comes first and must not keep the other from being used.
    auto stolen = InPool(1002);
    auto kept = InPool(1003);
    world().ItemQueue().push_back(stolen);
    world().ItemQueue().push_back(kept);
    // What the steal leaves behind: out of the pool, not consumed, in the thief's inventory.
    ClawMachineOperations::RemoveItemFromPool(data, stolen, false, true);
    ASSERT_FALSE(enemies[0]->Inventory().AddItem(stolen).IsErr());
    // Clears what the arranged theft left in the trigger scope, so that the turn starts without
    // it.
    FreshScope();
    Play();
    ASSERT_EQ(log->entered, (Strings{"EndTurn"}));
    EXPECT_EQ(turn.usages, (Strings{"item_1003@trigger-items"}));
    // The stolen item is still taken out of the queue and counts towards the bound of 2, so the
    // pass ends after the second item without a further wait.
    EXPECT_TRUE(world().ItemQueue().empty());
    const auto& discarded = data.combatData->deck->DiscardPile();
    // Only a used item may reach the discard pile; the stolen one has to stay in the thief's
    // inventory alone.
    EXPECT_EQ(std::count(discarded.begin(), discarded.end(), stolen), 0);
    EXPECT_EQ(std::count(discarded.begin(), discarded.end(), kept), 1);
    EXPECT_FALSE(enemies[0]->Inventory().GetItem(stolen->guid).IsErr());
}

TEST_F(GrabbingItemStateTest, AClawQueuedByAnItemIsUsedInTheSameTurn) {
    turn.actions["item_1001"] = [](BaseGameplayModeData& d, EventContext&) {
        // Queues claw 9 during the use pass, before the state asks whether another claw is left.
        ClawMachineOperations::EnqueueGrabberToken(d, 9, false, false, AnimationClip::QueueMode::Append);
    };
    machine().ScriptNextGrab(Script{{Pick{InPool(1001)}}, {}});
    // Reached only if the second grab takes place, so the use of item 1002 proves that the new
    // claw grabbed.
    machine().ScriptNextGrab(Script{{Pick{InPool(1002)}}, {}});
    Play();
    ASSERT_EQ(log->entered, (Strings{"EndTurn"}));
    EXPECT_EQ(turn.usages, (Strings{"item_1001@trigger-items", "item_1002@trigger-items"}));
    const auto calls = scene->log->With("Machine.");
    // The queue was empty at the start, so the second of the two grabs can only come from claw 9.
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "Machine.GrabAsync"), 2);
    EXPECT_NE(std::find(calls.begin(), calls.end(), "Machine.PrepareNextGrabberAsync 9 1.000000"),
              calls.end());
}

}  // namespace
}  // namespace Game::Combat

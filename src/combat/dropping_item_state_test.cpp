/*
 * Checks the state that refills pool and claws, both through its item selection alone and by
 * entering it and stepping frames until the start of turn is logged. The fixture's recorder tells
 * which clips were created and with what arguments, while the scene's clip handler tells when they
 * played. Decks, stats and claws are set before entering, because the state reads them on the way
 * in.
 */
#include "combat/dropping_item_state.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "combat/testing/player_turn_fixture.h"
#include "platform/console.h"

namespace Game::Combat {
namespace {

using Strings = std::vector<std::string>;

class DroppingItemStateTest : public Testing::PlayerTurnFixture {
protected:
    void SetUp() override {
        PlayerTurnFixture::SetUp();
        // Starts with an empty hand, so that the own items counted against the capacity are just
        // those a test adds.
        data.combatData->hand.clear();
    }
    std::shared_ptr<DroppingItemState> NewState() {
        return std::make_shared<DroppingItemState>(nullptr, data, world());
    }
    // The fixed seed makes the draws repeatable, and since the cards share one config id a test
    // can recognise drawn items without knowing their order.
    void SetDeck(int32_t size) {
        ItemList cards;
        for (int32_t i = 0; i < size; ++i) cards.push_back(NewUsable(1001));
        data.combatData->deck = std::make_unique<ItemDeck>(cards, platform::RandomStream(5));
    }
    // Plays the drop until the start of turn is entered.
    void Play() {
        auto entering = Enter(NewState());
        for (int i = 0; i < 200 && log->entered.empty(); ++i) Step();
        // A fatal assertion in a helper leaves only the helper, so the calling test goes on with
        // its own checks after a failure here.
        ASSERT_EQ(log->entered, (Strings{"StartTurn"}));
        Finish(entering);
    }
    // The claw clips the refill recorded: "id show hide" and "+" appended or "&" joined.
    Strings PushTokens() const {
        Strings out;
        for (const auto& call : recorder->Calls())
            if (call.name == "CreatePushGrabberTokens") {
                // The queue mode leads the text, so one string comparison covers the ordering of
                // the clips as well as their arguments.
                std::string text = call.clip->queueMode == AnimationClip::QueueMode::Append ? "+" : "&";
                for (const auto& argument : call.arguments) text += " " + argument;
                out.push_back(text);
            }
        return out;
    }
};

TEST_F(DroppingItemStateTest, ItemsToDropCountOwnItemsAgainstTheCapacityAndAddTheNeutralAllowanceOnce) {
    struct Case {
        const char* name;
        int32_t own, neutralAndEnemy, deck;
        float quantity, capacity, neutralCapacity;
        int32_t neutralDropped;
        int32_t drawn, neutral;
    };
    // The rows vary one limit at a time. For example, 8 own items in a pool of 10 leave room for 2
    // of the 3 wanted, and three neutral or enemy items on top do not change that. In the last row
    // 2.7 is cut to 2, and with one already dropped a single neutral item remains.
    const Case cases[] = {
        {"a full pool draws nothing", 10, 0, 20, 3, 10, 0, 0, 0, 0},
        {"neutral and enemy items take no room", 8, 3, 20, 3, 10, 0, 0, 2, 0},
        {"three wanted, room for two", 8, 0, 20, 3, 10, 0, 0, 2, 0},
        {"room for more than wanted", 0, 0, 20, 3, 10, 0, 0, 3, 0},
        {"stats are truncated first", 0, 0, 20, 2.9f, 10.5f, 0, 0, 2, 0},
        {"an empty deck draws nothing", 0, 0, 0, 3, 10, 0, 0, 0, 0},
        {"the neutral allowance, first turn", 0, 0, 20, 3, 10, 2, 0, 3, 2},
        {"the neutral allowance already dropped", 0, 0, 20, 3, 10, 2, 2, 3, 0},
        {"a truncated allowance with one dropped", 0, 0, 20, 1, 10, 2.7f, 1, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto& battle = *data.combatData;
        battle.hand.clear();
        for (int32_t i = 0; i < c.own; ++i) battle.hand.push_back(NewUsable(1001));
        // Alternates between two ids, so three extra items are 1032, 1030 and 1032.
        for (int32_t i = 0; i < c.neutralAndEnemy; ++i) battle.hand.push_back(NewUsable(i % 2 ? 1030 : 1032));
        SetDeck(c.deck);
        SetStat(*data.player, StatType::ItemDropInPoolEachTurnQuantity, c.quantity);
        SetStat(*data.player, StatType::ItemInPoolCapacity, c.capacity);
        SetStat(*data.player, StatType::NeutralItemInPoolCapacity, c.neutralCapacity);
        battle.neutralItemDropThisBattle = c.neutralDropped;

        // Called without entering the state, so no clip or trigger takes part. The state is new
        // for each case, as the allowance is kept in the battle data.
        const ItemList items = NewState()->GetItemsToDrop();
        ASSERT_EQ(static_cast<int32_t>(items.size()), c.drawn + c.neutral);
        for (int32_t i = 0; i < c.drawn + c.neutral; ++i) {
            // Fixes the order too: drawn cards come first and the neutral items follow.
            EXPECT_EQ(items[i]->configId.MainId(), i < c.drawn ? 1001 : 1010) << i;
            if (i >= c.drawn) {
                EXPECT_EQ(items[i]->ownerGuid, EntityId::Empty);
            }
        }
        // The counter rises by what was added, not to the capacity as such: one dropped before
        // plus one now makes 2.
        EXPECT_EQ(battle.neutralItemDropThisBattle, c.neutralDropped + c.neutral);
    }
}

TEST_F(DroppingItemStateTest, TheClassClawsAreQueuedWithThePortalFlagsAndTheFirstIsOnTheCrane) {
    struct Case {
        const char* name;
        std::vector<int32_t> claws;
        bool withRecord;
        Strings pushes;
        bool haveGrabTurn;
        std::vector<int32_t> left;
        Strings prepared;
    };
    const Case cases[] = {
        {"no claw", {}, true, {}, false, {}, {}},
        {"a class without a record", {}, false, {}, false, {}, {}},
        {"one claw: shown, never hidden", {4}, true, {"& 4 true false"}, true, {}, {"4"}},
        {"three claws",
         {4, 5, 6},
         true,
         {"& 4 true false", "+ 5 false false", "+ 6 false true"},
         true,
         {5, 6},
         {"4"}},
    };
    SetStat(*data.player, StatType::NormalClawSize, 1.5f);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetClaws(c.claws, c.withRecord);
        // Claws left over from an earlier case would be served first and would blur what this
        // refill queued.
        data.player->ClawManager().ClawIndices.clear();
        // Starts from the opposite of the expected value, so a state that never wrote the flag
        // would fail.
        data.player->ClawManager().HaveGrabTurn = !c.haveGrabTurn;
        recorder->Clear();
        platform::ConsoleCapture console;
        Play();
        EXPECT_EQ(PushTokens(), c.pushes);
        EXPECT_EQ(data.player->ClawManager().HaveGrabTurn, c.haveGrabTurn);
        EXPECT_EQ(std::vector<int32_t>(data.player->ClawManager().ClawIndices.begin(),
                                       data.player->ClawManager().ClawIndices.end()),
                  c.left);
        Strings prepared;
        for (const auto& call : recorder->Calls())
            if (call.name == "CreatePrepareGrabber") {
                prepared.push_back(call.arguments.at(0));
                EXPECT_EQ(call.arguments.at(1), "1.500000");
            }
        EXPECT_EQ(prepared, c.prepared);
        // The recruit phase is set up last in each case, even when there is no claw to prepare.
        EXPECT_EQ(recorder->Names().back(), "CreateSetupRecruitPhase");
        const auto errors = console.Texts(platform::ConsoleLevel::Error);
        EXPECT_EQ(errors.size(), c.withRecord ? 0u : 1u);
        if (!c.withRecord && !errors.empty()) {
            // Comparing the result of rfind from position 0 with 0 tests for a prefix, which
            // leaves the rest of the message free.
            EXPECT_EQ(errors[0].rfind("Key 1 not found in ", 0), 0u);
        }
    }
}

TEST_F(DroppingItemStateTest, BothRefillsStartInOneFrameAndTheTurnStartsAfterTheLaterEnd) {
    SetClaws({4, 5});
    SetDeck(6);
    SetStat(*data.player, StatType::ItemDropInPoolEachTurnQuantity, 3);
    SetStat(*data.player, StatType::ItemInPoolCapacity, 10);
    // An aura list naming an item that left the pool, and one still in it.
    auto aura = InPool(1002);
    auto stays = InPool(1003);
    auto gone = NewUsable(1003);
    // The list names one item outside the hand and one inside it, so the test can tell removing
    // the stale entry from clearing the list.
    aura->temporaryData->auraAppliedItems["item_aura_1002"] =
        std::make_shared<ItemList>(ItemList{gone, stays});
    // Makes the drop the longer of the two refills, so that waiting only for the claws would start
    // the turn too early.
    machine().dropFrames = 6;
    // Both random states are noted before entering, to show below that the refill leaves the run's
    // own streams where they were.
    const auto drawing = data.randomState.Get(RandomType::DrawingCard).value.state;
    const auto dropping = data.randomState.Get(RandomType::ItemDropPositionInPool).value.state;

    auto entering = Enter(NewState());
    int64_t startTurnFrame = -1;
    for (int i = 0; i < 100 && log->entered.empty(); ++i) {
        Step();
        // Read right after the step in which the turn began. If that never happens the value stays
        // at -1 and the assertion below stops the test.
        if (!log->entered.empty()) startTurnFrame = platform::FrameLoop::Main().FrameCount();
    }
    ASSERT_EQ(log->entered, (Strings{"StartTurn"}));
    EXPECT_EQ(*aura->temporaryData->auraAppliedItems["item_aura_1002"], (ItemList{stays}));

    const auto& played = scene->clipHandler->PlayedClips();
    // Returns the first clip played of the type, or an empty entry when there is none, which the
    // assertion on both clips catches.
    const auto find = [&played](AnimationClip::Type type) {
        for (const auto& p : played)
            if (p.clip->type() == type) return p;
        return Headless::HeadlessClipHandler::Played{};
    };
    const auto drop = find(AnimationClip::Type::DropItemToPool);
    const auto claw = find(AnimationClip::Type::PrepareGrabber);
    ASSERT_TRUE(drop.clip && claw.clip);
    EXPECT_EQ(drop.startFrame, claw.startFrame);
    EXPECT_GE(drop.endFrame, drop.startFrame + 6);
    EXPECT_LT(claw.endFrame, drop.endFrame);
    EXPECT_GE(startTurnFrame, drop.endFrame);
    // The two items already in the pool and the three drawn make five, in the data as well as in
    // the machine.
    EXPECT_EQ(data.combatData->hand.size(), 5u);
    EXPECT_EQ(machine().Pool().size(), 5u);
    // The deck draws from its own copy; the drop's positions are presentation.
    EXPECT_EQ(data.randomState.Get(RandomType::DrawingCard).value.state, drawing);
    EXPECT_EQ(data.randomState.Get(RandomType::ItemDropPositionInPool).value.state, dropping);
    EXPECT_EQ(data.triggerScope->CurrentScopeID(), 0);
}

TEST_F(DroppingItemStateTest, ItemsSpilledWhileThePoolFillsWaitInTheQueueUncounted) {
    SetDeck(3);
    SetStat(*data.player, StatType::ItemDropInPoolEachTurnQuantity, 3);
    SetStat(*data.player, StatType::ItemInPoolCapacity, 10);
    int spilled = 0;
    // The counter is compared before it is raised, so the first two items spill and the third
    // stays: two in the queue, one in the pool.
    machine().spillOnDrop = [&spilled](const ItemEntity&) { return spilled++ < 2; };
    Play();
    // The queue is looked at some frames into the turn, so items handled late would be noticed as
    // well.
    Step(4);
    EXPECT_EQ(world().ItemQueue().size(), 2u);
    EXPECT_EQ(machine().Pool().size(), 1u);
    // A spilled item must not pass for one the player grabbed.
    EXPECT_TRUE(machine().GetAllGrabbedItems().empty());
}

TEST_F(DroppingItemStateTest, ResettingEmptiesThePool) {
    auto state = NewState();
    auto reset = state->OnResetAsync({});
    Finish(reset);
    EXPECT_EQ(scene->log->With("Machine.ClearPoolAsync"), (Strings{"Machine.ClearPoolAsync"}));
}

}  // namespace
}  // namespace Game::Combat

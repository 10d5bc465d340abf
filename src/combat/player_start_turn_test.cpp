/*
 * Runs the player's start-of-turn and end-of-turn states against the fixture's data, scene and
 * recorders, then checks which stub state was entered next. The cases cover the block arithmetic,
 * the falling water with the order of its clips, a hero who dies from a passive, and the hand-over
 * to the enemies. Each state is built without a root and driven until its entering task completes.
 */
#include "combat/player_start_turn.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "combat/player_end_turn_state.h"
#include "combat/testing/player_turn_fixture.h"
#include "run/operations/spell_operations.h"

namespace Game::Combat {
namespace {

using Strings = std::vector<std::string>;
using Type = AnimationClip::Type;

class PlayerStartTurnTest : public Testing::PlayerTurnFixture {
protected:
    // Plays the state to its end; answers the stubs entered.
    Strings Play() {
        auto entering = Enter(std::make_shared<Players::StartTurn>(nullptr, data, world()));
        RunUntil(entering);
        EXPECT_TRUE(entering.IsCompletedSuccessfully());
        // The state sends its trigger detached, so the stub may be entered after the task is done;
        // two more steps give it time.
        Step(2);
        return log->entered;
    }
    // The Block changes recorded: amount and whether they animate.
    Strings BlockChanges() const {
        // Reads the recorded factory calls by position: argument 1 is the stat, 2 the signed
        // amount and the last one the animate flag, giving entries such as "-4.000000 quiet".
        Strings out;
        for (const auto& call : recorder->Calls())
            if (call.name == "CreateAddStatClip" && call.arguments.at(1) == "Block")
                out.push_back(call.arguments.at(2) + (call.arguments.back() == "true" ? " shown" : " quiet"));
        return out;
    }
};

TEST_F(PlayerStartTurnTest, TheNewTurnsBlockIsTheRetainedAmountPlusTheGain) {
    struct Case {
        float block, retain, gain;
        Strings changes;
        float after;
    };
    // Each case records two changes, first retain minus block, then the gain. In the last one 6
    // goes to 2 and then to 5; in the second the retained 5 exceeds the block of 2, so the first
    // change raises it.
    const Case cases[] = {
        {7, 0, 0, {"-7.000000 quiet", "0.000000 quiet"}, 0},
        {2, 5, 0, {"3.000000 quiet", "0.000000 quiet"}, 5},
        {0, 0, 4, {"0.000000 quiet", "4.000000 shown"}, 4},
        {6, 2, 3, {"-4.000000 quiet", "3.000000 shown"}, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.block);
        SetStat(*data.player, StatType::Block, c.block);
        SetStat(*data.player, StatType::BlockRetainOnStartTurn, c.retain);
        SetStat(*data.player, StatType::BlockGainOnStartTurn, c.gain);
        recorder->Clear();
        EXPECT_EQ(Play(), (Strings{"GrabbingItem"}));
        EXPECT_EQ(BlockChanges(), c.changes);
        EXPECT_EQ(StatOf(*data.player, StatType::Block), c.after);
        EXPECT_EQ(StatOf(*data.player, StatType::BlockRetainOnStartTurn), 0);
        EXPECT_EQ(StatOf(*data.player, StatType::BlockGainOnStartTurn), 0);
    }
}

TEST_F(PlayerStartTurnTest, TheWaterDropsAStepAndPlaysBeforeTheBlockAndTheCooldowns) {
    struct Case {
        int32_t level, after;
        int32_t converted;  // of the two 1010 items in the pool
    };
    // Each level loses one and is held between 0 and 4. The two items turn from 1010 into 1012
    // when water remains (3 and 6) and stay as they are when none does (0 and 1).
    const Case cases[] = {{0, 0, 0}, {1, 0, 0}, {3, 2, 2}, {6, 4, 2}};
    // The spell gives the cooldown step a clip to play, which the order check below needs.
    ASSERT_TRUE(Gameplay::Operations::SpellOperations::AddSpell(data, data.player, 0, 2));
    FreshScope();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        data.combatData->hand.clear();
        auto a = InPool(1010);
        auto b = InPool(1010);
        data.combatData->clawMachineWaterLevel = c.level;
        SetStat(*data.player, StatType::Block, 3);
        scene->clipHandler->Clear();
        scene->log->Clear();
        EXPECT_EQ(Play(), (Strings{"GrabbingItem"}));
        EXPECT_EQ(data.combatData->clawMachineWaterLevel, c.after);
        EXPECT_EQ(scene->log->With("Machine.SetWaterLevel"),
                  (Strings{"Machine.SetWaterLevel " + std::to_string(c.after)}));
        EXPECT_EQ((a->configId.MainId() == 1012) + (b->configId.MainId() == 1012), c.converted);
        // The water first, on its own; the block changes wait in the root and play with the spells.
        std::vector<Type> kinds;
        // Neighbouring clips of one kind collapse into one entry, so the comparison tests the
        // order of the groups and not their size; a kind that came back later would appear twice.
        for (const auto& played : scene->clipHandler->PlayedClips())
            if (played.clip->type() == Type::AddWaterToPool || played.clip->type() == Type::ChangeStat ||
                played.clip->type() == Type::UpdateSpell)
                if (kinds.empty() || kinds.back() != played.clip->type())
                    kinds.push_back(played.clip->type());
        EXPECT_EQ(kinds, (std::vector<Type>{Type::AddWaterToPool, Type::ChangeStat, Type::UpdateSpell}));
    }
}

TEST_F(PlayerStartTurnTest, AFinishedBattleSkipsTheCooldownsAndSendsNothing) {
    ASSERT_TRUE(Gameplay::Operations::SpellOperations::AddSpell(data, data.player, 0, 2));
    // A running cooldown of 2 would change if the cooldown step ran, so finding 2 afterwards shows
    // it was skipped.
    data.player->SpellManager().spells.begin()->second->cooldown = 2;
    // A start-of-turn passive takes the hero's life.
    turn.events.clear();
    GivePassive(*data.player, "perk_1003", EventType::StartingTurn);
    script.actions["perk_1003"] = [](BaseGameplayModeData& d, Entity&, EventContext&) { Kill(*d.player); };
    EXPECT_EQ(Play(), (Strings{"Lose"}));
    EXPECT_EQ(data.player->SpellManager().spells.begin()->second->cooldown, 2);
    ASSERT_TRUE(data.combatData->battleResult);
    EXPECT_EQ(data.combatData->battleResult->outcome, BattleResultOutcome::Lose);
}

TEST_F(PlayerStartTurnTest, TheEndOfTurnLetsItsPassivesActThenHandsOverToTheEnemies) {
    // The event is raised in both passes of the loop; only the script's log depends on a passive
    // being there to hear it.
    for (bool withPassive : {false, true}) {
        SCOPED_TRACE(withPassive);
        if (withPassive) GivePassive(*data.player, "perk_1005", EventType::EndingTurn);
        script.log.clear();
        turn.events.clear();
        auto entering = Enter(std::make_shared<Players::EndTurnState>(nullptr, data, world()));
        RunUntil(entering);
        EXPECT_TRUE(entering.IsCompletedSuccessfully());
        Step(2);
        EXPECT_EQ(log->entered, (Strings{"EnemyStartTurn"}));
        EXPECT_EQ(Events({"EndingTurn"}), (Strings{"EndingTurn@trigger-end-turn-passive"}));
        EXPECT_EQ(script.log, withPassive ? Strings{"perk_1005:EndingTurn"} : Strings{});
        EXPECT_EQ(data.triggerScope->CurrentScopeID(), 0);
    }
}

}  // namespace
}  // namespace Game::Combat

/*
 * Tests the spell operations with a scripted logic in place of the real one, then the real
 * Spell_02 through its registration. The scripted logic is created by the type binder, so a test
 * steers it and reads its log through a global pointer to the fixture's script. A recording
 * factory and a recording combat world show which clips were made and which were played.
 */
#include <gtest/gtest.h>

#include "run/combat_model/world/recording_combat_world.h"
#include "run/operations/spell_02.h"
#include "run/operations/spell_operations.h"
#include "run/operations/testing/rules_ii_fixture.h"
#include "run/register_bindings.h"

namespace Game::Gameplay::Operations {
namespace {

struct SpellScript {
    // What the scripted logic answers to the context check; false makes the spell uncastable.
    bool valid = true;
    // What Invoke returns; false keeps the cooldown from starting.
    bool acts = true;
    std::vector<std::string> log;
};
// Set only while a SpellOperationsTest runs; the scripted logic reads it without a null check.
SpellScript* gSpell = nullptr;

class ScriptedSpell final : public ISpellLogic {
public:
    bool IsValidContext(BaseGameplayModeData&, Entity&, const EventContext&) override {
        return gSpell->valid;
    }
    bool Invoke(BaseGameplayModeData& data, Entity& owner, EventContext& context) override {
        // Logs scope name, event type and whether the source is the owner, for example
        // "cast-spell:CastingSpell:owner".
        gSpell->log.push_back(data.triggerScope->current().name + ":" +
                              std::string(platform::EnumName(context.EventType)) + ":" +
                              (context.Source.get() == &owner ? "owner" : "other"));
        return gSpell->acts;
    }
};

class SpellOperationsTest : public Testing::RulesFixture {
protected:
    void SetUp() override {
        // Set before the base set-up and cleared after the base tear-down, so a logic used during
        // either still finds its script.
        gSpell = &spell;
        RulesFixture::SetUp();
    }
    void TearDown() override {
        RulesFixture::TearDown();
        gSpell = nullptr;
    }
    void RegisterSpells() override {
        // Takes the key of the real Spell_02, so records naming that key get the scripted logic.
        Quendar::Core::TypeBinder::Binder<ISpellLogic>::Register<ScriptedSpell>("spell_02");
    }
    SpellManager& Spells() { return run->player->SpellManager(); }

    SpellScript spell;
    RecordingCombatWorld world;
};

TEST_F(SpellOperationsTest, CastingRunsTheLogicInItsScopeAndStartsTheCooldown) {
    RecordPlayerEvents();
    ASSERT_TRUE(SpellOperations::AddSpell(*run, run->player, 2, 2));
    // Drops the calls and clips of AddSpell, so that the checks below see the cast alone.
    factory->Clear();
    run->triggerScope->Reset();

    EXPECT_TRUE(SpellOperations::CanCastSpell(*run, run->player, 2, PlayerContext()));
    // The context is empty on purpose: the event type and the owner in the log must come from
    // CastSpell.
    EXPECT_TRUE(SpellOperations::CastSpell(*run, run->player, 2, EventContext()));
    EXPECT_EQ(spell.log, (std::vector<std::string>{"cast-spell:CastingSpell:owner"}));
    // The first trigger clip comes from Spell::Trigger, the second from CastSpell itself.
    EXPECT_EQ(ScopeClips(), (std::vector<std::string>{"+CreateTriggerSpellClip", "+CreateTriggerSpellClip",
                                                      "+CreateUpdateSpellClip"}));
    // The cast's scope is gone, and its clips were found in the root.
    EXPECT_EQ(run->triggerScope->CurrentScopeID(), 0);
    // AddSpell opened its scope with event type None and left no event, so this one belongs to the
    // cast.
    ASSERT_EQ(usages.events.size(), 1u);
    EXPECT_EQ(usages.events[0].first, EventType::CastingSpell);
    std::shared_ptr<Spell> cast;
    ASSERT_TRUE(SpellOperations::TryGetSpellInSlot(*run->player, 2, cast));
    EXPECT_EQ(cast->cooldown, 3);

    // Cooling down: not castable, and a refused cast records nothing.
    factory->Clear();
    EXPECT_FALSE(SpellOperations::CastSpell(*run, run->player, 2, PlayerContext()));
    EXPECT_TRUE(factory->Calls().empty());
    EXPECT_FALSE(SpellOperations::CastSpell(*run, run->player, 5, PlayerContext()));  // not owned
}

TEST_F(SpellOperationsTest, ACastWhoseLogicFailsKeepsTheCooldown) {
    ASSERT_TRUE(SpellOperations::AddSpell(*run, run->player, 0, 2));
    run->triggerScope->Reset();
    factory->Clear();
    spell.acts = false;
    EXPECT_TRUE(SpellOperations::CastSpell(*run, run->player, 2, PlayerContext()));
    // The clips are the same as for a successful cast; only the cooldown tells the two apart.
    EXPECT_EQ(factory->Names(), (std::vector<std::string>{"CreateTriggerSpellClip", "CreateTriggerSpellClip",
                                                          "CreateUpdateSpellClip"}));
    std::shared_ptr<Spell> kept;
    ASSERT_TRUE(SpellOperations::TryGetSpellInSlot(*run->player, 0, kept));
    EXPECT_EQ(kept->cooldown, 0);

    // The cooldown is still 0 and the spell is in its slot, so only the logic's context check can
    // refuse now.
    spell.valid = false;
    EXPECT_FALSE(SpellOperations::CanCastSpell(*run, run->player, 2, PlayerContext()));
    EXPECT_FALSE(SpellOperations::CastSpell(*run, run->player, 2, PlayerContext()));
}

TEST_F(SpellOperationsTest, SlotsFillOnceAndFreeOnRemoval) {
    std::shared_ptr<Spell> found;
    // Slot 1 exists but is empty, which gives true and a null spell; slot 9 does not exist and
    // gives false.
    EXPECT_TRUE(SpellOperations::TryGetSpellInSlot(*run->player, 1, found));
    EXPECT_FALSE(found);
    EXPECT_FALSE(SpellOperations::TryGetSpellInSlot(*run->player, 9, found));

    EXPECT_TRUE(SpellOperations::AddSpell(*run, run->player, 1, 2));
    EXPECT_EQ(ScopeClips(), (std::vector<std::string>{"+CreateAddSpellClip", "+CreateUpdateSpellClip"}));
    // Slot 1 is taken, so the second spell is refused.
    EXPECT_FALSE(SpellOperations::AddSpell(*run, run->player, 1, 5));
    EXPECT_FALSE(SpellOperations::AddSpell(*run, run->player, 2, 7));  // its logic is not bound
    EXPECT_EQ(ScopeClips().size(), 2u);

    EXPECT_TRUE(SpellOperations::ReplaceSpell(*run->player, 1, 5));
    ASSERT_TRUE(SpellOperations::TryGetSpellInSlot(*run->player, 1, found));
    EXPECT_EQ(found->configId, 5);
    EXPECT_EQ(found->cooldown, 2);  // the record's initial cooldown
    EXPECT_TRUE(SpellOperations::RemoveSpell(*run->player, 1));
    // Removal takes the slot's entry away, so the lookup gives false, unlike for the empty slot at
    // the start. The slot can still be filled again.
    EXPECT_FALSE(SpellOperations::TryGetSpellInSlot(*run->player, 1, found));
    EXPECT_TRUE(SpellOperations::AddSpell(*run, run->player, 1, 2));
    // Two clips from each of the two successful adds; replacing and removing added none.
    EXPECT_EQ(ScopeClips().size(), 4u);
}

TEST_F(SpellOperationsTest, ACooldownStepLowersTheScopesSpellsAndPlaysTheEnclosingScope) {
    // Slot 2 is a restored spell whose logic is gone, slot 3 one whose record is gone: neither is
    // castable, both keep their slots.
    Spells().spells = {{0, std::make_shared<Spell>(2, 2)},
                       {1, std::make_shared<Spell>(5, 2)},
                       {2, std::make_shared<Spell>(7, 0)},
                       {3, std::make_shared<Spell>(99, 4)}};
    EXPECT_FALSE(SpellOperations::CanCastSpell(*run, run->player, 7, PlayerContext()));
    EXPECT_FALSE(SpellOperations::CanCastSpell(*run, run->player, 99, PlayerContext()));

    // One clip in the root and one in an outer scope show that the step plays only the scope
    // around it.
    auto& root = run->triggerScope->current();
    root.AppendAnimationClip(factory->CreateIntervalClip(1));
    run->triggerScope->New("outer", EventContext());
    auto earlier = factory->CreateIntervalClip(2);
    run->triggerScope->current().AppendAnimationClip(earlier);

    platform::CancellationTokenSource source;
    auto task = SpellOperations::CooldownSpellAsync(*run, world, UsageScope::Battle, source.Token());
    ASSERT_TRUE(task.IsCompletedSuccessfully());
    // Record 2 has scope Battle and goes from 2 to 1. Record 5 has scope Stage and keeps its 2.
    EXPECT_EQ(Spells().spells[0]->cooldown, 1);
    EXPECT_EQ(Spells().spells[1]->cooldown, 2);
    // Already at 0 and held there, yet it accounts for the second update clip below.
    EXPECT_EQ(Spells().spells[2]->cooldown, 0);
    // Without a record there is no scope to match, so the value stays.
    EXPECT_EQ(Spells().spells[3]->cooldown, 4);

    ASSERT_EQ(world.PlayCalls().size(), 1u);
    const auto& played = world.PlayCalls()[0];
    EXPECT_TRUE(played.cancellable);
    ASSERT_EQ(played.clips.size(), 3u);  // the outer scope's clip and the two updates, not the root's
    EXPECT_EQ(played.clips[0], earlier);
    EXPECT_EQ(Describe(played.clips[1]), "+CreateUpdateSpellClip");
    EXPECT_EQ(Describe(played.clips[2]), "+CreateUpdateSpellClip");
    // Reset: back at the root, which keeps its own clip.
    EXPECT_EQ(run->triggerScope->CurrentScopeID(), 0);
    EXPECT_EQ(ScopeClips(), (std::vector<std::string>{"+CreateIntervalClip"}));

    // Only slot 1 has scope Stage: it drops from 2 straight to 0, while slot 0 keeps the 1 from
    // the step before.
    auto reset = SpellOperations::ResetSpellCooldownAsync(*run, world, UsageScope::Stage);
    ASSERT_TRUE(reset.IsCompletedSuccessfully());
    EXPECT_EQ(Spells().spells[1]->cooldown, 0);
    EXPECT_EQ(Spells().spells[0]->cooldown, 1);
    ASSERT_EQ(world.PlayCalls().size(), 2u);
    EXPECT_EQ(world.PlayCalls()[1].clips.size(), 2u);  // the root's clip and the one update
    // This step started in the root, so the reset clears the root's own clips, which have been
    // played.
    EXPECT_TRUE(ScopeClips().empty());
}

TEST_F(SpellOperationsTest, ASpellAtOneIsCastableAfterOneStepOfItsScope) {
    Spells().spells[0] = std::make_shared<Spell>(2, 1);
    EXPECT_FALSE(SpellOperations::CanCastSpell(*run, run->player, 2, PlayerContext()));
    // A step for another scope leaves the cooldown at 1, so the spell stays locked until the
    // Battle step.
    ASSERT_TRUE(
        SpellOperations::CooldownSpellAsync(*run, world, UsageScope::Stage).IsCompletedSuccessfully());
    EXPECT_FALSE(SpellOperations::CanCastSpell(*run, run->player, 2, PlayerContext()));
    ASSERT_TRUE(
        SpellOperations::CooldownSpellAsync(*run, world, UsageScope::Battle).IsCompletedSuccessfully());
    EXPECT_TRUE(SpellOperations::CanCastSpell(*run, run->player, 2, PlayerContext()));
}

TEST_F(SpellOperationsTest, ACooldownWithoutAPlayerFailsThroughItsTask) {
    run->player.reset();
    // The call itself does not throw: the missing player is found inside the coroutine, which
    // stores the exception in the task before anything is played.
    auto task = SpellOperations::CooldownSpellAsync(*run, world, UsageScope::Battle);
    EXPECT_TRUE(task.IsFaulted());
    EXPECT_TRUE(world.PlayCalls().empty());
}

class Spell02Test : public Testing::RulesFixture {
protected:
    // Uses the real bindings, so the key leads to Spell_02 and not to the scripted logic.
    void RegisterSpells() override { Game::Gameplay::RegisterBindings(); }
};

TEST_F(Spell02Test, IsRegisteredAndCastOnlyByThePlayerInABattle) {
    auto logic = Quendar::Core::TypeBinder::Binded<ISpellLogic>::Get("spell_02");
    ASSERT_TRUE(std::dynamic_pointer_cast<Spell_02>(logic));
    auto enemy = std::make_shared<EnemyEntity>(GuidProvider::NewGid(EntityType::Enemy), Id(10));
    // The three refusals each break one condition: no battle, an enemy as source, and no source at
    // all.
    EXPECT_FALSE(logic->IsValidContext(*run, *run->player, PlayerContext()));  // no battle
    StartBattle();
    EXPECT_TRUE(logic->IsValidContext(*run, *run->player, PlayerContext()));
    EXPECT_FALSE(logic->IsValidContext(*run, *run->player, EventContext(EventType::None, enemy, nullptr)));
    EXPECT_FALSE(logic->IsValidContext(*run, *run->player, EventContext()));
}

TEST_F(Spell02Test, ThrowsThePoolBackOnScreenOnly) {
    CombatStateData& battle = StartBattle();
    auto a = NewItem(1001), b = NewItem(1012);
    battle.hand = {a, b};
    const auto box = run->randomState.randoms.at(RandomType::ItemDropPositionInPool);
    // Compared after the cast to show that Invoke took no number from the stream.
    const uint32_t state = box->value.state;
    Spell_02 logic;
    EventContext context = PlayerContext();
    EXPECT_TRUE(logic.Invoke(*run, *run->player, context));
    EXPECT_EQ(battle.hand, (ItemList{a, b}));
    EXPECT_EQ(ScopeClips(),
              (std::vector<std::string>{"+CreateRemoveItemFromPool", "+CreateRemoveItemFromPool",
                                        "+CreateDropItemsToPool"}));
    // Clips follow the order of the hand, so the first call is for `a`.
    EXPECT_EQ(factory->Calls()[0].arguments, (std::vector<std::string>{a->guid.ToString(), "true"}));
    const auto& drop = run->triggerScope->current().animationClips[2]->data;
    EXPECT_EQ(drop->itemEntities, (ItemList{a, b}));
    // The clip holds the same box as the run, not a copy of it.
    EXPECT_EQ(drop->random, box);
    EXPECT_EQ(box->value.state, state);

    // With an empty hand there is nothing to take out, but the drop clip is still made, with an
    // empty item list.
    battle.hand.clear();
    factory->Clear();
    run->triggerScope->Reset();
    EXPECT_TRUE(logic.Invoke(*run, *run->player, context));
    EXPECT_EQ(ScopeClips(), (std::vector<std::string>{"+CreateDropItemsToPool"}));
    EXPECT_TRUE(run->triggerScope->current().animationClips[0]->data->itemEntities->empty());
}

}  // namespace
}  // namespace Game::Gameplay::Operations

/*
 * Checks the rules that entity code builds on: stack counting, adding and removing passives,
 * damage modifier chains, spell slots and deck draws. The stack and deck tests stand alone, while
 * the others use the entity fixture. Random outcomes are fixed by scripted rolls or a set stream
 * state, so expected values are exact.
 */
#include <gtest/gtest.h>

#include <limits>

#include "platform/random/testing/scripted_random_source.h"
#include "run/entities/damage_modifiers.h"
#include "run/entities/deck.h"
#include "run/entities/player_entity.h"
#include "run/entities/stack_manager.h"
#include "run/entities/testing/entity_fixture.h"

namespace Game {
namespace {

using Testing::EntityFixture;

// Stands in for a passive, giving the stack manager just the two answers it asks of its holder. A
// max of 0 means no limit.
struct Owner : IHasStack {
    bool multiple = false;
    int32_t max = 0;
    bool HasMultipleInstance() const override { return multiple; }
    int32_t MaxStack() const override { return max; }
};

TEST(StackManagerTest, AddsRemovesAndScales) {
    Owner owner;
    owner.max = 3;
    StackManager s;
    s.SetHasStack(&owner);
    EXPECT_TRUE(s.TryAdd(2, true, "a", EntityId(1)));
    // Only 1 of the 2 fits under the limit of 3. A partial add still counts as success, and the
    // entry keeps its first key.
    EXPECT_TRUE(s.TryAdd(2, true, "b", EntityId(1)));
    ASSERT_EQ(s.Stacks().size(), 1u);
    EXPECT_EQ(s.Stacks()[0].count, 3);
    EXPECT_EQ(s.Stacks()[0].key, "a");
    // A full stack takes nothing, which is the case that answers false.
    EXPECT_FALSE(s.TryAdd(1, true, "c", EntityId(1)));

    Owner unlimited;
    StackManager t;
    t.SetHasStack(&unlimited);
    EXPECT_TRUE(t.TryAdd(2, true, "a", EntityId(1)));
    // The flag sorts stacks into self (true) and target (false) totals, while the entry count is
    // their sum, 7.
    EXPECT_TRUE(t.TryAdd(5, false, "b", EntityId(2)));
    EXPECT_EQ(t.SelfStack(), 2);
    EXPECT_EQ(t.TargetStack(), 5);
    // 7 less 4 leaves 3. False here means that stacks remain; removing 10 further down empties the
    // manager and answers true.
    EXPECT_FALSE(t.RemoveStack(4));
    ASSERT_EQ(t.Stacks().size(), 1u);
    EXPECT_EQ(t.Stacks()[0].count, 3);
    // Without multiple instances the single entry and the totals scale together.
    t.Multiply(2, "m", EntityId(3));
    EXPECT_EQ(t.Stacks()[0].count, 6);
    EXPECT_EQ(t.CurrentStack, 6);
    EXPECT_EQ(t.TargetStack(), 6);
    EXPECT_TRUE(t.RemoveStack(10));
    EXPECT_TRUE(t.Stacks().empty());

    Owner multiple;
    multiple.multiple = true;
    StackManager u;
    u.SetHasStack(&multiple);
    EXPECT_TRUE(u.TryAdd(3, true, "a", EntityId(1)));
    // With multiple instances, 3 stacks become three entries and are not merged into one.
    EXPECT_EQ(u.Stacks().size(), 3u);
    // Rounding goes down, not toward zero: 2.9 gives 2 and -0.5 gives -1. Values too large stop at
    // the int limit, and NaN counts as 0.
    EXPECT_EQ(StackManager::RoundStackCount(2.9f), 2);
    EXPECT_EQ(StackManager::RoundStackCount(-0.5f), -1);
    EXPECT_EQ(StackManager::RoundStackCount(3e9f), std::numeric_limits<int32_t>::max());
    EXPECT_EQ(StackManager::RoundStackCount(std::numeric_limits<float>::quiet_NaN()), 0);

    // A runaway multiplier stops at the int range; the totals follow the entry.
    for (const float multiplier : {3e9f, std::numeric_limits<float>::infinity()}) {
        StackManager huge;
        EXPECT_TRUE(huge.TryAdd(2, true, "a", EntityId(1)));
        // Despite its name the call multiplies: 2 times 3e9 is past the int range, so the entry
        // and both totals stop at the maximum.
        huge.DivideAtIndex(multiplier, 0);
        EXPECT_EQ(huge.Stacks()[0].count, std::numeric_limits<int32_t>::max()) << multiplier;
        EXPECT_EQ(huge.CurrentStack, std::numeric_limits<int32_t>::max()) << multiplier;
        EXPECT_EQ(huge.SelfStack(), std::numeric_limits<int32_t>::max()) << multiplier;
    }
    StackManager broken;
    EXPECT_TRUE(broken.TryAdd(2, true, "a", EntityId(1)));
    broken.DivideAtIndex(std::numeric_limits<float>::quiet_NaN(), 0);
    // The entry stays in the list with a count of 0; scaling to nothing does not remove it.
    EXPECT_EQ(broken.Stacks()[0].count, 0);
    EXPECT_EQ(broken.CurrentStack, 0);
}

TEST_F(EntityFixture, PassiveManagerAddsAndRemoves) {
    PassiveManager m;
    const EntityId source(200000001);
    // Buff 201 has a limit of 3 and priority 1, which the lookup and the counts below depend on.
    const AddingPassiveRequest buff(PassiveType::Buff, 201, 2, "k");
    EXPECT_TRUE(m.TryAddPassive(buff, source));
    auto passive = m.passiveByTypes.at(PassiveType::Buff).at(1).at("buff_201");
    // Any value but 0 would do; it shows that the next successful add resets the count.
    passive->triggeredTimes = 4;
    EXPECT_TRUE(m.TryAddPassive(buff, source));  // adds 1 (max 3)
    EXPECT_EQ(passive->triggeredTimes, 0);
    EXPECT_EQ(m.GetPassiveStack(201), 3);
    EXPECT_FALSE(m.TryAddPassive(buff, source));
    // The logic key is not registered, so the add stops before any slot is made.
    EXPECT_FALSE(m.TryAddPassive({PassiveType::Buff, std::string("buff_999"), 1, "k"}, source));

    EXPECT_TRUE(m.addingOutputManager.TryAddModifier(202, "x", std::make_shared<MultiplyStackModifier>(2)));
    // Both modifiers have priority 0 under the same id and key, so the second is refused and the
    // multiplier stays 2.
    EXPECT_FALSE(m.addingOutputManager.TryAddModifier(202, "x", std::make_shared<MultiplyStackModifier>(3)));
    EXPECT_TRUE(m.TryAddPassive({PassiveType::Buff, 202, 2, "k"}, source));
    // 2 requested stacks times 2 gives 4.
    EXPECT_EQ(m.GetPassiveStack(202), 4);

    // 4 stacks are more than 2, so the entry is only reduced. The removal of 5 below exceeds the 2
    // left and erases it.
    m.RemovePassive("buff_202", 2);
    EXPECT_EQ(m.GetPassiveStack(202), 2);
    m.RemovePassive("buff_202", 5);
    EXPECT_FALSE(m.passiveByTypes.at(PassiveType::Buff).at(1).contains("buff_202"));
    // The snapshot a dispatch holds keeps a removed passive alive.
    m.RemoveAllPassives(201);
    // The local pointer still shows all 3 stacks: removal drops the slot and does not clear the
    // passive.
    EXPECT_EQ(passive->stackManager.CurrentStack, 3);
    EXPECT_FLOAT_EQ(m.GetPassiveStrength(999), 1);
    EXPECT_TRUE(m.passiveStrengthModifiers.count(999));
}

TEST_F(EntityFixture, UnregisteredLogicNeverTriggers) {
    Passive p(PassiveType::Buff, -1, "buff_999");
    EXPECT_EQ(p.Logic(), nullptr);
    // Without a record the limit stays at its default of 1.
    EXPECT_EQ(p.MaxStack(), 1);
    PlayerEntity owner(EntityId(200000001), Id(1), Categories::None, Categories::None, {});
    alignas(16) unsigned char storage[16] = {};  // the run model is never touched here
    auto& data = *reinterpret_cast<BaseGameplayModeData*>(storage);
    EXPECT_FALSE(p.IsAllowToTrigger(data, owner, EventContext::Empty));
}

TEST_F(EntityFixture, DamageChains) {
    DamageManager chain;
    EXPECT_TRUE(chain.AddDamageModifier(std::make_shared<NullifyDamageModifier>(), "n"));
    // Key "n" is already taken at this priority. The critical modifier two lines on gets in under
    // the same key because its priority differs.
    EXPECT_FALSE(chain.AddDamageModifier(std::make_shared<DamageTakenReduction>(1), "n"));
    EXPECT_TRUE(chain.AddDamageModifier(std::make_shared<DamageTakenReduction>(3), "r"));
    EXPECT_TRUE(chain.AddDamageModifier(std::make_shared<OwnerDealCriticalDamageModifier>(), "n"));
    Damage hit;
    hit.Strength = 10;
    // The nullifying modifier brings 10 down to 0, and the reduction of 3 does not push it below.
    EXPECT_FLOAT_EQ(chain.ModifyDamage(hit).Strength, 0);
    EXPECT_EQ(chain.Count(), 2);
    // Each call removes a single modifier, so "n" has to be removed twice before the third call
    // finds nothing.
    EXPECT_TRUE(chain.RemoveDamageModifier("n"));
    EXPECT_TRUE(chain.DamageModifiers().at(1).contains("n"));
    EXPECT_TRUE(chain.RemoveDamageModifier("n"));
    EXPECT_FALSE(chain.RemoveDamageModifier("n"));
    // Only the reduction is left: 10 - 3 = 7.
    EXPECT_FLOAT_EQ(chain.ModifyDamage(hit).Strength, 7);

    auto player = std::make_shared<PlayerEntity>(EntityId(200000001), Id(1), Categories::None,
                                                 Categories::None, std::vector<int32_t>{});
    // Critical damage is a bonus on top of the hit: 0.5 turns 10 into 15.
    player->StatManager().SetStat({StatType::CriticalDamage, 0.5f, {}});
    auto sword = NewItem(2, player->guid);
    auto boss = std::make_shared<EnemyEntity>(EntityId(300000001), Id(11));
    auto grunt = std::make_shared<EnemyEntity>(EntityId(300000002), Id(10));
    auto unknown = std::make_shared<EnemyEntity>(EntityId(300000003), Id(99));

    struct Case {
        float chance;
        DamageType type;
        float roll;
        bool critical;
    };
    // A hit is critical when the roll is strictly below the chance: 0.49 passes at 0.5, but 0.5
    // does not, and a chance of 0 fails even on a roll of 0. A chance above 1 passes on a roll of
    // 1. Normal damage stays normal whatever the chance.
    for (const Case& c :
         {Case{0.0f, DamageType::CanBeCritical, 0.0f, false},
          Case{0.5f, DamageType::CanBeCritical, 0.49f, true},
          Case{0.5f, DamageType::CanBeCritical, 0.5f, false},
          Case{1.5f, DamageType::CanBeCritical, 1.0f, true}, Case{1.5f, DamageType::Normal, 0.0f, false}}) {
        // Scoped to one pass of the loop, so each case starts with its own single roll.
        platform::testing::ScopedScriptedRandom random({c.roll});
        player->StatManager().SetStat({StatType::CriticalChance, c.chance, {}});
        Damage d{player, nullptr, grunt, 10, TargetType::NearestEnemy, c.type, DamageSource::Attack};
        // Runs the two modifiers that the player's constructor installs; the test adds none of its
        // own.
        const Damage out = player->OutputDamageManager().ModifyDamage(d);
        EXPECT_EQ(TypeExtensions::HasFlagFast(out.Type, DamageType::Critical), c.critical)
            << c.chance << " " << c.roll;
        EXPECT_FLOAT_EQ(out.Strength, c.critical ? 15.0f : 10.0f);
    }

    Damage fromSword{
        player, sword, grunt, 10, TargetType::NearestEnemy, DamageType::Normal, DamageSource::Attack};
    EXPECT_TRUE(SwordDealCriticalDamageModifier().IsModifiable(fromSword));
    EXPECT_FALSE(AttackItemAlwaysDealPiercingDamageModifier().IsModifiable(fromSword));
    Damage fromBoss{boss, boss, player, 10, TargetType::Self, DamageType::Normal, DamageSource::Attack};
    // A quarter off 10 leaves 7.5.
    EXPECT_FLOAT_EQ(DamageTakenFromBossPercentageReduction(0.25f).GetModifiedDamage(fromBoss).Strength, 7.5f);
    EXPECT_FALSE(DamageTakenFromNonBossPercentageReduction(0.25f).IsModifiable(fromBoss));
    Damage fromUnknown{
        unknown, unknown, player, 10, TargetType::Self, DamageType::Normal, DamageSource::Attack};
    // The attacker with config id 99 counts as a non-boss, so the reduction applies to it.
    EXPECT_TRUE(DamageTakenFromNonBossPercentageReduction(0.25f).IsModifiable(fromUnknown));
    Damage noAttacker{
        player, nullptr, boss, 10, TargetType::Self, DamageType::Critical, DamageSource::Attack};
    // The hit is already critical, yet the modifier declines because the second field is null.
    EXPECT_FALSE(CriticalDamageDealPiercingDamageModifier().IsModifiable(noAttacker));
    // This one looks at the target, so the null second field does not matter.
    EXPECT_TRUE(DamageToBossPercentageIncreasement(0.5f).IsModifiable(noAttacker));
    // 10 - 20 stops at 0; a reduction never turns damage negative.
    EXPECT_FLOAT_EQ(DamageTakenReduction(20).GetModifiedDamage(noAttacker).Strength, 0);
}

TEST_F(EntityFixture, SpellSlots) {
    SpellManager spells;
    EXPECT_EQ(spells.spells.size(), 4u);
    std::shared_ptr<Spell> spell;
    EXPECT_TRUE(spells.TryAddSpellToSlot(1, 2, spell));
    ASSERT_NE(spell, nullptr);
    EXPECT_EQ(spell->cooldown, 1);
    // The slot is occupied. The failed call also clears the output, so no caller goes on with the
    // spell from the call before.
    EXPECT_FALSE(spells.TryAddSpellToSlot(1, 2, spell));
    EXPECT_EQ(spell, nullptr);
    EXPECT_TRUE(spells.RemoveSpellAtSlot(1));
    EXPECT_TRUE(spells.TryAddSpellToSlot(1, 2, spell));
    EXPECT_FALSE(spells.TryAddSpellToSlot(0, 3, spell));   // its logic is not registered
    EXPECT_FALSE(spells.TryAddSpellToSlot(0, 42, spell));  // no record
    // The spell in slot 1 is still found after the two failed adds to slot 0.
    EXPECT_TRUE(spells.TryGetSpellWithConfigId(2, spell));
}

using Deck = GameSystem::CardGames::Deck<char>;

// Pins exact draws for a fixed stream state. A change in how many random steps a shuffle takes, or
// in their order, shows up here.
TEST(DeckTest, GoldenDraws) {
    platform::RandomStream stream(2463534242u);
    Deck deck({'A', 'B', 'C'}, stream);
    deck.AddCardToDiscardPile('D');
    deck.AddCardToDiscardPile('E');
    int32_t swapIndex = 0;
    Deck::SwapData swap;
    // The three cards of the draw pile run out first. The discards are then shuffled into {D, E}
    // and drawn from the end, so E comes fourth and D remains.
    EXPECT_EQ(deck.BlindDraw(4, swapIndex, swap), (std::vector<char>{'B', 'A', 'C', 'E'}));
    // The position in the drawn cards where the reshuffled pile begins; swap holds the number of
    // cards moved and their new order.
    EXPECT_EQ(swapIndex, 3);
    EXPECT_EQ(swap.first, 2);
    EXPECT_EQ(swap.second, (std::vector<char>{'D', 'E'}));
    EXPECT_EQ(deck.DrawPile(), (std::vector<char>{'D'}));
    platform::RandomStream seven(2463534242u);
    for (int i = 0; i < 7; ++i) seven.NextState();
    // The whole draw, with its shuffles, takes exactly seven steps of the deck's own copy of the
    // stream.
    EXPECT_EQ(deck.Random().state, seven.state);
    EXPECT_EQ(deck.Random().state, 1350636274u);
    EXPECT_EQ(stream.state, 2463534242u);  // the caller's stream never moves

    Deck small({'A'}, stream);
    small.AddCardToDiscardPile('B');
    // Asking for 5 with two cards in all gives both and no error.
    EXPECT_EQ(small.BlindDraw(5, swapIndex, swap), (std::vector<char>{'A', 'B'}));
    EXPECT_EQ(swapIndex, 1);
    EXPECT_EQ(swap.first, 1);
    EXPECT_EQ(small.Random().state, 2463534242u);  // single cards take no step

    Deck empty({}, stream);
    EXPECT_TRUE(empty.BlindDraw(1, swapIndex, swap).empty());
    // With nothing to reshuffle, -1 and an empty optional say that no swap took place.
    EXPECT_EQ(swapIndex, -1);
    EXPECT_EQ(swap.first, 0);
    EXPECT_FALSE(swap.second.has_value());
    EXPECT_TRUE(empty.BlindDraw(0, swapIndex, swap).empty());
    // The draw before left the optional empty, so the request for 0 cards is what filled it.
    EXPECT_TRUE(swap.second.has_value());
    std::vector<char> none;
    // Unlike BlindDraw, which returns fewer cards, DrawCard raises an error when there is nothing
    // to draw.
    EXPECT_THROW(empty.DrawCard(none), platform::Exception);
}

}  // namespace
}  // namespace Game

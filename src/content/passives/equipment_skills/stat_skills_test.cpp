/*
 * Checks which modifiers the equipment skills leave on the hero's stats, damage managers and debt
 * limit. A test grants skills, changes a stat, the coins or the battle state, offers the matching
 * event and then looks up the modifier filed under the skill's key. Checking by key keeps skills
 * apart when they write the same stat. The last test sends an enemy's hit through an intent and
 * reads the health that is left.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "config/binding/binded.h"
#include "config/binding/bound_interfaces.h"
#include "content/testing/content_situation.h"
#include "run/entities/damage_manager.h"
#include "run/entities/inventory.h"

namespace Game::Passives::EquipmentSkills {
namespace {

using Content::Testing::NewSituation;
using Content::Testing::SetStrength;
using Content::Testing::StatOf;
using Testing::BattleSituation;
using Testing::SituationStats;

// Has to give the same text as the KEY the skill files under, or the lookups below find nothing.
std::string KeyOf(int32_t id) {
    return "equipment_skill_" + std::to_string(id);
}

// The single modifier under the skill's key on the stat, null when there is none.
std::optional<StatModifier> ModifierOf(const Entity& owner, StatType type, int32_t id) {
    std::optional<StatModifier> found;
    for (const auto& modifier : owner.StatManager().GetStatModifiers(type)) {
        if (modifier.Key != KeyOf(id)) continue;
        // A failed expectation does not stop the loop, so with duplicates the last one is
        // returned.
        EXPECT_FALSE(found) << id << " holds two modifiers";
        found = modifier;
    }
    return found;
}

void ExpectModifier(const Entity& owner, StatType type, int32_t id, float value,
                    StatModifierType modifierType) {
    const auto found = ModifierOf(owner, type, id);
    // Guards the dereferences below. ASSERT leaves only this helper, so the calling test goes on
    // with its next line.
    ASSERT_TRUE(found) << id;
    EXPECT_FLOAT_EQ(found->Value, value) << id;
    EXPECT_EQ(found->Type, modifierType) << id;
    EXPECT_EQ(found->ModifierLifeTimeType, LifeTimeType::None) << id;
}

// Sums over all priorities. Tests compare it with a count taken beforehand, so modifiers the hero
// already has do not matter.
int32_t ModifiersIn(const DamageManager& manager) {
    int32_t count = 0;
    for (const auto& [priority, byKey] : manager.DamageModifiers())
        count += static_cast<int32_t>(byKey.size());
    return count;
}

// Granting a skill again adds to its stacks: two calls with one stack each leave 2.
void Equip(BattleSituation& s, int32_t id, int32_t stacks = 1) {
    s.Grant(s.Player(), PassiveType::EquipmentSkill, id, stacks, "");
}

void OfferOwn(BattleSituation& s, EventType type) {
    s.Offer(EventContext(type, s.Player(), s.Player()));
}

// A stat change of the player's made by something other than the skills.
void ChangeStat(BattleSituation& s, StatType type, const StatModifier& modifier) {
    // The modifier is applied before the event goes out, because the synergies read the stat's
    // value when they are triggered.
    s.Player()->StatManager().TryAddStatModifier(type, modifier);
    EventContext context(EventType::ChangingStat, s.Player(), s.Player());
    context.StatModifier.emplace(type, modifier);
    s.Offer(context);
}

// Writes the amount into the currency map and then offers the change by hand. The player is the
// source and the currency is coin, as the coin skills demand.
void SetCoins(BattleSituation& s, int32_t coins) {
    s.Player()->Inventory().Currencies()[CurrencyType::Coin] = coins;
    EventContext context(EventType::CurrencyChanged, s.Player(), s.Player());
    context.CurrencyChanged.CurrencyType = CurrencyType::Coin;
    s.Offer(context);
}

constexpr auto kMul = StatModifierType::BaseMultiplicative;
constexpr auto kAdd = StatModifierType::BaseAdditive;
constexpr auto kSynergy = StatModifierType::Synergy;

// The value is what a single stack writes at strength 1.
struct BonusCase {
    int32_t id;
    StatType stat;
    float value;
    StatModifierType type;
};

class EconomyBonuses : public testing::TestWithParam<BonusCase> {};

TEST_P(EconomyBonuses, AddedAtRunStartTheyWriteTheirBonusOnce) {
    const auto& c = GetParam();
    auto s = NewSituation();
    Equip(*s, c.id);
    ExpectModifier(*s->Player(), c.stat, c.id, c.value, c.type);
    // The amount must stay the same after another addition event. For 3015, which adds to its held
    // value, a second run would show as 0.2.
    OfferOwn(*s, EventType::PassiveAdded);  // spent
    ExpectModifier(*s->Player(), c.stat, c.id, c.value, c.type);
}

// clang-format off
const BonusCase kBonuses[] = {
    {3008, StatType::NormalClawSize, 0.2f, kMul},
    {3009, StatType::BattleWinCoinInterest, 0.1f, kAdd},
    {3011, StatType::UpgradeItemSuccessRate, 0.15f, kAdd},
    {3015, StatType::NonBossCoinDropMultiplier, 0.1f, kAdd},
    {3020, StatType::SkipItemRewardCoin, 15, kAdd},
    {3021, StatType::UpgradeItemFailedRefundCoinPercent, 0.5f, kAdd},
    {3023, StatType::UpgradeItemSuccessBonusCoinAmount, 10, kAdd},
    {3024, StatType::ItemInPoolCapacity, 10, kAdd},
    {3025, StatType::ItemReroll, 1, kAdd},
    {3064, StatType::SkipItemRewardCoin, 30, kAdd},
};
// clang-format on
INSTANTIATE_TEST_SUITE_P(EquipmentSkills, EconomyBonuses, testing::ValuesIn(kBonuses),
                         [](const auto& info) { return std::to_string(info.param.id); });

TEST(StatSkills, PoolCapacityFloorsTheStrengthBeforeTheStack) {
    auto s = NewSituation();
    // Set before the grant, since the bonus is written during it.
    SetStrength(*s->Player(), 3024, 1.05f);
    Equip(*s, 3024, 2);
    ExpectModifier(*s->Player(), StatType::ItemInPoolCapacity, 3024, 20, kAdd);
}

// The first grant writes 0.1 for one stack. The second runs with 2 stacks and adds 0.2 to it.
TEST(StatSkills, ARepeatedCoinDropTriggerAddsToWhatTheKeyHolds) {
    auto s = NewSituation();
    Equip(*s, 3015);
    Equip(*s, 3015);  // 2 stacks: armed again
    ExpectModifier(*s->Player(), StatType::NonBossCoinDropMultiplier, 3015, 0.1f + 0.2f, kAdd);
}

TEST(StatSkills, SynergiesFollowTheirSourceAndNeverFeedEachOther) {
    auto s = NewSituation(SituationStats{.attack = 10, .defense = 5});
    Equip(*s, 3026);                                                 // attack from defense
    Equip(*s, 3029);                                                 // heal amplify from attack
    EXPECT_FALSE(ModifierOf(*s->Player(), StatType::Attack, 3026));  // nothing before the run starts
    OfferOwn(*s, EventType::StartingAdventure);
    ExpectModifier(*s->Player(), StatType::Attack, 3026, 0.5f, kSynergy);
    ExpectModifier(*s->Player(), StatType::HealAmplify, 3029, 1.0f, kSynergy);

    // Defense goes from 5 to 10, so the attack synergy doubles from 0.5 to 1.0.
    ChangeStat(*s, StatType::Defense, StatModifier(5, kAdd, LifeTimeType::None, "item"));
    ExpectModifier(*s->Player(), StatType::Attack, 3026, 1.0f, kSynergy);
    // The attack synergy is left out of the source value of heal amplify.
    ExpectModifier(*s->Player(), StatType::HealAmplify, 3029, 1.0f, kSynergy);

    // A synergy-typed change or the skill's own key does not trigger it.
    ChangeStat(*s, StatType::Defense, StatModifier(5, kSynergy, LifeTimeType::None, "other"));
    // This does raise the part of defense that the synergy counts, from 10 to 15. A recalculation
    // would give 1.5, so the 1.0 below shows that the skill was not triggered.
    ChangeStat(*s, StatType::Defense, StatModifier(5, kAdd, LifeTimeType::None, KeyOf(3026)));
    ExpectModifier(*s->Player(), StatType::Attack, 3026, 1.0f, kSynergy);
}

TEST(StatSkills, SynergiesOverSeveralStats) {
    auto s = NewSituation(SituationStats{.currentHealth = 100, .maxHealth = 100});
    s->Player()->StatManager().TryAddStatModifier(StatType::CriticalChance,
                                                  StatModifier(0.25f, kAdd, LifeTimeType::None, "base"));
    for (const int32_t id : {3027, 3028, 3034, 3060, 3063}) Equip(*s, id);
    // One event sets off all five skills. Some write stats that others read, such as heal amplify
    // for 3027, yet the expected values do not depend on who runs first, because synergy parts are
    // left out of the source values.
    OfferOwn(*s, EventType::StartingAdventure);
    const Entity& p = *s->Player();
    ExpectModifier(p, StatType::MaxHealth, 3027, 0.5f, kSynergy);  // heal amplify 1
    ExpectModifier(p, StatType::Defense, 3028, 2, kSynergy);
    for (const StatType type : {StatType::Attack, StatType::Defense, StatType::HealAmplify}) {
        ExpectModifier(p, type, 3034, 1, kSynergy);
        ExpectModifier(p, type, 3063, 2, kSynergy);
    }
    ExpectModifier(p, StatType::CriticalDamage, 3060, 0.5f, kSynergy);
}

TEST(StatSkills, CoinsHeldDriveAttack) {
    auto s = NewSituation();
    Equip(*s, 3016);
    Equip(*s, 3040);
    // 39 is just below a full step of twenty: 3016 counts one step, while 3040 counts each coin.
    // One coin more gives 3016 its second step.
    SetCoins(*s, 39);
    ExpectModifier(*s->Player(), StatType::Attack, 3016, 0.01f, kMul);
    ExpectModifier(*s->Player(), StatType::Attack, 3040, 3.9f, kSynergy);
    SetCoins(*s, 40);
    ExpectModifier(*s->Player(), StatType::Attack, 3016, 0.02f, kMul);
    ExpectModifier(*s->Player(), StatType::Attack, 3040, 4, kSynergy);
}

TEST(StatSkills, DamageModifiersRegisterOnceAndTheDebtLimitDoesNotCreep) {
    auto s = NewSituation();
    // Counted before the grants, so the test looks at the increase alone: two on the input side
    // from 3046 and 3047, one on the output side from 3048.
    const int32_t input = ModifiersIn(s->Player()->InputDamageManager());
    const int32_t output = ModifiersIn(s->Player()->OutputDamageManager());
    for (const int32_t id : {3046, 3047, 3048, 3049}) Equip(*s, id);
    OfferOwn(*s, EventType::PassiveAdded);  // the hero gives another passive
    EXPECT_EQ(ModifiersIn(s->Player()->InputDamageManager()), input + 2);
    EXPECT_EQ(ModifiersIn(s->Player()->OutputDamageManager()), output + 1);
    const auto& debts = s->Player()->Inventory().MaxDebts();
    ASSERT_TRUE(debts.contains(CurrencyType::Coin));
    // One stack is worth 50. A repeated trigger that added to the limit would leave 100.
    EXPECT_FLOAT_EQ(s->Player()->Inventory().MaxDebts().at(CurrencyType::Coin).Value(), 50);
}

TEST(StatSkills, GrowingStats) {
    auto s = NewSituation();
    Equip(*s, 3057);
    Equip(*s, 3058);
    Equip(*s, 3059);
    // Added items land in the hand, which 3057 counts: 12 at 0.02 each make 0.24.
    for (int i = 0; i < 12; ++i) s->AddItem(1001);
    OfferOwn(*s, EventType::StartingGrab);
    ExpectModifier(*s->Player(), StatType::Attack, 3057, 0.24f, kMul);
    s->Battle().hand.resize(5);
    OfferOwn(*s, EventType::StartingGrab);
    ExpectModifier(*s->Player(), StatType::Attack, 3057, 0.1f, kMul);
    s->EndBattle();
    OfferOwn(*s, EventType::StartingGrab);  // no battle: nothing
    // The value of the last grab in battle stays; it is not cleared when the battle ends.
    ExpectModifier(*s->Player(), StatType::Attack, 3057, 0.1f, kMul);

    // Two entries add 0.01 each. Nothing resets between them, so the modifiers hold the sum.
    OfferOwn(*s, EventType::StageEventEntered);
    OfferOwn(*s, EventType::StageEventEntered);
    ExpectModifier(*s->Player(), StatType::Defense, 3058, 0.02f, kMul);
    ExpectModifier(*s->Player(), StatType::HealAmplify, 3059, 0.02f, kMul);
}

// Intents build their hits without an attacker: the reductions judge the hit's owner.
TEST(StatSkills, TheReductionsCutAnIntentsHit) {
    struct Case {
        int32_t skill;
        Tier tier;
        float dealt;
    };
    // Each reduction meets a tier it applies to and one it does not. The first two cases take 10
    // and 6 off a hit of 40; the last two swap the tiers and expect the full 40.
    for (const Case c : {Case{3046, Tier::Tier4, 30}, Case{3047, Tier::Tier1, 34},
                         Case{3046, Tier::Tier1, 40}, Case{3047, Tier::Tier4, 40}}) {
        // With defense at 0, whatever is missing from the 40 can be put down to the skill.
        auto s = NewSituation(SituationStats{.currentHealth = 100, .maxHealth = 100, .defense = 0});
        Equip(*s, c.skill);
        auto enemy = s->AddEnemy(0, SituationStats{.attack = 40}, c.tier);
        auto& scope = *s->Data().triggerScope;
        // The target is null, so the intent has to find whom to hit by itself.
        EventContext context(EventType::EnemyIntentTriggering, enemy, nullptr);
        // The scope is opened with the context before the intent runs, and its collected actions
        // are then triggered. Health is read only after that, when the hit has landed.
        scope.New("perform-intent", context);
        Quendar::Core::TypeBinder::Binded<IIntent>::Get("103")->Execute(s->Data(), context);
        BaseGameplayModeData::TriggerAllActionInScope(scope, s->Data());
        scope.Reset();
        EXPECT_FLOAT_EQ(StatOf(*s->Player(), StatType::CurrentHealth), 100 - c.dealt) << c.skill;
    }
}

}  // namespace
}  // namespace Game::Passives::EquipmentSkills

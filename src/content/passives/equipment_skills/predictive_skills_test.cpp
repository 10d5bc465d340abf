/*
 * Checks the skills that write plain stat bonuses from two sides: in battle, where granting the
 * passive puts modifiers on the entity, and before a run, where the same skill raises the
 * predicted totals. The table test runs both paths for each id and compares them with one expected
 * row. The tests after it cover stacks, strength and repeated grants. The MetaTotals fixture swaps
 * in recording ports, so the totals come from equipment listed by the test.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "config/binding/binded.h"
#include "config/binding/bound_interfaces.h"
#include "content/testing/content_situation.h"
#include "run/services/equipment_skill_operations.h"
#include "run/services/ports/predictive_stat_logic.h"
#include "run/services/ports/recording_ports.h"
#include "run/services/ports/service_port.h"
#include "run/services/stat_operations.h"

namespace Game::Passives::EquipmentSkills {
namespace {

using Content::Testing::NewSituation;
using Content::Testing::SetStrength;
using GameSystem::Port;
using GameSystem::RecordingEquipmentsApi;
using GameSystem::RecordingTalentsApi;
using Testing::BattleSituation;

// Must spell the key exactly as the skill's own KEY does, because it is used both to find the
// binding and to pick out the skill's modifiers on a stat.
std::string KeyOf(int32_t id) {
    return "equipment_skill_" + std::to_string(id);
}

// One expected modifier. In the table the value is for a single stack, and the pre-run check
// doubles it for two copies.
struct Written {
    StatType stat;
    float value;
    StatModifierType type;
};

// The modifiers under the key, one per stat written.
void ExpectWritten(const Entity& owner, int32_t id, const std::vector<Written>& written) {
    for (const Written& w : written) {
        std::vector<StatModifier> found;
        for (const auto& modifier : owner.StatManager().GetStatModifiers(w.stat))
            if (modifier.Key == KeyOf(id)) found.push_back(modifier);
        // Exactly one modifier may sit under the key, so a retrigger has to change the existing
        // entry rather than add a second. The assertion also guards the found[0] reads below.
        ASSERT_EQ(found.size(), 1u) << id;
        EXPECT_FLOAT_EQ(found[0].Value, w.value) << id;
        EXPECT_EQ(found[0].Type, w.type) << id;
        EXPECT_EQ(found[0].ModifierLifeTimeType, LifeTimeType::None) << id;
    }
}

constexpr auto kMul = StatModifierType::BaseMultiplicative;
constexpr auto kAdd = StatModifierType::BaseAdditive;

struct PredictiveCase {
    int32_t id;
    std::vector<Written> written;
};

class PredictiveTable : public testing::TestWithParam<PredictiveCase> {};

TEST_P(PredictiveTable, AddedAsAPassiveItWritesItsBonusOnce) {
    const auto& c = GetParam();
    auto s = NewSituation();
    s->Grant(s->Player(), PassiveType::EquipmentSkill, c.id, 1, "");
    ExpectWritten(*s->Player(), c.id, c.written);
    // Spent: another addition event of the owner writes nothing more.
    s->Offer(EventContext(EventType::PassiveAdded, s->Player(), s->Player()));
    ExpectWritten(*s->Player(), c.id, c.written);

    // Before a run the same skill adds its percentage per equipped copy.
    StatManager table;
    auto logic = Quendar::Core::TypeBinder::Binded<IPredictiveStatLogic>::Get(KeyOf(c.id));
    ASSERT_TRUE(logic) << c.id;
    // Called twice on the same table to stand for two equipped copies: a 0.1 bonus must read 0.2
    // under the key afterwards.
    logic->PredictStatUpdate(table);
    logic->PredictStatUpdate(table);
    for (const Written& w : c.written)
        EXPECT_FLOAT_EQ(table.GetModifierValue(w.stat, KeyOf(c.id)), 2 * w.value);
}

// clang-format off
const PredictiveCase kPredictive[] = {
    {3001, {{StatType::Attack, 0.1f, kMul}}},
    {3002, {{StatType::MaxHealth, 0.1f, kMul}}},
    {3003, {{StatType::Defense, 0.1f, kMul}}},
    {3004, {{StatType::HealAmplify, 0.1f, kMul}}},
    {3005, {{StatType::Attack, 0.1f, kMul}, {StatType::HealAmplify, 0.1f, kMul}}},
    {3006, {{StatType::MaxHealth, 0.1f, kMul}, {StatType::Defense, 0.1f, kMul}}},
    {3007, {{StatType::CriticalChance, 0.05f, kAdd}, {StatType::CriticalDamage, 0.2f, kAdd}}},
    {3013, {{StatType::CriticalDamage, 0.1f, kAdd}, {StatType::CriticalChance, 0.1f, kAdd}}},
    {3035, {{StatType::Attack, 0.05f, kMul}}},
    {3036, {{StatType::MaxHealth, 0.05f, kMul}}},
    {3037, {{StatType::Defense, 0.05f, kMul}}},
    {3038, {{StatType::HealAmplify, 0.05f, kMul}}},
    {3039, {{StatType::CriticalChance, 0.03f, kAdd}}},
    {3054, {{StatType::Attack, 0.4f, kMul}}},
    {3055, {{StatType::MaxHealth, 0.4f, kMul}}},
    {3056, {{StatType::CriticalChance, 0.2f, kAdd}}},
};
// clang-format on
INSTANTIATE_TEST_SUITE_P(EquipmentSkills, PredictiveTable, testing::ValuesIn(kPredictive),
                         [](const auto& info) { return std::to_string(info.param.id); });

// Both skills get strength 2 and 3 stacks. 3054 scales to 0.4 * 3 * 2 = 2.4, while 3005 stays at
// 0.1 on both of its stats.
TEST(PredictiveSkills, StackAndStrengthScaleTheBattleValueExceptForTheFixedSkill) {
    auto s = NewSituation();
    SetStrength(*s->Player(), 3005, 2);
    SetStrength(*s->Player(), 3054, 2);
    s->Grant(s->Player(), PassiveType::EquipmentSkill, 3005, 3, "");
    s->Grant(s->Player(), PassiveType::EquipmentSkill, 3054, 3, "");
    ExpectWritten(*s->Player(), 3005, {{StatType::Attack, 0.1f, kMul}, {StatType::HealAmplify, 0.1f, kMul}});
    ExpectWritten(*s->Player(), 3054, {{StatType::Attack, 2.4f, kMul}});
}

// The second grant writes for 2 stacks, 0.2, on top of the 0.1 already held, giving 0.3 rather
// than replacing it.
TEST(PredictiveSkills, ARetriggerAccumulatesOnWhatTheKeyHolds) {
    auto s = NewSituation();
    s->Grant(s->Player(), PassiveType::EquipmentSkill, 3001, 1, "");
    s->Grant(s->Player(), PassiveType::EquipmentSkill, 3001, 1, "");  // 2 stacks now, armed again
    ExpectWritten(*s->Player(), 3001, {{StatType::Attack, 0.1f + 0.2f, kMul}});
}

class MetaTotals : public testing::Test {
protected:
    void SetUp() override {
        situation_ = NewSituation();
        Port<GameSystem::ITalentsApi>::Install(std::make_shared<RecordingTalentsApi>());
        Port<GameSystem::IEquipmentsApi>::Install(equipments_);
    }
    // The ports are static and outlive the fixture, so they are reset to keep the recorded
    // equipment out of later tests.
    void TearDown() override {
        Port<GameSystem::ITalentsApi>::ResetForTesting();
        Port<GameSystem::IEquipmentsApi>::ResetForTesting();
    }
    // Each inner list holds the skill ids of one equipped piece. It appends, so a test that wants
    // a fresh loadout clears the list first.
    void Equip(std::vector<std::vector<int32_t>> slots) {
        for (auto& skills : slots) equipments_->equipped.push_back({false, false, {}, std::move(skills)});
    }
    std::unique_ptr<BattleSituation> situation_;
    // Shared with the installed port, so changes made after SetUp are seen by the next totals call
    // without installing again.
    std::shared_ptr<RecordingEquipmentsApi> equipments_ = std::make_shared<RecordingEquipmentsApi>();
};

TEST_F(MetaTotals, PredictiveSkillsRaiseTheTotalsPerEquippedCopy) {
    using GameSystem::Operations::StatOperations;
    Equip({{3054}, {3054}});
    // Percentages of the copies add up before they multiply: 90 fits a base of 50 as 50 * (1 + 0.4
    // + 0.4).
    EXPECT_FLOAT_EQ(StatOperations::GetTotalStats().at(StatType::Attack), 90);

    equipments_->equipped.clear();
    Equip({{3007}});
    auto totals = StatOperations::GetTotalStats();
    EXPECT_FLOAT_EQ(totals.at(StatType::CriticalChance), 0.05f);
    EXPECT_FLOAT_EQ(totals.at(StatType::CriticalDamage), 0.7f);

    equipments_->equipped.clear();
    Equip({{3006, 9999}});  // an id without a record adds nothing
    totals = StatOperations::GetTotalStats();
    EXPECT_FLOAT_EQ(totals.at(StatType::MaxHealth), 275);
    EXPECT_FLOAT_EQ(totals.at(StatType::Defense), 55);
}

TEST_F(MetaTotals, TheRunCarriesTheSkillsTheTotalsDoNotCount) {
    using GameSystem::Operations::EquipmentSkillOperations;
    Equip({{3054, 3008}, {3008, 9999}});
    // With true, 3054 (already in the totals) and 9999 (no record) are dropped. With false, every
    // id is kept in slot order, and duplicates survive in both.
    EXPECT_EQ(EquipmentSkillOperations::CollectRunSkills(true), (std::vector<int32_t>{3008, 3008}));
    EXPECT_EQ(EquipmentSkillOperations::CollectRunSkills(false),
              (std::vector<int32_t>{3054, 3008, 3008, 9999}));
}

}  // namespace
}  // namespace Game::Passives::EquipmentSkills

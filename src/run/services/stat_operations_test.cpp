/*
 * Checks the stat totals, the power number, the saved highest power and the perk search by
 * category against small hand-made tables. The fixture installs the tables in the config loader,
 * binds one skill logic by name and puts recording talents and equipment behind their ports. A
 * test fills those recordings and then calls the static operations, which read them through the
 * ports. The loader, the bindings and the ports are process-wide, so TearDown resets them.
 */
#include "run/services/stat_operations.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "config/binding/binded.h"
#include "config/binding/binders.h"
#include "config/loader/loader.h"
#include "config/loader/table_set.h"
#include "config/tables/battle/passive_config.h"
#include "platform/console.h"
#include "run/entities/event_context.h"
#include "run/entities/stat_manager.h"
#include "run/services/perk_operations.h"
#include "run/services/ports/predictive_stat_logic.h"
#include "run/services/ports/recording_ports.h"
#include "run/services/ports/service_port.h"

namespace Game::GameSystem::Operations {
namespace {

using Quendar::Core::TypeBinder::Binded;
using Quendar::Core::TypeBinder::Binder;

class AttackSkill final : public IPredictiveStatLogic {
public:
    void PredictStatUpdate(StatManager& stats) override {
        stats.UpdateStat(UpdateStatRequest{StatType::Attack, 10.0f, EventContext::Empty});
    }
};

// Takes the fields the tests vary; the rest are fixed fillers.
Config::PassiveRecord Record(int32_t id, Categories categories, std::string logic) {
    return {id, ClassType::General, categories, 0, false, Rarity::Common, UsageScope::Permanent,
            0,  std::move(logic),   ""};
}

Config::TalentRecord Talent(StatType type, float amount) {
    Config::TalentRecord t;
    t.statType = type;
    t.statAmount = amount;
    return t;
}

class StatOperationsTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto set = std::make_shared<Config::TableSet>();
        auto skills = std::make_shared<Config::PassiveConfig>();
        // A failure here ends SetUp, and gtest then skips the test body but still runs TearDown.
        ASSERT_FALSE(
            skills
                ->SetRecords({Record(3001, Categories::None, "equipment_skill_3001"),
                              Record(3002, Categories::None, "equipment_skill_3002")})  // 3002 has no logic
                .IsErr());
        set->Equipments.SkillConfig = skills;
        // Used by the category test alone. 1002 carries two bits so that it can be found through
        // either, and 1004 carries none.
        auto perks = std::make_shared<Config::PassiveConfig>();
        ASSERT_FALSE(
            perks
                ->SetRecords({Record(1001, Categories::Strength, "a"),
                              Record(1002, Categories::Strength | Categories::Archer, "b"),
                              Record(1003, Categories::Hoplite, "c"), Record(1004, Categories::None, "d")})
                .IsErr());
        set->Passive.PerkConfig = perks;
        Config::Loader::Install(set);
        // The same text as the `logic` of record 3001; GetTotalStats finds the class through this
        // name, not through the skill's id.
        Binder<IPredictiveStatLogic>::Register<AttackSkill>("equipment_skill_3001");
        Binded<IPredictiveStatLogic>::Init(std::make_shared<Config::PredictiveStatLogicBinder>());
        Port<ITalentsApi>::Install(talents_);
        Port<IEquipmentsApi>::Install(equipments_);
    }
    void TearDown() override {
        Port<ITalentsApi>::ResetForTesting();
        Port<IEquipmentsApi>::ResetForTesting();
        Binded<IPredictiveStatLogic>::ResetForTesting();
        Binder<IPredictiveStatLogic>::ResetForTesting();
        Config::Loader::ResetForTesting();
    }
    std::shared_ptr<RecordingTalentsApi> talents_ = std::make_shared<RecordingTalentsApi>();
    std::shared_ptr<RecordingEquipmentsApi> equipments_ = std::make_shared<RecordingEquipmentsApi>();
};

TEST_F(StatOperationsTest, WithNothingUnlockedTheTotalsAreTheBasesAndThePowerIs1000) {
    // Maps compare in key order, so the order written here does not matter, but a stat too many or
    // too few fails.
    const StatOperations::Stats bases = {{StatType::MaxHealth, 250.0f},    {StatType::Defense, 50.0f},
                                         {StatType::HealAmplify, 50.0f},   {StatType::CriticalChance, 0.0f},
                                         {StatType::CriticalDamage, 0.5f}, {StatType::Attack, 50.0f}};
    EXPECT_EQ(StatOperations::GetTotalStats(), bases);
    // Compared exactly: with these bases each step of the sum is a whole number that a float holds
    // without rounding.
    EXPECT_EQ(StatOperations::GetPower(), 1000.0f);
}

TEST_F(StatOperationsTest, TalentsEquipmentAndSkillsAddUp) {
    // Attack adds up to 7.5, the negative Defense is left out, and the zero Evasion still gets an
    // entry.
    talents_->unlocked = {Talent(StatType::Attack, 5), Talent(StatType::Attack, 2.5f),
                          Talent(StatType::Defense, -4), Talent(StatType::Evasion, 0)};
    EXPECT_EQ(StatOperations::GetStatsByTalents(),
              (StatOperations::Stats{{StatType::Attack, 7.5f}, {StatType::Evasion, 0.0f}}));

    // The first item's skills cover three cases: 3001 has a logic, 3002 is in the table without
    // one, and 4040 is not in the table. The 1000s in the two empty entries would stand out if
    // they were counted.
    equipments_->equipped = {
        {false, false, {{StatType::MaxHealth, 20}, {StatType::CriticalChance, 0.1f}}, {3001, 3002, 4040}},
        {false, false, {{StatType::MaxHealth, 30}}, {}},
        {true, false, {{StatType::MaxHealth, 1000}}, {}},  // the empty slot
        {false, true, {{StatType::Defense, 1000}}, {}},    // the empty equipment
    };
    EXPECT_EQ(StatOperations::GetStatsByEquipments(),
              (StatOperations::Stats{{StatType::MaxHealth, 50.0f}, {StatType::CriticalChance, 0.1f}}));

    platform::ConsoleCapture capture;
    const auto totals = StatOperations::GetTotalStats();
    EXPECT_TRUE(capture.Entries().empty());  // the unbound and the missing skill are skipped silently
    EXPECT_EQ(totals.at(StatType::Attack), 50.0f + 7.5f + 10.0f);
    // The base 250 plus 20 and 30 from the two real items.
    EXPECT_EQ(totals.at(StatType::MaxHealth), 300.0f);
    // Evasion is not among the bases; it is here only because the talent of amount 0 created it.
    EXPECT_EQ(totals.at(StatType::Evasion), 0.0f);
    // (67.5 + 67.5 x 0.1 x 0.5 + 50 + 50) x 5 + 300, in single precision
    float power = 67.5f * 0.1f;
    power = power * 0.5f;
    EXPECT_EQ(StatOperations::GetPower(), (67.5f + power + 50.0f + 50.0f) * 5.0f + 300.0f);
}

TEST_F(StatOperationsTest, TheHighestPowerIsSavedOnlyWhenStrictlyGreater) {
    equipments_->highestStatPower = 1000;
    StatOperations::UpdateHighestPower(1000);
    StatOperations::UpdateHighestPower(999);
    // Counts saves, because writing 1000 over 1000 would not show in the value.
    EXPECT_EQ(equipments_->saves, 0);
    StatOperations::UpdateHighestPower(1000.5f);
    EXPECT_EQ(equipments_->saves, 1);
    EXPECT_EQ(StatOperations::GetHighestPower(), 1000.5f);
}

TEST_F(StatOperationsTest, PerksInCategoriesShareABit) {
    EXPECT_EQ(PerkOperations::GetPerksInCategories(Categories::Strength), (std::vector<int32_t>{1001, 1002}));
    // One common bit is enough: 1002 has Archer, 1003 has Hoplite, and neither has both. 1001,
    // with Strength alone, stays out.
    EXPECT_EQ(PerkOperations::GetPerksInCategories(Categories::Archer | Categories::Hoplite),
              (std::vector<int32_t>{1002, 1003}));
    // An empty mask shares no bit with anything, so not even 1004, whose own categories are None,
    // is found.
    EXPECT_TRUE(PerkOperations::GetPerksInCategories(Categories::None).empty());
}

}  // namespace
}  // namespace Game::GameSystem::Operations

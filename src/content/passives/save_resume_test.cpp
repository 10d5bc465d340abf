#include <gtest/gtest.h>

#include <string>

#include "combat/model/combat_state_data.h"
#include "content/testing/content_situation.h"
#include "core/json/json_convert_data.h"
#include "run/entities/entity_json.h"

namespace Game::Content::Testing {
namespace {

using Game::Testing::SituationStats;

// Writes the run and reads it back over itself, as a resumed run starts: every entity, passive and
// modifier is a new object afterwards.
void SaveAndResume(BattleSituation& s) {
    const auto& settings = Quendar::Core::JsonConvertData::Settings();
    const std::string record = EntityRecords::WriteRunRecord(s.Data(), settings);
    ASSERT_TRUE(EntityRecords::ReadRunRecord(record, s.Data(), settings));
    s.Data().AfterRead();
}

TEST(SavedPassives, ReactAfterAResumeAsBefore) {
    auto s = NewSituation(SituationStats{.currentHealth = 80});
    auto enemy = s->AddEnemy(0, SituationStats{.currentHealth = 200, .maxHealth = 200});
    s->Grant(enemy, PassiveType::Buff, 201, 4, "test");
    s->Grant(enemy, PassiveType::Debuff, 301, 5, "test");
    s->Grant(enemy, PassiveType::Buff, 207, 1, "test");
    s->Grant(s->Player(), PassiveType::Curse, 2000, 1, "test");
    const EntityId enemyId = enemy->guid;

    SaveAndResume(*s);
    const std::shared_ptr<Entity> resumed = s->Battle().enemyFormation[0];
    ASSERT_TRUE(resumed);
    ASSERT_NE(resumed, enemy);
    EXPECT_EQ(resumed->guid, enemyId);
    EXPECT_FLOAT_EQ(StatOf(*resumed, StatType::Attack), 12);
    EXPECT_FLOAT_EQ(StatOf(*s->Player(), StatType::MaxHealth), 70);
    EXPECT_FLOAT_EQ(resumed->InputDamageManager().ModifyDamage(Damage{.Strength = 10}).Strength, 0);

    // Attack up loses a stack and rewrites its modifier; invulnerability goes with its stack.
    Raise(*s, EventType::EndingTurn, resumed);
    EXPECT_EQ(StackOf(*resumed, 201), 3);
    EXPECT_FLOAT_EQ(StatOf(*resumed, StatType::Attack), 11.5f);
    Raise(*s, EventType::StartingTurn, resumed);
    EXPECT_EQ(StackOf(*resumed, 207), 0);
    EXPECT_FLOAT_EQ(resumed->InputDamageManager().ModifyDamage(Damage{.Strength = 10}).Strength, 10);
    // The poison struck first, into the invulnerability its clean-up then ended, and lost two stacks.
    EXPECT_EQ(StackOf(*resumed, 301), 3);
    EXPECT_FLOAT_EQ(StatOf(*resumed, StatType::CurrentHealth), 200);
    Raise(*s, EventType::StartingTurn, resumed);
    EXPECT_EQ(StackOf(*resumed, 301), 1);
    EXPECT_FLOAT_EQ(StatOf(*resumed, StatType::CurrentHealth), 194);
}

}  // namespace
}  // namespace Game::Content::Testing

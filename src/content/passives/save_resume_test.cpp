#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "content/testing/content_situation.h"
#include "core/json/json_convert_data.h"
#include "platform/enums/enum.h"
#include "run/combat_model/combat_state_data.h"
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

// One passive of every kind, each granted mid-battle and then offered its next event: once on a
// battle that ran on, once on the same battle saved and resumed. Both must do the same thing.
struct SavedRow {
    const char* name;
    PassiveType type;
    int32_t id;
    int32_t stacks;
    // Who holds it, looked up afresh (a resume makes new entities).
    std::function<std::shared_ptr<Entity>(BattleSituation&)> holder;
    std::function<Outcome(BattleSituation&)> next;
    bool reacts = true;
};

std::shared_ptr<Entity> ThePlayer(BattleSituation& s) {
    return s.Player();
}
std::shared_ptr<Entity> TheEnemy(BattleSituation& s) {
    return s.Battle().enemyFormation[0];
}
std::shared_ptr<Entity> TheItem(BattleSituation& s) {
    return s.Battle().hand.front();
}

std::unique_ptr<BattleSituation> SavedRowBoard() {
    auto s = NewSituation(SituationStats{.currentHealth = 80, .healAmplify = 4});
    s->AddEnemy(0, SituationStats{.currentHealth = 150, .maxHealth = 200, .block = 3});
    s->AddItem(1011);
    return s;
}

// What a board is, entity by entity: the stats the passives touch and every passive's stacks.
std::vector<std::string> Fingerprint(BattleSituation& s) {
    std::vector<std::string> lines;
    std::vector<std::shared_ptr<Entity>> entities{s.Player()};
    for (int32_t slot = 0; slot < Formation::MAX_SIZE; ++slot)
        if (auto enemy = s.Battle().enemyFormation[slot]) entities.push_back(enemy);
    for (const auto& item : s.Battle().hand) entities.push_back(item);
    for (const auto& entity : entities) {
        // By kind, not id: the two boards share the process's id counter.
        std::string line(platform::EnumName(entity->type));
        for (const StatType stat :
             {StatType::CurrentHealth, StatType::MaxHealth, StatType::Attack, StatType::Block,
              StatType::ItemRewardAmount, StatType::PerkRewardAmount, StatType::ItemInPoolCapacity})
            line += " " + std::to_string(StatOf(*entity, stat));
        for (const auto& passive : entity->Passives())
            line += " " + std::string(platform::EnumName(passive->type)) + std::to_string(passive->configId) +
                    "x" + std::to_string(passive->stackManager.CurrentStack) + "/" +
                    std::to_string(passive->triggeredTimes);
        lines.push_back(line);
    }
    lines.push_back("hand " + std::to_string(s.Battle().hand.size()));
    return lines;
}

TEST(SavedPassives, EveryKindReactsAfterAResumeAsTheBattleThatRanOn) {
    const auto offer = [](EventType type, auto role) {
        return [type, role](BattleSituation& s) { return Raise(s, type, role(s)); };
    };
    const std::vector<SavedRow> rows = {
        {"buff 201 loses a stack at its turn end", PassiveType::Buff, 201, 4, TheEnemy,
         offer(EventType::EndingTurn, TheEnemy)},
        {"buff 203 answers an attack", PassiveType::Buff, 203, 2, TheEnemy,
         [](BattleSituation& s) {
             EventContext attacked(EventType::BeingAttacked, TheEnemy(s), s.Player());
             attacked.Damage = Damage{.Owner = s.Player(), .Receiver = TheEnemy(s), .Strength = 5};
             return s.Offer(attacked);
         }},
        {"buff 220 heals at its turn end", PassiveType::Buff, 220, 2, ThePlayer,
         offer(EventType::EndingTurn, ThePlayer)},
        {"debuff 301 poisons at its turn start", PassiveType::Debuff, 301, 5, TheEnemy,
         offer(EventType::StartingTurn, TheEnemy)},
        {"debuff 305 goes at its turn end", PassiveType::Debuff, 305, 2, TheEnemy,
         offer(EventType::EndingTurn, TheEnemy)},
        {"curse 2000 takes more health with a stack", PassiveType::Curse, 2000, 1, ThePlayer,
         [](BattleSituation& s) { return s.Grant(s.Player(), PassiveType::Curse, 2000, 1, "more"); }},
        {"curse 2008 drops junk at the turn start", PassiveType::Curse, 2008, 1, ThePlayer,
         offer(EventType::StartingTurn, ThePlayer)},
        {"perk 1017 empowers at the battle start", PassiveType::Perk, 1017, 1, ThePlayer,
         offer(EventType::StartingCombat, ThePlayer)},
        {"perk 1018 multiplies a later buff", PassiveType::Perk, 1018, 1, ThePlayer,
         [](BattleSituation& s) { return s.Grant(s.Player(), PassiveType::Buff, 201, 1, "later"); }},
        {"item effect 507 meets its opposite", PassiveType::ItemEffect, 507, 1, TheItem,
         [](BattleSituation& s) { return s.Grant(TheItem(s), PassiveType::ItemEffect, 508, 1, "opposite"); }},
        // At its maximum: a second grant is refused on both boards, the rewards it set stay.
        {"class passive 4001 keeps its rewards", PassiveType::ClassPassive, 4001, 1, ThePlayer,
         [](BattleSituation& s) { return s.Grant(s.Player(), PassiveType::ClassPassive, 4001, 1, "again"); },
         false},
    };
    for (const SavedRow& row : rows) {
        SCOPED_TRACE(row.name);
        auto ranOn = SavedRowBoard();
        auto resumed = SavedRowBoard();
        for (BattleSituation* s : {ranOn.get(), resumed.get()})
            s->Grant(row.holder(*s), row.type, row.id, row.stacks, "test");
        SaveAndResume(*resumed);
        ASSERT_NE(TheEnemy(*resumed), TheEnemy(*ranOn));
        ASSERT_EQ(Fingerprint(*resumed), Fingerprint(*ranOn));

        const Outcome expected = row.next(*ranOn);
        const Outcome actual = row.next(*resumed);
        EXPECT_EQ(expected.clips.empty(), !row.reacts);
        EXPECT_EQ(actual.Kinds(), expected.Kinds());
        EXPECT_EQ(actual.EventTypes(), expected.EventTypes());
        EXPECT_EQ(Fingerprint(*resumed), Fingerprint(*ranOn));
    }
}

}  // namespace
}  // namespace Game::Content::Testing

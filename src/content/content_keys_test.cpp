/*
 * Checks that the logic keys in the config tables and the classes bound to them agree. The first
 * test goes from the key lists to the binder and compares class names with the row labels; the
 * second goes from the passive tables to the binder. Both open a situation first and keep it for
 * the whole test. Keys that LeftToOthers accepts may stay unbound.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "config/binding/binded.h"
#include "config/binding/bound_interfaces.h"
#include "config/binding/intent_keys.h"
#include "config/binding/passive_logic_keys.h"
#include "config/binding/predictive_stat_logic_keys.h"
#include "content/testing/content_situation.h"
#include "core/class_name.h"
#include "run/entities/passive_tables.h"
#include "run/services/ports/predictive_stat_logic.h"

namespace Game::Content::Testing {
namespace {

using Quendar::Core::TypeBinder::Binded;
using Quendar::Core::TypeBinder::Binder;

// The passive keys left to other parts of the game: item logic and equipment skills.
bool LeftToOthers(std::string_view key) {
    return key.starts_with("item_") || key.starts_with("equipment_skill_");
}

TEST(ContentKeys, ExactlyTheContentKeysResolveEachToItsLabelledClass) {
    auto situation = NewSituation();
    std::set<std::string> unbound;
    int32_t passives = 0;
    for (const auto& row : Config::kPassiveLogicKeys) {
        if (!Binder<IPassiveLogic>::IsRegistered(row.key)) {
            // Unbound keys are gathered in a set and judged after the loop, so one run reports
            // every key that has no class and isn't left to others.
            unbound.insert(std::string(row.key));
            continue;
        }
        ++passives;
        const auto logic = Binded<IPassiveLogic>::Get(row.key);
        ASSERT_TRUE(logic) << row.key;
        EXPECT_EQ(Quendar::Core::ShortClassName(typeid(*logic)), row.label) << row.key;
        EXPECT_EQ(logic->Priority(), 0) << row.key;
    }
    // The counts pin the list itself: 147 bound and 154 - 147 = 7 unbound. A new passive class or
    // key row has to move these numbers too.
    EXPECT_EQ(passives, 147);
    for (const auto& key : unbound) EXPECT_TRUE(LeftToOthers(key)) << key;
    EXPECT_EQ(unbound.size(), 154u - 147u);

    int32_t intents = 0;
    for (const auto& row : Config::kIntentKeys) {
        // Unlike the passives, no intent row may be unbound: the first key without a class ends
        // the test.
        const auto intent = Binded<IIntent>::Get(row.key);
        ASSERT_TRUE(intent) << row.key;
        ++intents;
        EXPECT_EQ(Quendar::Core::ShortClassName(typeid(*intent)), row.label) << row.key;
        EXPECT_EQ(intent->Id(), row.key);
    }
    EXPECT_EQ(intents, 43);

    for (const auto& row : Config::kPredictiveStatLogicKeys) {
        const auto logic = Binded<IPredictiveStatLogic>::Get(row.key);
        ASSERT_TRUE(logic) << row.key;
        EXPECT_EQ(Quendar::Core::ShortClassName(typeid(*logic)), row.label) << row.key;
    }
}

TEST(ContentKeys, EveryShippedLogicKeyOfTheContentFamiliesResolves) {
    auto situation = NewSituation();
    for (const PassiveType type :
         {PassiveType::Buff, PassiveType::Debuff, PassiveType::Curse, PassiveType::ClassPassive,
          PassiveType::ItemEffect, PassiveType::Passive}) {
        const auto table = PassiveTables::TableOf(type);
        ASSERT_TRUE(table);
        for (const auto& [id, record] : table->Records()) {
            if (record.logic.empty()) continue;  // the rows without a logic class
            // Only the Passive family may name logic bound elsewhere; in the other five families
            // such a prefix would still have to resolve.
            if (type == PassiveType::Passive && LeftToOthers(record.logic)) continue;
            EXPECT_TRUE(Binder<IPassiveLogic>::IsRegistered(record.logic))
                << static_cast<int>(type) << " " << id << " " << record.logic;
        }
    }
}

}  // namespace
}  // namespace Game::Content::Testing

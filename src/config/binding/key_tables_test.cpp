/*
 * Pins the static key tables behind the binders: their sizes, their order, the rule that derives a
 * class label from a key, and which texts count as keys. The tests read the tables through Types()
 * and IsContains, both static, so no binder is installed and no factory is registered. ClassOf
 * restates the naming rule independently, and tables are compared with it row by row. A change to
 * a table may therefore have to be repeated here, as a count, an exception or a membership case.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "config/binding/binders.h"

namespace Game::Config {
namespace {

struct TableShape {
    std::string_view binder;
    // Types() hands out a span, so this is a view of the table and not a copy.
    std::span<const BindingKey> rows;
    // Written by hand, so a row added or dropped in a table fails the test until the number here
    // follows.
    size_t count;
};

// Turns a binder type into plain data so that one array and one loop can cover binders of
// different types; the name is passed as text for the trace.
template <class B>
TableShape Shape(std::string_view name, size_t count) {
    return {name, B::Types(), count};
}

TEST(KeyTablesTest, EveryTableHoldsItsKeysOnceEachWithItsOwnClass) {
    const TableShape shapes[] = {
        Shape<LogicBinder>("LogicBinder", 6),
        Shape<QuestBinder>("QuestBinder", 7),
        Shape<QuestProgressionBinder>("QuestProgressionBinder", 3),
        Shape<QuestLocalizeBinder>("QuestLocalizeBinder", 3),
        Shape<TalentPerkPassiveLogicBinder>("TalentPerkPassiveLogicBinder", 7),
        Shape<SpellLogicBinder>("SpellLogicBinder", 1),
        Shape<BattleBinder>("BattleBinder", 7),
        Shape<FeatureBinder>("FeatureBinder", 1),
        Shape<StageEventBinder>("StageEventBinder", 31),
        Shape<PassiveLogicBinder>("PassiveLogicBinder", 154),
        Shape<PredictiveStatLogicBinder>("PredictiveStatLogicBinder", 16),
        Shape<IntentBinder>("IntentBinder", 43),
        Shape<ItemUsageBinder>("ItemUsageBinder", 94),
        Shape<ItemVisualBinder>("ItemVisualBinder", 3),
        Shape<PassiveVisualBinder>("PassiveVisualBinder", 2),
        Shape<CombatControllerBinder>("CombatControllerBinder", 2),
        Shape<LoadingProcessorBinder>("LoadingProcessorBinder", 4),
    };
    for (const auto& s : shapes) {
        SCOPED_TRACE(std::string(s.binder));
        EXPECT_EQ(s.rows.size(), s.count);
        // Labels are collected as well as keys: within one table no two keys may lead to the same
        // class.
        std::set<std::string_view> keys, labels;
        for (const auto& row : s.rows) {
            EXPECT_FALSE(row.key.empty());
            EXPECT_TRUE(keys.insert(row.key).second) << "duplicate key " << row.key;
            EXPECT_TRUE(labels.insert(row.label).second) << "duplicate class " << row.label;
        }
    }
}

// "perk_1000" -> "Perk_1000": the family prefix in the class's spelling, the same digits.
std::string ClassOf(std::string_view key) {
    struct Family {
        std::string_view keyPrefix, classPrefix;
    };
    // The first matching prefix wins, so "item_aura_" has to stand before "item_": otherwise
    // "item_aura_1035" would leave "aura_1035" after "item_", which is not all digits, and the
    // result would be empty. Both prefixes lead to "Item_".
    static constexpr Family kFamilies[] = {
        {"perk_", "Perk_"},
        {"item_effect_", "ItemEffect_"},
        {"equipment_skill_", "EquipmentSkill_"},
        {"debuff_", "Debuff_"},
        {"curse_", "Curse_"},
        {"class_passive_", "ClassPassive_"},
        {"buff_", "Buff_"},
        {"item_aura_", "Item_"},
        {"item_", "Item_"},
    };
    for (const auto& f : kFamilies)
        if (key.starts_with(f.keyPrefix)) {
            std::string_view digits = key.substr(f.keyPrefix.size());
            // The cast matters because isdigit is undefined for a negative char. A suffix with
            // anything but digits gives the empty text, which makes the caller's comparison with a
            // label fail.
            for (char c : digits)
                if (!std::isdigit(static_cast<unsigned char>(c))) return "";
            return std::string(f.classPrefix) + std::string(digits);
        }
    return "";
}

TEST(KeyTablesTest, PassiveKeysFollowTheirFamilyRuleBarTheListedExceptions) {
    // Counts the rows excused from the digit rule, so that a further key cannot slip out of it by
    // taking the "passive_" prefix.
    size_t cleanUps = 0;
    for (const auto& row : PassiveLogicBinder::Types()) {
        SCOPED_TRACE(std::string(row.key));
        if (row.key.starts_with("passive_")) {
            EXPECT_TRUE(row.label.starts_with("Passive_"));
            ++cleanUps;
        } else if (row.key == "perk_219") {
            // The one key whose label belongs to another family: ClassOf would give "Perk_219".
            EXPECT_EQ(row.label, "Buff_219");
        } else {
            EXPECT_EQ(ClassOf(row.key), row.label);
        }
    }
    EXPECT_EQ(cleanUps, 13u);
    for (const auto& row : ItemUsageBinder::Types()) EXPECT_EQ(ClassOf(row.key), row.label);
    for (const auto& row : PredictiveStatLogicBinder::Types()) EXPECT_EQ(ClassOf(row.key), row.label);
    // Intent keys are bare numbers without a family prefix, so ClassOf does not apply; "default"
    // is left out because its label is "Intent_Default", with a capital.
    for (const auto& row : IntentBinder::Types()) {
        if (row.key != "default") {
            EXPECT_EQ("Intent_" + std::string(row.key), row.label);
        }
    }
}

TEST(KeyTablesTest, FirstAndLastRowsAndTheOddOnes) {
    // Row order is part of what Types() hands to its readers, so the ends are pinned along with
    // rows whose label cannot be derived from the key.
    auto passives = PassiveLogicBinder::Types();
    EXPECT_EQ(passives.front().label, "Passive_ClearPerk1051_WhenConditionMeet");
    EXPECT_EQ(passives.front().key, "passive_remove_passive_strength_modifier_of_key_when_above_half_health");
    EXPECT_EQ(passives.back().label, "Item_1121");
    EXPECT_EQ(passives.back().key, "item_1121");
    EXPECT_EQ(ItemUsageBinder::Types().front().key, "item_1001");
    EXPECT_EQ(ItemUsageBinder::Types().back().label, "Item_1122");
    EXPECT_EQ(IntentBinder::Types().back().key, "default");
    EXPECT_EQ(IntentBinder::Types().back().label, "Intent_Default");
    EXPECT_EQ(FeatureBinder::Types().front().label, "Merchant.GoldMemberShip");
    EXPECT_EQ(FeatureBinder::Types().front().key, "feature_gold-membership");

    std::vector<std::string_view> loading;
    for (const auto& row : LoadingProcessorBinder::Types()) {
        EXPECT_EQ(row.label, row.key);
        loading.push_back(row.key);
    }
    EXPECT_EQ(loading, (std::vector<std::string_view>{"AuthenticatedProcess", "GoToMainMenuProcess",
                                                      "RestartGame", "StartTutorialProcess"}));

    for (std::string_view aura : {"1035", "1060", "1073"}) {
        const std::string key = "item_aura_" + std::string(aura);
        bool found = false;
        // found stays false when the key is absent and when its label differs, so one expectation
        // covers both.
        for (const auto& row : passives)
            if (row.key == key) found = row.label == "Item_" + std::string(aura);
        EXPECT_TRUE(found) << key;
    }
}

TEST(KeyTablesTest, MembershipIsWholeTextAndCaseSensitive) {
    struct Case {
        // IsContains is a static member, so the binders' versions share one plain function-pointer
        // type and fit in one table.
        bool (*isContains)(std::optional<std::string_view>);
        std::optional<std::string_view> key;
        bool expected;
    };
    // The cases sit close to real keys: "perk_219" is in although its label is "Buff_219", while
    // "buff_219" is out, since look-up goes by key and not by label. "0101" and " 101" are out
    // because nothing is trimmed or read as a number.
    const Case cases[] = {
        {&PassiveLogicBinder::IsContains, "perk_219", true},
        {&PassiveLogicBinder::IsContains, "buff_219", false},
        {&PassiveLogicBinder::IsContains, "item_aura_1035", true},
        {&PassiveLogicBinder::IsContains, "item_1035", false},
        {&ItemUsageBinder::IsContains, "item_1035", false},
        {&ItemUsageBinder::IsContains, "item_1060", false},
        {&PassiveLogicBinder::IsContains, "item_1059", true},
        {&ItemUsageBinder::IsContains, "item_1059", true},
        {&ItemUsageBinder::IsContains, "item_1010", false},
        {&ItemUsageBinder::IsContains, "item_1123", false},
        {&PassiveLogicBinder::IsContains, "perk_1001", false},
        {&PassiveLogicBinder::IsContains, "debuff_308", false},
        {&PassiveLogicBinder::IsContains, "curse_2007", false},
        {&PassiveLogicBinder::IsContains, "equipment_skill_3064", true},
        {&PassiveLogicBinder::IsContains, "equipment_skill_3065", false},
        {&PassiveLogicBinder::IsContains, "passive_remove-buff-201_on-end-turn", true},
        {&PassiveLogicBinder::IsContains, "passive_remove_buff_201_on_end_turn", false},
        {&PassiveLogicBinder::IsContains, "Perk_1000", false},
        {&PassiveLogicBinder::IsContains, "class_passive_4001", true},
        {&PassiveLogicBinder::IsContains, "equipment_skill_3008", true},
        {&PredictiveStatLogicBinder::IsContains, "equipment_skill_3008", false},
        {&PredictiveStatLogicBinder::IsContains, "equipment_skill_3013", true},
        {&IntentBinder::IsContains, "101", true},
        {&IntentBinder::IsContains, "0101", false},
        {&IntentBinder::IsContains, " 101", false},
        {&IntentBinder::IsContains, "137", false},
        {&IntentBinder::IsContains, "default", true},
        {&StageEventBinder::IsContains, "Alchemist", false},
        {&StageEventBinder::IsContains, "None", false},
        {&StageEventBinder::IsContains, "Tutorial", true},
        {&BattleBinder::IsContains, "Tutorial", true},
        {&CombatControllerBinder::IsContains, "Tutorial", true},
        {&BattleBinder::IsContains, "NormalBattle ", false},
        {&BattleBinder::IsContains, "normalbattle", false},
        {&SpellLogicBinder::IsContains, "spell_02", true},
        {&SpellLogicBinder::IsContains, "spell_01", false},
        {&SpellLogicBinder::IsContains, std::nullopt, true},
        {&SpellLogicBinder::IsContains, "", false},
    };
    // An absent key has no text to print, and dereferencing it would be undefined, hence the fixed
    // text.
    for (const auto& c : cases)
        EXPECT_EQ(c.isContains(c.key), c.expected) << (c.key ? std::string(*c.key) : std::string("(absent)"));
}

TEST(KeyTablesTest, SharedClassesStandInBothTablesUnderOneKey) {
    for (const auto& row : PredictiveStatLogicBinder::Types())
        EXPECT_TRUE(PassiveLogicBinder::IsContains(row.key)) << row.key;
    for (std::string_view key : {"item_1059", "item_1090", "item_1121"}) {
        EXPECT_TRUE(PassiveLogicBinder::IsContains(key));
        EXPECT_TRUE(ItemUsageBinder::IsContains(key));
    }
    // The exact count goes with the three ids above: together they say that no further item key is
    // in both tables.
    size_t both = 0;
    for (const auto& row : ItemUsageBinder::Types()) both += PassiveLogicBinder::IsContains(row.key) ? 1 : 0;
    EXPECT_EQ(both, 3u);
    for (const auto& row : BattleBinder::Types())
        EXPECT_TRUE(StageEventBinder::IsContains(row.key)) << row.key;
}

}  // namespace
}  // namespace Game::Config

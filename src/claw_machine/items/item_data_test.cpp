/*
 * Pins the item tuning numbers, so that a changed value fails a test. A table pairs each accessor
 * in it with the values expected at rank 0 and rank 1, and the first test walks that table, also
 * feeding in indexes the accessors must reject. The next two tests check shared arrays, single
 * constants and their types. The last one covers the step that comes before an accessor: turning
 * an item's raw rank into an index that the accessors accept.
 */
#include "claw_machine/items/item_data.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "claw_machine/items/tuning_rank.h"
#include "platform/console.h"
#include "platform/exception.h"
#include "run/entities/item_entity.h"

namespace Game::GConst::ItemData {
namespace {

// One expectation: a callable and its two results. The double return type lets accessors with
// integer and floating results share one std::function signature, since both convert to it
// implicitly.
struct AccessorRow {
    std::string name;
    std::function<double(int32_t)> at;
    double rank0;
    double rank1;
};

// Every per-rank value of the tuning, at both ranks.
std::vector<AccessorRow> AllAccessors() {
    // Rank 1 is not simply the larger value. The rows for 1059, 1068.GetAttackTimeAt and
    // 1115.GetHealthPercentConvertAt repeat one number, and 1115.GetRatioAt falls from 0.67 to
    // 0.5, so a blanket check that values rise with rank would fail.
    return {
        {"1001.GetItemCountAt", Item1001::GetItemCountAt, 3, 5},
        {"1003.GetBaseHAAt", Item1003::GetBaseHAAt, 0.4, 0.6},
        {"1019.GetBaseDEFAt", Item1019::GetBaseDEFAt, 1.2, 1.8},
        {"1020.GetBaseATKAt", Item1020::GetBaseATKAt, 0.8, 1.2},
        {"1021.GetBaseATK1At", Item1021::GetBaseATK1At, 0.9, 1.4},
        {"1021.GetBaseATK2At", Item1021::GetBaseATK2At, 1.5, 2.2},
        {"1022.GetBaseHAAt", Item1022::GetBaseHAAt, 1, 1.5},
        {"1024.GetPassiveStackAt", Item1024::GetPassiveStackAt, 2, 3},
        {"1025.GetBaseATKAt", Item1025::GetBaseATKAt, 0.85, 1.3},
        {"1026.GetBaseATKAt", Item1026::GetBaseATKAt, 1.5, 2.25},
        {"1027.GetBaseATKAt", Item1027::GetBaseATKAt, 0.5, 0.75},
        {"1027.GetPassiveStackAt", Item1027::GetPassiveStackAt, 1, 2},
        {"1028.GetPassiveStackAt", Item1028::GetPassiveStackAt, 1, 2},
        {"1029.GetPassiveStackAt", Item1029::GetPassiveStackAt, 1, 2},
        {"1030.GetPassiveStack1At", Item1030::GetPassiveStack1At, 6, 8},
        {"1031.GetPassiveMultiplyAt", Item1031::GetPassiveMultiplyAt, 2, 3},
        {"1031.GetMaxGainAt", Item1031::GetMaxGainAt, 10, 15},
        {"1032.GetBaseATKAt", Item1032::GetBaseATKAt, 0.4, 0.6},
        {"1033.GetBaseDEFAt", Item1033::GetBaseDEFAt, 0.2, 0.3},
        {"1034.GetBaseATKAt", Item1034::GetBaseATKAt, 0.4, 0.6},
        {"1035.GetBaseATKBuffAt", Item1035::GetBaseATKBuffAt, 0.6, 0.9},
        {"1036.GetBaseATK1At", Item1036::GetBaseATK1At, 1.5, 2.25},
        {"1036.GetBaseATK2At", Item1036::GetBaseATK2At, 3.5, 4.75},
        {"1037.GetBaseATKAt", Item1037::GetBaseATKAt, 2.5, 3},
        {"1037.GetPassiveStackAt", Item1037::GetPassiveStackAt, 6, 12},
        {"1039.GetItemAmountAt", Item1039::GetItemAmountAt, 3, 5},
        {"1040.GetBaseHAAt", Item1040::GetBaseHAAt, 0.02, 0.03},
        {"1041.GetBaseATKAt", Item1041::GetBaseATKAt, 0.7, 1.05},
        {"1042.GetBaseATKAt", Item1042::GetBaseATKAt, 1.8, 2.7},
        {"1043.GetBaseATKAt", Item1043::GetBaseATKAt, 0.5, 0.7},
        {"1043.GetAdditionalPerPercentAt", Item1043::GetAdditionalPerPercentAt, 0.05, 0.07},
        {"1045.GetBlockMultiplyAt", Item1045::GetBlockMultiplyAt, 1, 2},
        {"1046.GetBaseATKAt", Item1046::GetBaseATKAt, 2.5, 3},
        {"1046.GetHealthLowerRequireAt", Item1046::GetHealthLowerRequireAt, 0.25, 0.3},
        {"1047.GetBaseATKAt", Item1047::GetBaseATKAt, 0.5, 0.7},
        {"1047.GetPassiveStackAt", Item1047::GetPassiveStackAt, 1, 2},
        {"1048.GetBaseATKAt", Item1048::GetBaseATKAt, 0.4, 0.6},
        {"1048.GetPassiveStack1At", Item1048::GetPassiveStack1At, 1, 2},
        {"1049.GetPassiveStackAt", Item1049::GetPassiveStackAt, 2, 3},
        {"1050.GetPassiveStackAt", Item1050::GetPassiveStackAt, 2, 3},
        {"1051.GetBaseATKAt", Item1051::GetBaseATKAt, 0.8, 1.2},
        {"1051.GetPassiveStackAt", Item1051::GetPassiveStackAt, 2, 3},
        {"1052.GetBaseATKAt", Item1052::GetBaseATKAt, 1.4, 2.1},
        {"1053.GetBaseATKAt", Item1053::GetBaseATKAt, 0.8, 1.2},
        {"1053.GetPassiveStackAt", Item1053::GetPassiveStackAt, 1, 2},
        {"1053.GetPassiveStackInsteadAt", Item1053::GetPassiveStackInsteadAt, 2, 4},
        {"1054.GetBaseHAAt", Item1054::GetBaseHAAt, 0.1, 0.15},
        {"1055.GetBaseATKAt", Item1055::GetBaseATKAt, 0.5, 0.75},
        {"1055.GetPassiveStack1At", Item1055::GetPassiveStack1At, 3, 4},
        {"1055.GetPassiveStack2At", Item1055::GetPassiveStack2At, 6, 8},
        {"1056.GetBaseATKAt", Item1056::GetBaseATKAt, 0.4, 0.5},
        {"1056.GetAttackTimeAt", Item1056::GetAttackTimeAt, 3, 4},
        {"1057.GetBaseATKAt", Item1057::GetBaseATKAt, 0.7, 1.05},
        {"1058.GetBaseATKAt", Item1058::GetBaseATKAt, 0.5, 0.75},
        {"1059.GetBaseATKAt", Item1059::GetBaseATKAt, 0.6, 0.6},
        {"1063.GetBaseATKAt", Item1063::GetBaseATKAt, 0.7, 1.05},
        {"1064.GetPassiveStackAt", Item1064::GetPassiveStackAt, 2, 3},
        {"1066.GetBaseATKAt", Item1066::GetBaseATKAt, 0.8, 1.2},
        {"1067.GetBaseATKAt", Item1067::GetBaseATKAt, 0.6, 0.9},
        {"1068.GetBaseATKAt", Item1068::GetBaseATKAt, 0.4, 0.6},
        {"1068.GetAttackTimeAt", Item1068::GetAttackTimeAt, 3, 3},
        {"1068.GetPassiveStackAt", Item1068::GetPassiveStackAt, 3, 5},
        {"1069.GetItemIDAt", Item1069::GetItemIDAt, 1063, 1066},
        {"1070.GetPassiveStackAt", Item1070::GetPassiveStackAt, 1, 2},
        {"1071.GetPassiveStackAt", Item1071::GetPassiveStackAt, 1, 2},
        {"1072.GetPassiveStackAt", Item1072::GetPassiveStackAt, 1, 2},
        {"1080.GetPassiveStackAt", Item1080::GetPassiveStackAt, 2, 3},
        {"1083.GetBaseATKAt", Item1083::GetBaseATKAt, 0.6, 0.9},
        {"1083.GetPassiveStackAt", Item1083::GetPassiveStackAt, 2, 3},
        {"1084.GetPassiveStackAt", Item1084::GetPassiveStackAt, 2, 3},
        {"1086.GetBaseHAAt", Item1086::GetBaseHAAt, 0.4, 0.6},
        {"1089.GetPassiveStackAt", Item1089::GetPassiveStackAt, 3, 4},
        {"1089.GetPassiveStackInsteadAt", Item1089::GetPassiveStackInsteadAt, 5, 7},
        {"1090.GetBaseATKAt", Item1090::GetBaseATKAt, 0.8, 1.2},
        {"1091.GetBaseATKAt", Item1091::GetBaseATKAt, 0.8, 1.2},
        {"1091.GetPassiveStackAt", Item1091::GetPassiveStackAt, 2, 3},
        {"1092.GetBaseATKAt", Item1092::GetBaseATKAt, 0.8, 1.2},
        {"1092.GetPassiveStackAt", Item1092::GetPassiveStackAt, 2, 3},
        {"1093.GetPassiveStackAt", Item1093::GetPassiveStackAt, 4, 6},
        {"1095.GetBaseHAAt", Item1095::GetBaseHAAt, 0.5, 0.75},
        {"1103.GetBaseDEFAt", Item1103::GetBaseDEFAt, 1.2, 1.5},
        {"1103.GetPassiveStackAt", Item1103::GetPassiveStackAt, 2, 3},
        {"1104.GetPassiveStackAt", Item1104::GetPassiveStackAt, 2, 3},
        {"1106.GetStatMultiplyAt", Item1106::GetStatMultiplyAt, 2, 3},
        {"1107.GetBaseDEFAt", Item1107::GetBaseDEFAt, 0.8, 1.2},
        {"1108.GetBaseATKAt", Item1108::GetBaseATKAt, 1, 1.5},
        {"1108.GetPassiveStackAt", Item1108::GetPassiveStackAt, 1, 2},
        {"1109.GetBaseDEFAt", Item1109::GetBaseDEFAt, 1.6, 2.4},
        {"1110.GetPassiveStackAt", Item1110::GetPassiveStackAt, 2, 3},
        {"1111.GetBaseDEFAt", Item1111::GetBaseDEFAt, 1.2, 1.8},
        {"1111.GetPassiveStackAt", Item1111::GetPassiveStackAt, 2, 3},
        {"1115.GetHealthPercentConvertAt", Item1115::GetHealthPercentConvertAt, 0.2, 0.2},
        {"1115.GetRatioAt", Item1115::GetRatioAt, 0.67, 0.5},
        {"1116.GetDamageByBlockAt", Item1116::GetDamageByBlockAt, 3, 4.5},
        {"1117.GetPassiveStackAt", Item1117::GetPassiveStackAt, 4, 6},
        {"1118.GetBaseATKAt", Item1118::GetBaseATKAt, 2.5, 3},
        {"1118.GetPassiveStackAt", Item1118::GetPassiveStackAt, 1, 2},
        {"1119.GetItemAmountAt", Item1119::GetItemAmountAt, 3, 5},
        {"1120.GetPassiveMultiplyAt", Item1120::GetPassiveMultiplyAt, 1, 2},
    };
}

TEST(ItemData, EveryAccessorGivesItsRankValuesAndRejectsOtherIndexes) {
    const auto rows = AllAccessors();
    // The count catches a row that is dropped by accident, which the loop alone would pass over in
    // silence. A new accessor is not noticed by itself; it needs a row above and a higher number
    // here.
    EXPECT_EQ(rows.size(), 99u);
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // The rows hold double literals, and 0.4f widened to double is about 0.400000006, not 0.4.
        // Narrowing both sides to float brings them to the same value; whole numbers as small as
        // these lose nothing on the way.
        EXPECT_FLOAT_EQ(static_cast<float>(row.at(0)), static_cast<float>(row.rank0));
        EXPECT_FLOAT_EQ(static_cast<float>(row.at(1)), static_cast<float>(row.rank1));
        // One index just past each end of the valid 0 to 1. The accessors must throw, not clamp;
        // bringing an item's rank into range is the job of TuningRank, tested at the end.
        for (int32_t bad : {2, -1}) {
            try {
                row.at(bad);
                // Reached only when the call returned normally. The failure is non-fatal, so the
                // other index and the remaining rows are still tried.
                ADD_FAILURE() << "index " << bad << " was accepted";
            } catch (const platform::Exception& e) {
                EXPECT_EQ(e.Kind(), platform::ExceptionKind::IndexOutOfRange);
            }
        }
    }
}

TEST(ItemData, AccessorsWithEqualValuesShareOneTable) {
    for (int32_t rank : {0, 1}) {
        // The three accessors yield 2 at rank 0 and 3 at rank 1, as their rows in the table say.
        // Retuning one of them alone breaks this test as well as its row.
        EXPECT_EQ(Item1024::GetPassiveStackAt(rank), Item1106::GetStatMultiplyAt(rank));
        EXPECT_EQ(Item1024::GetPassiveStackAt(rank), Item1031::GetPassiveMultiplyAt(rank));
    }
    // EXPECT_EQ on floats asks for the exact value, so the f suffix matters: 0.4 without it would
    // be a double and would not match.
    EXPECT_EQ(SharedObject::ARRAY_FLOAT_0__4_0__6[0], 0.4f);
    EXPECT_EQ(SharedObject::ARRAY_FLOAT_1_1__5[1], 1.5f);
    EXPECT_EQ(SharedObject::ARRAY_INT_1063_1066[1], 1066);
}

TEST(ItemData, FixedConstantsKeepTheirTypes) {
    // The static_asserts are settled while compiling, so a wrong type or text stops the build
    // before any test runs.
    static_assert(Item1001::PassiveType == "ItemEffect");
    // decltype of a constant names its declared type, const included, so the expected type has to
    // say const too.
    static_assert(std::is_same_v<decltype(Item1018::BaseATK), const float>);
    static_assert(std::is_same_v<decltype(Item1018::TurnCount), const int32_t>);
    EXPECT_FLOAT_EQ(Item1011::HealthPercent, 0.04f);
    EXPECT_FLOAT_EQ(Item1038::BaseATK, 1.2f);
    EXPECT_FLOAT_EQ(Item1121::BaseATK, 2.0f);
    EXPECT_FLOAT_EQ(Item1121::ATKPercentSteal, 0.5f);
    EXPECT_EQ(Item1032::AttackTimes, 2);
    EXPECT_EQ(Item1032::AdditionalPerStrength, 3);
    EXPECT_EQ(Item1036::SwordRequire, 4);
    EXPECT_EQ(Item1122::PassiveId3, 213);
    EXPECT_FLOAT_EQ(Item1122::HealthBelow3, 0.5f);
}

// Ranks 0 and 1 pass through silently. The others in the table land on the nearer end with one
// error line: 2 and 7 give 1, and -1 gives 0. The result can then go straight to an accessor,
// which would throw on the raw 2 or -1.
TEST(TuningRank, ReadsRanksAboveOneAsOneWithOneErrorLine) {
    struct Row {
        int32_t rank;
        int32_t tuning;
        size_t errors;
    };
    for (const Row& row : {Row{0, 0, 0}, Row{1, 1, 0}, Row{2, 1, 1}, Row{7, 1, 1}, Row{-1, 0, 1}}) {
        SCOPED_TRACE(row.rank);
        ItemEntity item;
        item.configId = Id(1020);
        item.rank = row.rank;
        // A new capture for each row, opened before the call, so the expected count is that of one
        // call and not a running total.
        platform::ConsoleCapture console;
        EXPECT_EQ(ClawMachine::TuningRank(item), row.tuning);
        // Fatal, because the code below reads the first text, which does not exist when no line
        // was written.
        ASSERT_EQ(console.Count(platform::ConsoleLevel::Error), row.errors);
        if (row.errors) {
            const std::string line = console.Texts(platform::ConsoleLevel::Error)[0];
            EXPECT_NE(line.find("1020"), std::string::npos) << line;
            EXPECT_NE(line.find(std::to_string(row.rank)), std::string::npos) << line;
        }
    }
}

}  // namespace
}  // namespace Game::GConst::ItemData

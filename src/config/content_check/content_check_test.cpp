/*
 * Runs the content checks on the shipped data and on copies of it with a few cells broken, and
 * compares the resulting fault texts with the expected ones. A typical test copies the data
 * folder, edits strings in the copy, loads it through the process-wide Loader and turns each
 * failure into text; two tests also swap a table of a loaded set for records changed in memory.
 * The first test proves that the shipped data has no fault, which lets the others put whatever is
 * listed down to their own edits. The edits search for exact text, so changing a shipped row
 * quoted here means changing its test too.
 */
#include "config/content_check/content_check.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "config/loader/loader.h"
#include "config/tables/battle/battle_config.h"
#include "config/tables/meta/chapter_reward_config.h"
#include "config/tables/meta/equipment_chest_gacha_config.h"
#include "config/tables/meta/rotating_chest_config.h"
#include "platform/assets/file_asset_store.h"
#include "platform/console.h"
#include "platform/frame_loop.h"
#include "platform/tasks/run_until_complete.h"
#include "platform/tasks/scheduler.h"

namespace Game::Config {
namespace {

namespace fs = std::filesystem;

// The source tree's own data folder, found through a path fixed at build time. Tests only read it;
// whatever has to change is changed in a copy.
const fs::path kShippedData = fs::path(CLAWRUN_SOURCE_DIR) / "data";

// The loader and the frame loop keep state for the whole process, so each test starts and ends
// with both reset. A test that edits data must call CopyShippedData before Edit, and Edit before
// the load that is meant to see the change.
class ContentCheckTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::FrameLoop::ResetForTesting();
        Loader::ResetForTesting();
    }
    // Undoes SetUp in reverse: the loader is reset while the frame loop its load ran on is still
    // there.
    void TearDown() override {
        Loader::ResetForTesting();
        platform::FrameLoop::ResetForTesting();
        // The path is empty when a test only read the shipped data or has already removed its own
        // copy, so there is nothing to delete.
        if (!copy_.empty()) fs::remove_all(copy_);
    }

    // Loads as start-up does, stepping the loop once per file handed back.
    std::shared_ptr<const TableSet> Load(const fs::path& root) {
        // The store is a local, so the load has to be run to its end before this method returns.
        // That is why the loop is stepped here and the pending load is not handed to the caller.
        platform::FileAssetStore store(root);
        auto load = Loader::LoadConfigAsync(store);
        platform::RunUntilComplete(platform::FrameLoop::Main(), load);
        load.Result();
        // The set comes from the loader and not from the task, so a later Load in the same test
        // changes what Current returns. Tests that load several copies in a loop rely on this.
        return Loader::Current();
    }

    // Replaces `from` by `to` in one file of a copy of the shipped data.
    void Edit(const std::string& file, const std::string& from, const std::string& to) {
        // Without a copy this path would be relative to the working directory, so CopyShippedData
        // has to come first.
        const fs::path path = copy_ / "Configuration" / file;
        std::stringstream text;
        // A missing or empty file leaves the text empty, and the search below then fails with the
        // file's name in the message.
        text << std::ifstream(path).rdbuf();
        std::string content = text.str();
        // Only the first match is changed. Row edits therefore start with a line break, which ties
        // the match to the start of a row: "\n1," cannot match inside row 11 or 21. A second edit
        // of the same file searches the text the first one left.
        const size_t at = content.find(from);
        // The assertion leaves only this helper, not the calling test: the test is marked as
        // failed but runs on with the file unchanged, so later mismatches in the same test may
        // just follow from this one.
        ASSERT_NE(at, std::string::npos) << file << " holds no " << from;
        content.replace(at, from.size(), to);
        // The temporary stream is flushed and closed at the end of this statement, so a load that
        // follows reads the new text.
        std::ofstream(path, std::ios::trunc) << content;
    }

    // Starts again from the shipped data, dropping edits made so far. The process id in the folder
    // name keeps test processes running side by side apart.
    void CopyShippedData() {
        copy_ = fs::temp_directory_path() / ("clawrun-content-" + std::to_string(::getpid()));
        // Within one process the name is the same each time, and copying onto files that exist is
        // an error, so a folder left by an earlier call has to go first.
        fs::remove_all(copy_);
        fs::copy(kShippedData, copy_, fs::copy_options::recursive);
    }

    // Loads the copy as it is now and gives the faults as text in the order CheckContent lists
    // them; tests that compare the whole list therefore pin that order too. The set is also left
    // in Loader::Current for a caller that wants to check it further.
    std::vector<std::string> FaultsOfCopy() {
        platform::ConsoleCapture console;
        std::vector<std::string> texts;
        // The loaded set may be gone before the loop body runs, which does no harm: a failure
        // holds its own strings and points at nothing in the set.
        for (const auto& failure : CheckContent(*Load(copy_))) texts.push_back(ToString(failure));
        return texts;
    }

    // Empty until CopyShippedData runs; TearDown deletes the folder when it is set.
    fs::path copy_;
};

// The baseline for this fixture. If it fails, the tests that compare whole fault lists are likely
// to fail with it, so start here.
TEST_F(ContentCheckTest, TheShippedDataLoadsWithoutACellErrorAndPassesEveryCheck) {
    platform::ConsoleCapture console;
    auto set = Load(kShippedData);
    EXPECT_EQ(console.Count(platform::ConsoleLevel::Error), 0u);
    EXPECT_EQ(set->report.CellErrorCount(), 0u);
    // The faults are joined into one string so that a failure prints them together and not just
    // their number.
    std::string faults;
    for (const auto& failure : CheckContent(*set)) faults += ToString(failure) + "\n";
    EXPECT_EQ(faults, "");
}

// Breaks five tables in one copy and expects one fault for each. The unreadable cell comes first
// in the list, and the order of the rest is the check's, not that of the edits.
TEST_F(ContentCheckTest, ADanglingIdAnUnsortedStageRangeListAndAnUnknownLogicKeyAreEachNamed) {
    CopyShippedData();
    Edit("EnemyWave.csv", "\n10,OneFrontTwoBack,1;2;", "\n10,OneFrontTwoBack,1;999;");
    // Swaps the first two ranges, so the start stages read 16, 1, 31, 46 and the first step down,
    // 16 then 1, is the one named.
    Edit("Campaigns/Chapter.csv", ",1~1;16~2;31~3;46~4,", ",16~2;1~1;31~3;46~4,");
    Edit("Perk.csv", ",perk_1002,", ",perk_9999,");
    Edit("Spell.csv", "2,Stage,Manual,0,", "2,Stage,Manual,soon,");
    Edit("FixedStageEvent.csv", ";20~30~301;", ";20~30~999;");

    platform::ConsoleCapture console;
    auto failures = CheckContent(*Load(copy_));
    std::vector<std::string> texts;
    for (const auto& failure : failures) texts.push_back(ToString(failure));
    EXPECT_EQ(
        texts,
        (std::vector<std::string>{
            "Configuration/Spell line 2, cell initialCooldown (column 4): the cell cannot be read: "
            "Could not convert string to integer: soon. Path 'initialCooldown'.",
            "Configuration/EnemyWave row 10, cell pools: enemy pool 999 is not in Configuration/EnemyPool",
            "Configuration/Perk row 1002, cell logic: \"perk_9999\" is not a key of PassiveLogicBinder",
            "Configuration/Campaigns/Chapter row 0, cell battlePools: the stage ranges are not ascending "
            "(16 then 1)",
            "Configuration/FixedStageEvent row 0, cell pools: the fixed battle 999 is not in "
            "Configuration/Battle",
        }));
    // The comparison above does not stop the test when it fails, so the size is asserted before an
    // element is read by index. The element is compared field by field because the text alone
    // would not show where table, row and cell are divided.
    ASSERT_EQ(failures.size(), 5u);
    EXPECT_EQ(failures[1], (ContentFailure{"Configuration/EnemyWave", "10", "pools",
                                           "enemy pool 999 is not in Configuration/EnemyPool"}));
}

// Tries one position too few and one too many. An empty position still counts: the extra semicolon
// in row 10 turns three entries into four without naming another pool.
TEST_F(ContentCheckTest, EveryWaveListsExactlyThreePositions) {
    CopyShippedData();
    Edit("EnemyWave.csv", "\n1,OneFrontTwoBack,30;30;30", "\n1,OneFrontTwoBack,30;30");
    Edit("EnemyWave.csv", "\n10,OneFrontTwoBack,1;2;", "\n10,OneFrontTwoBack,1;2;;");
    EXPECT_EQ(FaultsOfCopy(),
              (std::vector<std::string>{
                  "Configuration/EnemyWave row 1, cell pools: the wave lists 2 positions, not three",
                  "Configuration/EnemyWave row 10, cell pools: the wave lists 4 positions, not three",
              }));
}

// The lesson points at board slot 1: a two-front first wave (slots 0, 2, 4) or a one-front wave
// with its first position empty leaves it empty.
TEST_F(ContentCheckTest, TheTutorialsFirstWaveMustPutAnEnemyInBoardSlotOne) {
    CopyShippedData();
    Edit("EnemyWave.csv", "\n9,OneFrontTwoBack,40;40;", "\n9,TwoFrontOneBack,40;40;");
    EXPECT_EQ(FaultsOfCopy(),
              (std::vector<std::string>{"Configuration/Battle row 100, cell pools: the tutorial's "
                                        "first wave 9 puts no enemy in board slot 1"}));
    // A fresh copy brings row 9 back to its shipped text, which the next edit has to find.
    CopyShippedData();
    // The empty entry now comes first. The wave still lists three positions, so the rule about
    // their number stays quiet and only the slot is reported.
    Edit("EnemyWave.csv", "\n9,OneFrontTwoBack,40;40;", "\n9,OneFrontTwoBack,;40;40");
    EXPECT_EQ(FaultsOfCopy(),
              (std::vector<std::string>{"Configuration/Battle row 100, cell pools: the tutorial's "
                                        "first wave 9 puts no enemy in board slot 1"}));
}

// One edit of the fortune row breaks three rules at once: Bad is listed twice, its second entry
// has a last number of 0, and Normal is gone. The stage event row only loses its Fortune entry.
TEST_F(ContentCheckTest, EveryDrawnPoolHasDistinctSourcesWithPositiveSharesAndItsFallbacks) {
    CopyShippedData();
    Edit("FortuneTypePool.csv", "\n1,Normal~5~1~1;Lucky~3~1.5~1;Bad~2~1~1",
         "\n1,Lucky~3~1.5~1;Bad~2~1~1;Bad~2~1~0");
    Edit("StageEventGroupPool.csv", "\n1,Combat~5~2~1;Encounter~3.5~1.5~1;Fortune~1.5~1~1",
         "\n1,Combat~5~2~1;Encounter~3.5~1.5~1");
    EXPECT_EQ(
        FaultsOfCopy(),
        (std::vector<std::string>{
            "Configuration/StageEventGroupPool row 1, cell pools: the pool holds no Fortune",
            "Configuration/FortuneTypePool row 1, cell pools: the pool lists Bad twice",
            "Configuration/FortuneTypePool row 1, cell pools: the distributary weight of Bad is not positive",
            "Configuration/FortuneTypePool row 1, cell pools: the pool holds no Normal",
        }));
}

// Values a table reads without a cell error and the game cannot play on: each folder is one
// broken value, and the check names it.
TEST_F(ContentCheckTest, ValuesThatReadButCannotBePlayedAreNamed) {
    struct Case {
        const char* file;
        std::string from, to;
        std::string fault;
    };
    // Ten thousand surplus cells must still give a single fault that states their number, not one
    // fault per cell.
    std::string extraCells;
    for (int i = 0; i < 10000; ++i) extraCells += ",x";
    // The weight sum is chosen to pass the 32-bit range: twice 2147483647 is 4294967294, and the
    // entries left in the row add 3, giving the 4294967297 in the message. A sum kept in 32 bits
    // would wrap to a small number and go unnoticed.
    const std::vector<Case> cases = {
        {"Battle.csv", "\n100,9~1", "\n100,9~0",
         "Configuration/Battle row 100, cell pools: a weight of 0.000000 is not above 0"},
        {"Battle.csv", "\n101,\"10~3,", "\n101,\"10~-3,",
         "Configuration/Battle row 101, cell pools: a weight of -3.000000 is not above 0"},
        {"EnemyPool.csv", "\n1,1003~3;1001~2;", "\n1,1003~2147483647;1001~2147483647;",
         "Configuration/EnemyPool row 1, cell pools: the weights add up to 4294967297, above 16777216"},
        {"ItemPhysic.csv", "\n1001,,Circle,1.2,", "\n1001,,Circle,0,",
         "Configuration/ItemPhysic row 1001, cell density: the density is not above 0"},
        {"ItemPhysic.csv", "\n1001,,Circle,1.2,", "\n1001,,Circle,-5,",
         "Configuration/ItemPhysic row 1001, cell density: the density is not above 0"},
        {"Class.csv", "\n2,1;1;3,", "\n2,,",
         "Configuration/Class row 2, cell grabberIndices: the class has no claw"},
        {"Class.csv", ",1057~2;1020~1;1019~1;1014~1;1091~1;1063~1,", ",,",
         "Configuration/Class row 2, cell initialItems: the class has no starting item"},
        {"Class.csv", ",class-unlock-chapter-0", ",class-unlock-chapter-0" + extraCells,
         "Configuration/Class line 3: 10000 cells past the header's last column"},
        {"Campaigns/Chapter.csv", "\n1,60,", "\n1,0,",
         "Configuration/Campaigns/Chapter row 1, cell timespan: the chapter's 0 days are not above 0"},
    };
    // Each case gets its own copy and is looked up in the list, not compared with the whole of it,
    // so a broken value may cause further faults without failing the test.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fault);
        CopyShippedData();
        Edit(c.file, c.from, c.to);
        const auto faults = FaultsOfCopy();
        EXPECT_NE(std::find(faults.begin(), faults.end(), c.fault), faults.end())
            << ::testing::PrintToString(faults);
        fs::remove_all(copy_);
        // An empty path tells TearDown that this copy has already been deleted.
        copy_.clear();
    }
}

// One edit clears both the time span and the increment of the Energy row. Each is reported by
// itself, so the first fault does not hide the second.
TEST_F(ContentCheckTest, ARegeneratingStaminaRowNeedsAPositiveUnitSpan) {
    CopyShippedData();
    Edit("Stamina.csv", "Energy,0~6~0,30,1,", "Energy,0~0~0,30,0,");
    EXPECT_EQ(FaultsOfCopy(),
              (std::vector<std::string>{
                  "Configuration/Stamina row Energy, cell increment: the increment 0 is below 1",
                  "Configuration/Stamina row Energy, cell duration: the duration of 0 s is not positive",
              }));
}

TEST_F(ContentCheckTest, AChapterQuestNamesOneChapterAndAResourceStepPaysSomething) {
    CopyShippedData();
    // Dropping the last 0 leaves the parameter list empty, hence "not 0" in the message. That 0
    // was a valid chapter number, which is why the rule counts parameters and does not look at
    // their value.
    Edit("Quests/Quest.csv", "1,quest_complete_chapter_x,Add,1,0", "1,quest_complete_chapter_x,Add,1,");
    // The search text includes the line breaks and indentation of the JSON file, so reformatting
    // that file makes this edit fail to find its place.
    Edit("Class/ClassProgression.json",
         "\"resources\": [\n          {\n            \"type\": 0,\n            \"id\": \"0\",\n"
         "            \"amount\": 500\n          }\n        ]",
         "\"resources\": []");
    EXPECT_EQ(
        FaultsOfCopy(),
        (std::vector<std::string>{
            "Configuration/Class/ClassProgression row 1, cell warrior: a resource step with no resources",
            "Configuration/Quests/Quest row 1, cell parameters: a chapter quest names exactly one chapter, "
            "not 0",
        }));
}

// Covers an empty passive list, a passive that does not exist and a recipe that does not exist.
// The full list is compared, so each edit must cause exactly one fault.
TEST_F(ContentCheckTest, AProgressionPassiveAndRecipeStepNameWhatTheTablesHold) {
    struct Case {
        std::string from, to, fault;
    };
    const std::vector<Case> cases{
        {"\"passiveIndices\": [\n          4001\n        ]", "\"passiveIndices\": []",
         "Configuration/Class/ClassProgression row 8, cell warrior: a passive step with no passive"},
        {"\"passiveIndices\": [\n          4001\n        ]",
         "\"passiveIndices\": [\n          4999\n        ]",
         "Configuration/Class/ClassProgression row 8, cell warrior: class passive 4999 is not in "
         "Configuration/Class/ClassPassive"},
        {"          3,\n          7\n", "          3,\n          9999\n",
         "Configuration/Class/ClassProgression row 11, cell warrior: recipe 9999 is not in "
         "Configuration/Alchemist"}};
    for (const Case& c : cases) {
        // The first two cases replace the same text, so each needs a fresh copy. The last copy is
        // left for TearDown.
        CopyShippedData();
        Edit("Class/ClassProgression.json", c.from, c.to);
        EXPECT_EQ(FaultsOfCopy(), std::vector<std::string>{c.fault});
    }
}

// Tables read by position need keys that run 1, 2, 3 without a gap. Renaming key 2 to 900 leaves
// 1, 3, 4 and so on in key order, so row 3 stands in second place and is the one told that its key
// should be 2.
TEST_F(ContentCheckTest, SlotLevelsAndTreeRowsAreKeyedInOrderAndEveryAscensionHasItsMultiplier) {
    CopyShippedData();
    Edit("Equipments/EquipmentEnchancement.csv", "\n2,164,", "\n900,164,");
    Edit("TalentTree.csv", "\n2,2,-1,3", "\n900,2,-1,3");
    // Mythic4 loses its multiplier, but the fault is placed on Mythic3, the row that names Mythic4
    // as its next rarity.
    Edit("Equipments/EquipmentMultiply.csv", "Mythic4,7.4,8.9", "");
    // The ascension screen's slots are numbered Exact first.
    Edit("Equipments/EquipmentAscendCondition.csv", "1~Exact~Legendary;1~SameType~Legendary",
         "1~SameType~Legendary;1~Exact~Legendary");
    const auto faults = FaultsOfCopy();
    const auto has = [&](const std::string& text) {
        return std::find(faults.begin(), faults.end(), text) != faults.end();
    };
    EXPECT_TRUE(
        has("Configuration/Equipments/EquipmentEnchancement row 3, cell level: the key should be 2 (rows "
            "keyed 1, 2, 3 ... in order)"))
        << ::testing::PrintToString(faults);
    EXPECT_TRUE(
        has("Configuration/TalentTree row 3, cell id: the key should be 2 (rows keyed 1, 2, 3 ... in order)"))
        << ::testing::PrintToString(faults);
    EXPECT_TRUE(
        has("Configuration/Equipments/EquipmentAscendCondition row Mythic3, cell nextRarity: no multiply "
            "row for Mythic4"))
        << ::testing::PrintToString(faults);
    EXPECT_TRUE(
        has("Configuration/Equipments/EquipmentAscendCondition row Legendary3, cell ascendMaterials: an "
            "Exact requirement follows a SameType one"))
        << ::testing::PrintToString(faults);
}

// Renames a day and a track step and points day 1 at quest 99, which does not exist.
TEST_F(ContentCheckTest, TheEventsDaysAndTrackStepsAreKeyedInOrderAndNameKnownQuests) {
    CopyShippedData();
    Edit("Quests/SevenDays/DaysConfig.csv", "\n2,16~10~", "\n20,16~10~");
    Edit("Quests/SevenDays/DaysConfig.csv", "\n1,2~10~", "\n1,99~10~");
    Edit("Quests/SevenDays/RewardsConfig.csv", "\n3,120,", "\n30,120,");
    const auto faults = FaultsOfCopy();
    // Matches only the start and the end of a fault, so the test does not depend on which row
    // number the check names in between.
    const auto has = [&](const std::string& start, const std::string& end) {
        return std::any_of(faults.begin(), faults.end(), [&](const std::string& f) {
            // Searching backwards from position 0 can only match at the very start, which makes it
            // a prefix test. The length check has to come before the subtraction below, which
            // would otherwise wrap for a fault shorter than the expected end.
            return f.rfind(start, 0) == 0 && f.size() >= end.size() &&
                   f.compare(f.size() - end.size(), end.size(), end) == 0;
        });
    };
    EXPECT_TRUE(has("Configuration/Quests/SevenDays/DaysConfig row",
                    "cell id: the key should be 2 (rows keyed "
                    "1, 2, 3 ... in order)"))
        << ::testing::PrintToString(faults);
    EXPECT_TRUE(has("Configuration/Quests/SevenDays/RewardsConfig row",
                    "cell id: the key should be 3 (rows "
                    "keyed 1, 2, 3 ... in order)"))
        << ::testing::PrintToString(faults);
    EXPECT_TRUE(has("Configuration/Quests/SevenDays/DaysConfig row 1, cell quests",
                    ": quest 99 is not in Configuration/Quests/Quest"))
        << ::testing::PrintToString(faults);
}

TEST_F(ContentCheckTest, TheEventHasADayPerDayButton) {
    CopyShippedData();
    // The last day cut off.
    const fs::path days = copy_ / "Configuration" / "Quests/SevenDays/DaysConfig.csv";
    std::stringstream text;
    text << std::ifstream(days).rdbuf();
    const std::string content = text.str();
    // Stops the test here if day 15 is not found. Without this the cut below would add 1 to npos,
    // which gives 0, and write an empty file.
    ASSERT_NE(content.find("\n15,"), std::string::npos);
    // The added 1 keeps the line break that ends day 14; day 15 and whatever follows it are
    // dropped.
    std::ofstream(days, std::ios::trunc) << content.substr(0, content.find("\n15,") + 1);
    const auto faults = FaultsOfCopy();
    const auto has = [&](const std::string& fault) {
        return std::find(faults.begin(), faults.end(), fault) != faults.end();
    };
    EXPECT_TRUE(
        has("Configuration/Quests/SevenDays/DaysConfig: the table has 14 days; the event popup shows 15"))
        << ::testing::PrintToString(faults);
}

TEST_F(ContentCheckTest, BothUpgradeRowsPriceAndRateEveryRarityAnItemHas) {
    CopyShippedData();
    // Prices go by the rarity's place in its order. Four prices cover the first four rarities, so
    // Legendary, the fifth, is the one reported although two prices were removed.
    Edit("UpgradeItemService.csv", "2,50;75;110;160;220;300,90;80;65;50;35;25",
         "2,50;75;110;160,90;80;65;50;35;25");
    EXPECT_EQ(FaultsOfCopy(),
              (std::vector<std::string>{
                  "Configuration/UpgradeItemService row 2, cell basePriceByRarities: no price for "
                  "the item rarity Legendary",
              }));
}

// Row 1 prices items and row 2 perks, so the message names a different kind for each. Three item
// prices leave Epic as the first without one, and a single perk price leaves Uncommon.
TEST_F(ContentCheckTest, BothMerchantRowsPriceEveryRarityAnItemOrPerkHas) {
    CopyShippedData();
    Edit("MerchantEvent.csv", "1,30;50;80;120;180;250", "1,30;50;80");
    Edit("MerchantEvent.csv", "2,1;1;2;3;4;5", "2,1");
    const auto faults = FaultsOfCopy();
    for (const char* fault :
         {"Configuration/MerchantEvent row 1, cell basePriceByRarities: no price for the item "
          "rarity Epic",
          "Configuration/MerchantEvent row 2, cell basePriceByRarities: no price for the perk "
          "rarity Uncommon"})
        EXPECT_NE(std::find(faults.begin(), faults.end(), fault), faults.end()) << fault;
}

// Breaks many references in one copy to show that no fault hides another. The list gives the
// missing rows and run openings first and the unknown resources of the various tables after them,
// so one ChapterPack row appears in both parts.
TEST_F(ContentCheckTest, EveryReferenceOfTheShopTheRewardsAndTheRunOpeningIsResolved) {
    CopyShippedData();
    Edit("Gacha/EquipmentChestGachaConfig.csv", "\n11,100~101~0~1~2.9167;", "\n11,100~999~0~1~2.9167;");
    // Puts a new first entry in front of the row's pool. In resource cells the first number picks
    // the kind and the next ones the id: 100~101~99 is equipment 101 with rarity 99, and the
    // message shows it as Equipment 101~99.
    Edit("Gacha/EquipmentChestGachaConfig.csv", "\n12,", "\n12,100~101~99~1~1;");
    Edit("Gacha/LimitedChest/RotatingChest.csv", "\n2,22,", "\n2,29,");
    Edit("ChapterPack.csv", "pack_chap_000,0,72~0~0,0~1~300;", "pack_chap_000,0,72~0~0,0~7~300;");
    // Two faults in one row: chapter 5 does not exist, and neither does chest key 3 in 4~0~0~3~1,
    // which is reported as Gacha 0~0~3.
    Edit("ChapterPack.csv", "pack_chap_001,1,72~0~0,0~1~500;0~0~12000;4~0~0~2~1,",
         "pack_chap_001,5,72~0~0,0~1~500;0~0~12000;4~0~0~3~1,");
    Edit("Gacha/EquipmentChestGachaConfig.csv", ",4~0~0~2~1,0~1~450,", ",4~0~0~2~1,0~3~450,");
    Edit("Battle.csv", "\n100,9~1", "\n99,9~1");
    // An entry starts with the stage and then the event: 0~1~9 is stage 0, Tutorial, wave 9.
    // Writing 0~0 makes the stage BeginRun, which chapter 0 must not open with.
    Edit("Campaigns/Chapter.csv", ",0~1~9;1~0;2~10;", ",0~0;1~0;2~10;");
    // Moves chapter 1's BeginRun from stage 0 to stage 1. Stage 0 then has no fixed event, which
    // the check calls a drawn day.
    Edit("Campaigns/Chapter.csv", ",0~0;2~10;18~50;19~40;20~30~311;", ",1~0;2~10;18~50;19~40;20~30~311;");
    // Drops wave 9 from the tutorial entry and turns stage 1 from BeginRun (0) into NormalBattle
    // (10), for two faults in one cell.
    Edit("FixedStageEvent.csv", "\n0,0~1~9;1~0;", "\n0,0~1;1~10;");
    Edit("Enemy.csv", "\n1002,Tier1,40;11;0;0,104;104;101,", "\n1002,Tier1,40;11;0;0,,");
    Edit("Campaigns/ChapterReward.csv", "\n0,0~0~12~60;", "\n0,0~5~12~60;");
    // The first resource id in the file belongs to row 1 of the warrior; later ids stay as they
    // are.
    Edit("Class/ClassProgression.json", "\"id\": \"0\"", "\"id\": \"4\"");

    EXPECT_EQ(
        FaultsOfCopy(),
        (std::vector<std::string>{
            "Configuration/Enemy row 1002, cell intentLoop: the enemy has no intent step",
            "Configuration/Battle row 100, cell id: the tutorial battle 100 is missing",
            "Configuration/Campaigns/Chapter row 0, cell fixedStageEvents: stage 0 must be Tutorial, not "
            "BeginRun",
            "Configuration/Campaigns/Chapter row 1, cell fixedStageEvents: stage 0 must be BeginRun, not a "
            "drawn day",
            "Configuration/FixedStageEvent row 0, cell pools: the tutorial day names no wave",
            "Configuration/FixedStageEvent row 0, cell pools: stage 1 must be BeginRun, not NormalBattle",
            "Configuration/ChapterPack row pack_chap_001, cell chapterId: chapter 5 is not in "
            "Configuration/Campaigns/Chapter",
            "Configuration/Gacha/LimitedChest/RotatingChest row 2, cell chestEquipmentConfigId: chest 29 is "
            "not in Configuration/Gacha/EquipmentChestGachaConfig",
            "Configuration/Campaigns/ChapterReward row 0, cell guaranteeResources: resource Currency 5: no "
            "such currency",
            "Configuration/ChapterPack row pack_chap_000, cell rewards: resource Currency 7: no such "
            "currency",
            "Configuration/ChapterPack row pack_chap_001, cell rewards: resource Gacha 0~0~3: no such chest "
            "key",
            "Configuration/Gacha/EquipmentChestGachaConfig row 11, cell pools: resource Equipment 999~0: "
            "equipment 999 is not in Configuration/Equipments/Equipment",
            "Configuration/Gacha/EquipmentChestGachaConfig row 12, cell pools: resource Equipment 101~99: no "
            "such equipment rarity",
            "Configuration/Gacha/EquipmentChestGachaConfig row 13, cell subCost: resource Currency 3: no "
            "such currency",
            "Configuration/Class/ClassProgression row 1, cell warrior: resource Currency 4: no such currency",
        }));
}

TEST_F(ContentCheckTest, TheEnergyPacksNeedTheirThreeSlotsAndAPricePerDailyPurchase) {
    CopyShippedData();
    Edit("EnergyRefillConfig.csv", "\n1,10,3,101~0~1", "\n1,10,3,0~1~5,5;5;5");
    // Two prices are left for four purchases a day, so the third and fourth would have none.
    Edit("EnergyRefillConfig.csv", "50;80;120;160", "50;80");
    // Pack 3 is renamed to 4. The fault is reported under row 3, a key the table no longer holds,
    // because the check asks for that pack by number.
    Edit("EnergyRefillConfig.csv", "\n3,10,1", "\n4,10,1");
    const auto faults = FaultsOfCopy();
    for (const char* fault :
         {"Configuration/EnergyRefillConfig row 1, cell cost: pack 1 must cost an advert",
          "Configuration/EnergyRefillConfig row 2, cell costAmounts: 2 prices for 4 purchases a day: the "
          "later ones would cost 0",
          "Configuration/EnergyRefillConfig row 3, cell id: the recharge popup's pack 3 is missing"})
        EXPECT_NE(std::find(faults.begin(), faults.end(), fault), faults.end()) << fault;
}

TEST_F(ContentCheckTest, OffersWithoutAPurchaseRowAndPacksWithoutADurationAreNamed) {
    CopyShippedData();
    Edit("ChapterPack.csv", "pack_chap_001,1,72~0~0,", "pack_chap_001,1,0~0~0,");
    // Only the purchase row is renamed, so the fault lands on the pack that can no longer find it.
    // The next edit does the same to the monthly card.
    Edit("IAPs/IAPConfig.csv", "\n2,pack_chap_000,", "\n2,pack_chap_900,");
    Edit("IAPs/IAPConfig.csv", "\n5,priviledge_card_monthly,", "\n5,priviledge_card_month,");
    const auto faults = FaultsOfCopy();
    for (const char* fault :
         {"Configuration/ChapterPack row pack_chap_000, cell productKey: the pack has no row in "
          "Configuration/IAPs/IAPConfig",
          "Configuration/ChapterPack row pack_chap_001, cell duration: the duration is not positive: the "
          "timed "
          "offer would end before it is seen",
          "Configuration/PrivilegeCard row priviledge_card_monthly, cell productKey: the card has no row in "
          "Configuration/IAPs/IAPConfig"})
        EXPECT_NE(std::find(faults.begin(), faults.end(), fault), faults.end()) << fault;
    // The free card is never bought: it needs no purchase row.
    for (const auto& fault : faults) EXPECT_EQ(fault.find("card_free_daily"), std::string::npos) << fault;
}

// Combines edited files with chest records changed in memory, so that whole lists can be emptied
// without rewriting long cells.
TEST_F(ContentCheckTest, ChestsThatCannotRollAndRotationsOutOfTheirCycleAreNamed) {
    CopyShippedData();
    Edit("Gacha/LimitedChest/RotatingChest.csv", "\n2,22,72~0~0", "\n2,22,0~0~0");
    // Renaming row 3 to 4 leaves a gap: the row still stands third in the cycle, so it is told
    // that it should be 3.
    Edit("Gacha/LimitedChest/RotatingChest.csv", "\n3,23,", "\n4,23,");
    platform::ConsoleCapture console;
    const auto loaded = Load(copy_);
    // The loaded set is const, so a copy is changed instead. The copy shares its tables with the
    // original through pointers, and giving it another chest table leaves the loaded set as it
    // was.
    auto set = std::make_shared<TableSet>(*loaded);
    auto chests = std::make_shared<EquipmentChestGachaConfig>();
    std::vector<EquipmentChestGachaRecord> rows;
    for (const auto& row : loaded->Gachas.EquipmentChestGachaConfig->Records().Values()) rows.push_back(row);
    // The first two records are chests 11 and 12. Chest 11 loses its pool and its pity presets;
    // chest 12 keeps its presets, but the first has nothing left to pick.
    rows[0].pools.clear();
    rows[1].pities[0].weights.clear();
    rows[0].pities.clear();
    ASSERT_FALSE(chests->SetRecords(rows).IsErr());
    set->Gachas.EquipmentChestGachaConfig = chests;
    std::vector<std::string> texts;
    // Only faults of the gacha tables are compared, so effects of the emptied chests on other
    // tables do not matter here.
    for (const auto& failure : CheckContent(*set))
        if (failure.table.starts_with("Configuration/Gacha")) texts.push_back(ToString(failure));
    EXPECT_EQ(
        texts,
        (std::vector<std::string>{
            "Configuration/Gacha/EquipmentChestGachaConfig row 11, cell pools: the pool is empty: no "
            "normal roll can pick",
            "Configuration/Gacha/EquipmentChestGachaConfig row 11, cell pities: the silver chest has no "
            "pity preset: its card's Rare line has nothing to count",
            "Configuration/Gacha/EquipmentChestGachaConfig row 12, cell pities: pity preset 0 (every "
            "10 rolls) has no results to pick",
            "Configuration/Gacha/LimitedChest/RotatingChest row 2, cell duration: the duration is not "
            "positive: the rotation would never end",
            "Configuration/Gacha/LimitedChest/RotatingChest row 4, cell id: the cycle runs 1..N in "
            "order: this row should be 3",
        }));
}

TEST_F(ContentCheckTest, AChapterWithoutMilestonesAndAMilestoneThatPaysNothingAreNamed) {
    platform::ConsoleCapture console;
    const auto loaded = Load(kShippedData);
    auto set = std::make_shared<TableSet>(*loaded);
    std::vector<ChapterRewardRecord> rows;
    for (const auto& row : loaded->Campaigns.RewardConfig->Records().Values()) rows.push_back(row);
    // The changes below index both rows, so their number is asserted first. A third chapter in the
    // shipped data stops the test here.
    ASSERT_EQ(rows.size(), 2u);
    // The second milestone of chapter 0 is the one at 20. It stays in the list without a reward,
    // while chapter 1 loses its whole list.
    rows[0].milestoneRewards[1].rewards.clear();
    rows[1].milestoneRewards.clear();
    auto rewards = std::make_shared<ChapterRewardConfig>();
    ASSERT_FALSE(rewards->SetRecords(rows).IsErr());
    set->Campaigns.RewardConfig = rewards;
    std::vector<std::string> texts;
    for (const auto& failure : CheckContent(*set))
        if (failure.table == "Configuration/Campaigns/ChapterReward") texts.push_back(ToString(failure));
    EXPECT_EQ(texts,
              (std::vector<std::string>{
                  "Configuration/Campaigns/ChapterReward row 0, cell milestoneRewards: milestone 20 pays "
                  "nothing",
                  "Configuration/Campaigns/ChapterReward row 1, cell milestoneRewards: the chapter has no "
                  "milestone",
              }));
}

TEST_F(ContentCheckTest, ASpreadThatReachesBelowOnePieceIsAWarningWithWhatItGives) {
    platform::ConsoleCapture console;
    std::vector<std::string> texts;
    // With amount 1 and spread 10 the roll is one of the 21 whole numbers from -9 to 11. The 11 of
    // them up to 1 all give 1, hence 11/21, and the mean is (11 + 65) / 21 = 3.62, where 65 is the
    // sum of 2 to 11. With spread 20 it is 21 of 41 and (21 + 230) / 41 = 6.12.
    for (const auto& warning : CheckContentWarnings(*Load(kShippedData))) texts.push_back(ToString(warning));
    // The one-piece equipment rows of Silver and Gold; the currency rows stay above their spread.
    EXPECT_EQ(
        texts,
        (std::vector<std::string>{
            "Configuration/Gacha/EquipmentChestGachaConfig row 11, cell resourceErrorRange: the spread 10 "
            "reaches the smallest pool amount 1; a normal roll lifts a result below 1 to 1: amount 1 (pool "
            "elements 0-47) gives 1 with probability 11/21, else 2 ... 11, mean 3.62",
            "Configuration/Gacha/EquipmentChestGachaConfig row 12, cell resourceErrorRange: the spread 20 "
            "reaches the smallest pool amount 1; a normal roll lifts a result below 1 to 1: amount 1 (pool "
            "elements 0-71) gives 1 with probability 21/41, else 2 ... 21, mean 6.12",
        }));
}

// The card is renamed the same way in both tables, so the renamed card still finds its purchase
// row. What remains is one fault per table for the key that is looked up by name.
TEST_F(ContentCheckTest, TheAdvertFreeCardMustBeInThePrivilegeCardAndThePurchaseTable) {
    CopyShippedData();
    Edit("PrivilegeCard.csv", "\npriviledge_card_ad_free,", "\npriviledge_card_ad_free_old,");
    Edit("IAPs/IAPConfig.csv", ",priviledge_card_ad_free,", ",priviledge_card_ad_free_old,");
    EXPECT_EQ(
        FaultsOfCopy(),
        (std::vector<std::string>{
            "Configuration/PrivilegeCard row priviledge_card_ad_free, cell productKey: the advert-free card "
            "is "
            "missing",
            "Configuration/IAPs/IAPConfig row priviledge_card_ad_free, cell dataKey: the advert-free card is "
            "missing",
        }));
}

TEST_F(ContentCheckTest, AnUnreadableKeywordIdIsReportedAndTheCheckGoesOn) {
    CopyShippedData();
    Edit("CurseLinkKeyword.csv", "\n2004,5\n", "\nabc,5\n");
    Edit("PerkLinkKeyword.csv", "\n", "\nabc,5\n");
    Edit("IntentLinkKeyword.csv", "\n", "\nabc,5\n");
    // A fault of a later check is still found.
    Edit("Gacha/LimitedChest/RotatingChest.csv", "\n2,22,", "\n2,29,");

    const std::string unreadable =
        " line 2, cell id (column 1): the cell cannot be read: The input string 'abc' was not in a correct "
        "format. Path 'id'.";
    EXPECT_EQ(
        FaultsOfCopy(),
        (std::vector<std::string>{
            "Configuration/PerkLinkKeyword" + unreadable,
            "Configuration/CurseLinkKeyword" + unreadable,
            "Configuration/IntentLinkKeyword" + unreadable,
            "Configuration/Gacha/LimitedChest/RotatingChest row 2, cell chestEquipmentConfigId: chest 29 is "
            "not in Configuration/Gacha/EquipmentChestGachaConfig",
        }));
}

// Content a battle would play on as nonsense (or wait on for ever): the whole check names it,
// and so does the check of the rows battle 101 of class 1 uses, which its set-up applies.
TEST_F(ContentCheckTest, BrokenRowsABattlePlaysOnAreNamedByTheCheckAndTheBattleSetUp) {
    // One broken row, the fault expected from the whole check, and whether the check of battle 101
    // with class 1 must report it as well.
    struct Row {
        const char* name;
        const char* file;
        std::string from, to;
        std::string fault;
        bool inBattle101;
    };
    // Stats are held as floats: 2147483647 has no exact float and is reported as 2147483648, and
    // 1e39 is above the largest float, about 3.4e38. For that row only the table name is expected,
    // which leaves the wording open. Removing class 1 is no fault of the battle check, because a
    // missing class row is left to its caller.
    const std::vector<Row> rows = {
        {"no health", "Enemy.csv", "\n1001,Tier1,55;", "\n1001,Tier1,0;",
         "Configuration/Enemy row 1001, cell stats: the enemy's health 0.000000 is not above 0", true},
        {"negative health", "Enemy.csv", "\n1001,Tier1,55;", "\n1001,Tier1,-5;",
         "Configuration/Enemy row 1001, cell stats: the enemy's health -5.000000 is not above 0", true},
        {"no stats column", "Enemy.csv", "id,tier,stats,", "id,tier,statz,",
         "Configuration/Enemy row 1001, cell stats: the enemy has no health", true},
        {"a stat beyond a float", "Enemy.csv", "\n1001,Tier1,55;", "\n1001,Tier1,1e39;", "Enemy", true},
        {"attack at the int limit", "Enemy.csv", "\n1001,Tier1,55;9;", "\n1001,Tier1,55;2147483647;",
         "Configuration/Enemy row 1001, cell stats: stat Attack 2147483648.000000 is beyond 1000000", true},
        {"a collider without size", "ItemPhysic.csv", "\n1020,,Polygon,1.6,1~3,", "\n1020,,Polygon,1.6,0~3,",
         "Configuration/ItemPhysic row 1020, cell size: the collider size is not above 0 in both directions",
         true},
        {"a negative radius", "ItemPhysic.csv", "\n1010,,Circle,0.4,1~1,0.5,", "\n1010,,Circle,0.4,1~1,-0.5,",
         "Configuration/ItemPhysic row 1010, cell radius: the radius is not above 0", true},
        {"a pool naming no enemy", "EnemyPool.csv", "\n1,1003~3;", "\n1,99999~3;",
         "Configuration/EnemyPool row 1, cell pools: enemy 99999 is not in Configuration/Enemy", true},
        {"an enemy removed", "Enemy.csv", "\n1003,Tier1,", "\n91003,Tier1,",
         "Configuration/EnemyPool row 1, cell pools: enemy 1003 is not in Configuration/Enemy", true},
        {"claws naming no claw", "Class.csv", "\n1,1;1;1,", "\n1,9;9;9,",
         "Configuration/Class row 1, cell grabberIndices: grabber 9 is not in Configuration/Grabber", true},
        {"the starting class removed", "Class.csv", "\n1,1;1;1,", "\n7,1;1;1,",
         "Configuration/Class row 1, cell id: the starting class 1 is missing", false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        CopyShippedData();
        Edit(row.file, row.from, row.to);
        std::string all;
        // The faults are joined and searched for a part of the text, so the expected string may be
        // shorter than the full message.
        for (const auto& fault : FaultsOfCopy()) all += fault + "\n";
        EXPECT_NE(all.find(row.fault), std::string::npos) << all;
        std::string battle;
        // Checks the set that FaultsOfCopy has just loaded, so this has to come after it and
        // before the next load.
        for (const auto& fault : CheckBattleContent(*Loader::Current(), 101, 1))
            battle += ToString(fault) + "\n";
        if (row.inBattle101)
            EXPECT_NE(battle.find(row.fault), std::string::npos) << battle;
        else
            EXPECT_EQ(battle, "");
        // The set is already in memory, so the folder can go. The path stays set, and deleting it
        // again in TearDown finds nothing and does no harm.
        fs::remove_all(copy_);
    }
    // The shipped rows of every battle pass.
    auto set = Load(kShippedData);
    for (const auto& [id, battle] : set->BattleConfig->Records())
        EXPECT_TRUE(CheckBattleContent(*set, id, 1).empty()) << id;
}

}  // namespace
}  // namespace Game::Config

#include "config/content_check/content_check.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "config/loader/loader.h"
#include "platform/assets/file_asset_store.h"
#include "platform/console.h"
#include "platform/frame_loop.h"
#include "platform/tasks/run_until_complete.h"
#include "platform/tasks/scheduler.h"

namespace Game::Config {
namespace {

namespace fs = std::filesystem;

const fs::path kShippedData = fs::path(CLAWRUN_SOURCE_DIR) / "data";

class ContentCheckTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::FrameLoop::ResetForTesting();
        Loader::ResetForTesting();
    }
    void TearDown() override {
        Loader::ResetForTesting();
        platform::FrameLoop::ResetForTesting();
        if (!copy_.empty()) fs::remove_all(copy_);
    }

    // Loads as start-up does, stepping the loop once per file handed back.
    std::shared_ptr<const TableSet> Load(const fs::path& root) {
        platform::FileAssetStore store(root);
        auto load = Loader::LoadConfigAsync(store);
        platform::RunUntilComplete(platform::FrameLoop::Main(), load);
        load.Result();
        return Loader::Current();
    }

    // Replaces `from` by `to` in one file of a copy of the shipped data.
    void Edit(const std::string& file, const std::string& from, const std::string& to) {
        const fs::path path = copy_ / "Configuration" / file;
        std::stringstream text;
        text << std::ifstream(path).rdbuf();
        std::string content = text.str();
        const size_t at = content.find(from);
        ASSERT_NE(at, std::string::npos) << file << " holds no " << from;
        content.replace(at, from.size(), to);
        std::ofstream(path, std::ios::trunc) << content;
    }

    fs::path copy_;
};

TEST_F(ContentCheckTest, TheShippedDataLoadsWithoutACellErrorAndPassesEveryCheck) {
    platform::ConsoleCapture console;
    auto set = Load(kShippedData);
    EXPECT_EQ(console.Count(platform::ConsoleLevel::Error), 0u);
    EXPECT_EQ(set->report.CellErrorCount(), 0u);
    std::string faults;
    for (const auto& failure : CheckContent(*set)) faults += ToString(failure) + "\n";
    EXPECT_EQ(faults, "");
}

TEST_F(ContentCheckTest, ADanglingIdAnUnsortedStageRangeListAndAnUnknownLogicKeyAreEachNamed) {
    copy_ = fs::temp_directory_path() / ("clawrun-content-" + std::to_string(::getpid()));
    fs::remove_all(copy_);
    fs::copy(kShippedData, copy_, fs::copy_options::recursive);
    Edit("EnemyWave.csv", "\n10,OneFrontTwoBack,1;2;", "\n10,OneFrontTwoBack,1;999;");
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
    ASSERT_EQ(failures.size(), 5u);
    EXPECT_EQ(failures[1], (ContentFailure{"Configuration/EnemyWave", "10", "pools",
                                           "enemy pool 999 is not in Configuration/EnemyPool"}));
}

}  // namespace
}  // namespace Game::Config

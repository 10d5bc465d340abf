/*
 * Runs real loads of the shipped data, or of an edited copy of it, and checks what ends up in the
 * set, its report and the Loader's static state. The fixture drives each asynchronous load on the
 * main frame loop until it ends. Loader and frame loop are shared by the whole process, so both
 * are reset before and after each test. Tables are compared by address, which tells a shared or
 * kept object from one that was loaded again.
 */
#include "config/loader/loader.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <thread>

#include "config/content_check/content_check.h"
#include "config/loader/catalogue_tables.h"
#include "platform/assets/file_asset_store.h"
#include "platform/console.h"
#include "platform/exception.h"
#include "platform/frame_loop.h"
#include "platform/tasks/run_until_complete.h"
#include "platform/tasks/scheduler.h"

namespace Game::Config {
namespace {

namespace fs = std::filesystem;

const fs::path kShippedData = fs::path(CLAWRUN_SOURCE_DIR) / "data";

// The identity of every table of a set, in catalogue order (null for an unset property).
std::vector<const void*> TablesOf(const TableSet& set) {
    // These are bare addresses that own nothing, so a set must be held while its list is compared,
    // or a freed address could turn up again in a newer set.
    std::vector<const void*> tables;
    ForEachTable(set, [&](const CatalogueRow&, const auto& table) { tables.push_back(table.get()); });
    return tables;
}

class LoaderTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::FrameLoop::ResetForTesting();
        Loader::ResetForTesting();
    }
    void TearDown() override {
        Loader::ResetForTesting();
        platform::FrameLoop::ResetForTesting();
        // copy_ stays empty unless the test asked for a copy, so tests that read the shipped data
        // directly delete nothing.
        if (!copy_.empty()) fs::remove_all(copy_);
    }

    // Steps the loop, one frame each time a worker has handed a file back, until `task` ends.
    template <class T>
    void Finish(platform::Task<T>& task) {
        platform::RunUntilComplete(platform::FrameLoop::Main(), task);
    }

    std::shared_ptr<const TableSet> LoadFrom(const fs::path& root) {
        // The store is a local that the load refers to, so the load has to finish before this
        // method returns.
        platform::FileAssetStore store(root);
        auto load = Loader::LoadConfigAsync(store);
        Finish(load);
        load.Result();
        return Loader::Current();
    }

    // A writable copy of the shipped data.
    fs::path CopyOfShippedData() {
        // Process id and test name keep copies apart when tests run side by side.
        copy_ = fs::temp_directory_path() / ("clawrun-loader-" + std::to_string(::getpid()) + "-" +
                                             ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A leftover directory of the same name must go first, as fs::copy without an overwrite
        // option fails on files that already exist.
        fs::remove_all(copy_);
        fs::copy(kShippedData, copy_, fs::copy_options::recursive);
        return copy_;
    }

    fs::path copy_;
};

TEST_F(LoaderTest, LoadsEveryTableInCatalogueOrderIntoItsOwnProperty) {
    auto set = LoadFrom(kShippedData);
    ASSERT_TRUE(set);
    ASSERT_EQ(set->report.tables.size(), kCatalogue.size());
    for (size_t i = 0; i < kCatalogue.size(); ++i) {
        SCOPED_TRACE(std::string(kCatalogue[i].property));
        EXPECT_EQ(set->report.tables[i].number, kCatalogue[i].number);
        EXPECT_EQ(set->report.tables[i].path, kCatalogue[i].path);
        EXPECT_GT(set->report.tables[i].rows, 0u);
    }
    ForEachTable(*set, [&](const CatalogueRow& row, const auto& table) {
        SCOPED_TRACE(std::string(row.property));
        ASSERT_TRUE(table);
        EXPECT_EQ(table->AssetPath(), row.path);
        EXPECT_EQ(table->TableName(), "Game.Config." + std::string(row.tableClass));
    });
    // This property has no catalogue row, so a full load leaves it null and its accessor returns
    // null too.
    EXPECT_FALSE(set->InsertedStageEventConfig);
    EXPECT_FALSE(Loader::InsertedStageEventConfig());

    // The accessors read the current set; each property holds its own object, also where
    // several properties share a class.
    EXPECT_EQ(Loader::Passive::PerkConfig(), set->Passive.PerkConfig);
    EXPECT_EQ(Loader::Quests::SevenDays::RewardsConfig(), set->Quests.SevenDays.RewardsConfig);
    EXPECT_NE(Loader::ItemRarityWeightConfig(), Loader::PerkRarityWeightConfig());
    auto tables = TablesOf(*set);
    // The std::set drops repeated addresses, so its size matches the catalogue only if no two rows
    // ended up with the same object.
    EXPECT_EQ(std::set<const void*>(tables.begin(), tables.end()).size(), kCatalogue.size());

    // What a derived list holds is filled at load, never on first use.
    for (const auto& [id, item] : set->ItemConfig->Records())
        EXPECT_EQ(item.Tags(), ItemRecord::TagNames(item.tags));
    // The strict comparison fails if both members hold the same value, such as a common default.
    EXPECT_GT(set->ItemPhysicConfig->LargestSize, set->ItemPhysicConfig->SmallestSize);
}

TEST_F(LoaderTest, AMissingOrUnreadableTableFailsTheLoadWithItsPathAndKeepsTheCurrentSet) {
    struct Case {
        const char* file;
        const char* text;  // null: the file is removed (or, with `size`, left sparse)
        const char* failure;
        std::uintmax_t size = 0;
    };
    // Row numbers in the expected messages count the header as row 1, so the two 101 keys are on
    // rows 2 and 3. An empty text differs from a null one: Battle.csv exists with no content,
    // while Spell.csv in the first case is gone. The last case is one byte over the size limit.
    const Case cases[] = {
        {"Configuration/Spell.csv", nullptr, "Configuration/Spell: no file "},
        {"Configuration/ItemPhysic.meta.json", nullptr, "Configuration/ItemPhysic: no file "},
        {"Configuration/Battle.csv", "", "Configuration/Battle: "},
        {"Configuration/EnemyIntent.csv", "id,icon\n101,a\n101,b\n",
         "Configuration/EnemyIntent: An item with the same key has already been added. Key: 101 (rows 2 and "
         "3)"},
        {"Configuration/Alchemist.json", "[{\"id\": 1,", "Configuration/Alchemist: "},
        {"Configuration/Spell.csv", "id,logic\n\x01\x02\x03,a\n\x04\n",
         "Configuration/Spell: row 2: the key cell id (column 1) cannot be read: Could not convert string to "
         "integer: \\x01\\x02\\x03. Path 'id'."},
        {"Configuration/Item.csv", nullptr, " bytes, above the limit of 16 MiB",
         platform::FileAssetStore::kMaxFileBytes + 1},
    };
    const fs::path root = CopyOfShippedData();
    // Loaded while the copy is still intact; this is the set that must survive each failing case.
    auto before = LoadFrom(root);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const fs::path file = root / c.file;
        const fs::path aside = file.string() + ".aside";
        // The good file is moved aside and put back at the end of the round, so each case sees
        // exactly one damaged file.
        fs::rename(file, aside);
        // The temporary stream closes at the end of the statement, so the text is on disk before
        // the load starts.
        if (c.text) std::ofstream(file) << c.text;
        if (c.size) {
            // The braces matter: with parentheses this would declare a new stream named file
            // instead of creating the file that resize_file needs.
            std::ofstream{file};
            fs::resize_file(file, c.size);
        }

        platform::FileAssetStore store(root);
        auto load = Loader::LoadConfigAsync(store);
        Finish(load);
        ASSERT_TRUE(load.IsFaulted());
        // The failure is inspected through Error() and not taken through Result(), so the task is
        // marked as observed by hand.
        load.MarkObserved();
        EXPECT_TRUE(platform::DescribeException(load.Error()).find(c.failure) != std::string::npos)
            << platform::DescribeException(load.Error());
        // Pointer equality: the very same set object is still current, not an equal one built
        // again.
        EXPECT_EQ(Loader::Current(), before);

        fs::remove(file);
        fs::rename(aside, file);
    }
}

TEST_F(LoaderTest, ABadCellIsLoggedAndListedAndKeepsItsFieldsDefault) {
    const fs::path root = CopyOfShippedData();
    // The word soon sits in the numeric column initialCooldown, the fourth cell of text row 2.
    std::ofstream(root / "Configuration/Spell.csv") << "id,scope,triggerType,initialCooldown,cooldown,logic\n"
                                                       "2,Stage,Manual,soon,5,spell_02\n";
    // The capture must exist before the load, since cell errors are logged while the table is
    // imported.
    platform::ConsoleCapture console;
    auto set = LoadFrom(root);
    // Report entries follow catalogue order from index 0, so row 42 is at 41; the path check below
    // stops the test if the catalogue shifts.
    const auto& spell = set->report.tables[41];  // row 42
    ASSERT_EQ(spell.path, Path::SPELL);
    ASSERT_EQ(spell.cellErrors.size(), 1u);
    EXPECT_EQ(spell.cellErrors[0].Row, 2);
    EXPECT_EQ(spell.cellErrors[0].Field, "initialCooldown");
    EXPECT_EQ(set->report.CellErrorCount(), 1u);
    // The bad cell costs only its own field: initialCooldown stays 0 while cooldown from the same
    // row is read as 5.
    EXPECT_EQ(set->SpellConfig->Get(2).Unwrap()->initialCooldown, 0);
    EXPECT_EQ(set->SpellConfig->Get(2).Unwrap()->cooldown, 5);
    const auto errors = console.Texts(platform::ConsoleLevel::Error);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("Field: initialCooldown\nPath: Configuration/Spell row 2, column 4"),
              std::string::npos)
        << errors[0];
}

TEST_F(LoaderTest, AnExtraColumnIsReadPastListedInItsTableAndFailsTheContentCheck) {
    const fs::path root = CopyOfShippedData();
    std::ofstream(root / "Configuration/Spell.csv")
        << "id,scope,triggerType,initialCooldown,cooldown,logic,cooldwon\n"
           "2,Stage,Manual,1,5,spell_02,9\n";
    platform::ConsoleCapture console;
    auto set = LoadFrom(root);
    const auto& spell = set->report.tables[41];
    ASSERT_EQ(spell.path, Path::SPELL);
    // Columns count from 1, so the misspelt name after the six known ones is column 7.
    EXPECT_EQ(spell.unknownColumns, (std::vector<UnknownColumn>{{7, "cooldwon"}}));
    // The value is 5 from the real column; the 9 under the misspelt header reaches no field.
    EXPECT_EQ(set->SpellConfig->Get(2).Unwrap()->cooldown, 5);
    EXPECT_EQ(set->report.CellErrorCount(), 0u);

    std::vector<std::string> faults;
    for (const auto& failure : CheckContent(*set)) faults.push_back(ToString(failure));
    ASSERT_FALSE(faults.empty());
    // Only the first fault is pinned, so the cut-down table may give rise to others after it.
    EXPECT_EQ(faults.front(),
              "Configuration/Spell: the header column cooldwon (column 7) is not a field of SpellConfig");
}

TEST_F(LoaderTest, UnloadKeepsExactlyTheSevenTablesThatOutliveIt) {
    // Holding the full set keeps the dropped tables alive, so their addresses stay valid for the
    // comparison below.
    auto loaded = LoadFrom(kShippedData);
    Loader::UnloadConfig();
    auto unloaded = Loader::Current();
    // Names use the dotted form of CatalogueRow::property, group included, because the loop looks
    // them up by it.
    const std::set<std::string_view> kept = {"EnemyIntentConfig",
                                             "StageEventGroupPoolByStageRangeConfig",
                                             "FortuneTypePoolByStageRangeConfig",
                                             "GeneralLinkKeywordConfig",
                                             "Equipments.SkillConfig",
                                             "Quests.SevenDays.RewardsConfig",
                                             "Class.PassiveConfig"};
    auto before = TablesOf(*loaded);
    auto after = TablesOf(*unloaded);
    for (size_t i = 0; i < kCatalogue.size(); ++i) {
        SCOPED_TRACE(std::string(kCatalogue[i].property));
        // A kept table must be the same object as before, not a copy, and the other rows must be
        // null.
        EXPECT_EQ(after[i], kept.contains(kCatalogue[i].property) ? before[i] : nullptr);
    }
    EXPECT_EQ(Loader::EnemyIntentConfig(), loaded->EnemyIntentConfig);
    EXPECT_FALSE(Loader::ItemConfig());
    EXPECT_FALSE(Loader::InsertedStageEventConfig());
}

TEST_F(LoaderTest, AReloadSwapsInAWholeNewSetAndAnOldSetLivesWhileHeld) {
    auto first = LoadFrom(kShippedData);
    // Watches the first set without keeping it alive, for the expiry check at the end.
    std::weak_ptr<const TableSet> firstAlive = first;
    // A plain pointer into the first set, valid only as long as that set is held.
    const SpellRecord* spell = first->SpellConfig->Get(2).Unwrap();

    platform::CancellationTokenSource cancel;
    platform::FileAssetStore store(kShippedData);
    auto reload = Loader::LoadConfigAsync(store, cancel.Token());
    cancel.Cancel();  // accepted, not observed: the load runs on
    // Ten frames may or may not be enough to finish, so the check inside applies only while the
    // load is pending and Finish completes the rest.
    for (int frame = 0; frame < 10; ++frame) {
        platform::FrameLoop::Main().Step(1.0 / 60.0);
        // Until the last table is in, readers see the old set whole.
        if (!reload.IsCompleted()) {
            EXPECT_EQ(Loader::Current(), first);
        }
    }
    Finish(reload);
    ASSERT_TRUE(reload.IsCompletedSuccessfully());

    auto second = Loader::Current();
    ASSERT_NE(second, first);
    // Both sets are alive here, so differing addresses prove that each table was built anew rather
    // than shared.
    auto oldTables = TablesOf(*first);
    auto newTables = TablesOf(*second);
    for (size_t i = 0; i < kCatalogue.size(); ++i)
        EXPECT_NE(oldTables[i], newTables[i]) << kCatalogue[i].property;
    // The old set is intact while held, and goes once nothing holds it.
    EXPECT_EQ(spell->cooldown, 5);
    EXPECT_EQ(spell->logic, "spell_02");
    // The loader has moved on to the second set, so this drops the last owner. An expiry failure
    // below would mean that something, such as the reload task, still holds the old set.
    first.reset();
    spell = nullptr;
    EXPECT_TRUE(firstAlive.expired());
}

}  // namespace
}  // namespace Game::Config

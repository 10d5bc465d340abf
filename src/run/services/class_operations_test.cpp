/*
 * Checks ClassOperations against small in-memory tables and recording ports, so each expected
 * value can be worked out from the fixture. SetUp fills two class records and three progression
 * steps, installs them in the config loader, binds two logic keys and puts a recording double
 * behind five ports. A test then usually gives the player a class at a chosen experience through
 * Owns, calls ClassOperations, and checks the result or what the doubles kept. Tables, ports,
 * bindings and the run class provider are global state, so TearDown resets them to keep one test
 * from leaking into the next.
 */
#include "run/services/class_operations.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "config/binding/binded.h"
#include "config/binding/binders.h"
#include "config/loader/loader.h"
#include "config/loader/table_set.h"
#include "config/tables/meta/class_config.h"
#include "config/tables/meta/class_progression_config.h"
#include "platform/console.h"
#include "platform/exception.h"
#include "run/run_class_provider.h"
#include "run/services/ports/logic.h"
#include "run/services/ports/recording_ports.h"
#include "run/services/ports/service_port.h"

namespace Game::GameSystem::Operations {
namespace {

using Quendar::Core::TypeBinder::Binded;

// Every field: a LevelInfo compares by level and experience only.
auto Fields(const LevelInfo& info) {
    return std::tuple(info.level, info.currentExp, info.nextExp, info.previousExp, info.isMaxLevel);
}
using Quendar::Core::TypeBinder::Binder;

// Stands behind the bound logic keys. Both methods return empty values, so a grant seen in the
// claim test cannot come from the logic itself.
class NoLogic final : public ILogic {
public:
    Quendar::Core::Result<> Invoke(const RewardSystems::LogicParameters&) override { return {}; }
    RewardSystems::LogicParameters ParseParameters(std::string_view) const override { return {}; }
};

// Builds one progression row. The logic key and parameters go only into the warrior column, so
// class 2 gains nothing from the steps. Both arrive by value, which leaves the caller's copy
// untouched by the moves.
Config::ClassProgressionRecord Step(int32_t id, int32_t level, int32_t xp, std::string logic,
                                    RewardSystems::LogicParameters parameters) {
    Config::ClassProgressionRecord r;
    r.id = id;
    r.level = level;
    r.xpRequired = xp;
    r.warrior = {std::move(logic), std::move(parameters)};
    return r;
}

// Class 1 (the rewarded one) and class 2, and three progression steps at 0, 100 and 300 xp.
class ClassOperationsTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto set = std::make_shared<Config::TableSet>();
        auto classes = std::make_shared<Config::ClassConfig>();
        Config::ClassRecord warrior;
        warrior.id = 1;
        warrior.grabberIndices = {1, 2};
        warrior.itemCategories = Categories::Starter | Categories::Strength;
        warrior.perkCategories = Categories::Strength;
        warrior.recipeIndices = {7};
        Config::ClassRecord rogue;
        rogue.id = 2;
        rogue.itemCategories = Categories::Archer;
        rogue.perkCategories = Categories::Archer;
        rogue.recipeIndices = {9};
        // A failed ASSERT leaves SetUp at once; gtest then skips the test body but still runs
        // TearDown.
        ASSERT_FALSE(classes->SetRecords({warrior, rogue}).IsErr());
        set->Class.Config = classes;

        auto steps = std::make_shared<Config::ClassProgressionConfig>();
        RewardSystems::LogicParameters gold;
        // The first step holds only a resource, so reaching it changes none of the category,
        // passive or recipe reads.
        gold.resources = {Resource::GameCurrency(CurrencyType::Coin, 100)};
        RewardSystems::LogicParameters second;
        second.itemCategories = Categories::SwordMaster;
        second.perkCategories = Categories::Berserker;
        second.passiveIndices = {4001};
        second.recipeIndices = {8};
        RewardSystems::LogicParameters third;
        third.itemCategories = Categories::Hoplite;
        third.passiveIndices = {4002};
        ASSERT_FALSE(steps
                         ->SetRecords({Step(1, 1, 0, "reward_add-resource", gold),
                                       Step(2, 2, 100, "reward_unlock-item-categories", second),
                                       Step(3, 3, 300, "reward_gain-stat", third)})
                         .IsErr());
        set->Class.ProgressionConfig = steps;
        Config::Loader::Install(set);

        // Only two of the three step keys are bound. The key of step 3 stays unregistered on
        // purpose for the claim test, while its parameters still count in the category and passive
        // reads.
        Binder<ILogic>::Register<NoLogic>("reward_add-resource");
        Binder<ILogic>::Register<NoLogic>("reward_unlock-item-categories");
        Binded<ILogic>::Init(std::make_shared<Config::LogicBinder>());

        // The fixture shares ownership of the doubles with the ports, so a test can seed and
        // inspect the very objects that ClassOperations reaches.
        classes_ = std::make_shared<RecordingClassesApi>();
        experiences_ = std::make_shared<RecordingExperiencesApi>();
        wallet_ = std::make_shared<RecordingInventoriesApi>();
        display_ = std::make_shared<RecordingResourceOperations>();
        popups_ = std::make_shared<RecordingPopupController>();
        Port<IClassesApi>::Install(classes_);
        Port<IExperiencesApi>::Install(experiences_);
        Port<IInventoriesApi>::Install(wallet_);
        Port<IResourceOperations>::Install(display_);
        Port<IPopupController>::Install(popups_);
    }
    // Runs after each test whatever it installed, so these resets must also cope with a port
    // already emptied by the test and with a provider that was never installed.
    void TearDown() override {
        Port<IClassesApi>::ResetForTesting();
        Port<IExperiencesApi>::ResetForTesting();
        Port<IInventoriesApi>::ResetForTesting();
        Port<IResourceOperations>::ResetForTesting();
        Port<IPopupController>::ResetForTesting();
        Binded<ILogic>::ResetForTesting();
        Binder<ILogic>::ResetForTesting();
        IRunClassProvider::Uninstall();
        Config::Loader::ResetForTesting();
    }
    // Writes the player's record of a class straight into the classes double. A second call with
    // the same id replaces the first, which lets one test walk a class through several experience
    // values.
    void Owns(int32_t id, int32_t xp) { classes_->classes[id] = Class{id, true, xp, 0, {}, {}}; }

    std::shared_ptr<RecordingClassesApi> classes_;
    std::shared_ptr<RecordingExperiencesApi> experiences_;
    std::shared_ptr<RecordingInventoriesApi> wallet_;
    std::shared_ptr<RecordingResourceOperations> display_;
    std::shared_ptr<RecordingPopupController> popups_;
};

// At 100 xp step 2 adds SwordMaster, Berserker, passive 4001 and recipe 8 to the class's own
// values. At 5000 step 3 adds Hoplite and 4002 as well, but no perk category or recipe. Class 2
// passes the same thresholds and keeps just its table values.
TEST_F(ClassOperationsTest, ReachedRecordsAddToTheClassTableOnlyForClassOne) {
    struct Row {
        int32_t classId;
        int32_t xp;
        Categories items;
        Categories perks;
        std::vector<int32_t> passives;
        std::vector<int32_t> recipes;
    };
    const auto start = Categories::Starter | Categories::Strength;
    const std::vector<Row> rows = {
        // Below the second step: only the first (xp 0) is reached, and it brings nothing.
        {1, 99, start, Categories::Strength, {}, {7}},
        // Equal to a threshold counts as reached.
        {1,
         100,
         start | Categories::SwordMaster,
         Categories::Strength | Categories::Berserker,
         {4001},
         {7, 8}},
        {1,
         5000,
         start | Categories::SwordMaster | Categories::Hoplite,
         Categories::Strength | Categories::Berserker,
         {4001, 4002},
         {7, 8}},
        {2, 5000, Categories::Archer, Categories::Archer, {}, {9}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::to_string(row.classId) + " at " + std::to_string(row.xp));
        Owns(row.classId, row.xp);
        EXPECT_EQ(ClassOperations::GetItemCategories(row.classId), row.items);
        EXPECT_EQ(ClassOperations::GetPerkCategories(row.classId), row.perks);
        EXPECT_EQ(ClassOperations::GetPassives(row.classId), row.passives);
        EXPECT_EQ(ClassOperations::GetRecipeIndices(row.classId), row.recipes);
    }
    // These are the grabberIndices of the class record; no step in the fixture touches them.
    EXPECT_EQ(ClassOperations::GetClawIndices(1), (std::vector<int32_t>{1, 2}));
}

// Class 2 is in the class table but Owns was not called for it, so it is the player look-up that
// fails. The recipe read answers that case with an empty list, although the table gives the class
// recipe 9.
TEST_F(ClassOperationsTest, AClassThePlayerHasNoRecordOfFailsExceptForRecipes) {
    // A read that returns normally reaches ADD_FAILURE. An exception of another type passes the
    // catch and gtest reports it as a failure of the test.
    const auto expectNotFound = [](auto&& read) {
        try {
            read();
            ADD_FAILURE() << "no error";
        } catch (const platform::Exception& e) {
            EXPECT_EQ(e.Kind(), platform::ExceptionKind::InvalidOperation);
            EXPECT_STREQ(e.what(), "Class with id 2 not found.");
        }
    };
    expectNotFound([] { ClassOperations::GetItemCategories(2); });
    expectNotFound([] { ClassOperations::GetPerkCategories(2); });
    expectNotFound([] { ClassOperations::GetPassives(2); });
    expectNotFound([] { ClassOperations::GetClassCurrentLevel(2); });
    EXPECT_TRUE(ClassOperations::GetRecipeIndices(2).empty());
    // A class the table lacks fails the table look-up.
    Owns(9, 0);
    // With a player record in place the read gets past the first look-up, so the kind is
    // KeyNotFound instead of InvalidOperation.
    try {
        ClassOperations::GetItemCategories(9);
        ADD_FAILURE() << "no error";
    } catch (const platform::Exception& e) {
        EXPECT_EQ(e.Kind(), platform::ExceptionKind::KeyNotFound);
    }
}

// No Owns call is made, so these reads must work without a player record. The unlocked level is
// that of the step bringing the category: SwordMaster is an item category of step 2, giving 2 for
// items and 0 for perks. The rows also expect 0 for Strength, which class 1 has from its own
// record rather than from a step.
TEST_F(ClassOperationsTest, UnlockLevelsAndAllRecordViews) {
    struct Row {
        int32_t classId;
        Categories categories;
        int32_t itemLevel;
        int32_t perkLevel;
    };
    const std::vector<Row> rows = {
        {1, Categories::SwordMaster, 2, 0}, {1, Categories::Hoplite, 3, 0},
        {1, Categories::Berserker, 0, 2},   {1, Categories::Strength, 0, 0},
        {1, Categories::Juggernaut, 0, 0},  {1, Categories::None, 0, 0},
        {2, Categories::SwordMaster, 0, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(platform::EnumName(row.categories));
        EXPECT_EQ(ClassOperations::GetItemCategoriesUnlockedLevel(row.classId, row.categories),
                  row.itemLevel);
        EXPECT_EQ(ClassOperations::GetPerkCategoriesUnlockedLevel(row.classId, row.categories),
                  row.perkLevel);
    }
    // These views join the class's own categories with those of its steps whatever the experience,
    // so Hoplite appears without the 300 xp it needs.
    EXPECT_EQ(ClassOperations::GetAllItemCategories(1),
              Categories::Starter | Categories::Strength | Categories::SwordMaster | Categories::Hoplite);
    EXPECT_EQ(ClassOperations::GetAllPerkCategories(1), Categories::Strength | Categories::Berserker);
    EXPECT_EQ(ClassOperations::GetAllItemCategories(2), Categories::Archer);
}

TEST_F(ClassOperationsTest, LevelsOfTheClassAndOfAGivenLevel) {
    // Used below as an experience bound: the last level has no next step, so this value fills its
    // nextExp.
    constexpr int32_t kMax = IExperiencesApi::MAX_LEVEL;
    EXPECT_EQ(Fields(ClassOperations::GetClassLevel(1)), Fields(LevelInfo{1, 100, 100, 0, false}));
    // A given level is described as if just completed: level 2 starts at 100 and the next step is
    // at 300, so currentExp and nextExp are both 300 and previousExp is 100.
    EXPECT_EQ(Fields(ClassOperations::GetClassLevel(2)), Fields(LevelInfo{2, 300, 300, 100, false}));
    EXPECT_EQ(Fields(ClassOperations::GetClassLevel(3)), Fields(LevelInfo{3, kMax, kMax, 300, true}));

    Owns(1, 150);
    // Here currentExp is the player's own 150, which lies between 100 and 300 and so gives level
    // 2.
    EXPECT_EQ(Fields(ClassOperations::GetClassCurrentLevel(1)), Fields(LevelInfo{2, 150, 300, 100, false}));
    // One entry only: the three GetClassLevel calls above left none. It holds the steps as pairs
    // of level and required xp.
    ASSERT_EQ(experiences_->calls.size(), 1u);
    EXPECT_EQ(experiences_->calls[0].second,
              (std::vector<std::pair<int32_t, int32_t>>{{1, 0}, {2, 100}, {3, 300}}));
    Owns(1, 300);
    EXPECT_EQ(Fields(ClassOperations::GetClassCurrentLevel(1)), Fields(LevelInfo{3, 300, kMax, 300, true}));
}

// Errors are expected in the console, not at the caller. The capture spans the whole test, so its
// count is cumulative: 0 after the cancellation, then 1, then 2.
TEST_F(ClassOperationsTest, TheProgressionPopupSwallowsCancellationAndLogsFailures) {
    Owns(1, 150);
    platform::ConsoleCapture capture;
    ClassOperations::ShowProgressionPopup(1);
    ASSERT_EQ(popups_->shown.size(), 1u);
    EXPECT_EQ(popups_->shown[0].index, PopupIndex::ClassProgressionReward);
    auto* state = dynamic_cast<ClassProgressionRewardPopupState*>(popups_->shown[0].state.get());
    // A null here means the popup was opened with another state type; the ASSERT stops the test
    // before the pointer is used.
    ASSERT_NE(state, nullptr);
    EXPECT_EQ(state->classId, 1);
    EXPECT_EQ(state->heroType, "");
    EXPECT_EQ(state->classLevelInfo.level, 2);

    popups_->failWith = std::make_exception_ptr(platform::OperationCanceled());
    ClassOperations::ShowProgressionPopup(1);
    EXPECT_EQ(capture.Count(platform::ConsoleLevel::Exception), 0u);
    popups_->failWith = std::make_exception_ptr(platform::Exception("popup broke"));
    ClassOperations::ShowProgressionPopup(1);
    EXPECT_EQ(capture.Count(platform::ConsoleLevel::Exception), 1u);
    // A class without a record fails while building the state; that is logged too.
    ClassOperations::ShowProgressionPopup(2);
    EXPECT_EQ(capture.Count(platform::ConsoleLevel::Exception), 2u);
}

TEST_F(ClassOperationsTest, OnlyTheAddResourceLogicGrantsAClaim) {
    int32_t successes = 0;
    // Step 1 holds 100 coins under the add-resource key. One claim must grant them, record the
    // pair of class and step, show the resource and run the callback once.
    ClassOperations::ClaimReward(1, 1, [&] { ++successes; });
    ASSERT_EQ(wallet_->added.size(), 1u);
    EXPECT_EQ(wallet_->added[0].amount, 100);
    EXPECT_EQ(classes_->claims, (std::vector<std::pair<int32_t, int32_t>>{{1, 1}}));
    ASSERT_EQ(display_->shown.size(), 1u);
    EXPECT_EQ(display_->shown[0].size(), 1u);
    EXPECT_EQ(successes, 1);

    // Another bound logic, and a key nothing serves: nothing granted, recorded or called back.
    ClassOperations::ClaimReward(1, 2, [&] { ++successes; });
    ClassOperations::ClaimReward(1, 3, [&] { ++successes; });
    EXPECT_EQ(wallet_->added.size(), 1u);
    EXPECT_EQ(classes_->claims.size(), 1u);
    EXPECT_EQ(successes, 1);

    // A failing display is logged; the grant stands.
    display_->failWith = std::make_exception_ptr(platform::Exception("display broke"));
    platform::ConsoleCapture capture;
    // Claiming step 1 again grants again with these doubles, hence two wallet entries. No callback
    // is passed, so the claim has to work without one.
    ClassOperations::ClaimReward(1, 1);
    EXPECT_EQ(wallet_->added.size(), 2u);
    EXPECT_EQ(capture.Count(platform::ConsoleLevel::Exception), 1u);
    // A step the table lacks throws to the caller, unlike the display failure, which is only
    // logged.
    EXPECT_THROW(ClassOperations::ClaimReward(1, 42), platform::Exception);
}

// The provider must agree with the direct reads: at exactly 100 xp step 2 is reached, so
// SwordMaster, Berserker and recipe 8 are included.
TEST_F(ClassOperationsTest, TheInstalledRunClassProviderReadsTheSelectedClass) {
    Owns(1, 100);
    InstallRunClassProvider();
    ASSERT_NE(IRunClassProvider::Current(), nullptr);
    const RunClass selected = IRunClassProvider::Current()->SelectedClass();
    EXPECT_EQ(selected.classId, 1);
    EXPECT_EQ(selected.itemCategories, Categories::Starter | Categories::Strength | Categories::SwordMaster);
    EXPECT_EQ(selected.perkCategories, Categories::Strength | Categories::Berserker);
    EXPECT_EQ(selected.recipeIndices, (std::vector<int32_t>{7, 8}));
}

// The kind is the same as for a class the player lacks, so only the message tells the two apart.
TEST_F(ClassOperationsTest, AnUninstalledSeamSaysWhichOneIsMissing) {
    Port<IClassesApi>::ResetForTesting();
    try {
        ClassOperations::GetItemCategories(1);
        ADD_FAILURE() << "no error";
    } catch (const platform::Exception& e) {
        EXPECT_EQ(e.Kind(), platform::ExceptionKind::InvalidOperation);
        EXPECT_STREQ(e.what(), "Classes.API is not installed");
    }
}

}  // namespace
}  // namespace Game::GameSystem::Operations

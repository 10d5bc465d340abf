/*
 * Runs the whole meta start-up on a test fixture and checks what it leaves behind: stored records,
 * notification properties, disposal registrations and the ports a run uses. The tests compare the
 * stored JSON text before and after a repeated start-up, so a rewritten default or a doubled entry
 * shows up as a difference. Those that go through a port call Initialize first and
 * RunPortAdapters::Install after it, then act through the port and read the result from the meta
 * side. Links, rules and slots that a test fills by hand are static, so that test puts them back
 * itself.
 */
#include "meta/runtime/runtime_api.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "config/tables/meta/idle_reward_config.h"
#include "core/data/store_data_storage.h"
#include "core/json/json_convert_data.h"
#include "core/singletons/static_disposer.h"
#include "kit/addresses/resource_utils.h"
#include "meta/classes/classes_api.h"
#include "meta/links/account_start_links.h"
#include "meta/links/inventories_links.h"
#include "meta/links/mails.h"
#include "meta/progression/campaigns_api.h"
#include "meta/progression/features_api.h"
#include "meta/progression/progression_links.h"
#include "meta/progression/tutorials_api.h"
#include "meta/rewards/idles_api.h"
#include "meta/rewards/resource_operations.h"
#include "meta/runtime/run_port_adapters.h"
#include "meta/testing/meta_start_fixture.h"
#include "meta/testing/quest_bindings.h"
#include "meta/testing/wallet_fixture.h"
#include "platform/analytics/analytics_service.h"
#include "platform/audio/null_sound_manager.h"
#include "platform/exception.h"
#include "platform/prefs/preferences.h"
#include "platform/storage/testing/temp_folder.h"
#include "run/services/class_operations.h"
#include "run/services/ports/recording_ports.h"
#include "run/services/ports/service_port.h"
#include "run/services/settings/audio_shortcut.h"
#include "run/services/settings/settings_api.h"

namespace Game::Api {
namespace {

using Settings = GameSystem::Settings::API;
using GameSystem::Port;
using RetentionLayer::CurrencyType;
using RetentionLayer::StaminaType;

using RuntimeApiTest = RetentionLayer::Testing::MetaStartFixture;

// Checks the table itself before anything relies on it: numbers run from 1 without a gap, so row n
// sits at index n - 1, and each row has a function to run.
TEST_F(RuntimeApiTest, TheStepsInTheirOrder) {
    const auto steps = RuntimeApi::Steps();
    ASSERT_EQ(steps.size(), 28u);
    std::vector<int> filled;
    for (size_t i = 0; i < steps.size(); ++i) {
        EXPECT_EQ(steps[i].number, static_cast<int>(i) + 1);
        if (steps[i].run) filled.push_back(steps[i].number);
    }
    EXPECT_EQ(filled.size(), 28u) << "every row runs";
    // The account's and the backups' rows run the links the app fills, in their places.
    std::vector<std::string> ran;
    // Both links are replaced by recorders, so running the two rows shows which link each one
    // calls without starting accounts or backups.
    RetentionLayer::AccountStartLinks::initializeAccounts = [&] { ran.push_back("accounts"); };
    RetentionLayer::AccountStartLinks::initializeBackups = [&] { ran.push_back("backups"); };
    // Index 7 is row 8 and index 21 is row 22, because numbers start at 1. Running them in table
    // order also fixes the order expected in the recorded list.
    steps[7].run();
    steps[21].run();
    // The recorders capture the local list by reference, so they are removed before the list goes
    // out of scope.
    RetentionLayer::AccountStartLinks::ResetForTesting();
    EXPECT_EQ(ran, (std::vector<std::string>{"accounts", "backups"}));
    EXPECT_EQ(std::string(steps[21].name), "BackupSystems.API.Initialize");
}

// Covers the first start on empty storage, then a repeat over the same storage. The repeat must
// leave both stored texts identical and the observable resources at 11, while the disposal
// registrations do add up.
TEST_F(RuntimeApiTest, AFreshStartSavesTheDefaultsAndASecondChangesNothing) {
    RuntimeApi::Initialize();
    const auto wallet = Stored("InventoryData");
    const auto counters = Stored("UserDataCollections");
    ASSERT_TRUE(wallet);
    EXPECT_NE(wallet->find("\"stamina\":[30,5]"), std::string::npos) << *wallet;
    EXPECT_EQ(counters, std::optional<std::string>(R"({"Version":1,"counters":{}})"));
    EXPECT_TRUE(Settings::Slot::IsContains());
    EXPECT_EQ(RetentionLayer::Notification::NotiSystem::Inventories::ObservableResources().size(), 11u);
    // Each start-up registers the energy's release, the limited chest's interval task, the account
    // level's subscription, the top-ups' subscription and its own.
    EXPECT_EQ(Quendar::Core::StaticDisposer::InstancesDisposeAction().size(), 5u);

    RuntimeApi::Initialize();
    EXPECT_EQ(Stored("InventoryData"), wallet);
    EXPECT_EQ(Stored("UserDataCollections"), counters);
    EXPECT_EQ(RetentionLayer::Notification::NotiSystem::Inventories::ObservableResources().size(), 11u);
    // Registrations are appended, not replaced: five from the first start-up and five from the
    // second make ten.
    EXPECT_EQ(Quendar::Core::StaticDisposer::InstancesDisposeAction().size(), 10u);

    // The quit runs the disposal once per start-up, harmlessly.
    int completed = 0;
    // The second callback counts completions, which tells a property that was properly ended from
    // one that was merely dropped.
    auto subscription = RetentionLayer::Notification::NotiSystem::Inventories::HasNotiProperty().Subscribe(
        {}, [&] { ++completed; });
    // All ten registered actions run here, so the same holders are released twice. The subscriber
    // must still be completed exactly once, and the resource map must end up empty.
    Quendar::Core::StaticDisposer::Dispose();
    EXPECT_EQ(completed, 1);
    EXPECT_TRUE(RetentionLayer::Notification::NotiSystem::Inventories::ObservableResources().empty());
}

// A sign-in runs the start-up again over the started game: the records stay, each feature has
// one status property, and a screen that subscribes again is told once: the start-up retires the
// previous properties, whose subscribers hear nothing more.
TEST_F(RuntimeApiTest, ASecondStartUpOverAStartedGameDoublesNoRecordCounterOrFeatureSubscriber) {
    using Features = RetentionLayer::Features::API;
    using FeatureType = RetentionLayer::Features::Type;
    // A reference to the live map, not a copy, so the later reads see what the second start-up did
    // to it.
    auto& properties = RetentionLayer::Notification::NotiSystem::Features::FeatureProperties();
    RuntimeApi::Initialize();
    const auto wallet = Stored("InventoryData");
    const auto counters = Stored("UserDataCollections");
    const auto features = Stored("FeatureFlagsData");
    const size_t featureCount = properties.size();
    ASSERT_GT(featureCount, 0u);
    int opened = 0;
    // This subscription stays in scope until the end of the test. Its silence later is therefore
    // due to the retired property, not to the subscription having been released.
    auto before = Features::WhenActive(FeatureType::UnlockTalent, [&] { ++opened; });

    RuntimeApi::Initialize();
    EXPECT_EQ(Stored("InventoryData"), wallet);
    EXPECT_EQ(Stored("UserDataCollections"), counters);
    EXPECT_EQ(Stored("FeatureFlagsData"), features);
    EXPECT_EQ(RetentionLayer::Notification::NotiSystem::Inventories::ObservableResources().size(), 11u);
    EXPECT_EQ(properties.size(), featureCount);
    auto after = Features::WhenActive(FeatureType::UnlockTalent, [&] { ++opened; });
    // Two subscriptions were made, but the current property knows one observer: the one added
    // after the second start-up.
    EXPECT_EQ(properties.at(FeatureType::UnlockTalent)->ObserverCount(), 1u);

    Features::ActiveFeature(FeatureType::UnlockTalent);
    // One activation gives a count of 1. A count of 2 would mean the subscriber from before the
    // restart was still being told.
    EXPECT_EQ(opened, 1);
}

// A load disposes the features and relies on the next start-up to set them up again.
TEST_F(RuntimeApiTest, AStartUpAfterALoadSetsTheFeaturesUpAgain) {
    using Features = RetentionLayer::Features::API;
    using FeatureType = RetentionLayer::Features::Type;
    auto& properties = RetentionLayer::Notification::NotiSystem::Features::FeatureProperties();
    RuntimeApi::Initialize();
    const size_t featureCount = properties.size();
    // Activated before the disposal, so that the value checked after the restart can only be right
    // if the activation was stored and read back.
    Features::ActiveFeature(FeatureType::UnlockShop);
    Features::Dispose();
    ASSERT_TRUE(properties.empty());

    RuntimeApi::Initialize();
    EXPECT_EQ(properties.size(), featureCount);
    ASSERT_TRUE(properties.at(FeatureType::UnlockShop));
    // Three things are checked for the shop: the property exists again, it is a usable one and not
    // the disposed one, and it starts from the stored Active status.
    EXPECT_FALSE(properties.at(FeatureType::UnlockShop)->IsDisposed());
    EXPECT_EQ(properties.at(FeatureType::UnlockShop)->Value(), Status::Active);
    int opened = 0;
    // A feature that was not active before the disposal must also react again, which shows that
    // the rebuilt properties accept new subscribers and new activations.
    auto whenTalent = Features::WhenActive(FeatureType::UnlockTalent, [&] { ++opened; });
    Features::ActiveFeature(FeatureType::UnlockTalent);
    EXPECT_EQ(opened, 1);
}

TEST_F(RuntimeApiTest, AStoredWalletOfAnotherVersionComesBackAsDefaults) {
    // The planted record has version 0 and 500 of the first currency. Bind follows the write so
    // that the start-up meets this text when it loads the wallet.
    queue->WriteNow("InventoryData", R"({"Version":0,"currencies":[500,0]})");
    Bind();
    RuntimeApi::Initialize();
    // The 500 is not carried over: the balance reads 0 and the record has version 1, as in a fresh
    // wallet.
    EXPECT_EQ(Inventories::GetResource(ResourceType::Currency, Id(0)), 0);
    EXPECT_EQ(Inventories::GetData()->Version, 1);
    // Writes go through a queue, so it is flushed before the store's keys are searched.
    queue->Flush();
    bool kept = false;
    // The rejected text must survive unchanged under a key that begins with "InventoryData.bad.".
    // The rest of the key is left open, hence the prefix test (rfind at position 0) over all keys.
    for (const auto& key : store->Keys())
        kept =
            kept || (key.rfind("InventoryData.bad.", 0) == 0 &&
                     store->Read(key) == std::optional<std::string>(R"({"Version":0,"currencies":[500,0]})"));
    EXPECT_TRUE(kept);
}

// Taking away a port that an early step needs makes that step throw. The exception must reach the
// caller, and the steps after it must not run.
TEST_F(RuntimeApiTest, AFailingStepEndsTheStartUpThere) {
    Port<GameSystem::IHomeSettingOperations>::ResetForTesting();
    EXPECT_THROW(RuntimeApi::Initialize(), platform::Exception);
    EXPECT_FALSE(Inventories::Slot::IsContains());  // step 4 never ran
    // Screens may ask for the notification property even after a start-up that stopped half way,
    // so reading it must not throw.
    EXPECT_NO_THROW((void)RetentionLayer::Notification::NotiSystem::Inventories::HasNotiProperty());
}

// Uses the energy a fresh start grants, 30, to test the limit from both sides: 30 can be afforded
// and 31 can not.
TEST_F(RuntimeApiTest, TheRunsWalletAndGrantsGoToTheRealWallet) {
    RuntimeApi::Initialize();
    RunPortAdapters::Install();
    EXPECT_TRUE(Wallet::CanAfford(Resource::Stamina(StaminaType::Energy, 30)));
    EXPECT_FALSE(Wallet::CanAfford(Resource::Stamina(StaminaType::Energy, 31)));
    Wallet::Spend(Resource::Stamina(StaminaType::Energy, 10));
    Port<GameSystem::IInventoriesApi>::Get().AddResource(Resource::Currency(CurrencyType::Gold, 4));
    // The run's changes are read from the meta wallet: 30 - 10 leaves 20 energy, 0 + 4 gives 4
    // gold, and the spending also raised the counter of spent energy to 10.
    EXPECT_EQ(Inventories::GetResource(ResourceType::Stamina, Id(0)), 20);
    EXPECT_EQ(Inventories::GetResource(ResourceType::Currency, Id(0)), 4);
    EXPECT_EQ(Counters::GetCounter("resource_spent_Stamina_0"), 10);
}

TEST_F(RuntimeApiTest, TheRunsRewardsPopupAndTheDisplayRaritiesComeFromTheMetaEconomy) {
    RunPortAdapters::InstallStandIns();
    EXPECT_TRUE(RetentionLayer::Mails::Links::IsInstalled());
    RuntimeApi::Initialize();
    RunPortAdapters::Install();
    // The kit reads display rarities through the slot the economy fills (the same table).
    EXPECT_EQ(ResourceUtils::Economy::GetRarity(
                  Resource::Equipment(3, RetentionLayer::EquipmentRarity::Mythic2, 1)),
              Rarity::Mythic);
    // The cast fails if Install replaced the recording controller, and the assertion below stops
    // the test before the null pointer is used.
    auto* popups =
        dynamic_cast<GameSystem::RecordingPopupController*>(&Port<GameSystem::IPopupController>::Get());
    ASSERT_TRUE(popups);
    bool closed = false;
    auto shown = Port<GameSystem::IResourceOperations>::Get().ShowMergedRewardsAsync(
        {Resource::Currency(CurrencyType::Gold, 2), Resource::Currency(CurrencyType::Gold, 3)},
        [&] { closed = true; }, {});
    // The task is already complete although the popup has not been closed; closing is reported
    // separately through the callback.
    EXPECT_TRUE(shown.IsCompletedSuccessfully());
    const auto state =
        popups->LastState<RetentionLayer::ObtainRewardPopup::State>(GameSystem::PopupIndex::ObtainReward);
    ASSERT_TRUE(state);
    // Two entries of the same currency, 2 and 3, must arrive as a single entry of 5.
    ASSERT_EQ(state->resources.size(), 1u);
    EXPECT_EQ(state->resources[0].amount, 5);
    // Plays the part of the player closing the popup, which must call the callback given to
    // ShowMergedRewardsAsync.
    auto close = state->onClose({});
    EXPECT_TRUE(close.IsCompletedSuccessfully());
    EXPECT_TRUE(closed);
    // The rarity rule and the mail links are static and would otherwise carry over into the next
    // test.
    ResourceUtils::Economy::SetRarityRule(nullptr);
    RetentionLayer::Mails::Links::ResetForTesting();
}

// Pins the exact text of the default progression records, then checks that the ports installed for
// a run reach the same records and not copies of their own.
TEST_F(RuntimeApiTest, AFreshStartMakesTheProgressionRecordsAndTheRunReachesThem) {
    RuntimeApi::Initialize();
    EXPECT_EQ(Stored("TutorialsData"), std::optional<std::string>(R"({"Version":1,"tutorialKeys":{}})"));
    EXPECT_EQ(Stored("FeatureFlagsData"),
              std::optional<std::string>(R"({"Version":2,"features":{},"cacheFeatures":[]})"));
    EXPECT_EQ(Stored("ExperienceData"), std::optional<std::string>(R"({"Version":1,"tempAccountLevel":1})"));
    EXPECT_EQ(RetentionLayer::Campaigns::API::GetData()->campaignMaps.size(), 2u);
    EXPECT_EQ(RetentionLayer::Notification::NotiSystem::Features::FeatureProperties().size(), 9u);

    RunPortAdapters::Install();
    auto& tutorials = Port<GameSystem::ITutorialsApi>::Get();
    EXPECT_FALSE(tutorials.IsFinishTutorial(RetentionLayer::TutorialsType::BeginAdventure));
    // Finished through the port and read through the meta API, so a port that kept its own state
    // would fail here.
    tutorials.FinishTutorial(RetentionLayer::TutorialsType::BeginAdventure);
    EXPECT_TRUE(
        RetentionLayer::Tutorials::API::IsFinishTutorial(RetentionLayer::TutorialsType::BeginAdventure));
    // With thresholds 0, 100 and 300, an experience of 150 has passed the second and not the
    // third, so the level is 2.
    EXPECT_EQ(Port<GameSystem::IExperiencesApi>::Get().GetLevelInfo(150, {{1, 0}, {2, 100}, {3, 300}}).level,
              2);

    // The test keeps its own share of the recorder, so the events can still be read after the
    // service has been reset below. Resetting before the assertions leaves nothing installed if
    // one of them fails.
    auto analytics = std::make_shared<platform::RecordingAnalyticsService>();
    platform::IAnalyticsService::Install(analytics);
    BaseGameplayModeData run;
    run.chapterId = 1;
    Game::Analytics::API::CampaignRunCompeted(run);
    platform::IAnalyticsService::ResetForTesting();
    ASSERT_EQ(analytics->events.size(), 1u);
    EXPECT_EQ(analytics->events[0].name, "level_end");
}

TEST_F(RuntimeApiTest, TheFeatureUnlocksStartTheIdleRewardsAndChapterUnlocksMoveTheirRow) {
    using Idles = RetentionLayer::Idles::API;
    using Links = RetentionLayer::ProgressionLinks;
    // The current table set is copied and the copy changed, then installed as a whole; the set the
    // fixture made stays as it was.
    auto set = std::make_shared<Config::TableSet>(*Config::Loader::Current());
    set->IdleRewardConfig = RetentionLayer::Testing::CsvTable<Config::IdleRewardConfig>(
        RetentionLayer::Testing::ShippedTableText("Configuration/IdleReward"));
    Config::Loader::Install(set);
    // The idle record's slot is bound by hand here and is therefore reset by hand at the end.
    Idles::Slot::Initialize(
        std::make_shared<Quendar::Core::StoreDataStorage<RetentionLayer::Idles::IdleData>>(
            "IdleData", std::make_shared<Quendar::Core::JsonConvertData>(), *queue));
    RuntimeApi::Initialize();
    ASSERT_TRUE(Links::startIdleRewards);
    ASSERT_TRUE(Links::unlockIdleReward);
    // The link is called twice on purpose: starting idle rewards that are already started must do
    // no harm.
    Links::startIdleRewards();
    Links::startIdleRewards();
    EXPECT_TRUE(Stored("IdleData").has_value());
    // Follows the link from a chapter unlock to the record: unlocking 3 must move the stored
    // reward row to 3.
    Links::unlockIdleReward(3);
    EXPECT_EQ(Idles::GetData()->rewardId, 3);
    RetentionLayer::Economy::Inventories::Links::ResetForTesting();
    Idles::Slot::ResetForTesting();
}

}  // namespace
}  // namespace Game::Api

namespace Game::Api {
namespace {

// The class steps' rewards are data: the shipped step 1 pays its resources through the resource
// logic, step 2 (an unlock the screens only show) claims nothing.
TEST_F(RuntimeApiTest, TheShippedClassStepsClaimByTheirRewardLogic) {
    // Declared before the start-up and kept to the end of the test, so the quest bindings are in
    // place for all of it.
    RetentionLayer::Testing::QuestBindings bindings;
    RuntimeApi::Initialize();
    RunPortAdapters::Install();
    using GameSystem::Operations::ClassOperations;
    using Classes = RetentionLayer::Progressions::Classes::API;
    int successes = 0;
    ClassOperations::ClaimReward(1, 1, [&] { ++successes; });
    // A fresh wallet holds no gold, so the 500 is exactly what the shipped first step pays.
    EXPECT_EQ(Inventories::GetResource(ResourceType::Currency, Id(0)), 500);
    EXPECT_TRUE(Classes::IsClaimReward(1, 1));
    // The second step has nothing to claim: it is not marked as claimed, the gold stays at 500 and
    // the success callback is not called, which leaves the count at 1.
    ClassOperations::ClaimReward(1, 2, [&] { ++successes; });
    EXPECT_FALSE(Classes::IsClaimReward(1, 2));
    EXPECT_EQ(Inventories::GetResource(ResourceType::Currency, Id(0)), 500);
    EXPECT_EQ(successes, 1);
}

}  // namespace
}  // namespace Game::Api

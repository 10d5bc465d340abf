/*
 * Follows the notification values through their life: absent at first, replaced in silence by
 * Initialize, completed by Dispose, and both in turn by Reset. Subscribers raise counters on
 * completion, so an expected number tells how many of the watched values have been disposed by
 * then. The last test leaves NotiSystem aside and checks the logging setter on a property of its
 * own.
 */
#include "meta/notification/noti_system.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "platform/console.h"
#include "platform/exception.h"
#include "platform/reactive_property_utils.h"

namespace Game::RetentionLayer::Notification {
namespace {

// The values are static and outlive a test, so they are cleared on both sides; values left over
// from an earlier test would make the access before Initialize succeed.
class NotiSystemTest : public ::testing::Test {
protected:
    void SetUp() override { NotiSystem::ResetForTesting(); }
    void TearDown() override { NotiSystem::ResetForTesting(); }
};

TEST_F(NotiSystemTest, SingleValuesExistOnlyAfterInitialize) {
    try {
        (void)NotiSystem::Inventories::HasNotiProperty();
        // Reached only when the accessor fails to throw.
        ADD_FAILURE();
    } catch (const platform::Exception& e) {
        EXPECT_EQ(e.Kind(), platform::ExceptionKind::InvalidOperation);
        EXPECT_NE(std::string(e.what()).find("NotiSystem.Inventories.HasNotiProperty"), std::string::npos);
    }
    // A cost is tried as well as a flag because it goes through a different lookup, Cost instead
    // of FlagAt.
    EXPECT_THROW((void)NotiSystem::Talents::LatestPerkTalentCostProperty(), platform::Exception);
    EXPECT_TRUE(NotiSystem::Inventories::ObservableResources().empty());  // the maps are always there

    NotiSystem::Initialize();
    for (auto* flag :
         {&NotiSystem::EnergyRecharge::HasDailyPackProperty(),
          &NotiSystem::EnergyRecharge::HasAdsPackProperty(), &NotiSystem::Idles::TimerFinishProperty(),
          &NotiSystem::Idles::HasQuickClaimEnergy(), &NotiSystem::Idles::HasQuickClaimAds(),
          &NotiSystem::Campaigns::HasClaimedMileStonesProperty(),
          &NotiSystem::PrivilegeCards::HasDailyRewardsProperty(), &NotiSystem::Inventories::HasNotiProperty(),
          &NotiSystem::Classes::HasClassLevelUpProperty(),
          &NotiSystem::SevenDaysQuests::HasUnclaimedQuestProperty(),
          &NotiSystem::SevenDaysQuests::HasRewardProperty()})
        EXPECT_FALSE(flag->Value());
    // Compared field by field, since equality between resources looks at the kind only and would
    // accept a wrong amount.
    const auto& core = NotiSystem::Talents::LatestCoreTalentCostProperty().Value();
    EXPECT_EQ(core.type, ResourceType::Currency);
    EXPECT_EQ(core.id, Resource::Free.id);
    EXPECT_EQ(core.amount, 0);
    EXPECT_EQ(NotiSystem::Talents::LatestPerkTalentCostProperty().Value().amount, 0);
}

TEST_F(NotiSystemTest, InitializeReplacesWithoutDisposingAndResetDisposesFirst) {
    NotiSystem::Initialize();
    // This reference stays usable after the second Initialize because the replaced flag is
    // retained, not destroyed.
    auto& old = NotiSystem::Idles::HasQuickClaimEnergy();
    int heard = 0, completed = 0;
    // Subscribing delivers the current value at once, so heard is already 1 before anything is
    // set.
    auto subscription = old.Subscribe([&](const bool&) { ++heard; }, [&] { ++completed; });
    auto counter = std::make_shared<NotiSystem::Counter>(5);
    int counterCompleted = 0;
    auto counterSubscription = counter->Subscribe([](const int32_t&) {}, [&] { ++counterCompleted; });
    NotiSystem::Inventories::ObservableResources()[{ResourceType::Currency, Id(0)}] = counter;
    NotiSystem::Features::FeatureProperties()[FeaturesType::UnlockShop] =
        std::make_shared<NotiSystem::StatusProperty>();
    // Gives up the test's own pointer, so that the counter's survival below depends on what
    // Initialize retains.
    counter.reset();

    NotiSystem::Initialize();
    EXPECT_NE(&NotiSystem::Idles::HasQuickClaimEnergy(), &old);
    // Sets the new flag; the old flag's subscriber must not hear it, so heard stays 1.
    NotiSystem::Idles::HasQuickClaimEnergy().SetValue(true);
    EXPECT_EQ(heard, 1);  // only the value it had when it subscribed
    EXPECT_EQ(completed, 0);
    EXPECT_EQ(counterCompleted, 0);
    EXPECT_TRUE(NotiSystem::Inventories::ObservableResources().empty());
    EXPECT_TRUE(NotiSystem::Features::FeatureProperties().empty());

    auto& current = NotiSystem::Idles::HasQuickClaimEnergy();
    auto currentSubscription = current.Subscribe([](const bool&) {}, [&] { ++completed; });
    NotiSystem::Classes::ObservableLevelUpClasses()[1] = std::make_shared<NotiSystem::Flag>(true);
    // Both flag subscribers raise the same counter, so 1 means that the current flag completed and
    // the one replaced earlier still did not.
    NotiSystem::Reset();
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(NotiSystem::Idles::HasQuickClaimEnergy().Value());
    EXPECT_TRUE(NotiSystem::Classes::ObservableLevelUpClasses().empty());
}

TEST_F(NotiSystemTest, DisposeCompletesEveryValueAndIsHarmlessTwice) {
    // Runs on null pointers and empty maps, which Dispose has to skip.
    NotiSystem::Dispose();  // nothing made yet
    NotiSystem::Initialize();
    int completed = 0;
    // One value of each sort is watched, a flag, a cost and a map entry, which makes the three
    // completions expected after Dispose.
    auto a = NotiSystem::Inventories::HasNotiProperty().Subscribe({}, [&] { ++completed; });
    auto b = NotiSystem::Talents::LatestCoreTalentCostProperty().Subscribe({}, [&] { ++completed; });
    auto quest = std::make_shared<NotiSystem::StatusProperty>(Status::Active);
    auto c = quest->Subscribe({}, [&] { ++completed; });
    NotiSystem::Quests::QuestStatuses()[7] = quest;
    NotiSystem::Dispose();
    EXPECT_EQ(completed, 3);
    EXPECT_TRUE(NotiSystem::Quests::QuestStatuses().empty());
    // The count must stay at 3: a subscriber is completed once, however often Dispose runs.
    NotiSystem::Dispose();
    EXPECT_EQ(completed, 3);
}

TEST_F(NotiSystemTest, SafeSetValueLogsASubscribersFailureAndRaisesIt) {
    platform::ReactiveProperty<bool> flag(false);
    // Throws on true only, because the subscription itself delivers the initial false and has to
    // succeed.
    auto subscription = flag.Subscribe([](const bool& v) {
        if (v) throw std::runtime_error("the screen broke");
    });
    platform::ConsoleCapture capture;
    EXPECT_THROW(platform::SafeSetValue(flag, true), std::runtime_error);
    EXPECT_EQ(capture.Count(platform::ConsoleLevel::Exception), 1u);
    // The new value is in place even though a subscriber threw while being told of it.
    EXPECT_TRUE(flag.Value());
}

}  // namespace
}  // namespace Game::RetentionLayer::Notification

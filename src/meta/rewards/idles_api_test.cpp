/*
 * Runs the idle rewards against a wallet, a timer and a record slot, with time moved by hand
 * through a device clock. The fixture binds the slot and fixes the millisecond clock that seeds
 * new records; Started() then creates the record and sets its random state, so draws repeat
 * exactly. Most tests advance the device, call the API and compare lists written as text, along
 * with the times and the stream left in the record. The save-file test swaps the store and the
 * queue underneath to imitate a restart.
 */
#include "meta/rewards/idles_api.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "config/tables/meta/idle_reward_config.h"
#include "meta/links/inventories_links.h"
#include "meta/progression/game_attributes_api.h"
#include "meta/testing/progression_fixture.h"
#include "platform/enums/enum.h"
#include "platform/exception.h"
#include "platform/storage/sqlite_save_data_store.h"
#include "platform/storage/testing/temp_folder.h"
#include "run/random_state.h"

namespace Game::RetentionLayer::Idles {
namespace {

using Quendar::Core::DateTime;
using Quendar::Core::TickSpan;
using std::chrono::hours;
using std::chrono::seconds;
using Strings = std::vector<std::string>;

// Writes entries as "Currency~0 12", so that order, kind and amount are compared together and a
// failure is readable.
Strings Lines(const std::vector<Resource>& list) {
    Strings lines;
    for (const auto& r : list)
        lines.push_back(platform::EnumName(r.type) + "~" + r.id.ToString() + " " + std::to_string(r.amount));
    return lines;
}

void InstallIdleTable(std::string text = {}) {
    if (text.empty()) text = Testing::ShippedTableText("Configuration/IdleReward");
    // Copies the current set before changing it, so tables installed by the base fixture stay in
    // place and only the idle table is replaced.
    auto set = Config::Loader::Current() ? std::make_shared<Config::TableSet>(*Config::Loader::Current())
                                         : std::make_shared<Config::TableSet>();
    set->IdleRewardConfig = Testing::CsvTable<Config::IdleRewardConfig>(text);
    Config::Loader::Install(set);
}

class IdlesTest : public Testing::WalletFixture {
protected:
    void SetUp() override {
        WalletFixture::SetUp();
        InstallIdleTable();
        // Fixed before any record exists, because the default record takes its seed from this
        // clock.
        RandomState::SetClockForTesting([] { return 12345; });
        BindIdles();
        Start();
    }
    // The port, the attributes, the links and the slot are shared by the whole process, so what
    // one test installs would reach the next.
    void TearDown() override {
        GameSystem::Port<GameSystem::IPrivilegeCardsApi>::ResetForTesting();
        GameAttributes::API::ResetForTesting();
        Economy::Inventories::Links::ResetForTesting();
        RandomState::SetClockForTesting(nullptr);
        API::Slot::ResetForTesting();
        WalletFixture::TearDown();
    }
    void BindIdles() {
        // Released first so that a test can bind again midway, as the case loop and the restart
        // do.
        API::Slot::ResetForTesting();
        API::Slot::Initialize(std::make_shared<Quendar::Core::StoreDataStorage<IdleData>>(
            "IdleData", std::make_shared<Quendar::Core::JsonConvertData>(), *queue));
    }
    // Started, with the drops' stream at `state`.
    IdleData& Started(uint32_t state = 12345) {
        API::Initialize();
        // Set after Initialize, which replaces a state of 0; this is how Started(0) can leave a 0
        // in the record.
        API::GetData()->random.state = state;
        return *API::GetData();
    }
    int32_t Diamonds() { return Inventories::GetResource(ResourceType::Currency, Id(1)); }
    void SetEnergy(int32_t amount) {
        Inventories::SetResource(Resource::Stamina(StaminaType::Energy, amount));
    }
};

TEST_F(IdlesTest, TheDefaultRecordStartsAtRowOneWithTheCapAndASteppedSeed) {
    API::Initialize();
    // The second run must change nothing: the state below is a single step from the seed, so the
    // record was not made anew.
    API::Initialize();
    const auto& data = *API::GetData();
    const DateTime now = Timer::Instance().Now();
    EXPECT_EQ(data.rewardId, 1);
    EXPECT_EQ(data.lastWithdrawTime, now);
    EXPECT_EQ(data.finishTime, now + hours(4));
    EXPECT_EQ(data.random.state, platform::RandomStream::Step(12345));
    EXPECT_EQ(Timer::Instance().GetCurrentTime(API::TIMER_KEY), hours(4));
    EXPECT_TRUE(Economy::Inventories::Links::onStaminaChanged);
    EXPECT_TRUE(Stored("IdleData").has_value());
}

TEST_F(IdlesTest, BankingPaysWholeTicksUpToTheCapAndKeepsTheRemainder) {
    struct Case {
        TickSpan away;
        int64_t ticks;
        TickSpan withdrawMoves;
    };
    // 59 s is under a tick, 150 s holds two ticks and 30 s over, and 10 h is cut to the 4 h cap,
    // 240 ticks.
    for (const Case& c : {Case{seconds(59), 0, seconds(0)}, Case{seconds(150), 2, seconds(120)},
                          Case{hours(10), 240, hours(4)}}) {
        SCOPED_TRACE(c.ticks);
        // Each case gets its own record, as banked ticks and a moved clock would carry over.
        Fresh();
        BindIdles();
        Start();
        device.Set(DateTime::FromUtc(2025, 6, 1, 10));
        auto& data = Started();
        const DateTime start = data.lastWithdrawTime;
        device.Advance(c.away);
        const auto banked = API::MaterializeCurrentRewards();
        EXPECT_EQ(data.lastWithdrawTime, start + c.withdrawMoves);
        if (c.ticks == 0) {
            EXPECT_TRUE(banked.empty());
            // Without a whole tick, no draw may be taken from the stream.
            EXPECT_EQ(data.random.state, 12345u);
            continue;
        }
        // The shipped first row guarantees 6 gold and 2 experience per tick, so two ticks pay 12
        // and 4.
        EXPECT_EQ(banked[0].amount, 6 * c.ticks);
        EXPECT_EQ(banked[1].amount, 2 * c.ticks);
    }
}

TEST_F(IdlesTest, TheShippedFirstRowBanksItsGoldenListAfter150Seconds) {
    auto& data = Started(12345);
    device.Advance(seconds(150));
    EXPECT_EQ(Lines(API::MaterializeCurrentRewards()),
              (Strings{"Currency~0 12", "Experience~0 4", "Currency~1 1"}));
    EXPECT_EQ(Lines(data.unclaimedResources), (Strings{"Currency~0 12", "Experience~0 4", "Currency~1 1"}));
    // 150 s less the two banked ticks.
    EXPECT_EQ(API::GetElapsedTimeTick(), seconds(30));

    // Claiming all right away pays the banked list and drops the 30 s remainder.
    device.Advance(seconds(20));
    // 30 s left over plus 20 s makes 50 s, still under a tick, so the claim adds nothing to the
    // bank.
    EXPECT_EQ(Lines(API::ClaimAllResources()), (Strings{"Currency~0 12", "Experience~0 4", "Currency~1 1"}));
    EXPECT_TRUE(data.unclaimedResources.empty());
    EXPECT_EQ(Inventories::GetResource(ResourceType::Currency, Id(0)), 12);
    // The clock restarts at now rather than at the last whole tick.
    EXPECT_EQ(data.lastWithdrawTime, Timer::Instance().Now());
    EXPECT_EQ(data.finishTime, Timer::Instance().Now() + hours(4));
    EXPECT_FALSE(Noti::Idles::TimerFinishProperty().Value());
}

TEST_F(IdlesTest, QuickClaimsPayAnHourWithoutTouchingTheBankOrTheClock) {
    // From this state the hour yields a key and a material as well, so the list covers every kind
    // of draw.
    auto& data = Started(305419896);
    SetEnergy(30);
    ASSERT_FALSE(API::CanQuickClaim(QuickClaimType::Energy).IsErr());
    const auto withdraw = data.lastWithdrawTime;
    // 60 ticks at 6 gold and 2 experience give 360 and 120.
    const Strings golden{"Currency~0 360", "Experience~0 120", "Currency~1 5", "Gacha~0~0~0 1",
                         "Progression~0~3 1"};
    EXPECT_EQ(Lines(API::QuickClaimResourcesByEnergy()), golden);
    EXPECT_EQ(data.quickClaimData.todayQuickClaimByEnergyCount, 1);
    // One claim costs 10 of the 30 energy.
    EXPECT_EQ(Inventories::GetResource(ResourceType::Stamina, Id(0)), 20);
    EXPECT_EQ(Diamonds(), 5);
    EXPECT_TRUE(data.unclaimedResources.empty());
    EXPECT_EQ(data.lastWithdrawTime, withdraw);

    // Both idle attributes at 0.05: 360 gold becomes 378.
    using GameAttributes::AttributeType;
    const GameAttributes::API::Modifier bonus(
        0.05f, GameAttributes::API::Modifier::AttributeModifierType::BaseAdditive,
        GameAttributes::API::Modifier::LifeTimeType::None, "talent");
    ASSERT_TRUE(GameAttributes::API::AddModifier(AttributeType::GoldGainFromIdleRewards, bonus));
    ASSERT_TRUE(GameAttributes::API::AddModifier(AttributeType::AccountXpGainFromIdleRewards, bonus));
    data.random.state = 305419896;
    const auto boosted = API::MaterializeRewards(hours(1));
    EXPECT_EQ(boosted[0].amount, 378);
    // 120 experience times 1.05.
    EXPECT_EQ(boosted[1].amount, 126);
}

TEST_F(IdlesTest, QuickClaimLimitsAndTheirErrors) {
    Started();
    // Enough for two claims at 10 each, with 5 left over.
    SetEnergy(25);
    EXPECT_TRUE(Noti::Idles::HasQuickClaimEnergy().Value());
    API::QuickClaimResourcesByEnergy();
    API::QuickClaimResourcesByEnergy();
    // Neither claims nor energy suffice now; the missing claims are reported first.
    EXPECT_EQ(API::CanQuickClaim(QuickClaimType::Energy).Message, "Out of quick claim");
    EXPECT_FALSE(Noti::Idles::HasQuickClaimEnergy().Value());

    // The privilege lifts the limit from 2 to 4, so two claims are open again and the shortage of
    // energy shows.
    auto cards = std::make_shared<GameSystem::RecordingPrivilegeCardsApi>();
    cards->owned = PrivilegeType::SkipIdle;
    GameSystem::Port<GameSystem::IPrivilegeCardsApi>::Install(cards);
    EXPECT_EQ(API::GetMaxTimesQuickClaimEnergy(), 4);
    EXPECT_EQ(API::CanQuickClaim(QuickClaimType::Energy).Message, "Not enough resource");  // 5 energy left
    SetEnergy(10);  // the wallet's stamina link refreshes the dot
    EXPECT_TRUE(Noti::Idles::HasQuickClaimEnergy().Value());

    API::QuickClaimResourcesByAds();
    API::QuickClaimResourcesByAds();
    EXPECT_EQ(API::CanQuickClaim(QuickClaimType::Ads).Message, "Out of quick claim");
    EXPECT_FALSE(Noti::Idles::HasQuickClaimAds().Value());
    // 7 names no claim type, so the call has to throw, and the message has to name the parameter.
    try {
        (void)API::CanQuickClaim(static_cast<QuickClaimType>(7));
        FAIL();
    } catch (const platform::Exception& e) {
        EXPECT_EQ(e.Kind(), platform::ExceptionKind::ArgumentOutOfRange);
        EXPECT_NE(std::string(e.what()).find("quickClaimType"), std::string::npos);
    }

    // The first check after UTC midnight zeroes both counters, once.
    device.Set(DateTime::FromUtc(2025, 6, 2, 0, 0, 1));
    API::CheckRefreshDaily();
    EXPECT_EQ(API::GetData()->quickClaimData.todayQuickClaimByEnergyCount, 0);
    // The limit of 2 less a count of 0.
    EXPECT_EQ(API::GetQuickClaimByAdsCount(), 2);
}

// The row guarantees 1 gold per tick, so the hour pays 60. The negative diamond entry must be
// missing from the list, and the 7 diamonds owned must stay.
TEST_F(IdlesTest, AQuickClaimNeverGrantsANegativeDraw) {
    // The diamond rate's delta outweighs its expected amount, so its draw is negative.
    InstallIdleTable(
        "id,guaranteeResources,diamondDropDropRate,chestKeyDropRate,chestKeyWeights,"
        "equipEnhanceMaterialDropRate\n"
        "1,0~0~1,0~5,0~0,0~0~1,0~0\n");
    Started();
    Inventories::AddResource(Resource::Currency(CurrencyType::Diamond, 7));
    EXPECT_EQ(Lines(API::QuickClaimResourcesByAds()), (Strings{"Currency~0 60"}));
    EXPECT_EQ(Diamonds(), 7);
}

// Row n guarantees n gold per tick and has no drops, so an amount shows which row paid it.
TEST_F(IdlesTest, UnlockRewardTakesTheLastRowAtOrBelowTheChapter) {
    InstallIdleTable(
        "id,guaranteeResources,diamondDropDropRate,chestKeyDropRate,chestKeyWeights,"
        "equipEnhanceMaterialDropRate\n"
        "1,0~0~1,0~0,0~0,0~0~1,0~0\n2,0~0~2,0~0,0~0,0~0~1,0~0\n3,0~0~3,0~0,0~0,0~0~1,0~0\n"
        "4,0~0~4,0~0,0~0,0~0~1,0~0\n5,0~0~5,0~0,0~0,0~0~1,0~0\n");
    EXPECT_FALSE(API::UnlockReward(3).IsErr());  // not started: nothing changes
    auto& data = Started();
    device.Advance(seconds(120));
    EXPECT_EQ(API::UnlockReward(1).Message, "Already unlocked");
    // The refusal comes before any banking, although two ticks have passed.
    EXPECT_TRUE(data.unclaimedResources.empty());
    // No row lies at or below chapter 0.
    EXPECT_EQ(API::UnlockReward(0).Message, "Invalid reward id: 0");
    EXPECT_FALSE(API::UnlockReward(7).IsErr());
    EXPECT_EQ(data.rewardId, 5);
    // The two minutes so far were paid at the old row.
    EXPECT_EQ(Lines(data.unclaimedResources), (Strings{"Currency~0 2"}));
    // Row 5 pays 5 per tick, 300 per hour.
    EXPECT_EQ(Lines(API::TryGetGuaranteeResourcesRate()), (Strings{"Currency~0 300"}));
}

TEST_F(IdlesTest, OnTheSaveFileARestartKeepsTheBankTheCountdownAndTheStream) {
    platform::testing::TempFolder folder;
    auto sqlite = std::make_unique<platform::SqliteSaveDataStore>(folder.Path());
    // The slot's storage is built on the queue and the queue on the store, so the slots are
    // released before the queue is replaced.
    auto restartOn = [&] {
        UnbindAll();
        API::Slot::ResetForTesting();
        queue = std::make_unique<platform::SaveQueue>(*sqlite);
        Bind();
        BindIdles();
        Start();
    };
    restartOn();
    auto& data = Started(12345);
    device.Advance(seconds(150));
    API::MaterializeCurrentRewards();
    const auto banked = data.unclaimedResources;

    // What an uninterrupted process draws for the next two ticks.
    IdleData uninterrupted = data;
    // Writes out what is still queued before the store is closed.
    queue->Flush();

    // Quit, move the device clock 150 s, start again from the file.
    UnbindAll();
    API::Slot::ResetForTesting();
    // The queue refers to the store, so it goes before the store is reopened.
    queue.reset();
    sqlite = std::make_unique<platform::SqliteSaveDataStore>(folder.Path());
    Timer::ResetForTesting();
    device.Advance(seconds(150));
    restartOn();
    API::Initialize();
    auto& back = *API::GetData();
    EXPECT_EQ(Lines(back.unclaimedResources), Lines(banked));
    EXPECT_EQ(back.random, uninterrupted.random);
    // 150 s before the quit and 150 s after it both count against the stored finish time.
    EXPECT_EQ(Timer::Instance().GetCurrentTime(API::TIMER_KEY), hours(4) - seconds(300));

    // The 30 s carried over and the 150 s away make three ticks, as without the restart.
    const auto drawn = API::MaterializeCurrentRewards();
    EXPECT_EQ(drawn[0].amount, 6 * 3);
    // 12 gold from the file plus 18 for the three new ticks.
    EXPECT_EQ(back.unclaimedResources[0].amount, 12 + 18);
    platform::RandomStream expected = uninterrupted.random;
    for (int i = 0; i < 6; ++i) expected.NextState();  // three rates, two draws each, no drops
    ASSERT_EQ(drawn.size(), 3u);                       // gold, experience, diamonds: no key or material draws
    EXPECT_EQ(back.random, expected);
    // The store is local to this test while the queue belongs to the fixture, so the queue must be
    // gone before the store is destroyed.
    queue->Flush();
    UnbindAll();
    API::Slot::ResetForTesting();
    queue.reset();
}

TEST_F(IdlesTest, AZeroRandomStateIsReplacedOnStart) {
    // Puts 0 into a record that already exists, so the second start has to repair it.
    Started(0);
    API::Initialize();
    EXPECT_EQ(API::GetData()->random.state, platform::RandomStream::Step(1));
}

}  // namespace
}  // namespace Game::RetentionLayer::Idles

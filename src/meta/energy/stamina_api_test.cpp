/*
 * Drives the energy kind through closed time, running ticks and pauses, with a device clock that
 * the tests move by hand. Most cases place an amount and a last-withdraw time first and then call
 * Setup, because Setup is what turns the closed time into units. The expected countdowns follow
 * from a unit of 6 minutes and a capacity of 30 unless a test installs its own row. The last case
 * feeds bad rows to Initialize and checks the exact error texts.
 */
#include "meta/energy/stamina_api.h"

#include <gtest/gtest.h>

#include <string>

#include "config/tables/meta/stamina_config.h"
#include "meta/testing/wallet_fixture.h"
#include "platform/exception.h"

namespace Game::RetentionLayer {
namespace {

using namespace std::chrono_literals;
using Quendar::Core::DateTime;
using Quendar::Core::TickSpan;

// The inventory's time tracker key: the fixed prefix followed by the kind's name.
constexpr const char* kLast = "LastTimeWithdrawEnergy";

class StaminaTest : public Testing::WalletFixture {
protected:
    void SetUp() override {
        WalletFixture::SetUp();
        Timers::Initialize();
        Inventories::Initialize();
        // Builds the registry but does not call Setup, which leaves each test room to place its
        // state first.
        StaminaAPI::Initialize();
    }
    // The wallet's energy and its last-withdraw time `ago` before now, as a closed game left them.
    void Given(int32_t amount, TickSpan ago) {
        Inventories::SetResource(Resource::Stamina(StaminaType::Energy, amount));
        // A negative `ago` puts the stored time in the future.
        Inventories::GetData()->timeTrackers[kLast] = Timer::Instance().Now() - ago;
    }
    int32_t Energy() { return Inventories::GetResource(ResourceType::Stamina, Id(0)); }
    DateTime Last() { return Inventories::GetData()->timeTrackers.at(kLast); }
    StaminaAPI::IStamina& energy() { return StaminaAPI::GetStamina(StaminaType::Energy); }
    TickSpan Next() { return energy().TimeUntilNext().Value(); }
    TickSpan Full() { return energy().TimeUntilFull().Value(); }
    void Tick(int times = 1) {
        for (int i = 0; i < times; ++i) {
            // Both steps are needed: stored times are taken from the clock, while the interval
            // tasks move on with the timer's ticks.
            device.Advance(1s);
            Timer::Instance().Tick(Timer::TickInterval);
        }
    }
    void UseEnergyRow(const std::string& duration) {
        Testing::InstallStaminaTable();
        auto table = std::make_shared<Config::StaminaConfig>();
        table->serializerType = decltype(table->serializerType)::Csv;
        table->Import("staminaType,duration,capacity,increment,regenerateType\nEnergy," + duration +
                      ",30,1,Regenerating\n");
        // The current set is copied and the copy changed, so the other tables stay available and
        // the installed set is not altered.
        auto set = std::make_shared<Config::TableSet>(*Config::Loader::Current());
        set->StaminaConfig = table;
        Config::Loader::Install(set);
        // The registry still holds the kind built from the former row until it is built again.
        StaminaAPI::Initialize();
    }
};

TEST_F(StaminaTest, TheCatchUpGrantsWholeUnitsAndTheFirstCycleEndsWithTheNextOne) {
    Given(20, 20min);
    const DateTime now = Timer::Instance().Now();
    StaminaAPI::Setup();
    // 20 minutes are 3 units of 6 with 2 minutes over, so 20 becomes 23 and 4 minutes remain.
    EXPECT_EQ(Energy(), 23);
    EXPECT_EQ(Last(), now - 2min);  // moved forward by 18 minutes
    EXPECT_EQ(Next(), 4min);
    EXPECT_EQ(Full(), 40min);
    EXPECT_EQ(energy().DurationPerUnit().Value(), 6min);
    // 4 minutes are 240 ticks; one fewer must not grant yet.
    Tick(239);
    EXPECT_EQ(Energy(), 23);
    EXPECT_EQ(Next(), 1s);
    Tick();
    EXPECT_EQ(Energy(), 24);
    EXPECT_EQ(Last(), now + 4min);
    EXPECT_EQ(Next(), 6min);
    // (30 - 24 - 1) * 6 + 6 = 36 minutes.
    EXPECT_EQ(Full(), 36min);
}

TEST_F(StaminaTest, TooSoonForAUnitCountsFromNowWhileTheFirstCycleKeepsTheOldTime) {
    Given(20, 3min);
    const DateTime now = Timer::Instance().Now();
    StaminaAPI::Setup();
    EXPECT_EQ(Energy(), 20);
    EXPECT_EQ(Last(), now);
    // Counted from the old time, although now has been stored: 6 - 3 = 3 minutes, and 9 * 6 + 3 =
    // 57 until full.
    EXPECT_EQ(Next(), 3min);
    EXPECT_EQ(Full(), 57min);
    Tick();
    EXPECT_EQ(Next(), 6min - 1s);  // from the newly stored time
    EXPECT_EQ(Full(), 60min - 1s);
    // 179 seconds of the 180 that the first cycle has left.
    Tick(178);
    EXPECT_EQ(Energy(), 20);
    Tick();  // the task's first cycle still ends 3 minutes on
    EXPECT_EQ(Energy(), 21);
}

TEST_F(StaminaTest, AmountsAboveTheCapacityStayAndAFullBarOnlyRefreshesItsTime) {
    Given(35, 2h);
    StaminaAPI::Setup();
    EXPECT_EQ(Energy(), 35);
    EXPECT_EQ(Next(), 0s);
    EXPECT_EQ(Full(), 0s);
    // With a full bar the first cycle starts at its end, so tick 1 closes it and carries one
    // second over. The second cycle then closes on tick 360, which is why the stored time equals
    // now exactly here.
    Tick(360);
    EXPECT_EQ(Energy(), 35);
    EXPECT_EQ(Last(), Timer::Instance().Now());

    // A stored time in the future (the clock moved back): now is stored, nothing granted.
    Given(10, -1h);
    StaminaAPI::Setup();
    EXPECT_EQ(Energy(), 10);
    EXPECT_EQ(Last(), Timer::Instance().Now());
}

TEST_F(StaminaTest, ARaisedCapacityRegeneratesFromTheNextTick) {
    Given(30, 0s);
    StaminaAPI::Setup();
    EXPECT_EQ(Next(), 0s);
    // Adds 20 to the row's 30; the countdown stays at 0 until the next tick recomputes it.
    StaminaAPI::AddStaminaCapacity(StaminaType::Energy, "MaxEnergyMonthlyCard", 20);
    EXPECT_EQ(StaminaAPI::GetStaminaCapacity(StaminaType::Energy), 50);
    EXPECT_EQ(Next(), 0s);
    Tick();  // a full bar left the cycle at its end: the next cycle end is this tick
    EXPECT_EQ(Energy(), 31);
    EXPECT_EQ(Next(), 6min);
    EXPECT_EQ(Full(), (50 - 31 - 1) * 6min + 6min);
    // The second started a second into its cycle (the first tick's excess carried).
    Tick(358);
    EXPECT_EQ(Energy(), 31);
    Tick();
    EXPECT_EQ(Energy(), 32);
}

TEST_F(StaminaTest, AResumeGrantsWholeUnitsOfThePausedSpanOnceAfterEveryStartUp) {
    UseEnergyRow("0~10~0");
    Given(20, 8min);  // 8 minutes of the unit had run: not counted
    StaminaAPI::Setup();
    // The new registry releases the old kind, so the weak pointer in its task no longer locks.
    StaminaAPI::Initialize();  // a second start-up
    Tick();                    // the clock still holds the old kind's task: it does nothing now
    StaminaAPI::Setup();
    EXPECT_EQ(Energy(), 20);
    device.Advance(25min);
    // 25 minutes hold 2 units of 10 and leave 5 minutes run. A second subscription left over from
    // start-up would have granted 4 units.
    Timer::Instance().Application_OnResume(25min);
    EXPECT_EQ(Energy(), 22);
    EXPECT_EQ(Next(), 5min);
    StaminaAPI::Dispose();
    // After Dispose nobody listens to the resume, so the same pause grants nothing.
    Timer::Instance().Application_OnResume(25min);
    EXPECT_EQ(Energy(), 22);
}

TEST_F(StaminaTest, AShorterRecoveryBeforeSetupShortensTheCycleNotTheUnit) {
    Given(20, 0s);
    // Has to come before Setup, which reads the duration when it creates the task.
    StaminaAPI::AddRecoveryDuration(StaminaType::Energy, -60s);
    StaminaAPI::Setup();
    auto task = Timer::Instance().GetIntervalTask("Energy");
    ASSERT_TRUE(task);
    EXPECT_EQ(task->interval, 5min);
    EXPECT_EQ(task->key, kLast);
    EXPECT_EQ(energy().DurationPerUnit().Value(), 6min);
    // 300 seconds complete the 5 minute cycle, yet the countdown then starts from the 6 minute
    // unit.
    Tick(300);
    EXPECT_EQ(Energy(), 21);
    EXPECT_EQ(Next(), 6min);
}

TEST_F(StaminaTest, BadRowsAndUnknownKindsFailClearly) {
    EXPECT_EQ(energy().Key(), "Energy");
    EXPECT_EQ(energy().LastTimeWithdrawnKey(), kLast);
    try {
        (void)StaminaAPI::GetStamina(StaminaType::TowerTicket);  // a scheduled refill: not registered
        // Reached when nothing was thrown, so a missing error fails the test.
        ADD_FAILURE();
    } catch (const platform::Exception& e) {
        EXPECT_EQ(e.Kind(), platform::ExceptionKind::KeyNotFound);
        EXPECT_STREQ(e.what(), "Stamina type TowerTicket not found in the collection.");
    }
    struct Case {
        Config::StaminaRecord row;
        const char* message;
    };
    // Each row breaks one rule, and the message must name the kind and the offending value.
    const Case cases[] = {
        {{StaminaType::Energy, 360s, 30, 0, RegenerateType::Regenerating},
         "Stamina row Energy: increment 0 is below 1"},
        {{StaminaType::Energy, 0s, 30, 1, RegenerateType::Regenerating},
         "Stamina row Energy: duration 0 s is not positive"},
        {{StaminaType::Energy, 360s, 30, 1, static_cast<RegenerateType>(7)},
         "regenerateType 7 of stamina row Energy is out of range"},
    };
    for (const auto& c : cases) {
        auto table = std::make_shared<Config::StaminaConfig>();
        // The records are set directly instead of being imported from text, so a regenerate type
        // outside the enum, 7, can be given.
        ASSERT_FALSE(table->SetRecords({c.row}).IsErr());
        auto set = std::make_shared<Config::TableSet>(*Config::Loader::Current());
        set->StaminaConfig = table;
        Config::Loader::Install(set);
        try {
            StaminaAPI::Initialize();
            // Adds the expected message, which tells which of the cases did not throw.
            ADD_FAILURE() << c.message;
        } catch (const platform::Exception& e) {
            EXPECT_EQ(e.Kind(), platform::ExceptionKind::ArgumentOutOfRange);
            EXPECT_STREQ(e.what(), c.message);
        }
    }
}

}  // namespace
}  // namespace Game::RetentionLayer

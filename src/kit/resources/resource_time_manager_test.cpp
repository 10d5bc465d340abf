/*
 * Checks how ResourceTimeManager counts entries down and when it hands their keys to its owner for
 * release. Each fixture test gets a new manager wired to a recording container, adds keys, lets
 * time pass through Update, then reads entries back or looks at the recorded releases. Where a
 * remaining time is compared, the elapsed time is passed in by hand, except in the last test,
 * where the frame loop supplies it.
 */
#include "kit/resources/resource_time_manager.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/frame_loop.h"

namespace Quendar::ResourceManagement {
namespace {

// None is not added by any test, so passing it to Update as the current key exempts no entry from
// ageing.
enum class Screen : int32_t { None = 0, A, B, C, D, E };

// Writes down what the manager asks of its owner.
class RecordingContainer final : public IResourceContainer<Screen> {
public:
    void ReleaseResource(Screen index) override { released.push_back(index); }
    TimeType GetTimeType(Screen) override { return timeType; }
    bool Compare(Screen a, Screen b) override { return a == b; }

    // Kept in call order, because some tests check which key was released first.
    std::vector<Screen> released;
    TimeType timeType = TimeType::Short;
};

struct Entry {
    // No test expects a time of -1, so a lookup that fills nothing in also fails the comparison
    // after it.
    float time = -1;
    uint8_t refCount = 0;
};

class ResourceTimeManagerTest : public ::testing::Test {
protected:
    // Uses EXPECT because a gtest ASSERT cannot be used in a function that returns a value; a
    // missing key fails the test and yields the defaults.
    Entry Of(Screen key) {
        Entry e;
        EXPECT_TRUE(manager.TryGetEntry(key, e.time, e.refCount));
        return e;
    }
    // Must stay declared above the manager, which is constructed from it: members are built in
    // this order and destroyed in reverse.
    RecordingContainer owner;
    ResourceTimeManager<Screen> manager{owner};
};

TEST(TimeLiveTest, FourLengthsAndShortForAnyOtherByte) {
    EXPECT_EQ(TimeLive::GetTimeByType(TimeType::Immediate), 10.0f);
    EXPECT_EQ(TimeLive::GetTimeByType(TimeType::Short), 60.0f);
    EXPECT_EQ(TimeLive::GetTimeByType(TimeType::Medium), 180.0f);
    EXPECT_EQ(TimeLive::GetTimeByType(TimeType::Long), 300.0f);
    for (int raw : {4, 17, 255}) EXPECT_EQ(TimeLive::GetTimeByType(static_cast<TimeType>(raw)), 60.0f) << raw;
}

TEST_F(ResourceTimeManagerTest, AddAgainRestartsWithItsOwnTypeAndClearsOnlyASingleReservation) {
    struct Case {
        int reservations;
        uint8_t after;
    };
    // With no reservation the entry ages from 60 to 55 before the second Add; with one or two it
    // stays at 60. The restart at 300 is the same in all three, but one reservation drops to 0
    // while two stay at 2.
    for (const Case c : {Case{0, 0}, Case{1, 0}, Case{2, 2}}) {
        SCOPED_TRACE(c.reservations);
        manager.Clear();
        manager.Add(Screen::A, TimeType::Short);
        for (int i = 0; i < c.reservations; ++i) manager.Reserve(Screen::A);
        manager.Update(Screen::None, 5.0f);  // ages only when unreserved
        manager.Add(Screen::A, TimeType::Long);
        EXPECT_EQ(manager.Count(), 1);
        EXPECT_EQ(Of(Screen::A).refCount, c.after);
        EXPECT_EQ(Of(Screen::A).time, 300.0f);
    }
}

TEST_F(ResourceTimeManagerTest, KeysWithoutEntryAreIgnoredAndReserveStopsAt255) {
    manager.Reserve(Screen::B);
    manager.StopReserve(Screen::B);
    manager.Free(Screen::B);
    EXPECT_EQ(manager.Count(), 0);
    manager.Update(Screen::None);  // nothing to age
    EXPECT_TRUE(owner.released.empty());

    manager.Add(Screen::A, TimeType::Short);
    // A count of 0 stays 0 here; an unguarded uint8_t decrement would wrap to 255.
    manager.Free(Screen::A);
    EXPECT_EQ(Of(Screen::A).refCount, 0);
    // A wrapping byte would end at 300 - 256 = 44.
    for (int i = 0; i < 300; ++i) manager.Reserve(Screen::A);
    EXPECT_EQ(Of(Screen::A).refCount, 255);
    // One Free gives 254, so the 45 reservations beyond the limit were not remembered.
    manager.Free(Screen::A);
    EXPECT_EQ(Of(Screen::A).refCount, 254);
}

TEST_F(ResourceTimeManagerTest, TheCurrentKeyAndReservedEntriesNeverAgeAndExactlyZeroReleases) {
    manager.Add(Screen::A, TimeType::Immediate);
    manager.Add(Screen::B, TimeType::Immediate);
    manager.Add(Screen::C, TimeType::Immediate);
    manager.Reserve(Screen::C);
    // A is the current key and C is reserved, so only B loses the 4 seconds: 10 - 4 = 6.
    manager.Update(Screen::A, 4.0f);
    EXPECT_EQ(Of(Screen::A).time, 10.0f);
    EXPECT_EQ(Of(Screen::B).time, 6.0f);
    EXPECT_EQ(Of(Screen::C).time, 10.0f);
    manager.Update(Screen::A, 6.0f);  // B reaches exactly 0
    EXPECT_EQ(owner.released, std::vector<Screen>{Screen::B});
    EXPECT_EQ(manager.Count(), 2);
}

TEST_F(ResourceTimeManagerTest, SwapBackWalkAgesTheMovedEntryOnceAndReleasesInRemovalOrder) {
    manager.Add(Screen::A, TimeType::Immediate);  // entry 0: runs out
    manager.Add(Screen::B, TimeType::Short);
    manager.Add(Screen::C, TimeType::Short);  // entry 2: moves to 0, aged once
    manager.Update(Screen::A, 0.0f);          // nothing ages the current key
    manager.Update(Screen::None, 10.0f);
    EXPECT_EQ(owner.released, std::vector<Screen>{Screen::A});
    // 60 - 10 = 50. A reading of 40 would mean the moved entry was aged twice, 60 that the walk
    // skipped it.
    EXPECT_EQ(Of(Screen::C).time, 50.0f);
    EXPECT_EQ(Of(Screen::B).time, 50.0f);

    // C sits at index 0, B at 1: both run out in one call, C removed first.
    owner.released.clear();
    manager.Update(Screen::None, 50.0f);
    EXPECT_EQ(owner.released, (std::vector<Screen>{Screen::C, Screen::B}));
    EXPECT_EQ(manager.Count(), 0);
}

TEST_F(ResourceTimeManagerTest, TheFifthKeyGrowsTheArraysByFour) {
    for (Screen key : {Screen::A, Screen::B, Screen::C, Screen::D}) manager.Add(key, TimeType::Short);
    // Four entries fill the arrays without growing them; growth waits for the key that does not
    // fit.
    EXPECT_EQ(manager.Capacity(), 4);
    manager.Add(Screen::E, TimeType::Short);
    EXPECT_EQ(manager.Capacity(), 8);
    EXPECT_EQ(manager.Count(), 5);
    EXPECT_EQ(Of(Screen::E).time, 60.0f);
}

TEST_F(ResourceTimeManagerTest, FreeAllRestartsReservedEntriesWithTheOwnersTypeAndStopReserveToo) {
    // Differs from the Immediate given to Add, so a time of 180 can only have come from the owner.
    owner.timeType = TimeType::Medium;
    manager.Add(Screen::A, TimeType::Immediate);
    manager.Add(Screen::B, TimeType::Immediate);
    manager.Reserve(Screen::B);
    manager.Reserve(Screen::B);
    manager.Update(Screen::None, 5.0f);
    // Before this call A is down to 5 and B, being reserved, is still at 10. Both restart at 180,
    // and B loses one of its two reservations.
    manager.FreeAll();
    EXPECT_EQ(Of(Screen::A).time, 180.0f);
    EXPECT_EQ(Of(Screen::A).refCount, 0);
    EXPECT_EQ(Of(Screen::B).time, 180.0f);
    EXPECT_EQ(Of(Screen::B).refCount, 1);
    manager.Free(Screen::B);  // the time stays
    // B has no reservation left and ages again: 180 - 30 = 150.
    manager.Update(Screen::None, 30.0f);
    EXPECT_EQ(Of(Screen::B).time, 150.0f);
    manager.Reserve(Screen::B);
    manager.StopReserve(Screen::B);
    EXPECT_EQ(Of(Screen::B).refCount, 0);
    EXPECT_EQ(Of(Screen::B).time, 180.0f);
    manager.Clear();  // forgets without releasing
    EXPECT_EQ(manager.Count(), 0);
    EXPECT_TRUE(owner.released.empty());
}

TEST_F(ResourceTimeManagerTest, UpdateWithoutElapsedTimeSubtractsTheFramesDelta) {
    platform::FrameLoop::ResetForTesting();
    auto& loop = platform::FrameLoop::Main();
    manager.Add(Screen::A, TimeType::Immediate);
    auto sub = loop.On(platform::FramePhase::Update, [&] { manager.Update(Screen::None); });
    // Four frames of 0.25 add up to one second, leaving 10 - 1 = 9.
    loop.RunFrames(4, 0.25);
    EXPECT_FLOAT_EQ(Of(Screen::A).time, 9.0f);
}

}  // namespace
}  // namespace Quendar::ResourceManagement

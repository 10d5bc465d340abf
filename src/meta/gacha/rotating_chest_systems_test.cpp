/*
 * Checks which limited chest is current after a fresh start, after time away and after damaged or
 * outdated stored text. The fixture supplies the device clock, the store and the tables; a test
 * writes a stored rotation, restarts and lets API::Initialize catch up. A subscription records the
 * rotation seen at every finish event, and a counting storage around the real one records the
 * saves. The clock has to be set before Initialize or a check runs, because both compare the
 * rotation with the current time.
 */
#include "meta/gacha/rotating_chest_systems.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>

#include "core/singletons/static_disposer.h"
#include "meta/testing/gacha_fixture.h"
#include "meta/time/timer.h"
#include "platform/console.h"

namespace Game::RetentionLayer::RotatingChestSystems {
namespace {

using namespace std::chrono_literals;
using Quendar::Core::DateTime;

// Counts the saves handed to the store.
class CountingStorage final : public Quendar::Core::IDataStorage<Data> {
public:
    // Wraps the real storage, and the other calls pass straight through, so loading and setting
    // aside bad text behave as they do without the counter.
    explicit CountingStorage(std::shared_ptr<Quendar::Core::IDataStorage<Data>> inner)
        : inner_(std::move(inner)) {}
    void SaveToLocal(std::shared_ptr<Data> data) override {
        ++saves;
        inner_->SaveToLocal(std::move(data));
    }
    Quendar::Core::Result<Data> Load(Quendar::Core::LoadReport* report) override {
        return inner_->Load(report);
    }
    Quendar::Core::Result<std::string> LoadRaw() override { return inner_->LoadRaw(); }
    void Delete() override { inner_->Delete(); }
    bool IsHasData() override { return inner_->IsHasData(); }
    Quendar::Core::Result<> Quarantine(std::string_view reason) override {
        return inner_->Quarantine(reason);
    }
    int saves = 0;

private:
    std::shared_ptr<Quendar::Core::IDataStorage<Data>> inner_;
};

// Days are in June 2025 in UTC: At(3, 16) is 16:00 on 3 June.
DateTime At(int day, int hour = 0) {
    return DateTime::FromUtc(2025, 6, day, hour);
}

class RotatingChestTest : public Testing::GachaFixture {
protected:
    void SetUp() override {
        GachaFixture::SetUp();
        // The handler asks for the current rotation inside the event, so seen also proves that the
        // new rotation is in place before listeners run.
        subscription = API::OnFinishRotatingChest().Subscribe([this] {
            ++finished;
            seen.push_back(API::GetCurrentRotation().rotatingChestId);
        });
    }
    void TearDown() override {
        // Disposed first, since the handler captures this test object and must not run while the
        // fixture is being taken down.
        subscription.Dispose();
        GachaFixture::TearDown();
    }
    // The rotating table of these rows ("id,chest,hours~minutes~seconds" each).
    static void Rotations(const std::string& rows) {
        Testing::InstallGachaTables({}, "id,chestEquipmentConfigId,duration\n" + rows);
    }
    // A rotation stored as an earlier start of the game left it, then a new start at `now`.
    void StartWithStored(int32_t id, int32_t chest, DateTime start, DateTime now) {
        device.Set(now);
        // Pending saves are written out first, so none of them can replace the rotation stored by
        // hand below.
        queue->Flush();
        store->Write("RotatingChestData", R"({"Version":1,"current":{"rotatingChestId":)" +
                                              std::to_string(id) + R"(,"equipmentChestConfigId":)" +
                                              std::to_string(chest) + R"(,"startTime":")" + start.ToString() +
                                              R"("}})");
        Restart();
        // The counting storage goes in before Initialize, otherwise the save of the catch-up would
        // be missed.
        Count();
        API::Initialize();
    }
    void Count() {
        auto converter = std::make_shared<Quendar::Core::JsonConvertData>();
        counting = std::make_shared<CountingStorage>(
            std::make_shared<Quendar::Core::StoreDataStorage<Data>>("RotatingChestData", converter, *queue));
        API::Slot::Initialize(counting);
    }
    // Puts the ids, start and end on one line, so a single comparison covers the stored values and
    // the derived end.
    static std::string Text(const CurrentRotation& c) {
        return std::to_string(c.rotatingChestId) + " chest " + std::to_string(c.equipmentChestConfigId) +
               " " + c.startTime.ToString() + " - " + c.endTime.ToString();
    }

    platform::Subscription subscription;
    int finished = 0;
    std::vector<int32_t> seen;
    std::shared_ptr<CountingStorage> counting;
};

TEST_F(RotatingChestTest, AFreshStartOffersTheFirstChestFromTheComingMidnight) {
    device.Set(DateTime::FromUtc(2025, 6, 1, 15));
    API::Initialize();
    EXPECT_EQ(Text(API::GetCurrentRotation()), "1 chest 21 2025-06-02T00:00:00Z - 2025-06-05T00:00:00Z");
    EXPECT_TRUE(API::IsOpenRotatingChest());
    // The rotation starts nine hours from now, so the check at start-up finds nothing that has
    // ended.
    EXPECT_EQ(finished, 0);
    const auto task = Timer::Instance().GetIntervalTask(API::TIMER_KEY);
    ASSERT_NE(task, nullptr);
    EXPECT_EQ(task->interval, std::chrono::duration_cast<Quendar::Core::TickSpan>(72h));
    EXPECT_EQ(task->timeElapsed, std::chrono::duration_cast<Quendar::Core::TickSpan>(-9h));
    // Stored: only the ids and the start.
    EXPECT_EQ(*Stored("RotatingChestData"),
              R"({"Version":1,"current":{"rotatingChestId":1,"equipmentChestConfigId":21,)"
              R"("startTime":"2025-06-02T00:00:00Z"}})");
    EXPECT_EQ(Quendar::Core::StaticDisposer::InstancesDisposeAction().size(), 1u);
}

TEST_F(RotatingChestTest, TheStartRuleComesFromTheEndedRotation) {
    struct Case {
        const char* name;
        std::string rows;
        int32_t storedId;
        DateTime start, now;
        std::string expected;
    };
    // The first case ends at 15:00 on 3 June, and 48 hours is not under a day, so chest 21 starts
    // at 00:00 on 3 June. The second is 12 hours long and ends at 18:00, so its successor starts
    // at 18:00. In the last case the two-day rotation ends at 12:00 on 3 June and record 3 starts
    // right there, not at midnight, then ends at 00:00 on 4 June, where record 1 takes over until
    // 12:00.
    const Case cases[] = {
        {"two days: the date of the end", "1,21,48~0~0\n2,22,48~0~0\n3,23,48~0~0\n", 3, At(1, 15), At(3, 16),
         "1 chest 21 2025-06-03T00:00:00Z - 2025-06-05T00:00:00Z"},
        {"twelve hours: at the end", "1,21,12~0~0\n2,22,12~0~0\n", 1, At(1, 6), At(1, 19),
         "2 chest 22 2025-06-01T18:00:00Z - 2025-06-02T06:00:00Z"},
        {"twelve hours before two days", "1,21,12~0~0\n2,22,48~0~0\n", 1, At(1), At(1, 13),
         "2 chest 22 2025-06-01T12:00:00Z - 2025-06-03T12:00:00Z"},
        // The twelve hours after it start at 00:00 of its last day, so they have ended with it and the
        // same check passes on to the next two days, also from that midnight.
        {"two days, then twelve hours before the end", "1,21,12~0~0\n2,22,48~0~0\n", 2, At(1, 12), At(3, 12),
         "2 chest 22 2025-06-03T00:00:00Z - 2025-06-05T00:00:00Z"},
        // One rule per check: the first ended rotation's (12 h) holds for the two-day one too.
        {"one rule for the whole check", "1,21,12~0~0\n2,22,48~0~0\n3,23,12~0~0\n", 1, At(1), At(4, 6),
         "1 chest 21 2025-06-04T00:00:00Z - 2025-06-04T12:00:00Z"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Rotations(c.rows);
        // The stored chest matches the one its row names, so only the start rule is under test
        // here.
        StartWithStored(c.storedId, c.storedId == 1 ? 21 : c.storedId == 2 ? 22 : 23, c.start, c.now);
        EXPECT_EQ(Text(API::GetCurrentRotation()), c.expected);
    }
}

TEST_F(RotatingChestTest, TenDaysAwayCatchesUpFiveTimesWithOneSave) {
    Rotations("1,21,48~0~0\n2,22,48~0~0\n3,23,48~0~0\n");
    StartWithStored(1, 21, At(1), At(12, 23));
    // The stored rotation ends on 3 June and its successors on 5, 7, 9 and 11 June, all before
    // 23:00 on 12 June. That makes five steps, and the sixth rotation lasts until 13 June.
    EXPECT_EQ(finished, 5);
    EXPECT_EQ(seen, (std::vector<int32_t>{2, 3, 1, 2, 3}));
    // The save comes after the loop, so five steps still hand the store one record.
    EXPECT_EQ(counting->saves, 1);
    EXPECT_EQ(Text(API::GetCurrentRotation()), "3 chest 23 2025-06-11T00:00:00Z - 2025-06-13T00:00:00Z");
    // Nothing ended: the check still saves once.
    API::Timer_OnFinished();
    EXPECT_EQ(finished, 5);
    EXPECT_EQ(counting->saves, 2);
}

TEST_F(RotatingChestTest, AStoredRotationKeepsItsChestUntilItEnds) {
    // The table gives record 1 chest 21, so a stored chest of 13 shows that the chest comes from
    // the record and not from a new lookup. The rotation runs from 1 to 4 June and is still open
    // on 2 June.
    StartWithStored(1, 13, At(1), At(2));
    EXPECT_EQ(API::GetCurrentRotation().equipmentChestConfigId, 13);
    EXPECT_EQ(API::GetCurrentRotation().record.id, 13);
    // One hour after the end, the successor takes its chest from the table again.
    device.Set(At(4, 1));
    API::Timer_OnFinished();
    EXPECT_EQ(Text(API::GetCurrentRotation()), "2 chest 22 2025-06-04T00:00:00Z - 2025-06-07T00:00:00Z");
}

TEST_F(RotatingChestTest, BadStoredRotationsGiveTheDefault) {
    struct Case {
        const char* name;
        std::string text;
        bool errorLine;
    };
    // The first two texts are turned down while loading, before any table lookup, so no line about
    // the stored rotation is expected. The last two load well and fail when their ids are looked
    // up, which writes that line.
    const Case cases[] = {
        {"another version", R"({"Version":2,"current":{"rotatingChestId":2,"equipmentChestConfigId":22}})",
         false},
        {"unreadable", "{broken", false},
        {"a rotating id the table lacks",
         R"({"Version":1,"current":{"rotatingChestId":9,"equipmentChestConfigId":22,"startTime":"2025-06-01T00:00:00Z"}})",
         true},
        {"a chest id the table lacks",
         R"({"Version":1,"current":{"rotatingChestId":2,"equipmentChestConfigId":77,"startTime":"2025-06-01T00:00:00Z"}})",
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        device.Set(At(1, 15));
        queue->Flush();
        // Removes the copies set aside by the previous case too, or keptAside could be true
        // without this case having kept anything.
        for (const auto& key : store->Keys())
            if (key.starts_with("RotatingChestData")) store->Remove(key);
        store->Write("RotatingChestData", c.text);
        Restart();
        // Capturing has to begin before Initialize, because the error line is written during it.
        platform::ConsoleCapture capture(false);
        API::Initialize();
        EXPECT_EQ(Text(API::GetCurrentRotation()), "1 chest 21 2025-06-02T00:00:00Z - 2025-06-05T00:00:00Z");
        bool keptAside = false;
        // Waits for queued writes, so the copy set aside is in the store before the keys are read.
        queue->Flush();
        for (const auto& key : store->Keys()) keptAside |= key.starts_with("RotatingChestData.bad.");
        EXPECT_TRUE(keptAside);
        bool named = false;
        for (const auto& text : capture.Texts(platform::ConsoleLevel::Error))
            named |= text.starts_with("The stored limited chest rotation");
        EXPECT_EQ(named, c.errorLine);
    }
}

TEST_F(RotatingChestTest, ARotationWithoutDurationStopsTheCheck) {
    Rotations("1,21,24~0~0\n2,22,0~0~0\n3,23,24~0~0\n");
    platform::ConsoleCapture capture(false);
    // Record 1 ended on 2 June, but record 2 lasts zero seconds. The check stops there instead of
    // skipping on to record 3, so the ended rotation stays current and no event is raised.
    StartWithStored(1, 21, At(1), At(5));
    EXPECT_EQ(Text(API::GetCurrentRotation()), "1 chest 21 2025-06-01T00:00:00Z - 2025-06-02T00:00:00Z");
    EXPECT_EQ(finished, 0);
    const auto errors = capture.Texts(platform::ConsoleLevel::Error);
    // Exactly one line: the check stops at the first bad row instead of reporting it again.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_TRUE(errors[0].starts_with("Rotating chest record 2 has no positive duration")) << errors[0];
}

TEST_F(RotatingChestTest, TheIntervalTaskChecksAndTheQuitRemovesIt) {
    device.Set(At(1, 15));
    API::Initialize();
    auto task = Timer::Instance().GetIntervalTask(API::TIMER_KEY);
    ASSERT_NE(task, nullptr);
    // The finish callback compares the end with the clock, not with the ticked time, so the clock
    // has to pass 00:00 on 5 June before the tick.
    device.Set(At(5, 1));
    // The elapsed time is -9 h, so this ticks 72 + 9 = 81 hours, just enough to complete the
    // interval.
    task->Tick(task->interval - task->timeElapsed);
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(API::GetCurrentRotation().rotatingChestId, 2);
    // The interval stays the one taken at registration.
    EXPECT_EQ(Timer::Instance().GetIntervalTask(API::TIMER_KEY), task);
    // Disposing with true leaves the task registered; the disposer's run below is what removes it.
    API::Dispose(true);
    EXPECT_NE(Timer::Instance().GetIntervalTask(API::TIMER_KEY), nullptr);
    Quendar::Core::StaticDisposer::Dispose();
    EXPECT_EQ(Timer::Instance().GetIntervalTask(API::TIMER_KEY), nullptr);
}

}  // namespace
}  // namespace Game::RetentionLayer::RotatingChestSystems

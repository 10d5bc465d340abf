// The time-to-live manager and the keyed manager as the popup and view controllers drive them.
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "kit/resources/resource_manager.h"
#include "kit/resources/resource_time_manager.h"
#include "kit/resources/testing/test_assets.h"
#include "platform/frame_loop.h"
#include "platform/tasks/frame_stream.h"

namespace Quendar::ResourceManagement {
namespace {

using KitTesting::TestAsset;

enum class Index : int32_t { None = 0, First, Second, Third };

class Templates : public ResourceManager<Index, TestAsset> {
public:
    Templates() {
        for (auto [key, address] : {std::pair{Index::First, "screen_1"}, std::pair{Index::Second, "screen_2"},
                                    std::pair{Index::Third, "screen_3"}})
            _reference.insert_or_assign(key, platform::AssetReference<TestAsset>{address});
    }
};

// What both controllers do around the two managers: an instance per shown screen, released by
// the time-to-live, its template reference given back.
class Controller : public IResourceContainer<Index> {
public:
    void ReleaseResource(Index index) override {
        instances.erase(index);
        templates.ReleaseReference(index);
        released.push_back(index);
    }
    TimeType GetTimeType(Index) override { return TimeType::Short; }
    bool Compare(Index a, Index b) override { return a == b; }

    void Show(Index index) {
        auto get = templates.GetReferenceAsync(index);
        platform::FrameLoop::Main().Step(1.0 / 60.0);  // a first load completes in the next frame
        ASSERT_TRUE(get.IsCompletedSuccessfully());
        instances[index] = get.Result();
        time.Add(index, GetTimeType(index));
        time.Reserve(index);
    }
    void Hide(Index index) { time.Add(index, GetTimeType(index)); }

    Templates templates;
    ResourceTimeManager<Index> time{*this};
    std::map<Index, std::shared_ptr<const TestAsset>> instances;
    std::vector<Index> released;
};

class ScreenLifetimesTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::FrameLoop::ResetForTesting();
        for (const char* address : {"screen_1", "screen_2", "screen_3"}) KitTesting::AddTestAsset(address);
    }
    void TearDown() override { platform::FrameLoop::ResetForTesting(); }
    Controller controller;
};

TEST_F(ScreenLifetimesTest, HiddenPopupsGoAfterSixtySecondsOfScaledFixedStepsAndKeepTheirTemplates) {
    auto& loop = platform::FrameLoop::Main();
    auto preload = controller.templates.PreloadAllReferenceAsync();
    loop.Step(1.0 / 60.0);
    ASSERT_TRUE(preload.IsCompletedSuccessfully());
    for (Index i : {Index::First, Index::Second, Index::Third}) controller.Show(i);
    for (Index i : {Index::First, Index::Second, Index::Third}) controller.Hide(i);
    auto ageing = loop.On(platform::FramePhase::FixedUpdate, [&] { controller.time.Update(Index::None); });

    // At battle speed 2.5, 60 s of scaled time pass in 24 s of frames.
    loop.SetTimeScale(2.5);
    loop.RunFrames(60 * 23, 1.0 / 60.0);
    EXPECT_TRUE(controller.released.empty());
    loop.RunFrames(60 + 2, 1.0 / 60.0);
    // All three run out in one step: the last entry moves into each freed slot, so in removal order.
    EXPECT_EQ(controller.released, (std::vector<Index>{Index::First, Index::Third, Index::Second}));
    EXPECT_TRUE(controller.instances.empty());
    for (Index i : {Index::First, Index::Second, Index::Third}) {
        EXPECT_EQ(controller.templates.RefCount(i), 1);  // the preload's count
        EXPECT_TRUE(controller.templates.HasHandle(i));
    }
}

TEST_F(ScreenLifetimesTest, AHiddenViewGoesAtTheSixtiethOneSecondTickWithItsTemplate) {
    auto& loop = platform::FrameLoop::Main();
    controller.Show(Index::First);
    controller.Show(Index::Second);
    controller.time.StopReserve(Index::First);  // back to Second: First is hidden and ages
    Index current = Index::Second;
    double lastTick = loop.UnscaledTime();
    auto ticks = platform::FrameStream::Interval(1.0);
    auto tick = ticks.Subscribe([&] {
        const double now = platform::FrameLoop::Main().UnscaledTime();
        controller.time.Update(current, static_cast<float>(now - lastTick));
        lastTick = now;
    });
    while (ticks.TickCount() < 59) loop.Step(0.25);
    EXPECT_TRUE(controller.released.empty());
    EXPECT_EQ(controller.templates.RefCount(Index::First), 1);
    while (ticks.TickCount() < 60) loop.Step(0.25);
    EXPECT_EQ(controller.released, std::vector<Index>{Index::First});
    EXPECT_EQ(controller.templates.RefCount(Index::First), 0);
    EXPECT_FALSE(controller.templates.HasHandle(Index::First));
    EXPECT_EQ(controller.templates.RefCount(Index::Second), 1);  // the current view never ages
}

}  // namespace
}  // namespace Quendar::ResourceManagement

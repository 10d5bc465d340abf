/*
 * Runs coroutine producers through AsyncStream and checks laziness, early disposal, failure
 * delivery and stack depth. The tests step the FrameLoop by hand to release each NextFrame() wait.
 * Logs, flags and streams that a coroutine uses belong to the test body and are borrowed by
 * pointer or reference, so they must outlive it.
 */
#include "platform/tasks/async_stream.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/frame_loop.h"
#include "platform/tasks/scheduler.h"
#include "platform/tasks/task.h"

namespace platform {
namespace {

class AsyncStreamTest : public ::testing::Test {
protected:
    void SetUp() override { FrameLoop::ResetForTesting(); }
    void TearDown() override { FrameLoop::ResetForTesting(); }
    FrameLoop& loop() { return FrameLoop::Main(); }
};

// Sets its flag when destroyed, so a test sees the producer's frame go.
struct Sentinel {
    bool* destroyed;
    ~Sentinel() { *destroyed = true; }
};

// Each value takes one frame: log, wait, yield. The sentinel is a local of the coroutine, so it
// goes when the body ends as well as when a suspended frame is destroyed.
AsyncStream<int> Phases(std::vector<std::string>* log, bool* destroyed) {
    Sentinel sentinel{destroyed};
    for (int i = 0; i < 3; ++i) {
        log->push_back("work " + std::to_string(i));
        co_await NextFrame();
        co_yield i;
    }
    log->push_back("end");
}

// A limit of 1 takes a single value and then finishes, leaving the producer parked at its
// co_yield.
Task<> Drain(AsyncStream<int>& stream, std::vector<std::string>* log, int limit = 100) {
    while (limit-- > 0) {
        const bool more = co_await stream.MoveNextAsync();
        if (!more) break;
        log->push_back("got " + std::to_string(stream.Current()) + " @" + std::to_string(Time::frameCount()));
    }
}

TEST_F(AsyncStreamTest, StartsLazilyAndGivesOneValuePerRequest) {
    std::vector<std::string> log;
    bool destroyed = false;
    auto stream = Phases(&log, &destroyed);
    loop().RunFrames(3, 0.02);
    EXPECT_TRUE(log.empty());  // nothing before the first request

    // Kept in a named variable because the coroutine reaches its captures through the closure,
    // which must outlive it.
    auto reader = [&]() -> Task<> {
        const bool more = co_await stream.MoveNextAsync();
        EXPECT_TRUE(more);
        log.push_back("got " + std::to_string(stream.Current()));
    };
    Task<> first = reader();
    EXPECT_EQ(log, (std::vector<std::string>{"work 0"}));
    loop().Step(0.02);
    ASSERT_TRUE(first.IsCompleted());
    loop().RunFrames(3, 0.02);
    // The producer waits at its co_yield until asked again.
    EXPECT_EQ(log, (std::vector<std::string>{"work 0", "got 0"}));

    Task<> rest = Drain(stream, &log);
    loop().RunFrames(3, 0.02);
    ASSERT_TRUE(rest.IsCompletedSuccessfully());
    EXPECT_EQ(log.back(), "end");
    // The entries are work 0, got 0, work 1, got 1, work 2, got 2 and end.
    EXPECT_EQ(log.size(), 7u);
    EXPECT_TRUE(destroyed);
}

TEST_F(AsyncStreamTest, DisposingEarlyDestroysTheFrameAndStopsTheProducer) {
    std::vector<std::string> log;
    bool destroyed = false;
    {
        auto stream = Phases(&log, &destroyed);
        Task<> one = Drain(stream, &log, 1);
        loop().Step(0.02);
        ASSERT_TRUE(one.IsCompleted());
        EXPECT_FALSE(destroyed);
    }
    EXPECT_TRUE(destroyed);
    loop().RunFrames(3, 0.02);
    EXPECT_EQ(log, (std::vector<std::string>{"work 0", "got 0 @1"}));
}

TEST_F(AsyncStreamTest, ProducerFailureComesOutOfMoveNext) {
    auto failing = []() -> AsyncStream<int> {
        // Delivered before any frame passes; the failure comes one step later, so the reader
        // already has "1" when it catches the exception.
        co_yield 1;
        co_await NextFrame();
        Throw(ExceptionKind::InvalidOperation, "claw lost");
    };
    auto stream = failing();
    auto reader = [&]() -> Task<std::string> {
        std::string seen;
        try {
            while (co_await stream.MoveNextAsync()) seen += std::to_string(stream.Current());
        } catch (const Exception& e) {
            seen += std::string(" ") + e.what();
        }
        co_return seen;
    };
    Task<std::string> t = reader();
    loop().Step(0.02);
    ASSERT_TRUE(t.IsCompleted());
    EXPECT_EQ(t.Result(), "1 claw lost");
}

// Address of a local in the consumer's caller chain, a rough stack depth probe.
[[gnu::noinline]] std::uintptr_t StackProbe() {
    return reinterpret_cast<std::uintptr_t>(__builtin_frame_address(0));
}

TEST_F(AsyncStreamTest, TenThousandValuesKeepAFlatStack) {
    auto counting = [](int count, bool everyFrame) -> AsyncStream<int> {
        for (int i = 0; i < count; ++i) {
            // Without waits each value is delivered inside the request that asked for it; with
            // them, every hundredth value arrives from a frame step instead, so both ways of
            // resuming the reader are measured.
            if (everyFrame && i % 100 == 0) co_await NextFrame();
            co_yield i;
        }
    };
    for (bool everyFrame : {false, true}) {
        auto stream = counting(10000, everyFrame);
        std::uintptr_t lowest = UINTPTR_MAX, highest = 0;
        int64_t sum = 0;
        auto reader = [&]() -> Task<> {
            while (co_await stream.MoveNextAsync()) {
                sum += stream.Current();
                const auto p = StackProbe();
                if (stream.Current() >= 200) {  // after the first hand-backs have settled
                    lowest = std::min(lowest, p);
                    highest = std::max(highest, p);
                }
            }
        };
        Task<> t = reader();
        while (!t.IsCompleted()) loop().Step(0.02);
        EXPECT_EQ(sum, int64_t{9999} * 10000 / 2);
        // Each round samples 9,800 values, so even 16 bytes of stack kept per value would spread
        // the addresses by over 150,000 bytes.
        EXPECT_LT(highest - lowest, 4096u) << "everyFrame " << everyFrame;
    }
}

}  // namespace
}  // namespace platform

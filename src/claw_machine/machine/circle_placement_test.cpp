/*
 * Pins the placement of circles down to the last bit. Helpers build sequential and parallel jobs
 * over one fixed band, and the tests compare centres, candidate counts and final generator states
 * with stored values. State 0 makes every draw 0, which turns the search into a plain grid walk
 * that can be worked out by hand. The last test runs the same jobs inline and on threads and
 * expects equal results.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <vector>

#include "claw_machine/machine/circle_placement.h"
#include "platform/tasks/worker_pool.h"

namespace Game {
namespace {

float F(uint32_t bits) {
    return std::bit_cast<float>(bits);
}

// The pool's band with the shipped table's sizes (SmallestSize 0.6, LargestSize 2.4).
PlaceCirclesJob Job(std::vector<float> radii, uint32_t state) {
    PlaceCirclesJob job;
    job.radii = std::move(radii);
    job.minX = -4.5f;
    job.maxX = 4.5f;
    job.minY = 3.5f;
    job.maxYSteps = 512;
    job.yStep = 1.2f;
    job.maxOffset = 4.8f;
    job.rand = platform::RandomStream(state);
    return job;
}

PlaceCircleParallelJob ParallelJob(std::vector<float> radii, std::vector<uint32_t> states) {
    PlaceCircleParallelJob job;
    job.radii = std::move(radii);
    job.minX = -4.5f;
    job.maxX = 4.5f;
    job.minY = 3.5f;
    job.maxYSteps = 512;
    job.yStep = 1.2f;
    job.maxOffset = 4.8f;
    // Prepare sizes the generator list, so it has to run before the states are stored. There may
    // be no more states than radii.
    job.Prepare();
    for (size_t i = 0; i < states.size(); ++i) job.randomGenerators[i] = platform::RandomStream(states[i]);
    return job;
}

std::vector<float> Padded(std::vector<float> radii) {
    return PadPlacementRadii(std::move(radii));
}

TEST(CirclePlacement, RadiiAreAtLeastHalfAndPaddedToTwentyWithTheFirst) {
    EXPECT_EQ(Padded({0.2f, 0.7f}),
              std::vector<float>({0.5f, 0.7f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f,
                                  0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f}));
    // A list of 25 is already long enough and keeps its length, and an empty list stays empty
    // because there is no first radius to copy.
    EXPECT_EQ(Padded(std::vector<float>(25, 0.6f)).size(), 25u);
    EXPECT_EQ(Padded({0.9f}), std::vector<float>(20, 0.9f));
    EXPECT_TRUE(Padded({}).empty());
}

// With state 0 every offset is 0, so each candidate sits on its grid point: the first row lies
// below the floor (lower edge under minY) and circles side by side touch exactly.
TEST(CirclePlacement, StateZeroPacksOnTheGridAndTouchingIsAllowed) {
    auto job = Job(Padded({0.5f, 0.5f, 0.5f}), 0);
    job.Execute();
    ASSERT_EQ(job.centers.size(), 20u);
    ASSERT_EQ(job.placed.size(), 20u);
    // Rows rise by 2 * 0.5 + 1.2 = 2.2 from 3.5, so the three rows that hold circles lie near 5.7,
    // 7.9 and 10.1.
    const float rows[] = {F(0x40B66666), F(0x40FCCCCC), F(0x41219999)};
    for (size_t i = 0; i < 20; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(job.centers[i].x, -4.0f + static_cast<float>(i % 9));
        EXPECT_EQ(job.centers[i].y, rows[i / 9]);
        EXPECT_EQ(job.placed[i].r, 0.5f);
    }
    // A row has 33 grid points, from -4 to 4 in steps of 0.25. All 20 circles fail the whole floor
    // row (660). Nine then fill the second row after 1, 5, ... 33 tries (153), nine fail that row
    // and fill the third (297 + 153), and two fail both and take 1 and 5 tries in the fourth (132
    // + 6), 1401 in all.
    EXPECT_EQ(job.candidates, 1401);
    EXPECT_EQ(job.rand.state, 0u);
}

TEST(CirclePlacement, GoldenHeaps) {
    struct Case {
        const char* name;
        std::vector<float> radii;
        uint32_t state;
        // The centres of the first two circles. For radius 0.6 and state 0 they are near (-3.9,
        // 5.9) and (-2.4, 5.9): the grid point at -2.7 would just touch, but rounding leaves it a
        // hair too close, so the next step of 0.3 is taken.
        platform::Vector2 c0, c1;
        int64_t candidates;
    } cases[] = {
        {"state 0, radius 0.6",
         Padded({0.6f}),
         0,
         {F(0xC079999A), F(0x40BCCCCD)},
         {F(0xC019999B), F(0x40BCCCCD)},
         1423},
        {"seeded, mixed radii",
         Padded({0.5f, 0.6f, 0.5f}),
         2463534242u,
         {F(0xBF9F96B0), F(0x4089DF94)},
         {F(0xBF8DF2E8), F(0x40B9D1CE)},
         141},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto job = Job(c.radii, c.state);
        job.Execute();
        ASSERT_EQ(job.centers.size(), 20u);
        EXPECT_EQ(std::bit_cast<uint32_t>(job.centers[0].x), std::bit_cast<uint32_t>(c.c0.x));
        EXPECT_EQ(std::bit_cast<uint32_t>(job.centers[0].y), std::bit_cast<uint32_t>(c.c0.y));
        EXPECT_EQ(std::bit_cast<uint32_t>(job.centers[1].x), std::bit_cast<uint32_t>(c.c1.x));
        EXPECT_EQ(std::bit_cast<uint32_t>(job.centers[1].y), std::bit_cast<uint32_t>(c.c1.y));
        EXPECT_EQ(job.candidates, c.candidates);
        // No two circles overlap, every circle lies inside the band and above the floor.
        for (size_t i = 0; i < job.placed.size(); ++i) {
            const auto& p = job.placed[i];
            // These checks need no tolerance, since they repeat the float expressions by which the
            // job accepted the circle.
            EXPECT_GE(p.x - p.r, -4.5f);
            EXPECT_LE(p.x + p.r, 4.5f);
            EXPECT_GE(p.y - p.r, 3.5f);
            for (size_t k = 0; k < i; ++k) {
                const auto& q = job.placed[k];
                EXPECT_GE(std::sqrt((p.x - q.x) * (p.x - q.x) + (p.y - q.y) * (p.y - q.y)), p.r + q.r);
            }
        }
        // The same state and radii give the same heap.
        auto again = Job(c.radii, c.state);
        again.Execute();
        EXPECT_EQ(again.centers, job.centers);
    }
}

TEST(CirclePlacement, ACircleWiderThanTheBandIsSkippedAndTheNextStartsAtTheFloor) {
    // Radius 4.6 would start at x = 0.1 and has to stop at -0.1, so it gets no candidate and draws
    // nothing. The circle of 0.5 then becomes entry 0.
    auto job = Job({4.6f, 0.5f}, 0);
    job.maxYSteps = 8;
    job.Execute();
    ASSERT_EQ(job.centers.size(), 1u);
    EXPECT_EQ(job.placed[0].r, 0.5f);
    EXPECT_EQ(job.centers[0], platform::Vector2(-4, F(0x40B66666)));

    auto none = Job({0.5f}, 0);
    none.maxYSteps = 1;  // the only row tried lies under the floor
    none.Execute();
    EXPECT_TRUE(none.centers.empty());
    EXPECT_TRUE(none.placed.empty());
}

TEST(CirclePlacement, TheParallelJobPlacesEachIndexOnItsOwnState) {
    auto job = ParallelJob({0.5f, 0.5f, 0.5f}, {0, 2463534242u, 7});
    job.existingPlaced = {};
    job.Run(platform::WorkerPool::Shared());
    EXPECT_EQ(std::bit_cast<uint32_t>(job.centers[0].x), 0xC0733334u);
    EXPECT_EQ(std::bit_cast<uint32_t>(job.centers[0].y), 0x40A99998u);
    // State 0 shifts every candidate by -4.8 both ways. Three rows of 33 end up below the floor,
    // and in the fourth the 21st point, x = 1, is the first to clear the left wall, at about
    // (-3.8, 5.3): 99 + 21 = 120.
    EXPECT_EQ(job.candidates[0], 120);
    EXPECT_EQ(job.randomGenerators[0].state, 0u);
    EXPECT_EQ(std::bit_cast<uint32_t>(job.centers[1].x), 0xC073F265u);
    EXPECT_EQ(std::bit_cast<uint32_t>(job.centers[1].y), 0x40D30CD4u);
    EXPECT_EQ(job.candidates[1], 3);
    EXPECT_EQ(job.randomGenerators[1].state, 374114282u);
    EXPECT_EQ(job.placed[1].x, job.centers[1].x);
    EXPECT_EQ(job.placed[1].r, 0.5f);

    // Indices do not see each other: index 2 run alone gives what it gave beside the others.
    auto alone = ParallelJob({0.5f}, {7});
    alone.Execute(0);
    EXPECT_EQ(alone.centers[0], job.centers[2]);
    EXPECT_EQ(alone.randomGenerators[0], job.randomGenerators[2]);

    // An existing circle pushes the state-0 circle on along its row.
    auto blocked = ParallelJob({0.5f}, {0});
    blocked.existingPlaced = {{job.centers[0].x, job.centers[0].y, 0.5f}};
    blocked.Execute(0);
    // The circle must move on by a full diameter, four steps of 0.25. The bound is 0.999 to allow
    // for rounding in the accumulated x.
    EXPECT_GE(blocked.centers[0].x - job.centers[0].x, 0.999f);

    auto never = ParallelJob({0.7f}, {5});
    never.maxYSteps = 0;
    never.Execute(0);
    EXPECT_TRUE(std::isnan(never.centers[0].x) && std::isnan(never.centers[0].y));
    EXPECT_TRUE(std::isnan(never.placed[0].x) && std::isnan(never.placed[0].y));
    EXPECT_EQ(never.placed[0].r, 0.7f);
    // With no rows nothing is drawn, so the generator keeps its state.
    EXPECT_EQ(never.randomGenerators[0].state, 5u);
}

// The worker threads give exactly what the inline run gives.
TEST(CirclePlacement, TheRealWorkerPoolMatchesTheInlineRun) {
    const auto radii = Padded({0.5f, 1.28f, 0.57f, 0.9f, 0.5f, 0.75f});
    std::vector<uint32_t> states;
    for (uint32_t i = 0; i < radii.size(); ++i) states.push_back(2463534242u + i * 7919u);
    platform::WorkerPool pool(4);
    platform::WorkerPool::SetInline(true);
    auto inlineJob = Job(radii, 2463534242u);
    RunAndWait(inlineJob, pool);
    auto inlineParallel = ParallelJob(radii, states);
    inlineParallel.Run(pool);
    // The inline switch is static and holds for every pool, so it must be off again before the
    // threaded runs, or they would repeat the inline ones.
    platform::WorkerPool::SetInline(false);
    auto threaded = Job(radii, 2463534242u);
    RunAndWait(threaded, pool);
    auto threadedParallel = ParallelJob(radii, states);
    threadedParallel.Run(pool);
    EXPECT_EQ(threaded.centers, inlineJob.centers);
    EXPECT_EQ(threaded.candidates, inlineJob.candidates);
    EXPECT_EQ(threadedParallel.centers, inlineParallel.centers);
    // Equal final states show that each index also drew the same number of times on the threads.
    EXPECT_EQ(threadedParallel.randomGenerators, inlineParallel.randomGenerators);
}

}  // namespace
}  // namespace Game

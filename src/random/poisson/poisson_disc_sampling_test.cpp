#include <gtest/gtest.h>

#include <cmath>

#include "random/poisson/uniform_poisson_disc_sampling.h"
#include "random/poisson/variable_poisson_sampler_2d.h"

namespace Quendar::RandomGenerators::PoissonDiscSamplings {
namespace {

float Distance(Vector2 a, Vector2 b) {
    return std::hypot(a.x - b.x, a.y - b.y);
}

TEST(UniformPoissonDiscSampling, PointsKeepTheirDistanceInsideTheRegion) {
    platform::RandomStream s(67905056u);
    const Vector2 size{20, 12};
    const auto points = UniformPoissonDiscSampling::GeneratePoints(s, 1.5f, size, 30);
    ASSERT_GT(points.size(), 20u);
    for (size_t i = 0; i < points.size(); ++i) {
        ASSERT_GE(points[i].x, 0);
        ASSERT_LT(points[i].x, size.x);
        ASSERT_GE(points[i].y, 0);
        ASSERT_LT(points[i].y, size.y);
        ASSERT_FALSE(points[i] == (Vector2{10, 6}));  // the centre only seeds
        for (size_t k = 0; k < i; ++k) ASSERT_GE(Distance(points[i], points[k]), 1.5f * 0.99999f);
    }
    platform::RandomStream again(67905056u);
    EXPECT_EQ(UniformPoissonDiscSampling::GeneratePoints(again, 1.5f, size, 30),
              points);  // same seed, same points
}

// The first point of each sampler, worked out by hand from the stream: the uniform sampler draws
// the angle first and puts the sine on x, the variable one draws the distance first and puts the
// cosine on x. Swapping either the draws or the axes moves these points far off.
TEST(PoissonDiscSampling, FirstPointsFollowTheDrawOrderAndAxes) {
    platform::RandomStream s(67905056u);
    const auto points = UniformPoissonDiscSampling::GeneratePoints(s, 1.5f, {20, 12}, 30);
    ASSERT_FALSE(points.empty());
    EXPECT_NEAR(points[0].x, 8.6159496f, 1e-4f);
    EXPECT_NEAR(points[0].y, 4.1114707f, 1e-4f);

    VariablePoissonSampler2D sampler(platform::RandomStream(2647165156u), 30, 20, 20);
    ASSERT_TRUE(sampler.Generate([](int32_t, float, float) { return 2.0f; }, 2, 2));
    ASSERT_GT(sampler.Samples.size(), 1u);
    EXPECT_NEAR(sampler.Samples[1].x, 16.937460f, 1e-4f);
    EXPECT_NEAR(sampler.Samples[1].y, 10.987780f, 1e-4f);
}

TEST(UniformPoissonDiscSampling, EdgeCases) {
    platform::RandomStream s(12345);
    EXPECT_TRUE(UniformPoissonDiscSampling::GeneratePoints(s, 1, {5, 5}, 0).empty());
    EXPECT_EQ(s.state, platform::RandomStream::Step(12345));  // one draw picked the spawn point

    for (float bad : {0.0f, -1.0f, std::nanf("")}) {
        platform::RandomStream t(12345);
        try {
            UniformPoissonDiscSampling::GeneratePoints(t, bad, {5, 5}, 10);
            ADD_FAILURE() << bad;
        } catch (const platform::Exception& e) {
            EXPECT_EQ(e.Kind(), platform::ExceptionKind::Argument);
        }
        EXPECT_EQ(t.state, 12345u);  // nothing drawn
    }
    platform::RandomStream u(12345);
    EXPECT_TRUE(UniformPoissonDiscSampling::GeneratePoints(u, 1, {0, 5}, 10).empty());
}

TEST(VariablePoissonSampler2D, ConstantRadiusAndLimits) {
    VariablePoissonSampler2D sampler(platform::RandomStream(2647165156u), 30, 20, 20);
    ASSERT_TRUE(sampler.Generate([](int32_t, float, float) { return 2.0f; }, 2, 2));
    ASSERT_GT(sampler.Samples.size(), 20u);
    EXPECT_EQ(sampler.Samples[0], (Vector2{15, 10}));
    EXPECT_FALSE(sampler.IsGenerating);
    for (size_t i = 1; i < sampler.Samples.size(); ++i)
        for (size_t k = 1; k < i; ++k)
            ASSERT_GE(Distance(sampler.Samples[i], sampler.Samples[k]), 2.0f * 0.99999f);

    VariablePoissonSampler2D lone(platform::RandomStream(1), 10, 10, 0);
    ASSERT_TRUE(lone.Generate([](int32_t, float, float) { return 1.0f; }, 1, 1));
    EXPECT_EQ(lone.Samples, (std::vector<Vector2>{{5, 5}}));
}

TEST(VariablePoissonSampler2D, NonPositiveRadiiEndTheRun) {
    for (float bad : {0.0f, -2.0f, std::nanf("")}) {
        VariablePoissonSampler2D sampler(platform::RandomStream(12345), 10, 10, 5);
        ASSERT_TRUE(sampler.Generate([bad](int32_t, float, float) { return bad; }, 1, 1));
        EXPECT_EQ(sampler.Samples.size(), 1u);  // every attempt rejected; the centre stays alone
    }
    // A radius that turns bad part-way still finishes.
    VariablePoissonSampler2D mixed(platform::RandomStream(307345774u), 20, 20, 10);
    ASSERT_TRUE(mixed.Generate([](int32_t index, float, float) { return index < 5 ? 2.0f : 0.0f; }, 1, 2));
    EXPECT_GE(mixed.Samples.size(), 2u);
    // Radii bounds that cannot form a grid fail without leaving the sampler stuck.
    VariablePoissonSampler2D bounds(platform::RandomStream(1), 10, 10, 5);
    EXPECT_THROW(bounds.Generate([](int32_t, float, float) { return 1.0f; }, 0, 0), platform::Exception);
    EXPECT_FALSE(bounds.IsGenerating);
}

TEST(VariablePoissonSampler2D, ReentrantGenerateIsRefused) {
    VariablePoissonSampler2D sampler(platform::RandomStream(12345), 10, 10, 3);
    bool inner = true;
    size_t samplesSeen = 0;
    ASSERT_TRUE(sampler.Generate(
        [&](int32_t, float, float) {
            if (inner) {
                samplesSeen = sampler.Samples.size();
                inner = sampler.Generate([](int32_t, float, float) { return 1.0f; }, 1, 1);
            }
            return 1.5f;
        },
        1, 2));
    EXPECT_FALSE(inner);
    EXPECT_EQ(samplesSeen, 1u);
    EXPECT_GE(sampler.Samples.size(), 1u);
}

}  // namespace
}  // namespace Quendar::RandomGenerators::PoissonDiscSamplings

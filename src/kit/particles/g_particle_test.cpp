/*
 * Checks a request by path first with no provider installed, then with one that records paths and
 * hands out inert effects. The console is captured only around the failing request.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "kit/particles/g_particle.h"
#include "platform/console.h"

namespace Game {
namespace {

TEST(GParticleTest, WithoutAProviderARequestIsALoggedErrorAndTheNullProviderRecordsPaths) {
    GParticle::Install(nullptr);
    {
        platform::ConsoleCapture capture;
        auto none = GParticle::CreateParticle("World_SmokeStealItemElement");
        EXPECT_TRUE(none.IsErr());
        EXPECT_TRUE(capture.Contains(platform::ConsoleLevel::Error,
                                     "No such resource at World_SmokeStealItemElement"));
    }
    auto provider = std::make_shared<NullParticleProvider>();
    GParticle::Install(provider);
    auto effect = GParticle::CreateParticle("World_SmokeStealItemElement");
    ASSERT_FALSE(effect.IsErr());
    auto play = effect.Unwrap()->PlayAsync({});
    EXPECT_TRUE(play.IsCompletedSuccessfully());
    EXPECT_EQ(provider->Paths(), std::vector<std::string>{"World_SmokeStealItemElement"});
    // The provider outlives the test in static storage, so it is cleared to keep later tests from
    // seeing it.
    GParticle::Install(nullptr);
}

}  // namespace
}  // namespace Game

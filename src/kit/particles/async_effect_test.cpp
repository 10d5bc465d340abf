/*
 * Drives two small effects through the hooks a pool would call and checks what reaches them. Both
 * append to one shared list of calls, so the order across the two objects can be compared in a
 * single expectation.
 */
#include "kit/particles/async_effect.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Game {
namespace {

std::vector<std::string> calls;

class Smoke : public AsyncEffect {
public:
    platform::Task<> Play(platform::CancellationToken) override {
        calls.push_back("play");
        co_return;
    }
    void Prewarm() override { calls.push_back("prewarm"); }
    void Stop() override { calls.push_back("stop"); }
};

class Number : public AsyncEffectOf<int> {
public:
    platform::Task<> PlayAsync(int data, platform::CancellationToken) override {
        calls.push_back("play " + std::to_string(data));
        co_return;
    }
    void Prewarm() override { calls.push_back("prewarm"); }
    void Stop() override { calls.push_back("stop"); }
};

// The pools see both kinds only through their flag hooks; the optional ones do nothing.
TEST(AsyncEffect, ThePoolHooksReachTheEffectAndTheOptionalOnesDoNothing) {
    calls.clear();
    Smoke smoke;
    Number number;
    // The casts give both list elements one pointer type, which the braced list needs to be
    // deduced.
    for (IParticleFlag* flag : {static_cast<IParticleFlag*>(&smoke), static_cast<IParticleFlag*>(&number)}) {
        flag->Prewarm();
        flag->BeforePlay();
        flag->Stop();
        flag->OnDestroyed();
    }
    EXPECT_TRUE(smoke.Play({}).IsCompletedSuccessfully());
    EXPECT_TRUE(number.PlayAsync(3, {}).IsCompletedSuccessfully());
    // BeforePlay and OnDestroyed leave no entry, so each effect's four hook calls add just
    // "prewarm" and "stop"; the data value 3 becomes "play 3".
    EXPECT_EQ(calls, (std::vector<std::string>{"prewarm", "stop", "prewarm", "stop", "play", "play 3"}));
}

}  // namespace
}  // namespace Game

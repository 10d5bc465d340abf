/*
 * Checks how often a scope-end action runs, and that a rented array goes back to the shared pool
 * when its holder leaves scope.
 */
#include "core/defer.h"

#include <gtest/gtest.h>

namespace Quendar::Core {
namespace {

TEST(DeferTest, DisposeRunsTheActionEveryTimeAndScopeEndOnlyWhenNeverDisposed) {
    int runs = 0;
    {
        auto d = Defer::Action([&] { ++runs; });
        d.Dispose();
        d.Dispose();
    }
    EXPECT_EQ(runs, 2);
    {
        auto d = Defer::Action([&] { ++runs; });
        // Moving marks `d` as disposed, so only `moved` runs the action at scope end and the count
        // goes from 2 to 3.
        auto moved = std::move(d);
    }
    EXPECT_EQ(runs, 3);
}

TEST(DeferTest, RentedArraysComeBackToThePool) {
    const int* first = nullptr;
    {
        auto rented = Defer::Rent<int>(100);
        EXPECT_GE(rented.Value.size(), 100u);
        rented.Value[0] = 42;
        first = rented.Value.data();
    }
    // The earlier request for 100 was rounded up to 128, so this exact-size search finds that
    // array.
    auto again = Defer::Rent<int>(128);
    EXPECT_EQ(again.Value.data(), first);  // the same array, contents as left
    EXPECT_EQ(again.Value[0], 42);
}

}  // namespace
}  // namespace Quendar::Core

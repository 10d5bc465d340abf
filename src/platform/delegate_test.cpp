/*
 * Checks Delegate equality from a table compared in both operand orders, then calls a bound, a
 * copied and an empty delegate to see which sums change.
 */
#include "platform/delegate.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

struct Target {
    int sum = 0;
    void Add(int v) { sum += v; }
    void Sub(int v) { sum -= v; }
};

TEST(Delegate, EqualityFollowsEmptinessCopiesAndBoundPairs) {
    Target a, b;
    Delegate<int> empty, alsoEmpty;
    Delegate<int> lambda = [&](int v) { a.sum += v; };
    // The same body as lambda, but constructed separately, so it gets its own identity_ and
    // compares unequal.
    Delegate<int> sameCode = [&](int v) { a.sum += v; };
    Delegate<int> copy = lambda;
    struct Row {
        const char* name;
        Delegate<int> left, right;
        bool equal;
    };
    // Rows hold copies of the delegates above, so the expected results also rely on copying to
    // preserve identity_.
    const Row rows[] = {
        {"both empty", empty, alsoEmpty, true},
        {"empty and set", empty, lambda, false},
        {"a copy", lambda, copy, true},
        {"two lambdas", lambda, sameCode, false},
        {"one bound pair", Delegate<int>::Bind(&a, &Target::Add), Delegate<int>::Bind(&a, &Target::Add),
         true},
        {"other target", Delegate<int>::Bind(&a, &Target::Add), Delegate<int>::Bind(&b, &Target::Add), false},
        {"other method", Delegate<int>::Bind(&a, &Target::Add), Delegate<int>::Bind(&a, &Target::Sub), false},
        {"bound and lambda", Delegate<int>::Bind(&a, &Target::Add), lambda, false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(r.left == r.right, r.equal);
        EXPECT_EQ(r.right == r.left, r.equal);
    }
    Delegate<int>::Bind(&b, &Target::Add)(5);
    // The copy still captures a by reference, so this adds 2 to a.sum; the bound call above
    // changed only b.
    copy(2);
    empty(9);  // an empty delegate does nothing
    EXPECT_EQ(b.sum, 5);
    EXPECT_EQ(a.sum, 2);
}

}  // namespace
}  // namespace platform

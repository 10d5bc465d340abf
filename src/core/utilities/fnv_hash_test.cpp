#include "core/utilities/fnv_hash.h"

#include <gtest/gtest.h>

namespace Quendar::Core {
namespace {

TEST(Fnv1a64Test, KnownValuesAndContinuation) {
    EXPECT_EQ(Fnv1a64(""), 14695981039346656037ull);
    EXPECT_EQ(Fnv1a64("a"), 0xaf63dc4c8601ec8cull);
    EXPECT_EQ(Fnv1a64("foobar"), 0x85944171f73967e8ull);
    // Hashing in parts gives the hash of the whole text.
    EXPECT_EQ(Fnv1a64("bar", Fnv1a64("foo")), Fnv1a64("foobar"));
}

}  // namespace
}  // namespace Quendar::Core

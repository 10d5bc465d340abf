/*
 * Pins the dotted and short forms of names for plain, nested, templated and built-in types.
 */
#include "core/class_name.h"

#include <gtest/gtest.h>

#include <vector>

namespace Quendar::Core {
namespace Sample {
struct Inner {};
template <class T>
struct Box {};
}  // namespace Sample

TEST(ClassNameTest, DotsForScopesAndShortNames) {
    EXPECT_EQ(ClassName<Sample::Inner>(), "Quendar.Core.Sample.Inner");
    EXPECT_EQ(ShortClassName<Sample::Inner>(), "Inner");
    EXPECT_EQ(ClassName<Sample::Box<Sample::Inner>>(), "Quendar.Core.Sample.Box<Quendar.Core.Sample.Inner>");
    // The short name drops only the outer scopes; the template argument keeps its full name.
    EXPECT_EQ(ShortClassName<Sample::Box<Sample::Inner>>(), "Box<Quendar.Core.Sample.Inner>");
    EXPECT_EQ(ClassName<int>(), "int");
    EXPECT_EQ(ShortName("Plain"), "Plain");
}

}  // namespace Quendar::Core

/*
 * Checks the grid's spacing rule, its handling of points off the grid, the renumbering on removal
 * and the rejection of unusable radii. Most cases use small grids whose cell sides can be worked
 * out by hand.
 */
#include "random/spatial_grid_2d.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>

namespace Quendar::RandomGenerators {
namespace {

TEST(SpatialGrid2D, OpenTestsAndAdds) {
    SpatialGrid2D<int32_t> grid(10, 10, 1, 1);  // cells of 1 / sqrt(2)
    EXPECT_EQ(grid.CellsPerX, 15);
    EXPECT_TRUE(grid.AddIfOpen(0, 5, 5, 1));
    EXPECT_FALSE(grid.AddIfOpen(1, 5.5f, 5, 1));  // closer than the radius
    EXPECT_TRUE(grid.AddIfOpen(1, 6, 5, 1));      // exactly one radius apart
    EXPECT_EQ(grid.Items().size(), 2u);

    // A small item near a cell border is still seen from the neighbouring cell.
    EXPECT_TRUE(grid.Add(2, 2.12f, 2.0f, 0.05f));
    // The cell border lies near 2.1213, so the item at 2.12 is in column 2 and this query in
    // column 3; the walk has to look back one cell.
    EXPECT_FALSE(grid.IsOpen(2.13f, 2.0f, 0.5f));

    EXPECT_EQ(grid.GetIndex(-0.1f, 1), -1);
    EXPECT_FALSE(grid.Add(9, 10.5f, 1, 1));
    EXPECT_FALSE(grid.IsOpen(11, 1, 1));
    EXPECT_TRUE(grid.GetAt(11, 1, 1).empty());
    EXPECT_TRUE(grid.GetAt(1, 8, 1).empty());  // an empty cell
}

TEST(SpatialGrid2D, RemoveKeepsEveryEntryNamingItsOwnItem) {
    SpatialGrid2D<int32_t> grid(10, 10, 2, 2);
    grid.Add(100, 5, 5, 2);
    grid.Add(200, 5.2f, 5.1f, 2);
    grid.Add(300, 4.9f, 5.2f, 2);
    auto before = grid.GetAt(5, 5, 3);
    // Sorted because GetAt promises no order.
    std::sort(before.begin(), before.end());
    EXPECT_EQ(before, (std::vector<int32_t>{100, 200, 300}));
    // This moves 300 from position 2 to 0, so its entry must be renumbered for the next lookup to
    // find the right item.
    grid.Remove(100);
    auto after = grid.GetAt(5, 5, 3);
    std::sort(after.begin(), after.end());
    EXPECT_EQ(after, (std::vector<int32_t>{200, 300}));
    grid.Remove(999);  // not there: nothing changes
    EXPECT_EQ(grid.Items().size(), 2u);

    grid.Clear();
    EXPECT_TRUE(grid.Items().empty());
    // Positions start at 0 again after Clear; an entry left behind would now name the wrong item.
    grid.Add(7, 1, 1, 1);
    EXPECT_EQ(grid.GetAt(1, 1, 1), (std::vector<int32_t>{7}));
}

TEST(SpatialGrid2D, BoxCircleAndBadRadii) {
    EXPECT_TRUE(Intersects::BoxCircle(0, 1, 0, 1, 0.5f, 0.5f, 0.1f));
    EXPECT_FALSE(Intersects::BoxCircle(0, 1, 0, 1, 0.5f, 0.5f, 0));
    EXPECT_FALSE(Intersects::BoxCircle(0, 1, 0, 1, 2, 0.5f, 1));  // only touching
    EXPECT_FALSE(Intersects::BoxCircle(0, 1, 0, 1, std::numeric_limits<float>::quiet_NaN(), 0.5f, 5));
    EXPECT_THROW(SpatialGrid2D<int32_t>(10, 10, 0, 0), platform::Exception);
    // A mean of -2 gives a negative cell side.
    EXPECT_THROW(SpatialGrid2D<int32_t>(10, 10, -1, -3), platform::Exception);
}

}  // namespace
}  // namespace Quendar::RandomGenerators

/*
 * Places circles on a plane and tells whether a new one would sit too close to those already
 * there. GetIndex turns a point into a cell number, and the neighbourhood walk goes from that cell
 * to the nearby ones a circle meets, either to register a new entry or to test the entries found.
 * Items sit in one list, while the cells hold shared entries that name an item by its position in
 * it. Adding, removing and clearing must therefore keep list and entries in step.
 */
#pragma once

#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/exception.h"

namespace Quendar::RandomGenerators {

struct Intersects {
    // Whether the circle meets the box: strictly closer than the radius, so a circle that only
    // touches the box, or has radius 0, does not. A NaN centre coordinate is put on the maximum.
    static bool BoxCircle(float boxMinX, float boxMaxX, float boxMinY, float boxMaxY, float circleX,
                          float circleY, float circleRadius) {
        // Clamping the centre to the box gives the box's nearest point; a centre inside clamps to
        // itself, at distance 0.
        const float cx = std::fmax(std::fmin(circleX, boxMaxX), boxMinX);
        const float cy = std::fmax(std::fmin(circleY, boxMaxY), boxMinY);
        const float clampedX = std::isnan(circleX) ? boxMaxX : cx;
        const float clampedY = std::isnan(circleY) ? boxMaxY : cy;
        const float dx = circleX - clampedX, dy = circleY - clampedY;
        // Squared distances avoid a square root. With a NaN centre, dx or dy is still NaN here, so
        // the comparison is false.
        return dx * dx + dy * dy < circleRadius * circleRadius;
    }
};

// A uniform grid of square cells over [0, Width] x [0, Height] holding items with a position
// and a radius; each item is registered in every cell its circle meets.
template <class T>
class SpatialGrid2D {
public:
    // One entry object is shared by the cells it is registered in, so a new index written once is
    // seen from all of them. The index is the item's position in _gridItems.
    struct SpatialGridItem {
        int32_t index;
        float x, y, radius;
    };

    class SpatialCell {
    public:
        int32_t offsetX, offsetY;
        float originX, originY;
        float dimension;
        std::vector<std::shared_ptr<SpatialGridItem>> contents;

        SpatialCell(int32_t x, int32_t y, float d)
            : offsetX(x),
              offsetY(y),
              originX(static_cast<float>(x) * d),
              originY(static_cast<float>(y) * d),
              dimension(d) {}

        bool ContainsPoint(float x, float y) const {
            // Half-open: a point on the cell's upper x or y border does not count as inside.
            return originX <= x && x < originX + dimension && originY <= y && y < originY + dimension;
        }
        bool IntersectsCell(float x, float y, float radius) const {
            return Intersects::BoxCircle(originX, originX + dimension, originY, originY + dimension, x, y,
                                         radius);
        }
        bool IntersectsChild(float x, float y, float radius) const {
            for (const auto& e : contents)
                if (Inside(*e, x, y, radius)) return true;
            return false;
        }
        std::vector<std::shared_ptr<SpatialGridItem>> GetIntersections(float x, float y, float radius) const {
            std::vector<std::shared_ptr<SpatialGridItem>> out;
            for (const auto& e : contents)
                if (Inside(*e, x, y, radius)) out.push_back(e);
            return out;
        }

    private:
        // Measures from the entry's centre against the radius asked for, not circle against
        // circle: two items of radius 1 may stand with their centres exactly 1 apart.
        static bool Inside(const SpatialGridItem& e, float x, float y, float radius) {
            const float dx = e.x - x, dy = e.y - y;
            return dx * dx + dy * dy < radius * radius;
        }
    };

    // The cell side is the mean radius over the square root of two. A side that is not
    // positive, or a grid too large to count, is an argument error.
    SpatialGrid2D(float width, float height, float minRadius, float maxRadius)
        : Width(width), Height(height) {
        // Makes the cell's diagonal equal the mean radius. Radii 1 and 1 give a side of about
        // 0.707, so a width of 10 needs ceil(14.14) = 15 columns.
        CellLength = ((minRadius + maxRadius) * 0.5f) / 1.4142135f;
        const float columns = std::ceil(width / CellLength);
        const float rows = std::ceil(height / CellLength);
        // The comparisons are negated so that a NaN side or count fails them too. The test has to
        // come before the counts are cast to int32_t.
        if (!(CellLength > 0) || !(columns >= 0) || !(rows >= 0) || columns * rows > 1.0e8f)
            throw platform::Exception("The grid needs positive radii and a size it can cover",
                                      platform::ExceptionKind::Argument);
        CellsPerX = static_cast<int32_t>(columns);
        CellsPerY = static_cast<int32_t>(rows);
        const auto cells = static_cast<std::size_t>(CellsPerX) * static_cast<std::size_t>(CellsPerY);
        _gridCells.reserve(cells);
        _gridItems.reserve(cells);
        // Row by row, so column c of row r lands at c + CellsPerX * r, the layout GetIndex and the
        // neighbourhood walk count on.
        for (int32_t r = 0; r < CellsPerY; ++r)
            for (int32_t c = 0; c < CellsPerX; ++c) _gridCells.emplace_back(c, r, CellLength);
    }

    float Width, Height;
    float CellLength;
    int32_t CellsPerX = 0, CellsPerY = 0;

    // Gives -1 for a point off the grid; the far edges still count as on it. With 15 columns of
    // side 0.707, the point (5, 5) is column 7, row 7, so 7 + 15 * 7 = 112.
    int32_t GetIndex(float x, float y) const {
        if (x < 0 || y < 0 || x > Width || y > Height) return -1;
        const auto column = static_cast<int32_t>(x / CellLength);
        const auto row = static_cast<int32_t>(y / CellLength);
        return column + CellsPerX * row;
    }

    bool IsOpen(float x, float y, float radius) const { return IsOpen(GetIndex(x, y), x, y, radius); }

    bool IsOpen(int32_t centerIndex, float x, float y, float radius) const {
        if (centerIndex == -1) return false;
        bool open = true;
        ForNeighbourhood(centerIndex, x, y, radius, [&](const SpatialCell& cell) {
            // The walk cannot be stopped early, so the flag spares the remaining cells their entry
            // checks once a conflict is found.
            if (open && cell.IntersectsChild(x, y, radius)) open = false;
        });
        return open;
    }

    // Does no open test, so the item may overlap others; false means only that the point is off
    // the grid.
    bool Add(const T& item, float x, float y, float radius) {
        const int32_t index = GetIndex(x, y);
        if (index == -1) return false;
        Add(item, index, x, y, radius);
        return true;
    }

    bool AddIfOpen(const T& item, float x, float y, float radius) {
        const int32_t index = GetIndex(x, y);
        // An index of -1 comes back as not open, so the unchecked Add below is not reached with
        // it.
        const bool open = IsOpen(index, x, y, radius);
        if (open) Add(item, index, x, y, radius);
        return open;
    }

    // Expects cellIndex to be GetIndex(x, y) and not -1. The entry takes the list's size as its
    // index before the item is appended, which is the position the item then gets.
    void Add(const T& item, int32_t cellIndex, float x, float y, float radius) {
        auto entry = std::make_shared<SpatialGridItem>(
            SpatialGridItem{static_cast<int32_t>(_gridItems.size()), x, y, radius});
        _gridItems.push_back(item);
        ForNeighbourhood(cellIndex, x, y, radius, [&](SpatialCell& cell) { cell.contents.push_back(entry); });
    }

    // Removes the first item equal to t by moving the last item into its place, so the order of
    // Items() can change. Removing the first of three drops the entries with index 0 and turns the
    // last item's index from 2 to 0.
    void Remove(const T& t) {
        std::size_t at = 0;
        while (at < _gridItems.size() && !(_gridItems[at] == t)) ++at;
        if (at == _gridItems.size()) return;
        const auto removed = static_cast<int32_t>(at);
        const auto moved = static_cast<int32_t>(_gridItems.size() - 1);
        _gridItems[at] = std::move(_gridItems.back());
        _gridItems.pop_back();
        std::shared_ptr<SpatialGridItem> movedEntry;
        for (auto& cell : _gridCells) {
            auto& contents = cell.contents;
            // Running backwards, the entry brought in from the back to fill a gap has already been
            // checked.
            for (std::size_t k = contents.size(); k-- > 0;) {
                if (contents[k]->index == removed) {
                    contents[k] = std::move(contents.back());
                    contents.pop_back();
                } else if (contents[k]->index == moved) {
                    movedEntry = contents[k];
                }
            }
        }
        // Renumbered only after the walk: done earlier, the moved entry would carry the removed
        // index and be dropped from the cells still to come.
        if (movedEntry && moved != removed) movedEntry->index = removed;
    }

    void Clear() {
        _gridItems.clear();
        for (auto& cell : _gridCells) cell.contents.clear();
    }

    // Looks in the point's own cell alone, so an item whose centre is within the radius but whose
    // circle does not reach this cell is left out.
    std::vector<T> GetAt(float x, float y, float radius) const {
        std::vector<T> out;
        const int32_t index = GetIndex(x, y);
        // With a height that is a whole number of cells, a point at y = Height gets a row past the
        // last one, which the upper bound catches.
        if (index < 0 || static_cast<std::size_t>(index) >= _gridCells.size()) return out;
        for (const auto& e : _gridCells[static_cast<std::size_t>(index)].GetIntersections(x, y, radius))
            out.push_back(_gridItems[static_cast<std::size_t>(e->index)]);
        return out;
    }

    const std::vector<T>& Items() const { return _gridItems; }
    const std::vector<SpatialCell>& Cells() const { return _gridCells; }

private:
    template <class F>
    void ForNeighbourhood(int32_t cellIndex, float x, float y, float radius, F&& visit) const {
        // Lets the const open test and Add share one walk. The open test's visitor takes its cells
        // as const, so nothing is changed through the cast there.
        const_cast<SpatialGrid2D*>(this)->ForNeighbourhoodMut(cellIndex, x, y, radius,
                                                              [&](SpatialCell& cell) { visit(cell); });
    }
    template <class F>
    void ForNeighbourhoodMut(int32_t cellIndex, float x, float y, float radius, F&& visit) {
        // How many cells the radius can reach each way: radius 1 with side 0.707 gives 2, a block
        // of 5 by 5 candidates.
        const float spanF = std::ceil(radius / CellLength);
        if (!(spanF >= 0)) return;  // a negative or NaN radius meets no cell
        // The cap keeps a huge or infinite radius castable and still reaches every row and column
        // from any cell.
        const auto span =
            static_cast<int64_t>(std::fmin(spanF, static_cast<float>(CellsPerX + CellsPerY + 1)));
        const auto count = static_cast<int64_t>(_gridCells.size());
        for (int64_t i = -span; i <= span; ++i) {
            for (int64_t j = -span; j <= span; ++j) {
                // Near a side of the grid, j runs over into the next or previous row: with 15
                // columns, cell 14 plus 1 is the first cell of row 1. IntersectsCell uses the
                // cell's real position and so drops it unless the circle truly meets it.
                const int64_t candidate = cellIndex + j + i * CellsPerX;
                if (candidate < 0 || candidate >= count) continue;
                auto& cell = _gridCells[static_cast<std::size_t>(candidate)];
                if (cell.IntersectsCell(x, y, radius)) visit(cell);
            }
        }
    }

    std::vector<SpatialCell> _gridCells;
    // Entries point in here by position, so any reordering must renumber them.
    std::vector<T> _gridItems;
};

}  // namespace Quendar::RandomGenerators

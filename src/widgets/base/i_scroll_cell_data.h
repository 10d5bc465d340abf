#pragma once

namespace Game::Widgets {

// The record of one cell of a recycling list whose cells differ in height: the height is kept in
// the record once the cell has been measured, so scrolling back does not lay it out again.
class IScrollCellData {
public:
    virtual ~IScrollCellData() = default;
    virtual float CellSize() const = 0;
};

}  // namespace Game::Widgets

/*
 * Places equally sized rectangles in a wrapping grid and fits the container's height to it.
 * Arrange takes the number of cells in a row from the caller or derives it from the width, then
 * works out the rows and the total size, resizes the container, finds the first position and walks
 * the list. One anchor serves as the container's pivot and as the elements' anchors, so the
 * positions are offsets from that point, with y growing upwards.
 */
#include "widgets/ui_control_element.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/screen/rect_utility.h"
#include "platform/console.h"
#include "platform/ui/rect_transform.h"

namespace Game::Widgets {

namespace {

using platform::TextAnchor;
using platform::Vector2;

// These four checks split an anchor into its column and its row. Left and upper have no check of
// their own because they are the defaults in GetStartPosition.
bool IsRight(TextAnchor a) {
    return a == TextAnchor::UpperRight || a == TextAnchor::MiddleRight || a == TextAnchor::LowerRight;
}
bool IsCentre(TextAnchor a) {
    return a == TextAnchor::UpperCenter || a == TextAnchor::MiddleCenter || a == TextAnchor::LowerCenter;
}
bool IsLower(TextAnchor a) {
    return a == TextAnchor::LowerLeft || a == TextAnchor::LowerCenter || a == TextAnchor::LowerRight;
}
bool IsMiddle(TextAnchor a) {
    return a == TextAnchor::MiddleLeft || a == TextAnchor::MiddleCenter || a == TextAnchor::MiddleRight;
}

}  // namespace

int32_t UIControlElement::GetCellPerRow(const platform::RectTransform* container, float elementW,
                                        float spacingX) {
    if (elementW < 0 || !container) return 1;
    const double width = container->size().x;
    // A cell that takes no room (or less than none) has no count that fits: one a row.
    const double step = static_cast<double>(elementW) + spacingX;
    if (!(step > 0)) return 1;
    // One spacing is taken off as the leading margin, then a cell costs its width plus one
    // spacing: width 320, element 100 and spacing 10 give 310 / 110 = 2.8, so 2 cells.
    const double cells = std::floor((width - spacingX) / step);
    if (!(cells >= 1)) return 1;  // also a width that is not a number
    // Casting a double beyond the int32_t range is undefined, so very large or infinite counts are
    // capped first.
    if (cells >= static_cast<double>(std::numeric_limits<int32_t>::max()))
        return std::numeric_limits<int32_t>::max();
    return static_cast<int32_t>(cells);
}

int32_t UIControlElement::GetRow(int32_t cellPerRow, int32_t totalCount) {
    if (cellPerRow < 1) return 1;
    // Rounds up so that a partly filled row counts: 7 elements at 3 a row make 3 rows, and 0
    // elements make 0.
    return static_cast<int32_t>(std::ceil(static_cast<double>(totalCount) / cellPerRow));
}

Vector2 UIControlElement::GetStartPosition(TextAnchor textAnchor, Vector2 totalSize, Vector2 elementSize,
                                           Vector2 spacing) {
    // The result is the centre of the first cell, half an element in from the edge plus the
    // margin. Centred example: three cells of 100 with spacing 10 make a total of 330, so x starts
    // at 50 - 165 + 5 = -110 and goes on to 0 and 110.
    float x = elementSize.x / 2 + spacing.x;
    if (IsCentre(textAnchor)) x = elementSize.x / 2 - totalSize.x / 2 + spacing.x / 2;
    if (IsRight(textAnchor)) x = -elementSize.x / 2 - spacing.x;
    float y = -elementSize.y / 2 - spacing.y;
    if (IsMiddle(textAnchor)) y = totalSize.y / 2 - elementSize.y / 2 - spacing.y;
    if (IsLower(textAnchor)) y = elementSize.y / 2 + spacing.y;
    return {x, y};
}

void UIControlElement::UpdateContainer(platform::RectTransform& container, Vector2 anchor, float height) {
    container.SetPivot(anchor);
    container.SetSizeWithCurrentAnchors(platform::RectAxis::Vertical, height);
}

void UIControlElement::ArrangeElement(TextAnchor textAnchor,
                                      const std::vector<platform::RectTransform*>& elements,
                                      Vector2 elementAnchor, Vector2 elementSize, Vector2 startPosition,
                                      Vector2 spacing, int32_t cellPerRow) {
    // Right anchors fill a row leftwards and lower anchors stack the rows upwards, so the first
    // element sits next to the anchored edge.
    const float stepX = (IsRight(textAnchor) ? -1.0f : 1.0f) * (elementSize.x + spacing.x);
    const float stepY = (IsLower(textAnchor) ? 1.0f : -1.0f) * (elementSize.y + spacing.y);
    Vector2 position = startPosition;
    int32_t inRow = 0;
    for (platform::RectTransform* rect : elements) {
        // A null entry uses up no cell; the next element takes its place.
        if (!rect) continue;
        rect->SetAnchors(elementAnchor, elementAnchor);
        rect->SetAnchoredPosition(position);
        // A full row sends x back to the start and moves y by one step. An unfinished last row
        // keeps the same start, so it is not centred by itself.
        if (++inRow >= cellPerRow) {
            inRow = 0;
            position = {startPosition.x, position.y + stepY};
        } else {
            position.x += stepX;
        }
    }
}

void UIControlElement::Arrange(TextAnchor textAnchor, platform::RectTransform* container,
                               const std::vector<platform::RectTransform*>* rects, Vector2 elementSize,
                               Vector2 spacing, int32_t totalCount) {
    // A null container gives 1 here, and the overload below then logs the warning.
    const int32_t cells = GetCellPerRow(container, elementSize.x, spacing.x);
    Arrange(textAnchor, container, rects, elementSize, spacing, totalCount, cells);
}

void UIControlElement::Arrange(TextAnchor textAnchor, platform::RectTransform* container,
                               const std::vector<platform::RectTransform*>* rects, Vector2 elementSize,
                               Vector2 spacing, int32_t totalCount, int32_t cellPerRow) {
    if (!container || !rects) {
        platform::Console::Warning(NO_CONTAINER_WARNING);
        return;
    }
    // The enum's value is the index, so the table has to keep the order of TextAnchor.
    const Vector2 anchor = Quendar::Core::RectUtility::Anchors[static_cast<size_t>(textAnchor)];
    // An empty list collapses the height to 0, whatever totalCount says.
    if (rects->empty()) {
        UpdateContainer(*container, anchor, 0);
        return;
    }
    const int32_t rows = GetRow(cellPerRow, totalCount);
    // Across, one spacing is counted per cell; down, one more than the rows, for a margin at both
    // ends. Two rows of 50 with spacing 10 make 130.
    const Vector2 total{cellPerRow * elementSize.x + cellPerRow * spacing.x,
                        rows * elementSize.y + (rows + 1) * spacing.y};
    UpdateContainer(*container, anchor, total.y);
    const Vector2 start = GetStartPosition(textAnchor, total, elementSize, spacing);
    ArrangeElement(textAnchor, *rects, anchor, elementSize, start, spacing, std::max(cellPerRow, 1));
}

}  // namespace Game::Widgets

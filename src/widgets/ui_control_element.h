#pragma once

#include <cstdint>
#include <vector>

#include "platform/math/vector.h"
#include "platform/ui/text.h"

namespace platform {
class RectTransform;
}

namespace Game::Widgets {

// Lays same-sized rectangles out in rows inside a container, aligned to one of the nine anchors,
// and sizes the container's height to the rows. The rows come from `totalCount`, not from the
// list, so a list that still holds hidden elements sizes the container by what is shown.
class UIControlElement {
public:
    UIControlElement() = delete;

    static void Arrange(platform::TextAnchor textAnchor, platform::RectTransform* container,
                        const std::vector<platform::RectTransform*>* rects, platform::Vector2 elementSize,
                        platform::Vector2 spacing, int32_t totalCount);
    static void Arrange(platform::TextAnchor textAnchor, platform::RectTransform* container,
                        const std::vector<platform::RectTransform*>* rects, platform::Vector2 elementSize,
                        platform::Vector2 spacing, int32_t totalCount, int32_t cellPerRow);

    // At least one; one when the element width is negative or a cell's width plus its spacing
    // takes no room.
    static int32_t GetCellPerRow(const platform::RectTransform* container, float elementW, float spacingX);
    static int32_t GetRow(int32_t cellPerRow, int32_t totalCount);
    static platform::Vector2 GetStartPosition(platform::TextAnchor textAnchor, platform::Vector2 totalSize,
                                              platform::Vector2 elementSize, platform::Vector2 spacing);
    static void UpdateContainer(platform::RectTransform& container, platform::Vector2 anchor, float height);
    static void ArrangeElement(platform::TextAnchor textAnchor,
                               const std::vector<platform::RectTransform*>& elements,
                               platform::Vector2 elementAnchor, platform::Vector2 elementSize,
                               platform::Vector2 startPosition, platform::Vector2 spacing,
                               int32_t cellPerRow);

    static constexpr const char* NO_CONTAINER_WARNING = "Sorting can't be called without container";
};

}  // namespace Game::Widgets

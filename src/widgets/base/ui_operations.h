#pragma once

#include <cmath>
#include <cstdint>
#include <utility>
#include <vector>

#include "core/result.h"
#include "kit/ui/ui_operation_helper.h"
#include "platform/math/color.h"
#include "platform/math/vector.h"
#include "platform/tasks/cancellation.h"
#include "platform/tasks/task.h"
#include "platform/tween/path_tween.h"
#include "platform/ui/rect_transform.h"
#include "random/weight_element.h"

namespace Game::Widgets {

// Rows, grids and template copies of UI elements (the kit's helper does the work), and the share
// of each entry of a weighted list.
class UIOperations {
public:
    UIOperations() = delete;

    // An element's set-up whose result nobody reads (a failure is the element's own to log).
    static platform::Task<> DropResult(platform::Task<Quendar::Core::Result<>> task) {
        (void)co_await std::move(task);
    }

    template <class T>
    static void CenterLayout(std::vector<T*>& elements, platform::RectAxis axis, int32_t maxElement,
                             float cellSize, float cellScale, float cellSpacing) {
        Quendar::Core::Utils::UIOperationHelper::CenterLayout(elements, axis, maxElement, cellSize, cellScale,
                                                              cellSpacing);
    }

    template <class T>
    static void SetupCellElements(const std::vector<T*>& elements, int32_t row, int32_t cellPerRow,
                                  float cellSize, float cellScale, platform::Vector2 cellSpacing,
                                  float cellYOffset) {
        Quendar::Core::Utils::UIOperationHelper::SetupCellElements(elements, row, cellPerRow, cellSize,
                                                                   cellScale, cellSpacing, cellYOffset);
    }

    template <class T>
    static std::vector<T*> InstantiateElements(platform::TextAnchor textAnchor, const T& templateElement,
                                               platform::RectTransform& contentRect, int32_t amount) {
        return Quendar::Core::Utils::UIOperationHelper::InstantiateElements(textAnchor, templateElement,
                                                                            contentRect, amount);
    }

    template <class T>
    static platform::Task<std::vector<T*>> InstantiateElementsAsync(
        platform::TextAnchor textAnchor, const T& templateElement, platform::RectTransform& contentRect,
        int32_t amount, platform::CancellationToken cancellation = {}) {
        return Quendar::Core::Utils::UIOperationHelper::InstantiateElementsAsync(
            textAnchor, templateElement, contentRect, amount, cancellation);
    }

    // Each weight over the sum of all (a float sum): a zero sum gives infinite or NaN rates.
    template <class T>
    static std::vector<float> GetListRandomRates(
        const std::vector<Quendar::RandomGenerators::WeightElement<T>>& elements) {
        float sum = 0;
        for (const auto& e : elements) sum += e.weight;
        std::vector<float> rates;
        rates.reserve(elements.size());
        for (const auto& e : elements) rates.push_back(e.weight / sum);
        return rates;
    }

    // maxElement cells and maxElement spacings (one per cell) plus `offset`, at least
    // `minRectSize` (a NaN minimum is ignored), along `axis` with the current anchors.
    static void SetSizeWithElements(platform::RectTransform& rectParent, platform::RectAxis axis,
                                    int32_t maxElement, float cellSize, float cellSpacing, float minRectSize,
                                    float offset) {
        const float size = maxElement * cellSize + maxElement * cellSpacing + offset;
        rectParent.SetSizeWithCurrentAnchors(axis,
                                             std::isnan(minRectSize) ? size : std::fmax(size, minRectSize));
    }

    enum class PathType { Linear, CatmullRom };
    enum class PathMode { Ignore, Full3D, TopDown2D, Sidescroller2D };

    // The element's anchored position through `path` in `duration` seconds (resolution below 2
    // is 1). A linear path is the polyline through the points. Our path tween does not turn its
    // target, so `pathMode` and the editor-only gizmo colour change nothing.
    static platform::PathTweenPtr TweenAlongPath(platform::RectTransform& target,
                                                 std::vector<platform::Vector3> path, float duration,
                                                 PathType pathType, PathMode pathMode, int resolution,
                                                 platform::Color gizmoColor) {
        (void)pathMode;
        (void)gizmoColor;
        const int pieces = pathType == PathType::Linear || resolution < 2 ? 1 : resolution;
        auto tween = platform::Tweens::AnchorPath(&target, std::move(path), duration, pieces);
        tween->SetTarget(&target);
        return tween;
    }
};

}  // namespace Game::Widgets

#pragma once

#include <cmath>
#include <cstdint>
#include <limits>
#include <type_traits>
#include <vector>

#include "core/result.h"
#include "core/screen/rect_utility.h"
#include "core/singletons/async_initializable.h"
#include "platform/math/vector.h"
#include "platform/scene/component.h"
#include "platform/scene/game_object.h"
#include "platform/scene/instantiate_async.h"
#include "platform/tasks/cancellation.h"
#include "platform/tasks/task.h"
#include "platform/tasks/when_all.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "random/list_pool.h"

namespace Quendar::Core::Utils {

// Element rows and grids, and element lists made from one template. T is a UI component.
class UIOperationHelper {
public:
    UIOperationHelper() = delete;

    // Centres the first `maxElement` elements along `axis`, cellSize + cellSpacing apart, with
    // centred anchors and pivot and a uniform scale of `cellScale`; later elements are hidden.
    template <class T>
    static void CenterLayout(std::vector<T*>& elements, platform::RectAxis axis, int32_t maxElement,
                             float cellSize, float cellScale, float cellSpacing) {
        const float start = cellSize / 2 - (maxElement * cellSize + maxElement * cellSpacing) / 2;
        const bool horizontal = axis == platform::RectAxis::Horizontal;
        platform::Vector2 position = horizontal ? platform::Vector2{start, 0} : platform::Vector2{0, start};
        const platform::Vector2 step = horizontal ? platform::Vector2{cellSize + cellSpacing, 0}
                                                  : platform::Vector2{0, cellSize + cellSpacing};
        const platform::Vector2 centre{0.5f, 0.5f};
        for (size_t i = 0; i < elements.size(); ++i) {
            T* element = elements[i];
            if (!platform::IsAlive(element)) continue;
            if (static_cast<int64_t>(i) >= maxElement) {
                element->gameObject().SetActive(false);
                continue;
            }
            element->gameObject().SetActive(true);
            auto* rect = platform::AsRect(&element->transform());
            rect->SetAnchors(centre, centre);
            rect->SetPivot(centre);
            rect->SetAnchoredPosition(position);
            rect->SetLocalScale({cellScale, cellScale, cellScale});
            position = position + step;
        }
    }

    // A grid of `row` rows of `cellPerRow`, from the top-left cell down by rows; anchors and
    // pivots are left as they are, elements past the grid untouched.
    template <class T>
    static void SetupCellElements(const std::vector<T*>& elements, int32_t row, int32_t cellPerRow,
                                  float cellSize, float cellScale, platform::Vector2 cellSpacing,
                                  float cellYOffset) {
        for (int32_t i = 0; i < row; ++i) {
            for (int32_t j = 0; j < cellPerRow; ++j) {
                const int64_t index = static_cast<int64_t>(i) * cellPerRow + j;
                if (index >= static_cast<int64_t>(elements.size())) break;
                T* element = elements[static_cast<size_t>(index)];
                if (!platform::IsAlive(element)) continue;
                auto* rect = platform::AsRect(&element->transform());
                rect->SetAnchoredPosition(
                    {j * cellSize + cellSpacing.x * j, cellYOffset - i * cellSize - cellSpacing.y * i});
                element->gameObject().SetActive(true);
                rect->SetLocalScale({cellScale, cellScale, cellScale});
            }
        }
    }

    // The parent's size along `axis` fits the cells, at least `minRectSize` (a NaN minimum is
    // none). The scale does not enter.
    static void SetSizeWithElements(platform::RectTransform& rectParent, platform::RectAxis axis,
                                    int32_t maxElement, float cellSize, float cellScale, float cellSpacing,
                                    float minRectSize = std::numeric_limits<float>::quiet_NaN()) {
        (void)cellScale;
        const float size = maxElement * cellSize + maxElement * cellSpacing;
        rectParent.SetSizeWithCurrentAnchors(axis,
                                             std::isnan(minRectSize) ? size : std::fmax(size, minRectSize));
    }

    // `amount` copies of the template under `contentRect`, anchored and pivoted at the anchor's
    // point; fewer than one gives none.
    template <class T>
    static std::vector<T*> InstantiateElements(platform::TextAnchor textAnchor, const T& templateElement,
                                               platform::RectTransform& contentRect, int32_t amount) {
        std::vector<T*> copies;
        if (amount < 1) return copies;
        const platform::Vector2 pivot = PivotOf(textAnchor);
        copies.reserve(static_cast<size_t>(amount));
        for (int32_t i = 0; i < amount; ++i) {
            auto* copy =
                platform::GameObject::Instantiate(&templateElement.gameObject(), &contentRect.gameObject());
            copies.push_back(copy ? copy->template GetComponent<T>() : nullptr);
        }
        Place(copies, pivot);
        return copies;
    }

    // As InstantiateElements through the engine's asynchronous copy; each copy's
    // InitializeAsync (when it is one) runs together with the others and is awaited.
    template <class T>
    static platform::Task<std::vector<T*>> InstantiateElementsAsync(
        platform::TextAnchor textAnchor, const T& templateElement, platform::RectTransform& contentRect,
        int32_t amount, platform::CancellationToken cancellation = {}) {
        std::vector<T*> copies;
        if (amount < 1) co_return copies;
        const platform::Vector2 pivot = PivotOf(textAnchor);
        std::vector<platform::Task<std::vector<platform::GameObject*>>> made;
        for (int32_t i = 0; i < amount; ++i)
            made.push_back(
                platform::InstantiateAsync(&templateElement.gameObject(), &contentRect.gameObject(),
                                           templateElement.transform().position(), {}, cancellation));
        const auto* source = platform::AsRect(&templateElement.transform());
        for (auto& task : made) {
            auto objects = co_await task;
            T* copy = objects.empty() ? nullptr : objects.front()->template GetComponent<T>();
            // The asynchronous copy is placed by world position; put it where a plain copy
            // under the content would stand.
            if (auto* rect = copy && source ? platform::AsRect(&copy->transform()) : nullptr)
                rect->SetAnchoredPosition3D(source->anchoredPosition3D());
            copies.push_back(copy);
        }
        Place(copies, pivot);
        auto lease = RandomGenerators::ListPool<platform::Task<Result<>>>::Borrow();
        auto& tasks = *lease;
        for (T* copy : copies) {
            if constexpr (std::is_base_of_v<IAsyncInitializable, T>) {
                if (platform::IsAlive(copy)) tasks.push_back(copy->InitializeAsync(cancellation));
            }
        }
        for (auto& task : tasks) (void)co_await task;
        co_return copies;
    }

private:
    static platform::Vector2 PivotOf(platform::TextAnchor anchor) {
        return RectUtility::Anchors[static_cast<size_t>(anchor)];
    }
    template <class T>
    static void Place(const std::vector<T*>& copies, platform::Vector2 pivot) {
        for (T* copy : copies) {
            // A copy destroyed meanwhile is skipped.
            if (!platform::IsAlive(copy)) continue;
            auto* rect = platform::AsRect(&copy->transform());
            if (!rect) continue;
            rect->SetAnchors(pivot, pivot);
            rect->SetPivot(pivot);
        }
    }
};

}  // namespace Quendar::Core::Utils

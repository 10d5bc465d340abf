/*
 * Lays out a step's resources as a grid of widgets inside its progression cell. A subclass calls
 * CalculateCellPerRow to fit columns to the content width and can use Rows for its height;
 * SetupElementsAsync then adds missing widgets, places them and starts SetupElementAsync for each
 * live widget that has a resource. The column count is kept in _cellPerRow, so it must be computed
 * before the widgets are set up.
 */
#pragma once

#include <cmath>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "meta_ui/class_progression/container_base_class_progression_element.h"
#include "platform/math/vector.h"
#include "platform/scene/game_object.h"
#include "platform/tasks/detached.h"
#include "platform/tasks/when_all.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "widgets/base/ui_operations.h"

namespace Game::Frontend::UI::Popup::ClassProgressionReward::Collections {

// A step cell with a grid of one widget of type T per resource of its record, in rows from the top
// left. The grid keeps the widgets it has made when the cell is recycled: it only adds, and hides
// the ones a record does not need.
template <class T>
class ContainerCellElements : public ContainerBaseClassProgressionElement {
public:
    platform::RectTransform* contentRect = nullptr;
    // Plain pointers in slot order: the widget at index i shows resource i. The list may be longer
    // than the current record's resources.
    std::vector<T*> elements;
    T* elementTemplate = nullptr;
    platform::Vector2 cellSpacing{10, 10};
    // Slot size used for the column count; with the default spacing of 10, each further column
    // needs 210 of width.
    float cellSize = 200;
    float cellScale = 1;
    float cellYOffset = -30;

    // The list's refresh: the cell sets itself up again from its (changed) record.
    void RefreshCellView() override {
        // Runs detached with an empty token, so failures are logged instead of reaching the list.
        // The base set-up still links in the cell's destroy token.
        if (_state) platform::LogFailures(SetupAsync(_state, {})).Forget();
    }

    // Starts the widgets already in the list together and waits for them before the base. Their
    // results are dropped, so the returned result is the base's alone.
    platform::Task<Quendar::Core::Result<>> InitializeAsync(platform::CancellationToken token) override {
        std::vector<platform::Task<>> made;
        for (T* element : elements)
            if (platform::IsAlive(element))
                made.push_back(::Game::Widgets::UIOperations::DropResult(element->InitializeAsync(token)));
        co_await platform::WhenAll(std::move(made));
        co_return co_await ContainerBaseClassProgressionElement::InitializeAsync(std::move(token));
    }
    // Each subclass measures its own grid.
    void CalculateCellSize() override {}

    virtual platform::Task<> InitializeElementAsync(T* element, platform::CancellationToken token) = 0;
    // Called with the widget already active and idx below the resource count. Calls for several
    // widgets can overlap, as each is started without waiting for the one before.
    virtual platform::Task<> SetupElementAsync(T* element, int32_t idx,
                                               platform::CancellationToken token) = 0;

    platform::Task<> InstantiateElementsAsync(platform::CancellationToken token) {
        // Both sizes are made signed before subtracting: 3 resources and 5 widgets give -2 and an
        // early return, where unsigned sizes would wrap to a huge count. Requires a non-null
        // _state.
        const int32_t missing =
            static_cast<int32_t>(_state->resources->size()) - static_cast<int32_t>(elements.size());
        if (missing <= 0 || !platform::IsAlive(elementTemplate) || !contentRect) co_return;
        auto made = co_await Widgets::UIOperations::InstantiateElementsAsync(
            platform::TextAnchor::UpperLeft, *elementTemplate, *contentRect, missing, token);
        elements.insert(elements.end(), made.begin(), made.end());
    }

    platform::Task<> SetupElementsAsync(platform::CancellationToken token) {
        // The measuring pass of the list sets up no widget.
        if (!_state || !_state->IsPopulatedData) co_return;
        // Held locally because another set-up may replace _state during the await; the count below
        // stays that of the record this call began with.
        const StatePtr state = _state;
        co_await InstantiateElementsAsync(token);
        // Everything is hidden first, which also covers widgets beyond the last row that the loop
        // never visits.
        for (T* element : elements)
            if (platform::IsAlive(element)) element->gameObject().SetActive(false);
        const int32_t count = static_cast<int32_t>(state->resources->size());
        const int32_t perRow = std::max(1, _cellPerRow);
        // Rounds up so a partly filled row counts: 7 resources at 3 per row give 3 rows and 9
        // slots, of which indices 7 and 8 have no resource.
        const auto rows =
            static_cast<int32_t>(std::ceil(static_cast<float>(count) / static_cast<float>(perRow)));
        Widgets::UIOperations::SetupCellElements(elements, rows, perRow, cellSize, cellScale, cellSpacing,
                                                 cellYOffset);
        std::vector<platform::Task<>> setups;
        const auto widgets = static_cast<int32_t>(elements.size());
        for (int32_t row = 0; row < rows; ++row) {
            for (int32_t column = 0; column < perRow; ++column) {
                const int32_t index = row * perRow + column;
                if (index >= widgets) {
                    // No widget for this slot: what started goes on unobserved.
                    for (auto& started : setups) platform::LogFailures(std::move(started)).Forget();
                    co_return;
                }
                T* element = elements[static_cast<size_t>(index)];
                // A destroyed widget is skipped but keeps its index, so the later widgets still
                // match their resources.
                if (!platform::IsAlive(element)) continue;
                if (index < count) {
                    element->gameObject().SetActive(true);
                    setups.push_back(SetupElementAsync(element, index, token));
                } else {
                    element->gameObject().SetActive(false);
                }
            }
        }
        co_await platform::WhenAll(std::move(setups));
    }

    int32_t cellPerRow() const noexcept { return _cellPerRow; }

protected:
    void CalculateCellPerRow() {
        // Without a content rect the width is 0, and with the default spacing and size the result
        // falls back to one column with a warning.
        const float width = contentRect ? contentRect->rect().width : 0;
        _cellPerRow = CellsPerRow(width, cellSpacing.x, cellSize);
    }
    // Uses the same rounding as SetupElementsAsync, so a height based on it matches the rows
    // placed there. Gives 0 without a record or resources.
    int32_t Rows() const {
        const auto count = static_cast<float>(_state ? _state->resources->size() : 0);
        return static_cast<int32_t>(std::ceil(count / static_cast<float>(std::max(1, _cellPerRow))));
    }
    // The copied widget pointers belong to the source until RemapGrid maps them. The column count
    // is not copied and starts at 1 again.
    void CopyGridTo(ContainerCellElements& other) const {
        CopyBaseTo(other);
        other.contentRect = contentRect;
        other.elements = elements;
        other.elementTemplate = elementTemplate;
        other.cellSpacing = cellSpacing;
        other.cellSize = cellSize;
        other.cellScale = cellScale;
        other.cellYOffset = cellYOffset;
    }
    void RemapGrid(const platform::CloneMap& map) {
        RemapBase(map);
        if (contentRect) contentRect = platform::AsRect(map.Map(&contentRect->gameObject()));
        // Iterates by reference to the pointer so that the mapped widget is written back into the
        // list.
        for (T*& element : elements) element = map.MapComponent(element);
        elementTemplate = map.MapComponent(elementTemplate);
    }

    int32_t _cellPerRow = 1;
};

// A grid's title above its grid: the grid hangs below the title's text.
inline void PlaceBelowTitle(platform::RectTransform* contentRect, const platform::Text* title) {
    if (!contentRect || !platform::IsAlive(title)) return;
    const auto* titleRect = platform::AsRect(&title->gameObject());
    if (!titleRect) return;
    // The preferred height follows the title's current text, so set the text first. A title at y
    // -20 with a height of 48 puts the grid at -68; x is kept.
    contentRect->SetAnchoredPosition(
        {contentRect->anchoredPosition().x, titleRect->anchoredPosition().y - title->preferredHeight()});
}

}  // namespace Game::Frontend::UI::Popup::ClassProgressionReward::Collections

/*
 * Lays out a filter bar over an enum and keeps its selection. InitializeAsync assigns the enum's
 * values to the prepared elements and wires their change events; SetupAsync then stores the
 * owner's callbacks and resets the bar to All. After that, each change event goes to OnType or
 * OnAll, which update the graphics first, then call the owner, then the SetupUI hook of a derived
 * bar.
 */
#pragma once

#include <algorithm>
#include <functional>
#include <type_traits>
#include <vector>

#include "core/result.h"
#include "core/singletons/async_initializable.h"
#include "platform/console.h"
#include "platform/enums/enum.h"
#include "platform/scene/component.h"
#include "platform/tasks/cancellation.h"
#include "platform/tasks/task.h"
#include "platform/ui/selectable.h"
#include "widgets/base/generic_toggle_element.h"

namespace Game::Widgets {

// The owner's callbacks of a filter bar: All was selected, or one value was.
template <class TEnum>
struct GenericToggleControlState {
    // Either callback may be left empty; it is then skipped.
    std::function<void()> allCallback;
    std::function<void(TEnum)> typeCallback;
};

// A filter bar: one element per enum value (but "None") and an All element; exactly one of them
// is selected, and a second tap on the selected value returns to All.
template <platform::NamedEnum TEnum, class TElement>
class GenericToggleControl : public platform::Component,
                             public Quendar::Core::IAsyncInitializable,
                             public Quendar::Core::IAsyncSetup<GenericToggleControlState<TEnum>> {
    // OnType casts an element back to TElement, which relies on this relation.
    static_assert(std::is_base_of_v<GenericToggleElement<TEnum>, TElement>);

public:
    using State = GenericToggleControlState<TEnum>;
    static constexpr std::string_view DEFAULT_VALUE = "None";

    platform::ToggleGroup* group = nullptr;
    TElement* toggleAll = nullptr;
    // The entries must not be null, as they are used unchecked; group and toggleAll may be null.
    std::vector<TElement*> elements;

    platform::Task<Quendar::Core::Result<>> InitializeAsync(platform::CancellationToken) override {
        LayOut();
        co_return Quendar::Core::Result<>::Ok();
    }

    platform::Task<> SetupAsync(State state, platform::CancellationToken) override {
        _state = std::move(state);
        // Runs after the new state is stored, so every set-up calls the new allCallback at once.
        ResetFilter();
        co_return;
    }

    void ResetFilter() { OnAll(); }

    TElement* currentToggle() const noexcept { return _currentToggle; }

protected:
    virtual void SetupUIWithType(TEnum) {}
    virtual void SetupUIAll() {}

private:
    using Unsigned = std::make_unsigned_t<std::underlying_type_t<TEnum>>;

    void LayOut() {
        std::vector<TEnum> values;
        // Enum entries that share a value would claim two elements, so only the first of them is
        // kept.
        for (const auto& e : platform::EnumEntries<TEnum>())
            if (e.name != DEFAULT_VALUE && std::find(values.begin(), values.end(), e.value) == values.end())
                values.push_back(e.value);
        // Compares as unsigned, so negative values come last: -1, 0, 2 are laid out as 0, 2, -1.
        std::stable_sort(values.begin(), values.end(), [](TEnum a, TEnum b) {
            return static_cast<Unsigned>(a) < static_cast<Unsigned>(b);
        });
        size_t i = 0;
        for (TEnum value : values) {
            // With 5 values and 3 elements, the first 3 values are wired, one error is logged, and
            // the All element is still set up.
            if (i >= elements.size()) {
                platform::Console::Error("Element index out of bounds");
                break;
            }
            TElement* element = elements[i];
            element->gameObject().SetActive(true);
            element->Initialize(value);
            // Removed before it is added, so a repeated initialisation does not make one tap count
            // twice.
            element->OnValueChange.RemoveListener(this);
            element->OnValueChange.AddListener(this, [this](GenericToggleElement<TEnum>& e) { OnType(e); });
            if (group && element->toggle) element->toggle->SetGroup(group);
            ++i;
        }
        // Hides the spare elements when there are more of them than values.
        for (; i < elements.size(); ++i) elements[i]->gameObject().SetActive(false);
        if (!toggleAll) return;
        toggleAll->gameObject().SetActive(true);
        // The value is only a filler: the listener below ignores its argument.
        toggleAll->Initialize(TEnum{});
        toggleAll->OnValueChange.RemoveListener(this);
        toggleAll->OnValueChange.AddListener(this, [this](GenericToggleElement<TEnum>&) { OnAll(); });
        toggleAll->SetOn(true, true);
    }

    void OnType(GenericToggleElement<TEnum>& element) {
        // The second tap on the selected value; OnAll clears the selection and notifies the owner.
        if (_currentToggle == &element) {
            OnAll();
            return;
        }
        if (_currentToggle) _currentToggle->ActiveGraphic(false);
        // Updated before the callbacks run, so currentToggle already names the new choice for
        // them.
        _currentToggle = static_cast<TElement*>(&element);
        element.ActiveGraphic(true);
        if (toggleAll) {
            // All can be tapped again once a value is selected; OnAll blocks it while All itself
            // is the selection.
            if (toggleAll->toggle) toggleAll->toggle->SetInteractable(true);
            toggleAll->SetOn(false, false);
            toggleAll->ActiveGraphic(false);
        }
        const TEnum value = element.Value();
        if (_state.typeCallback) _state.typeCallback(value);
        SetupUIWithType(value);
    }

    void OnAll() {
        // Null stands for All, so the next tap on any value counts as a first tap.
        _currentToggle = nullptr;
        for (TElement* element : elements) {
            element->SetOn(false, false);
            element->ActiveGraphic(false);
        }
        if (toggleAll) {
            if (toggleAll->toggle) toggleAll->toggle->SetInteractable(false);
            toggleAll->SetOn(true, false);
            toggleAll->ActiveGraphic(true);
        }
        if (_state.allCallback) _state.allCallback();
        SetupUIAll();
    }

    State _state;
    TElement* _currentToggle = nullptr;
};

}  // namespace Game::Widgets

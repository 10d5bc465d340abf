#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "core/singletons/async_initializable.h"
#include "platform/delegate.h"
#include "platform/scene/component.h"
#include "platform/tasks/cancellation.h"
#include "platform/tasks/task.h"

namespace platform {
class Button;
class InputField;
}  // namespace platform

namespace Game::Widgets {

struct NumberSelectionControlState {
    int32_t minValue = 0;
    int32_t maxValue = 0;
    platform::Delegate<int32_t> _onValueChanged;  // required

    void UpdateNumber(int32_t value) const { _onValueChanged(value); }
};

// An integer picker: -1, +1, minimum and maximum buttons and a text field. Every value it takes
// is kept inside the range, written into the field and reported; typed text that is no number
// puts the last number back without a report.
class NumberSelectionControl : public platform::Component,
                               public Quendar::Core::IAsyncInitializable,
                               public Quendar::Core::IAsyncSetup<NumberSelectionControlState> {
public:
    using State = NumberSelectionControlState;

    struct Settings {
        platform::Button* btnDecrease = nullptr;
        platform::Button* btnDecreaseMax = nullptr;
        platform::Button* btnIncrease = nullptr;
        platform::Button* btnIncreaseMax = nullptr;
        platform::InputField* textNumber = nullptr;
    };
    Settings settings;

    // Binds the four buttons and the field (once however often it runs).
    platform::Task<Quendar::Core::Result<>> InitializeAsync(
        platform::CancellationToken cancellationToken) override;
    // Starts at the minimum, reported.
    platform::Task<> SetupAsync(State state, platform::CancellationToken cancellationToken) override;
    // Below the minimum gives the minimum, else above the maximum the maximum (so with the
    // minimum above the maximum, everything from the minimum up becomes the maximum).
    void ChangeCurrentValue(int32_t value);
    int32_t CurrentNumber() const noexcept { return _currentNumber; }

    void OnClickDecrease();
    void OnClickDecreaseMax();
    void OnClickIncrease();
    void OnClickIncreaseMax();
    void OnInputChanged(const std::string& text);

    std::shared_ptr<platform::Component> Clone() const override;
    void RemapReferences(const platform::CloneMap& map) override;

private:
    State _state;
    int32_t _currentNumber = 0;
};

}  // namespace Game::Widgets

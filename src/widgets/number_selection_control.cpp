/*
 * Keeps one integer within a range and in step with a text field and a listener. Button clicks and
 * parsed typing all end in ChangeCurrentValue, which clamps, stores, writes the field and reports,
 * in that order. InitializeAsync attaches the inputs, and SetupAsync must supply the range and the
 * callback before any input arrives, because the report calls the callback unchecked.
 */
#include "widgets/number_selection_control.h"

#include <charconv>
#include <limits>

#include "platform/scene/game_object.h"
#include "platform/ui/input_field.h"
#include "platform/ui/selectable.h"

namespace Game::Widgets {

namespace {

// The whole text as a decimal integer (an optional sign, digits, nothing else).
bool ParseInt(const std::string& text, int64_t& out) {
    if (text.empty()) return false;
    const char* first = text.data();
    // std::from_chars accepts a minus sign but no plus, so the plus is stepped over here: "+7"
    // gives 7.
    if (*first == '+') ++first;
    const char* last = text.data() + text.size();
    auto [end, error] = std::from_chars(first, last, out);
    // Parsing stops at the first character that does not fit, so "12a" yields 12 with end short of
    // last and is refused. The output may have been written even then, so callers must go by the
    // return value.
    return error == std::errc() && end == last;
}

}  // namespace

platform::Task<Quendar::Core::Result<>> NumberSelectionControl::InitializeAsync(
    platform::CancellationToken cancellationToken) {
    (void)cancellationToken;
    auto bind = [this](platform::Button* button, void (NumberSelectionControl::*click)()) {
        if (!button) return;
        // Removing this control's listener first keeps repeated runs from stacking up, which would
        // make one click step twice.
        button->onClick.RemoveListener(this);
        button->onClick.AddListener(this, [this, click] { (this->*click)(); });
    };
    bind(settings.btnDecrease, &NumberSelectionControl::OnClickDecrease);
    bind(settings.btnDecreaseMax, &NumberSelectionControl::OnClickDecreaseMax);
    bind(settings.btnIncrease, &NumberSelectionControl::OnClickIncrease);
    bind(settings.btnIncreaseMax, &NumberSelectionControl::OnClickIncreaseMax);
    if (settings.textNumber) {
        settings.textNumber->onValueChanged.RemoveListener(this);
        settings.textNumber->onValueChanged.AddListener(this,
                                                        [this](const std::string& t) { OnInputChanged(t); });
    }
    co_return Quendar::Core::Result<>::Ok();
}

platform::Task<> NumberSelectionControl::SetupAsync(State state,
                                                    platform::CancellationToken cancellationToken) {
    (void)cancellationToken;
    // The state must be in place first, since the clamp reads its limits. With a range of 10 to 1
    // the starting 10 is above the maximum and becomes 1.
    _state = std::move(state);
    _currentNumber = _state.minValue;
    ChangeCurrentValue(_state.minValue);
    co_return;
}

void NumberSelectionControl::ChangeCurrentValue(int32_t value) {
    if (value < _state.minValue)
        value = _state.minValue;
    else if (value > _state.maxValue)
        value = _state.maxValue;
    _currentNumber = value;
    // Written silently: the field's own report would come back here as typing.
    if (settings.textNumber) settings.textNumber->SetTextWithoutNotify(std::to_string(value));
    // Reported last, so a listener that reads CurrentNumber sees the new value. The report is sent
    // even when the number has not changed.
    _state.UpdateNumber(value);
}

void NumberSelectionControl::OnClickDecrease() {
    // At the lowest int the step down stays put rather than wrapping.
    ChangeCurrentValue(_currentNumber == std::numeric_limits<int32_t>::min() ? _currentNumber
                                                                             : _currentNumber - 1);
}

void NumberSelectionControl::OnClickDecreaseMax() {
    ChangeCurrentValue(_state.minValue);
}

void NumberSelectionControl::OnClickIncrease() {
    ChangeCurrentValue(_currentNumber == std::numeric_limits<int32_t>::max() ? _currentNumber
                                                                             : _currentNumber + 1);
}

void NumberSelectionControl::OnClickIncreaseMax() {
    ChangeCurrentValue(_state.maxValue);
}

// Runs on each change of the text, not at the end of editing, so half-typed numbers are clamped
// and reported too.
void NumberSelectionControl::OnInputChanged(const std::string& text) {
    // Wider than the stored number so that 3000000000 can be read, pinned to 2147483647 and then
    // clamped to the range; a direct cast could turn it negative.
    int64_t typed = 0;
    if (ParseInt(text, typed)) {
        // A number beyond int's range is as far out as its end of the range.
        if (typed < std::numeric_limits<int32_t>::min()) typed = std::numeric_limits<int32_t>::min();
        if (typed > std::numeric_limits<int32_t>::max()) typed = std::numeric_limits<int32_t>::max();
        ChangeCurrentValue(static_cast<int32_t>(typed));
        return;
    }
    if (settings.textNumber) settings.textNumber->SetTextWithoutNotify(std::to_string(_currentNumber));
}

std::shared_ptr<platform::Component> NumberSelectionControl::Clone() const {
    auto copy = std::make_shared<NumberSelectionControl>();
    copy->settings = settings;
    return copy;
}

// Must come before InitializeAsync on a clone, because binding attaches to whichever buttons the
// settings hold at that moment.
void NumberSelectionControl::RemapReferences(const platform::CloneMap& map) {
    settings.btnDecrease = map.MapComponent(settings.btnDecrease);
    settings.btnDecreaseMax = map.MapComponent(settings.btnDecreaseMax);
    settings.btnIncrease = map.MapComponent(settings.btnIncrease);
    settings.btnIncreaseMax = map.MapComponent(settings.btnIncreaseMax);
    settings.textNumber = map.MapComponent(settings.textNumber);
}

}  // namespace Game::Widgets

#pragma once

#include <cstdint>

#include "platform/math/vector.h"
#include "platform/ui/scripted_pointer.h"

namespace Game {
class IStageEventView;
}

namespace Game::App::Headless {

// Answers the day's choices only as a player's finger would: a tap at the centre of the button
// whose option carries the answer, once that button takes taps (the row risen and not held, and
// nothing drawn over it there). The tap is queued and applies at the next input poll.
class ChoicePointerDriver {
public:
    // `view` is the combat world's stage-event screen; anything but the real one is never tapped.
    explicit ChoicePointerDriver(IStageEventView& view);

    // Taps the button of option `index` when it takes taps now; false leaves it to the next frame.
    bool Tap(int32_t index);
    int32_t Taps() const noexcept { return taps_; }

    // Whether the shown button of option `index` takes a tap at its centre now, and where that is.
    bool TappablePoint(int32_t index, platform::Vector2& screenPoint) const;

private:
    IStageEventView* view_;
    platform::ScriptedPointer pointer_;
    int32_t taps_ = 0;
};

}  // namespace Game::App::Headless

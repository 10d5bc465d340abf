#pragma once

#include <cstdint>

#include "platform/math/vector.h"
#include "platform/ui/scripted_pointer.h"

namespace platform {
class Button;
}

namespace Game::App::Headless {

// Taps one screen button at a time as a finger would: at its centre, once it takes a tap there
// (shown, interactable, nothing drawn over it), and never twice in one frame: the queued tap
// applies at the next input poll, so the next one waits a frame for it.
class ButtonPointerDriver {
public:
    // Taps `button` when it takes a tap now; false leaves it to a later frame.
    bool Tap(const platform::Button* button);
    int32_t Taps() const noexcept { return taps_; }

    // Whether a tap at the button's centre reaches it now, and where that is.
    static bool TappablePoint(const platform::Button& button, platform::Vector2& screenPoint);

private:
    platform::ScriptedPointer pointer_;
    int64_t lastTapFrame_ = -2;
    int32_t taps_ = 0;
};

}  // namespace Game::App::Headless

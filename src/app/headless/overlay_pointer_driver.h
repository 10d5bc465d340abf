#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/math/vector.h"
#include "platform/ui/scripted_pointer.h"

namespace platform {
class Tween;
}

namespace Game::Tutorial {
class TutorialsController;
}

namespace Game::App::Headless {

// Plays the tutorial overlay's steps only as a finger would: a tap at the centre of the step's
// click area, when the overlay runs and a tap there reaches its click button (not while a step
// lets the taps through to the game, nor before the queued tap applied, nor while the step's
// speaker still reveals its line). The tap is queued and
// applies at the next input poll.
class OverlayPointerDriver {
public:
    explicit OverlayPointerDriver(Tutorial::TutorialsController& overlay);

    // Taps the click area when it takes a tap now; false leaves it to a later frame.
    bool Step();
    int32_t Taps() const noexcept { return taps_; }

    // Whether a tap at the click area's centre reaches the click button now, and where that is.
    bool TappablePoint(platform::Vector2& screenPoint) const;

    // The way the step's swipe hint tells the finger to drag, as a player reads the moving hand:
    // 1 (right) or -1 (left) once it has moved away from where it appeared, 0 while no hint shows
    // or before it has moved. Call it once a frame.
    float SwipeDirection();

private:
    // Whether the step's speaker has shown its whole line (a line without a reveal of its own
    // counts as read after kLongestReadFrames).
    bool LineRead();
    static constexpr int64_t kLongestReadFrames = 180;

    Tutorial::TutorialsController* overlay_;
    std::string lineKey_;
    const platform::Tween* staleReveal_ = nullptr;
    int64_t lineFrame_ = 0;
    platform::ScriptedPointer pointer_;
    int32_t taps_ = 0;
    // The running swipe hint, where it was first seen, and the way it went from there.
    std::weak_ptr<const platform::Tween> swipe_;
    float swipeFromX_ = 0;
    float swipeDirection_ = 0;
    // The frame of the last tap: one frame passes before the next, so the tap has applied.
    int64_t lastTapFrame_ = -2;
};

}  // namespace Game::App::Headless

#pragma once

#include <memory>

#include "platform/pause_tween.h"

namespace Quendar::Core {

// Pauses the whole game by easing the time scale to 0 over 0.3 s of real time, and resumes it
// by restoring the target scale at once. Pauses do not nest: one Unpause ends any number of
// Pause calls. Main thread only.
class GTime {
public:
    static constexpr double kPauseSeconds = 0.3;

    static bool IsPaused() { return isPaused_; }
    // Target scale 1, not paused; arranges for the pause tween to be killed at quit (each call
    // arranges it once more).
    static void Initialize();
    static void Pause();
    static void Unpause();
    // Sets the scale at once (stopping a running pause ease) and makes it the target.
    static void SetTimeScale(float timeScale);

    inline static bool IsApplicationPaused = false;

#ifndef CLAWRUN_RELEASE
    static void ResetForTesting();
#endif

private:
    static void KillTween();
    inline static bool isPaused_ = false;
    inline static float targetTS_ = 1;
    inline static std::unique_ptr<platform::IPauseTween> pause_;
};

}  // namespace Quendar::Core

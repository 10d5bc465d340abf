/*
 * Keeps the pause flag and the target scale apart: the flag guards against repeated calls, and the
 * target is what a pause starts from and returns to. One tween is created at the first Pause and
 * replayed until it is killed.
 */
#include "core/time/g_time.h"

#include "core/singletons/disposer.h"
#include "platform/frame_loop.h"

namespace Quendar::Core {

void GTime::Initialize() {
    targetTS_ = 1;
    IsApplicationPaused = false;
    isPaused_ = false;
    // The quit-time tear-down kills the tween without completing it.
    StaticDisposer::Register(std::make_shared<Disposer>([] { KillTween(); }));
}

void GTime::KillTween() {
    if (pause_) pause_->Kill();
    // With the pointer empty, a later Pause creates a new tween instead of restarting a killed
    // one.
    pause_.reset();
}

void GTime::Pause() {
    if (isPaused_) return;
    isPaused_ = true;
    if (!pause_) {
        pause_ = platform::CreatePauseTween({[] { return targetTS_; },
                                             [](float v) { platform::Time::setTimeScale(v); }, 0.0f,
                                             kPauseSeconds});
    }
    if (pause_)
        pause_->Restart();
    else
        platform::Time::setTimeScale(0);  // no tween library: stop at once
}

void GTime::Unpause() {
    if (!isPaused_) return;
    isPaused_ = false;
    // The ease must stop before the scale is written, or its next step would overwrite it.
    if (pause_ && pause_->IsAlive()) pause_->Pause();
    platform::Time::setTimeScale(targetTS_);
}

void GTime::SetTimeScale(float timeScale) {
    // isPaused_ stays as it is, so an Unpause is still needed afterwards.
    if (pause_ && pause_->IsAlive()) pause_->Pause();
    targetTS_ = timeScale;
    platform::Time::setTimeScale(timeScale);
}

#ifndef CLAWRUN_RELEASE
void GTime::ResetForTesting() {
    pause_.reset();
    isPaused_ = false;
    targetTS_ = 1;
    IsApplicationPaused = false;
}
#endif

}  // namespace Quendar::Core

/*
 * Carries a tween from its delay to its end, and lets a sequence drive other tweens on its own
 * timeline. Advance uses up the delay, calls Startup on the first run, moves position_ and passes
 * it to Render, which works out the loop and the eased fraction for Apply. Advance, Complete and
 * FinishKill release endWaiters_, which is how AwaitCompletion resumes. Sequence::Apply writes its
 * children's state directly instead of calling Advance, so changes to how started_, position_ or
 * complete_ work affect both places.
 */
#include "platform/tween/tween.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/scene/game_object.h"
#include "platform/tween/tween_manager.h"

namespace platform {

Tween& Tween::SetEase(Ease ease, float overshoot, float period) {
    ease_ = ease;
    overshoot_ = overshoot;
    period_ = period;
    // EaseAt prefers a curve, so an earlier one has to go before a named ease can take effect.
    curve_ = nullptr;
    return *this;
}
Tween& Tween::SetEase(std::function<float(float)> curve) {
    curve_ = std::move(curve);
    return *this;
}
Tween& Tween::SetDelay(float s) {
    delay_ = s < 0 ? 0 : s;
    return *this;
}
Tween& Tween::SetLoops(int loops, LoopType type) {
    // A negative count means endless, and 0 is taken as one run.
    loops_ = loops == 0 ? 1 : loops;
    loopType_ = type;
    return *this;
}
Tween& Tween::SetUpdate(bool independent) {
    independent_ = independent;
    return *this;
}
Tween& Tween::SetAutoKill(bool a) {
    autoKill_ = a;
    return *this;
}
Tween& Tween::SetTarget(const void* t) {
    target_ = t;
    return *this;
}
Tween& Tween::SetTimeScale(float s) {
    timeScale_ = s;
    return *this;
}
Tween& Tween::SetLink(GameObject* node) {
    if (!node) return *this;
    if (!node->IsAlive()) {
        Kill();
        return *this;
    }
    // Held weakly, so the node's token doesn't keep the tween alive.
    std::weak_ptr<Tween> weak = weak_from_this();
    link_ = node->GetDestroyCancellationToken().Register([weak] {
        if (auto t = weak.lock()) t->Kill();
    });
    return *this;
}
Tween& Tween::OnStart(std::function<void()> fn) {
    onStart_ = std::move(fn);
    return *this;
}
Tween& Tween::OnUpdate(std::function<void()> fn) {
    onUpdate_ = std::move(fn);
    return *this;
}
Tween& Tween::OnStepComplete(std::function<void()> fn) {
    onStepComplete_ = std::move(fn);
    return *this;
}
Tween& Tween::OnComplete(std::function<void()> fn) {
    onComplete_ = std::move(fn);
    return *this;
}
Tween& Tween::OnKill(std::function<void()> fn) {
    onKill_ = std::move(fn);
    return *this;
}

float Tween::FullDuration() const {
    // An endless tween counts as one loop here; Advance uses infinity for it instead.
    return duration_ * static_cast<float>(loops_ < 0 ? 1 : loops_);
}

float Tween::EaseAt(float t) const {
    if (curve_) return curve_(t);
    Ease e = ease_ == Ease::Unset ? TweenManager::Main().defaultEase : ease_;
    return EvaluateEase(e, t, overshoot_, period_);
}

void Tween::Render(float position, bool fireCallbacks) {
    int loopIndex;
    float local;
    if (duration_ <= 0) {
        loopIndex = loops_ < 0 ? 0 : loops_ - 1;
        local = 0;
    } else {
        loopIndex = static_cast<int>(std::floor(position / duration_));
        // At the very end of 2 loops of 1 second, position 2 gives index 2. Pulling it back to 1
        // makes local 1, the end of the last loop and not the start of a third. With Yoyo that
        // turns into t = 0.
        if (loops_ > 0 && loopIndex >= loops_) loopIndex = loops_ - 1;
        local = position - loopIndex * duration_;
        if (loops_ < 0 && local >= duration_) local = duration_;
    }
    float t = duration_ > 0 ? local / duration_ : 1;
    if (loopType_ == LoopType::Yoyo && loopIndex % 2 == 1) t = 1 - t;
    Apply(EaseAt(t), loopIndex, local);
    // The small addition counts a loop as finished when rounding leaves the position just short of
    // it. One large step can finish several loops, and the callback runs for each: reaching 3.2
    // with a duration of 1 and none counted yet fires it three times.
    int finished = duration_ > 0 ? static_cast<int>(std::floor(position / duration_ + 1e-6f)) : loops_;
    if (loops_ > 0) finished = std::min(finished, loops_);
    while (completedLoops_ < finished) {
        ++completedLoops_;
        if (fireCallbacks && onStepComplete_) onStepComplete_();
    }
}

void Tween::Advance(float dt) {
    if (!active_ || !playing_ || complete_) return;
    if (delayElapsed_ < delay_) {
        delayElapsed_ += dt;
        if (delayElapsed_ < delay_) return;
        // Time beyond the delay goes to the tween: with a delay of 0.5, 0.4 elapsed and a step of
        // 0.25, it starts with 0.15.
        dt = delayElapsed_ - delay_;
        delayElapsed_ = delay_;
    }
    if (!started_) {
        started_ = true;
        Startup();
        if (onStart_) onStart_();
        // The start callback may have killed the tween.
        if (!active_) return;
    }
    float full = loops_ < 0 ? std::numeric_limits<float>::infinity() : FullDuration();
    position_ = std::min(position_ + dt, full);
    // Frame deltas summed in floats fall a hair short of the end; that still is the end.
    if (full - position_ < 1e-5f) position_ = full;
    Render(position_, true);
    if (onUpdate_) onUpdate_();
    // Checked again because the callbacks above may have killed or completed the tween.
    if (active_ && position_ >= full && !complete_) {
        complete_ = true;
        playing_ = false;
        if (onComplete_) onComplete_();
        // The list is moved out first, so a waiter that registers a new one doesn't change the
        // list being walked.
        auto waiters = std::move(endWaiters_);
        for (auto& w : waiters) w();
        // A child of a sequence is kept, as a looping sequence plays it again.
        if (autoKill_ && !inSequence_) Kill(false);
    }
}

void Tween::Complete(bool withCallbacks) {
    if (!active_ || complete_) return;
    if (!started_) {
        started_ = true;
        delayElapsed_ = delay_;
        Startup();
        if (withCallbacks && onStart_) onStart_();
    }
    position_ = loops_ < 0 ? duration_ * static_cast<float>(completedLoops_ + 1) : FullDuration();
    Render(position_, withCallbacks);
    complete_ = true;
    playing_ = false;
    if (withCallbacks && onComplete_) onComplete_();
    auto waiters = std::move(endWaiters_);
    for (auto& w : waiters) w();
    if (autoKill_ && !inSequence_) Kill(false);
}

void Tween::Kill(bool complete) {
    if (!active_) return;
    // Keeps the tween alive to the end of this call, even if a callback drops the last other
    // reference.
    auto self = shared_from_this();
    if (complete && !complete_) {
        // With auto-kill on, Complete would end in a nested Kill, and the kill callback would run
        // there and again in FinishKill.
        bool autoKill = autoKill_;
        autoKill_ = false;
        Complete(true);
        autoKill_ = autoKill;
    }
    FinishKill();
}

void Tween::FinishKill() {
    // Cleared before the callbacks, so a Kill made from one of them returns at once.
    active_ = false;
    playing_ = false;
    link_.Dispose();
    if (onKill_) onKill_();
    auto waiters = std::move(endWaiters_);
    for (auto& w : waiters) w();
}

void Tween::Restart() {
    if (!active_) return;
    position_ = 0;
    delayElapsed_ = 0;
    completedLoops_ = 0;
    complete_ = false;
    playing_ = true;
    // Startup isn't repeated, so what it captured on the first run stays in use. A tween that
    // hasn't started yet is left as it is and starts through Advance, after its delay.
    if (started_) Render(0, false);
}

Task<> Tween::AwaitCompletion(CancellationToken token) {
    auto self = shared_from_this();
    if (!active_ || complete_) co_return;
    CompletionSource<> done;
    endWaiters_.push_back([done]() mutable { done.TrySetResult(); });
    CancellationRegistration registration;
    if (token.CanBeCanceled()) {
        std::weak_ptr<Tween> weak = self;
        registration = token.Register([done, weak]() mutable {
            // The cancel has to come before the kill: Kill runs the end waiters, and one of them
            // would otherwise complete `done` as a normal result.
            done.TrySetCanceled();
            if (auto t = weak.lock()) t->Kill(false);
        });
    }
    co_await done;
}

void Sequence::Place(float at, TweenPtr t) {
    if (!t) return;
    t->inSequence_ = true;
    // From here the sequence drives the tween; left in the manager, it would be advanced twice.
    TweenManager::Main().Remove(t.get());
    lastAdded_ = at;
    items_.push_back({at, std::move(t), nullptr});
    Recompute();
}

void Sequence::Recompute() {
    float end = 0;
    for (auto& i : items_) {
        float span = i.tween ? i.tween->delay_ + i.tween->FullDuration() : 0;
        end = std::max(end, i.at + span);
    }
    // The length can grow but not shrink, because it may include an interval that no item accounts
    // for: a 1 second tween followed by 0.5 of interval must stay 1.5.
    duration_ = std::max(duration_, end);
}

Sequence& Sequence::Append(TweenPtr t) {
    Place(duration_, std::move(t));
    return *this;
}
Sequence& Sequence::Join(TweenPtr t) {
    // Starts together with the tween placed last; intervals and callbacks don't move that point.
    Place(lastAdded_, std::move(t));
    return *this;
}
Sequence& Sequence::Insert(float at, TweenPtr t) {
    Place(at, std::move(t));
    return *this;
}
Sequence& Sequence::Prepend(TweenPtr t) {
    if (!t) return *this;
    float span = t->delay_ + t->FullDuration();
    // The others are shifted before the new tween is placed, so that it stays at 0 itself.
    for (auto& i : items_) i.at += span;
    duration_ += span;
    Place(0, std::move(t));
    return *this;
}
Sequence& Sequence::AppendInterval(float s) {
    duration_ += std::max(0.0f, s);
    return *this;
}
Sequence& Sequence::PrependInterval(float s) {
    s = std::max(0.0f, s);
    for (auto& i : items_) i.at += s;
    duration_ += s;
    return *this;
}
Sequence& Sequence::AppendCallback(std::function<void()> fn) {
    items_.push_back({duration_, nullptr, std::move(fn)});
    return *this;
}
Sequence& Sequence::InsertCallback(float at, std::function<void()> fn) {
    items_.push_back({at, nullptr, std::move(fn)});
    duration_ = std::max(duration_, at);
    return *this;
}

void Sequence::Apply(float eased, int loopIndex, float) {
    float time = eased * duration_;

    if (loopIndex != previousLoop_) {
        // A new loop: children play again from their starts.
        previousLoop_ = loopIndex;
        // A value below every valid time, so a callback at 0 counts as crossed again in the new
        // loop. The children keep started_, so they replay from the start values they already
        // have.
        previousTime_ = -1;
        for (auto& i : items_)
            if (i.tween) {
                i.tween->complete_ = false;
                i.tween->completedLoops_ = 0;
            }
    }
    auto items = items_;  // a callback may add to the sequence
    for (auto& i : items) {
        if (!i.tween) {
            bool crossed = time >= i.at && previousTime_ < i.at;
            if (i.at == 0 && previousTime_ < 0 && time >= 0) crossed = true;
            if (crossed && i.callback) i.callback();
            continue;
        }
        Tween& t = *i.tween;
        if (!t.active_) continue;
        float local = time - i.at - t.delay_;
        if (local < 0) {
            // The timeline is before this child, so one that has already run is put back to its
            // beginning; one that hasn't is left alone.
            if (t.started_) t.Render(0, false);
            continue;
        }
        if (!t.started_) {
            t.started_ = true;
            t.delayElapsed_ = t.delay_;
            t.Startup();
            if (t.onStart_) t.onStart_();
        }
        float full = t.FullDuration();
        // Snaps to the end as Advance does, and also caps time that has gone past the child's end.
        t.position_ = full - local < 1e-5f ? full : local;
        t.Render(t.position_, true);
        if (t.onUpdate_) t.onUpdate_();
        if (t.position_ >= full && !t.complete_) {
            t.complete_ = true;
            if (t.onComplete_) t.onComplete_();
        }
    }
    previousTime_ = time;
}

}  // namespace platform

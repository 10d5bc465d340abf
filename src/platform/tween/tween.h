#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/tasks.h"
#include "platform/tween/ease.h"

namespace platform {

class GameObject;
class Sequence;
class TweenManager;

enum class LoopType { Restart, Yoyo, Incremental };

// A tween or sequence. It plays on creation and is killed when done (unless auto-kill is off).
// Start values are read when it starts: after its delay, or at its place in a sequence.
class Tween : public std::enable_shared_from_this<Tween> {
public:
    virtual ~Tween() = default;
    Tween(const Tween&) = delete;
    Tween& operator=(const Tween&) = delete;

    Tween& SetEase(Ease ease, float overshoot = kDefaultOvershoot, float period = 0);
    Tween& SetEase(std::function<float(float)> curve);
    Tween& SetDelay(float seconds);
    // -1 loops for ever.
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
    // On unscaled time (true) or the engine's scaled time (false, the default).
    Tween& SetUpdate(bool independent);
    Tween& SetAutoKill(bool autoKill);
    Tween& SetTarget(const void* target);
    Tween& SetTimeScale(float scale);
    // Killed when `node` is destroyed.
    Tween& SetLink(GameObject* node);
    Tween& OnStart(std::function<void()> fn);
    Tween& OnUpdate(std::function<void()> fn);
    Tween& OnStepComplete(std::function<void()> fn);
    Tween& OnComplete(std::function<void()> fn);
    Tween& OnKill(std::function<void()> fn);

    const void* target() const noexcept { return target_; }
    float duration() const noexcept { return duration_; }
    // Delay excluded; loops included (infinite loops count once).
    float FullDuration() const;
    float Elapsed() const noexcept { return position_; }
    bool IsActive() const noexcept { return active_; }
    bool IsPlaying() const noexcept { return active_ && playing_; }
    bool IsComplete() const noexcept { return complete_; }
    int CompletedLoops() const noexcept { return completedLoops_; }

    // Stops it; with `complete` the end values are applied (and OnComplete runs) first.
    void Kill(bool complete = false);
    // Jumps to the end; callbacks only with `withCallbacks`.
    void Complete(bool withCallbacks = true);
    void Pause() noexcept { playing_ = false; }
    void Play() noexcept { playing_ = active_; }
    void Restart();
    // Advances by `dt` (already scaled). The manager does it; sequences drive their children.
    void Advance(float dt);

    // Ends normally when the tween completes or is killed; if the token is cancelled first the
    // tween is killed (not completed) and the wait fails with OperationCanceled.
    Task<> AwaitCompletion(CancellationToken token = {});

protected:
    Tween() = default;
    virtual void Startup() {}
    // Apply the state at eased fraction `eased` of the loop `loopIndex` (0-based).
    virtual void Apply(float eased, int loopIndex, float localTime) = 0;
    float EaseAt(float t) const;
    void Render(float position, bool fireCallbacks);
    void FinishKill();

    friend class Sequence;
    friend class TweenManager;

    float duration_ = 0;
    float delay_ = 0;
    int loops_ = 1;
    LoopType loopType_ = LoopType::Restart;
    Ease ease_ = Ease::Unset;
    float overshoot_ = kDefaultOvershoot, period_ = 0;
    std::function<float(float)> curve_;
    bool independent_ = false;
    bool autoKill_ = true;
    float timeScale_ = 1;
    const void* target_ = nullptr;
    bool inSequence_ = false;

    float delayElapsed_ = 0;
    float position_ = 0;
    int completedLoops_ = 0;
    bool started_ = false, active_ = true, playing_ = true, complete_ = false;
    std::function<void()> onStart_, onUpdate_, onStepComplete_, onComplete_, onKill_;
    std::vector<std::function<void()>> endWaiters_;
    CancellationRegistration link_;
};

using TweenPtr = std::shared_ptr<Tween>;

// A tween of a value of type T through a getter and a setter.
template <class T>
class Tweener : public Tween {
public:
    using Getter = std::function<T()>;
    using Setter = std::function<void(T)>;
    using Lerp = std::function<T(const T&, const T&, float)>;

    Tweener(Getter get, Setter set, T end, float duration, Lerp lerp)
        : get_(std::move(get)), set_(std::move(set)), end_(end), lerp_(std::move(lerp)) {
        duration_ = duration < 0 ? 0 : duration;
    }
    Tweener& SetRelative(bool relative = true) {
        relative_ = relative;
        return *this;
    }
    // Starts from `from` instead of the current value.
    Tweener& From(T from) {
        from_ = from;
        hasFrom_ = true;
        return *this;
    }
    // The end worked out from the start value when the tween starts (after its delay, or at its
    // place in a sequence), instead of the fixed end.
    Tweener& SetEndFromStart(std::function<T(const T&)> endFor) {
        endFor_ = std::move(endFor);
        return *this;
    }
    // Redirects a running tween: a new end and duration, played again from the start value it read
    // when it started (not from where it is now, so the value jumps back there). Its callbacks stay
    // and may still be replaced. A killed tween is left alone.
    Tweener& ChangeEndValue(T end, float duration) {
        if (!active_) return *this;
        end_ = end;
        endAbs_ = end;
        relative_ = false;
        endFor_ = nullptr;
        duration_ = duration < 0 ? 0 : duration;
        Restart();
        if (started_) delayElapsed_ = delay_;  // its delay was waited once
        return *this;
    }
    const T& startValue() const noexcept { return start_; }
    const T& endValue() const noexcept { return endAbs_; }

protected:
    void Startup() override {
        start_ = hasFrom_ ? from_ : get_();
        endAbs_ = endFor_ ? endFor_(start_) : relative_ ? start_ + end_ : end_;
    }
    void Apply(float eased, int loopIndex, float) override {
        if (loopType_ == LoopType::Incremental && loopIndex > 0) {
            T change = endAbs_ - start_;
            T base = start_;
            for (int i = 0; i < loopIndex; ++i) base = base + change;
            set_(lerp_(base, base + change, eased));
        } else {
            set_(lerp_(start_, endAbs_, eased));
        }
    }

private:
    Getter get_;
    Setter set_;
    T end_, start_{}, endAbs_{}, from_{};
    Lerp lerp_;
    std::function<T(const T&)> endFor_;
    bool relative_ = false, hasFrom_ = false;
};

// Tweens and callbacks placed on one timeline. A sequence-level ease acts on the sequence's
// normalised time; each tween keeps its own ease within its span.
class Sequence : public Tween {
public:
    Sequence() = default;
    Sequence& Append(TweenPtr t);
    Sequence& Join(TweenPtr t);  // at the start of the last added
    Sequence& Insert(float at, TweenPtr t);
    Sequence& Prepend(TweenPtr t);
    Sequence& AppendInterval(float seconds);
    Sequence& PrependInterval(float seconds);
    Sequence& AppendCallback(std::function<void()> fn);
    Sequence& InsertCallback(float at, std::function<void()> fn);

protected:
    void Startup() override {}
    void Apply(float eased, int loopIndex, float localTime) override;

private:
    struct Item {
        float at;
        TweenPtr tween;  // null for a callback
        std::function<void()> callback;
    };
    void Place(float at, TweenPtr t);
    void Recompute();
    std::vector<Item> items_;
    float lastAdded_ = 0;
    float previousTime_ = -1;
    int previousLoop_ = 0;
};

using SequencePtr = std::shared_ptr<Sequence>;

}  // namespace platform

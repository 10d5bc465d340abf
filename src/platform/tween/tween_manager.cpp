/*
 * Advances the registered tweens once per Tweens phase, and holds the factory functions that
 * create and register them. The list owns shared pointers, so a tween plays on even if its creator
 * drops it. Updating and killing walk a copy of the list, because either can run callbacks that
 * add or kill other tweens. A killed tween may stay listed until the sweep that ends Update, which
 * is why the queries test `active_` themselves.
 */
#include "platform/tween/tween_manager.h"

#include <algorithm>
#include <cmath>

#include "platform/frame_loop.h"

namespace platform {

TweenManager::TweenManager(FrameLoop& loop) : loop_(&loop) {
    // The handler captures `this`, so the destructor disposes of the subscription before it
    // touches anything else.
    phase_ = loop.On(FramePhase::Tweens, [this] { Update(loop_->DeltaTime(), loop_->UnscaledDeltaTime()); });
}

TweenManager::~TweenManager() {
    phase_.Dispose();
    // A tween still running when the loop goes is killed, so whatever awaits it resumes and
    // unwinds (the scheduler is shut down by now: a wait it starts ends at once) instead of keeping
    // its frame and the tween alive through each other.
    auto running = std::move(tweens_);
    // A moved-from vector is only sure to be valid, not empty. A tween added by a kill callback
    // lands here, not in the list being walked.
    tweens_.clear();
    for (auto& t : running)
        if (t->active_ && !t->inSequence_) t->Kill(false);
}

TweenManager& TweenManager::Main() {
    return FrameLoop::Main().Service<TweenManager>();
}

void TweenManager::Add(TweenPtr t) {
    tweens_.push_back(std::move(t));
}

void TweenManager::Remove(Tween* t) {
    std::erase_if(tweens_, [t](const TweenPtr& p) { return p.get() == t; });
}

void TweenManager::Update(double scaled, double unscaled) {
    auto snapshot = tweens_;
    for (auto& t : snapshot) {
        // Tested at each tween's turn, since a callback run earlier in this loop may have killed
        // it. A sequence drives its own children; advancing them here too would move them twice.
        if (!t->active_ || t->inSequence_) continue;
        double base = t->independent_ ? unscaled : scaled;
        // The library scale also applies to tweens on unscaled time: 0.1 s at library scale 2 and
        // own scale 0.5 advances by 0.1 s.
        t->Advance(static_cast<float>(base * timeScale * t->timeScale_));
    }
    // Sweeps the live list, not the copy, so tweens added during the loop stay and first advance
    // in the next Update. Paused tweens are still active and stay too.
    std::erase_if(tweens_, [](const TweenPtr& t) { return !t->active_ || t->inSequence_; });
}

int TweenManager::Kill(const void* target, bool complete) {
    // `target_` is null by default, so a null here would otherwise match the tweens that were
    // given no target.
    if (!target) return 0;
    int n = 0;
    auto snapshot = tweens_;
    for (auto& t : snapshot)
        if (t->active_ && !t->inSequence_ && t->target_ == target) {
            t->Kill(complete);
            ++n;
        }
    return n;
}

int TweenManager::KillAll(bool complete) {
    int n = 0;
    auto snapshot = tweens_;
    for (auto& t : snapshot)
        if (t->active_ && !t->inSequence_) {
            t->Kill(complete);
            ++n;
        }
    return n;
}

bool TweenManager::IsTweening(const void* target) const {
    return std::any_of(tweens_.begin(), tweens_.end(), [&](const TweenPtr& t) {
        return t->active_ && !t->inSequence_ && t->target_ == target;
    });
}

size_t TweenManager::ActiveCount() const {
    return static_cast<size_t>(std::count_if(
        tweens_.begin(), tweens_.end(), [](const TweenPtr& t) { return t->active_ && !t->inSequence_; }));
}

namespace Tweens {

template <class T>
static std::shared_ptr<Tweener<T>> Make(std::function<T()> get, std::function<void(T)> set, T end,
                                        float duration, typename Tweener<T>::Lerp lerp) {
    auto t = std::make_shared<Tweener<T>>(std::move(get), std::move(set), end, duration, std::move(lerp));
    TweenManager::Main().Add(t);
    return t;
}

std::shared_ptr<Tweener<float>> To(std::function<float()> get, std::function<void(float)> set, float end,
                                   float duration) {
    return Make<float>(std::move(get), std::move(set), end, duration,
                       [](const float& a, const float& b, float t) { return a + (b - a) * t; });
}
std::shared_ptr<Tweener<Vector2>> To(std::function<Vector2()> get, std::function<void(Vector2)> set,
                                     Vector2 end, float duration) {
    return Make<Vector2>(std::move(get), std::move(set), end, duration,
                         [](const Vector2& a, const Vector2& b, float t) { return Vector2::Lerp(a, b, t); });
}
std::shared_ptr<Tweener<Vector3>> To(std::function<Vector3()> get, std::function<void(Vector3)> set,
                                     Vector3 end, float duration) {
    return Make<Vector3>(std::move(get), std::move(set), end, duration,
                         [](const Vector3& a, const Vector3& b, float t) { return Vector3::Lerp(a, b, t); });
}
std::shared_ptr<Tweener<Color>> To(std::function<Color()> get, std::function<void(Color)> set, Color end,
                                   float duration) {
    return Make<Color>(std::move(get), std::move(set), end, duration,
                       [](const Color& a, const Color& b, float t) { return Color::Lerp(a, b, t); });
}
std::shared_ptr<Tweener<int>> ToInt(std::function<int()> get, std::function<void(int)> set, int end,
                                    float duration) {
    return Make<int>(std::move(get), std::move(set), end, duration, [](const int& a, const int& b, float t) {
        // Rounds to nearest with halves away from zero: 0 to 5 at 0.5 is 2.5, which gives 3.
        return static_cast<int>(std::lround(a + (b - a) * static_cast<double>(t)));
    });
}

std::shared_ptr<Tweener<float>> Value(float from, float to, float duration,
                                      std::function<void(float)> onValue) {
    auto t = To([from] { return from; }, std::move(onValue), to, duration);
    // Makes Startup take `from` itself and skip the getter.
    t->From(from);
    return t;
}

SequencePtr Sequence() {
    auto s = std::make_shared<platform::Sequence>();
    // A sequence's ease bends its whole timeline. Under OutQuad, a 2 s sequence would already
    // stand at 1.5 s after 1 s.
    s->SetEase(Ease::Linear);
    TweenManager::Main().Add(s);
    return s;
}

TweenPtr DelayedCall(float seconds, std::function<void()> fn, bool independent) {
    auto s = Sequence();
    // The interval is the sequence's whole length, so completion falls after `seconds`. Killing it
    // earlier without completing means `fn` does not run.
    s->AppendInterval(seconds).SetUpdate(independent);
    s->OnComplete(std::move(fn));
    return s;
}

int Kill(const void* target, bool complete) {
    return TweenManager::Main().Kill(target, complete);
}

}  // namespace Tweens
}  // namespace platform

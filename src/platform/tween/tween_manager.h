#pragma once

#include <vector>

#include "platform/event.h"
#include "platform/math/color.h"
#include "platform/math/vector.h"
#include "platform/tween/tween.h"

namespace platform {

class FrameLoop;

// Runs the stand-alone tweens and sequences in the Tweens phase. Each advances by the unscaled
// or the scaled delta, times the library's own time scale (the "tween speed"), times its own.
class TweenManager {
public:
    explicit TweenManager(FrameLoop& loop);
    ~TweenManager();
    static TweenManager& Main();

    float timeScale = 1;
    // The default ease of new tweens (the project setting).
    Ease defaultEase = Ease::OutQuad;

    void Add(TweenPtr t);
    void Update(double scaledDelta, double unscaledDelta);
    // Kills every stand-alone tween and sequence whose target is `target`; returns how many.
    // Tweens inside a sequence are reached only through their sequence.
    int Kill(const void* target, bool complete = false);
    int KillAll(bool complete = false);
    bool IsTweening(const void* target) const;
    size_t ActiveCount() const;

private:
    friend class Sequence;
    void Remove(Tween* t);
    std::vector<TweenPtr> tweens_;
    FrameLoop* loop_;
    Subscription phase_;
};

// Creation. Every tween is registered with the main manager and plays at once.
namespace Tweens {
std::shared_ptr<Tweener<float>> To(std::function<float()> get, std::function<void(float)> set, float end,
                                   float duration);
std::shared_ptr<Tweener<Vector2>> To(std::function<Vector2()> get, std::function<void(Vector2)> set,
                                     Vector2 end, float duration);
std::shared_ptr<Tweener<Vector3>> To(std::function<Vector3()> get, std::function<void(Vector3)> set,
                                     Vector3 end, float duration);
std::shared_ptr<Tweener<Color>> To(std::function<Color()> get, std::function<void(Color)> set, Color end,
                                   float duration);
// Integers are rounded (a separate name, so a float tween with a literal end never lands here).
std::shared_ptr<Tweener<int>> ToInt(std::function<int()> get, std::function<void(int)> set, int end,
                                    float duration);
// A value from `from` to `to` handed to `onValue` (mask insets, intensities, layout widths...).
std::shared_ptr<Tweener<float>> Value(float from, float to, float duration,
                                      std::function<void(float)> onValue);
SequencePtr Sequence();
// A callback after `seconds`.
TweenPtr DelayedCall(float seconds, std::function<void()> fn, bool independent = false);
int Kill(const void* target, bool complete = false);
}  // namespace Tweens

}  // namespace platform

/*
 * Adapts a float tween to the IPauseTween interface and registers a factory that makes such
 * adapters. The tween is set up once, paused, and then reused by Restart until it is killed.
 */
#include "platform/tween/pause_tween_impl.h"

#include "platform/pause_tween.h"
#include "platform/tween/tween_manager.h"

namespace platform {

namespace {

class LibraryPauseTween : public IPauseTween {
public:
    explicit LibraryPauseTween(PauseTweenSpec spec)
        : tween_(Tweens::To(std::move(spec.getStart), std::move(spec.setValue), spec.endValue,
                            static_cast<float>(spec.duration))) {
        tween_->SetEase(Ease::InQuad).SetUpdate(true).SetAutoKill(false);
        tween_->Pause();  // waits for its first Restart
    }
    // The tween is shared, so dropping this pointer alone need not stop it.
    ~LibraryPauseTween() override { tween_->Kill(); }
    void Restart() override {
        // A killed tween can't be brought back; after Kill this does nothing.
        if (!tween_->IsActive()) return;
        tween_->Restart();
        tween_->Play();  // a completed tween is kept (not auto-killed), so it replays
    }
    void Pause() override { tween_->Pause(); }
    void Kill() override { tween_->Kill(); }
    // Stays true after the tween completes, because completing doesn't kill it.
    bool IsAlive() const override { return tween_->IsActive(); }

private:
    std::shared_ptr<Tweener<float>> tween_;
};

}  // namespace

void InstallPauseTween() {
    SetPauseTweenFactory([](PauseTweenSpec spec) -> std::unique_ptr<IPauseTween> {
        return std::make_unique<LibraryPauseTween>(std::move(spec));
    });
}

}  // namespace platform

#pragma once

#include <memory>

#include "kit/particles/async_effect.h"
#include "platform/event.h"
#include "platform/particles/particle_system.h"
#include "platform/particles/ui_particle.h"
#include "platform/scene/game_object.h"

namespace Game {

namespace detail {

// Pooled effects go back to their pool when their particles have stopped, never when a play ends.
// Watched from the first play on, when the effect's parts are surely in place.
class ReturnWhenStopped {
public:
    void Watch(PoolableObject* effect, platform::ParticleSystem* system) {
        if (system == watched_) return;
        watched_ = system;
        stopped_ = system ? system->stopped().Subscribe([effect] { ReturnToPool(effect); })
                          : platform::Subscription{};
    }

private:
    platform::ParticleSystem* watched_ = nullptr;
    platform::Subscription stopped_;
};

}  // namespace detail

// A one-shot burst in the world: playing starts it and completes at once. The kit holds it, so
// the claw machine's steal smoke (below the widgets) is one; the widgets name it too.
class ParticleAsyncEffect : public AsyncEffect {
public:
    struct Settings {
        platform::ParticleSystem* particleSystem = nullptr;
    };
    Settings settings;

    platform::Task<> Play(platform::CancellationToken cancellationToken) override {
        (void)cancellationToken;
        if (auto* system = settings.particleSystem) {
            stopped_.Watch(this, system);
            system->gameObject().SetActive(true);
            system->Play();
        }
        co_return;
    }
    void Prewarm() override {}
    void Stop() override {}

    std::shared_ptr<platform::Component> Clone() const override {
        auto copy = std::make_shared<ParticleAsyncEffect>();
        copy->settings = settings;
        return copy;
    }
    void RemapReferences(const platform::CloneMap& map) override {
        settings.particleSystem = map.MapComponent(settings.particleSystem);
    }

private:
    detail::ReturnWhenStopped stopped_;
};

// The same inside a canvas, drawn by a UI particle renderer; it returns when the first particle
// system at or below the renderer stops.
class CanvasParticleAsyncEffect : public AsyncEffect {
public:
    struct Settings {
        platform::UIParticle* canvasParticle = nullptr;
    };
    Settings settings;

    platform::Task<> Play(platform::CancellationToken cancellationToken) override {
        (void)cancellationToken;
        if (auto* particle = settings.canvasParticle) {
            stopped_.Watch(this,
                           particle->gameObject().GetComponentInChildren<platform::ParticleSystem>(true));
            particle->gameObject().SetActive(true);
            particle->SetAllDirty();
            particle->RefreshParticles();
            particle->Play();
            particle->StartEmission();
        }
        co_return;
    }
    void Prewarm() override {}
    void Stop() override {}

    std::shared_ptr<platform::Component> Clone() const override {
        auto copy = std::make_shared<CanvasParticleAsyncEffect>();
        copy->settings = settings;
        return copy;
    }
    void RemapReferences(const platform::CloneMap& map) override {
        settings.canvasParticle = map.MapComponent(settings.canvasParticle);
    }

private:
    detail::ReturnWhenStopped stopped_;
};

}  // namespace Game

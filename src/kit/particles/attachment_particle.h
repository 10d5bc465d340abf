#pragma once

#include <memory>

#include "kit/particles/particle_flags.h"
#include "kit/particles/poolable_object.h"
#include "platform/event.h"

namespace platform {
class ParticleSystem;
}

namespace Game {

// A pooled effect over one particle system. Played, it goes back to its pool by itself once its
// system has stopped and its last particle is gone.
class AttachmentParticle : public PoolableObject, public IAttachmentEffect {
public:
    struct Settings {
        platform::ParticleSystem* PControl = nullptr;
    };
    AttachmentParticle() = default;
    explicit AttachmentParticle(Settings settings) : settings_(settings) {}
    Settings& editableSettings() noexcept { return settings_; }

    platform::ParticleSystem* PControl() const noexcept { return settings_.PControl; }
    void SetPControl(platform::ParticleSystem* system) noexcept { settings_.PControl = system; }

    void Prewarm() override;
    void BeforePlay() override;
    void Play() override;
    void Stop() override;
    void OnDestroyed() override {}

    std::shared_ptr<platform::Component> Clone() const override;
    void RemapReferences(const platform::CloneMap& map) override;

private:
    void PlaySystem();

    Settings settings_;
    platform::Subscription stopped_;
};

// Lets templates name the effects: "AttachmentParticle" with "PControl", the path of the node of
// its particle system; "ParticleAsyncEffect" with "particleSystem" and "CanvasParticleAsyncEffect"
// with "canvasParticle" (absent: the effect's own node's). Registered once, before the first pool
// loads a template.
void RegisterParticleLayoutReaders();

}  // namespace Game

#include "kit/particles/attachment_particle.h"

#include "kit/particles/particle_async_effect.h"

#include "platform/layout/layout_fields.h"
#include "platform/layout/layout_loader.h"
#include "platform/layout/layout_reader.h"
#include "platform/particles/particle_system.h"
#include "platform/particles/ui_particle.h"
#include "platform/scene/game_object.h"

namespace Game {

void AttachmentParticle::Prewarm() {
    stopped_.Dispose();
    if (settings_.PControl) settings_.PControl->Stop();
}

void AttachmentParticle::BeforePlay() {
    PlaySystem();
}

void AttachmentParticle::Play() {
    PlaySystem();
}

void AttachmentParticle::Stop() {
    stopped_.Dispose();
    if (settings_.PControl) settings_.PControl->Stop();
}

void AttachmentParticle::PlaySystem() {
    if (!settings_.PControl) return;
    settings_.PControl->Play();
    // Back to the pool once the system has played out (the pool stops it on the way in).
    stopped_ = settings_.PControl->stopped().Subscribe([this] {
        stopped_.Dispose();  // safe inside the event: it runs from a copy of its handlers
        if (!IsReturned) ReturnToPool(this);
    });
}

std::shared_ptr<platform::Component> AttachmentParticle::Clone() const {
    return std::make_shared<AttachmentParticle>(settings_);
}

void AttachmentParticle::RemapReferences(const platform::CloneMap& map) {
    settings_.PControl = map.MapComponent(settings_.PControl);
}

namespace {
// Absent, an effect's system is its own node's; a path replaces it once the tree is built.
void OwnParticleSystem(const platform::ComponentEntry& e, ParticleAsyncEffect& effect) {
    effect.settings.particleSystem = e.node.GetComponent<platform::ParticleSystem>();
}

void OwnCanvasParticle(const platform::ComponentEntry& e, CanvasParticleAsyncEffect& effect) {
    effect.settings.canvasParticle = e.node.GetComponent<platform::UIParticle>();
}
}  // namespace

LAYOUT_EDITABLE_SETTINGS(AttachmentParticle, PControl)
LAYOUT_SETTINGS(ParticleAsyncEffect, particleSystem)
LAYOUT_MORE(ParticleAsyncEffect, OwnParticleSystem)
LAYOUT_SETTINGS(CanvasParticleAsyncEffect, canvasParticle)
LAYOUT_MORE(CanvasParticleAsyncEffect, OwnCanvasParticle)

void RegisterParticleLayoutReaders() {
    static const bool registered = [] {
        platform::RegisterLayoutReaders<AttachmentParticle, ParticleAsyncEffect, CanvasParticleAsyncEffect>();
        return true;
    }();
    (void)registered;
}

}  // namespace Game

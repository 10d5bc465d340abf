#include "kit/particles/attachment_particle.h"

#include "kit/particles/particle_async_effect.h"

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

void RegisterParticleLayoutReaders() {
    static const bool registered = [] {
        platform::LayoutLoader::RegisterReader("AttachmentParticle", [](const platform::ComponentEntry& e) {
            auto* effect = e.node.AddComponent<AttachmentParticle>();
            e.Reference("PControl", [effect](platform::GameObject* n) {
                effect->SetPControl(n->GetComponent<platform::ParticleSystem>());
            });
        });
        // The system is the node at "particleSystem", else the effect's own node's.
        platform::LayoutLoader::RegisterReader("ParticleAsyncEffect", [](const platform::ComponentEntry& e) {
            auto* effect = e.node.AddComponent<ParticleAsyncEffect>();
            effect->settings.particleSystem = e.node.GetComponent<platform::ParticleSystem>();
            e.Reference("particleSystem", [effect, e](platform::GameObject* n) {
                effect->settings.particleSystem = n->GetComponent<platform::ParticleSystem>();
                if (!effect->settings.particleSystem) e.Fail("no ParticleSystem at particleSystem");
            });
        });
        platform::LayoutLoader::RegisterReader(
            "CanvasParticleAsyncEffect", [](const platform::ComponentEntry& e) {
                auto* effect = e.node.AddComponent<CanvasParticleAsyncEffect>();
                effect->settings.canvasParticle = e.node.GetComponent<platform::UIParticle>();
                e.Reference("canvasParticle", [effect, e](platform::GameObject* n) {
                    effect->settings.canvasParticle = n->GetComponent<platform::UIParticle>();
                    if (!effect->settings.canvasParticle) e.Fail("no UIParticle at canvasParticle");
                });
            });
        return true;
    }();
    (void)registered;
}

}  // namespace Game

#include "platform/particles/ui_particle.h"

#include "platform/particles/particle_system.h"
#include "platform/scene/game_object.h"

namespace platform {

void UIParticle::Play() {
    if (auto* p = gameObject().GetComponentInChildren<ParticleSystem>(true)) p->Play();
}

void UIParticle::Stop() {
    if (auto* p = gameObject().GetComponentInChildren<ParticleSystem>(true)) p->Stop();
}

void UIParticle::Populate(const DrawContext& ctx) const {
    for (const ParticleSystem* system : gameObject().GetComponentsInChildren<ParticleSystem>()) {
        const float scale = system->transform().lossyScale().x;
        for (const Particle& p : system->particles()) {
            const Vector2 centre = ctx.ToScreen(system->WorldPositionOf(p));
            // A particle's size is in its system's units; on a canvas the node's scale turns them
            // into pixels.
            const Vector2 c1 =
                ctx.ToScreen(system->WorldPositionOf(p) + Vector3{system->SizeOf(p) * scale, 0, 0});
            const float half = (c1.x - centre.x) / 2;
            DrawQuad q;
            q.corners = {centre + Vector2{-half, -half}, centre + Vector2{-half, half},
                         centre + Vector2{half, half}, centre + Vector2{half, -half}};
            q.color = system->ColorOf(p) * color();
            if (SpritePtr sprite = system->SpriteOf(p)) {
                q.source.kind = QuadSource::Kind::Texture;
                q.source.key = sprite->texture;
                q.source.region = sprite->region;
            }
            ctx.Emit(std::move(q));
        }
    }
}

std::shared_ptr<Component> UIParticle::Clone() const {
    auto copy = std::make_shared<UIParticle>();
    CopyGraphicTo(*copy);
    return copy;
}

}  // namespace platform

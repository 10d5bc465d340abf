/*
 * Plays, stops and draws the particle systems at or below a UI node. The controls look the systems
 * up on each call, so no list has to be kept in step with the tree. Populate turns each live
 * particle into one quad in screen coordinates.
 */
#include "platform/particles/ui_particle.h"

#include "platform/particles/particle_system.h"
#include "platform/scene/game_object.h"

namespace platform {

void UIParticle::Play() {
    // One system is enough here, because its Play passes the call on to its child systems.
    if (auto* p = gameObject().GetComponentInChildren<ParticleSystem>(true)) p->Play();
}

void UIParticle::Stop() {
    if (auto* p = gameObject().GetComponentInChildren<ParticleSystem>(true)) p->Stop();
}

void UIParticle::Pause() {
    if (auto* p = gameObject().GetComponentInChildren<ParticleSystem>(true)) p->Pause();
}

void UIParticle::StartEmission() {
    // The emission switch does not pass to child systems, so each one is set in turn.
    for (auto* p : gameObject().GetComponentsInChildren<ParticleSystem>(true)) p->SetEmissionEnabled(true);
}

void UIParticle::StopEmission() {
    for (auto* p : gameObject().GetComponentsInChildren<ParticleSystem>(true)) p->SetEmissionEnabled(false);
}

void UIParticle::Populate(const DrawContext& ctx) const {
    for (const ParticleSystem* system : gameObject().GetComponentsInChildren<ParticleSystem>()) {
        if (system->particles().empty()) continue;
        // One transform walk per system, not per particle.
        const bool local = system->settings().space == ParticleSpace::Local;
        // World-space particles are already in world coordinates and need no node transform.
        const Transform::Affine toWorld = local ? system->transform().LocalToWorld() : Transform::Affine{};
        // A particle's size is in its system's units; on a canvas the node's scale turns them into
        // pixels.
        const float scale = system->transform().lossyScale().x;
        const Color tint = color();
        for (const Particle& p : system->particles()) {
            const Vector3 world = toWorld.Apply(p.position);
            const Vector2 centre = ctx.ToScreen(world);
            // Projects the centre and a point one size to the right; half their distance is the
            // half width. A size of 20 drawn at one pixel per unit gives 10. Both axes use it, so
            // the quad stays square and upright even on a rotated node.
            const float half =
                (ctx.ToScreen(world + Vector3{system->SizeOf(p) * scale, 0, 0}).x - centre.x) / 2;
            DrawQuad q;
            q.corners = {centre + Vector2{-half, -half}, centre + Vector2{-half, half},
                         centre + Vector2{half, half}, centre + Vector2{half, -half}};
            q.color = system->ColorOf(p) * tint;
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

#pragma once

#include <string>

#include "core/result.h"
#include "kit/particles/attachment_particle.h"
#include "kit/particles/bezier_projectile.h"
#include "kit/particles/linear_projectile.h"
#include "kit/particles/mono_pool_instance.h"
#include "kit/particles/particle_flags.h"
#include "kit/particles/poolable_object.h"
#include "platform/console.h"
#include "platform/math/vector.h"
#include "platform/scene/game_object.h"
#include "platform/scene/transform.h"
#include "platform/tween/ease.h"

namespace Game {

// The effects' front door: takes a pooled effect of a path, places and prewarms it, and gives it
// back. T is a pooled effect component that is an IParticleFlag.
class GParticle {
public:
    GParticle() = delete;

    // A prewarmed effect; an error is logged and returned.
    template <class T>
    static Quendar::Core::Result<T*> CreateParticle(const std::string& path) {
        auto effect = TakeLogged<T>(path);
        if (!effect.IsErr()) effect.Value->Prewarm();
        return effect;
    }

    // A placed, prewarmed effect: at the origin's world position (or `originPos` without an
    // origin), or parented to the origin and reset under it.
    template <class T>
    static Quendar::Core::Result<T*> CreateParticle(const std::string& path, AttachmentType attachmentType,
                                                    platform::Transform* origin,
                                                    platform::Vector3 originPos) {
        auto effect = TakeLogged<T>(path);
        if (effect.IsErr()) return effect;
        T* e = effect.Value;
        switch (attachmentType) {
            case AttachmentType::AtOrigin:
                e->transform().SetPosition(origin ? origin->position() : originPos);
                break;
            case AttachmentType::FollowOrigin:
                e->gameObject().SetParent(origin ? &origin->gameObject() : nullptr, true);
                e->transform().SetLocalPosition({});
                e->transform().SetLocalEulerAngles({});
                e->transform().SetLocalScale({1, 1, 1});
                break;
        }
        e->Prewarm();
        return effect;
    }

    // An effect parented to `origin` at its local zero.
    template <class T>
    static Quendar::Core::Result<T*> CreateAttachmentParticle(const std::string& path,
                                                              platform::Transform* origin) {
        auto effect = TakeLogged<T>(path);
        if (effect.IsErr()) return effect;
        T* e = effect.Value;
        e->gameObject().SetParent(origin ? &origin->gameObject() : nullptr, false);
        e->transform().SetLocalPosition({});
        e->Prewarm();
        return effect;
    }

    // A straight flight of a pooled effect, put at `origin`; errors are returned, not logged.
    template <class T>
    static Quendar::Core::Result<LinearProjectile<T>> CreateProjectile(const std::string& path,
                                                                       platform::Vector3 origin,
                                                                       platform::Vector3 target,
                                                                       float duration) {
        using R = Quendar::Core::Result<LinearProjectile<T>>;
        auto effect = MonoPoolInstance::Instance().TryGet<T>(path);
        if (effect.IsErr()) return R::Err(*effect.Message);
        LinearProjectile<T> projectile{effect.Value, origin, target, duration};
        effect.Value->Prewarm();
        effect.Value->transform().SetPosition(origin);
        return R::Ok(projectile);
    }

    // A curved flight, likewise.
    template <class T>
    static Quendar::Core::Result<BezierProjectile<T>> CreateBezierProjectile(
        const std::string& path, platform::Vector3 origin, platform::Vector3 target, float duration,
        float delay, CurveType curveType, platform::Ease ease) {
        using R = Quendar::Core::Result<BezierProjectile<T>>;
        auto effect = MonoPoolInstance::Instance().TryGet<T>(path);
        if (effect.IsErr()) return R::Err(*effect.Message);
        BezierProjectile<T> projectile{effect.Value, origin, target, duration, delay, curveType, ease};
        effect.Value->Prewarm();
        effect.Value->transform().SetPosition(origin);
        return R::Ok(projectile);
    }

    // Back to the pool named by the effect's key.
    static void Return(PoolableObject* effect) { ReturnToPool(effect); }

private:
    template <class T>
    static Quendar::Core::Result<T*> TakeLogged(const std::string& path) {
        auto effect = MonoPoolInstance::Instance().TryGet<T>(path);
        if (effect.IsErr()) platform::Console::Error(*effect.Message);
        return effect;
    }
};

}  // namespace Game

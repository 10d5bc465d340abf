#pragma once

#include "kit/particles/particle_flags.h"
#include "kit/particles/poolable_object.h"
#include "platform/scene/object.h"

namespace Game {

// A pooled effect attached to an owner, which it lets go of when it stops.
template <class T>
class AttachmentEffect : public PoolableObject, public IParticleFlag {
public:
    IAttachmentOwner<T>* Owner = nullptr;

    void Prewarm() override = 0;
    void BeforePlay() override = 0;
    void OnDestroyed() override = 0;

    void Stop() override {
        if (!Owner) return;
        IAttachmentOwner<T>* owner = Owner;
        Owner = nullptr;
        if (!platform::IsAlive(owner->gameObject()) || owner->IsDisabled()) return;
        owner->Disable(static_cast<T*>(this));
    }
};

}  // namespace Game

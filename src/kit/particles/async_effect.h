#pragma once

#include "kit/particles/particle_flags.h"
#include "kit/particles/poolable_object.h"
#include "platform/tasks/cancellation.h"
#include "platform/tasks/task.h"

namespace Game {

// A pooled effect that plays as a task. The pools call Prewarm each time it is taken, Stop when
// it goes back or is destroyed, OnDestroyed when the pool destroys it.
class AsyncEffect : public PoolableObject, public IParticleFlag {
public:
    virtual platform::Task<> Play(platform::CancellationToken cancellationToken) = 0;
    void Prewarm() override = 0;
    void OnDestroyed() override {}
    void BeforePlay() override {}
    void Stop() override = 0;
};

// The same for an effect played with a data value.
template <class T>
class AsyncEffectOf : public PoolableObject, public IParticle<T> {
public:
    virtual platform::Task<> PlayAsync(T data, platform::CancellationToken cancellationToken) = 0;
    void Prewarm() override = 0;
    void BeforePlay() override {}
    void Stop() override = 0;
    void OnDestroyed() override {}
};

}  // namespace Game

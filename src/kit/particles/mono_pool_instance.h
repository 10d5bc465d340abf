#pragma once

#include <map>
#include <memory>
#include <string>

#include "core/class_name.h"
#include "core/result.h"
#include "core/singletons/singleton.h"
#include "core/singletons/static_disposer.h"
#include "kit/particles/attachment_particle.h"
#include "kit/particles/object_pool.h"
#include "kit/particles/particle_pool_rule.h"
#include "kit/particles/poolable_object.h"
#include "platform/assets/resources.h"
#include "platform/console.h"
#include "platform/exception.h"
#include "platform/layout/world_template.h"

namespace Game {

// One pool of effects per resource path, made on first request.
class MonoPoolInstance : public Quendar::Core::Singleton<MonoPoolInstance>,
                         public Quendar::Core::IStaticDisposer {
public:
    using Pool = ObjectPool<PoolableObject>;

    static constexpr int32_t kDefaultCapacity = 10;
    static constexpr int32_t kMaxSize = 10000;

    // Makes and registers the pool of `key`, whose template must carry a T.
    template <class T>
    Quendar::Core::Result<Pool*> Create(const std::string& key) {
        using R = Quendar::Core::Result<Pool*>;
        RegisterParticleLayoutReaders();
        auto source = platform::Resources::Load<platform::GameObject>(key);
        if (!source) return R::Err("No such resource at " + key);
        if (!source->GetComponent<T>())
            return R::Err("No such " + Quendar::Core::ClassName<T>() + " component in " + key);
        auto rule = std::make_shared<ParticlePoolRule<T>>(key);
        auto pool = std::make_unique<Pool>([rule]() -> PoolableObject* { return rule->Create(); },
                                           [rule](PoolableObject* obj) { rule->Get(obj); },
                                           [rule](PoolableObject* obj) { rule->OnReturn(obj); },
                                           [rule](PoolableObject* obj) { rule->OnDestroy(obj); }, true,
                                           kDefaultCapacity, kMaxSize);
        Pool* made = pool.get();
        _pools[key] = std::move(pool);
        return R::Ok(made);
    }

    // One object of `key`'s pool, the pool made first when needed. A pool of another component
    // type raises the invalid-cast error.
    template <class T>
    Quendar::Core::Result<T*> TryGet(const std::string& key) {
        using R = Quendar::Core::Result<T*>;
        Pool* pool = Find(key);
        if (!pool) {
            auto made = Create<T>(key);
            if (made.IsErr()) return R::Err(*made.Message);
            pool = made.Value;
        }
        PoolableObject* obj = pool->Get();
        auto* typed = dynamic_cast<T*>(obj);
        if (!typed)
            platform::Throw(platform::ExceptionKind::InvalidCast,
                            "Unable to cast object of type '" + Quendar::Core::ClassName(typeid(*obj)) +
                                "' to type '" + Quendar::Core::ClassName<T>() + "'.");
        return R::Ok(typed);
    }

    // Gives `obj` back to `key`'s pool; without one logs "No such pool for " + the key.
    void Return(const std::string& key, PoolableObject* obj);
    // Destroys every pool's resting objects and forgets the pools.
    void DisposePool();
    // At quit: the pools go, and the next use makes a fresh registry.
    void Dispose(bool isDisposing) override;

    Pool* Find(const std::string& key) const;
    size_t PoolCount() const noexcept { return _pools.size(); }

private:
    std::map<std::string, std::unique_ptr<Pool>> _pools;
};

}  // namespace Game

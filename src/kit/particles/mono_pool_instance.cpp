/*
 * Keeps the pools by key, routes returned effects to them and tears them down.
 */
#include "kit/particles/mono_pool_instance.h"

namespace Game {

void MonoPoolInstance::Return(const std::string& key, PoolableObject* obj) {
    Pool* pool = Find(key);
    if (!pool) {
        platform::Console::Error("No such pool for " + key);
        return;
    }
    pool->Release(obj);
}

void MonoPoolInstance::DisposePool() {
    platform::Console::Log("Disposing pool of " + Quendar::Core::ClassName<MonoPoolInstance>());
    for (auto& [key, pool] : _pools) {
        platform::Console::Log("Disposing " + key);
        // Disposing comes before the map is cleared because a pool's destructor does not destroy
        // its resting objects.
        pool->Dispose();
    }
    _pools.clear();
}

void MonoPoolInstance::Dispose(bool) {
    DisposePool();
    SetInstance(nullptr);
}

MonoPoolInstance::Pool* MonoPoolInstance::Find(const std::string& key) const {
    auto it = _pools.find(key);
    return it == _pools.end() ? nullptr : it->second.get();
}

}  // namespace Game

namespace Game {

void ReturnToPool(PoolableObject* effect) {
    // A null effect is ignored; otherwise its own Key picks the pool.
    if (effect) MonoPoolInstance::Instance().Return(effect->Key, effect);
}

}  // namespace Game

#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/assets/asset_handle.h"
#include "platform/assets/asset_reference.h"
#include "platform/collections/ordered_map.h"
#include "platform/layout/world_template.h"
#include "platform/tasks/task.h"
#include "platform/tasks/when_all.h"
#include "random/list_pool.h"

namespace Quendar::ResourceManagement {

// The templates of a set of screens, one per key, each loaded once and counted per user. A
// key's handle lives from its first request until its count comes back to exactly 0.
template <class T, class TObject>
class ResourceManager {
public:
    using Asset = std::shared_ptr<const TObject>;

    ResourceManager() = default;
    ResourceManager(const ResourceManager&) = delete;
    ResourceManager& operator=(const ResourceManager&) = delete;

    // The loaded template; counts one user. A key without reference fails the task with the
    // map's key-not-found error and counts nothing; a failed load fails the task and keeps its
    // handle, so it is not retried while the handle stays.
    platform::Task<Asset> GetReferenceAsync(T key) {
        if (auto it = _handles.find(key); it != _handles.end() && it->second.IsValid()) {
            auto handle = it->second;
            _refCount[key] += 1;
            if (handle.IsDone()) co_return handle.Result();
            auto asset = co_await handle;
            co_return asset;
        }
        const auto& reference = _reference.at(key);
        auto handle = reference.LoadAssetAsync();
        // Both stored before the wait, so a request during the load shares it.
        _handles.insert_or_assign(key, handle);
        _refCount.insert_or_assign(key, 1);
        auto asset = co_await handle;
        co_return asset;
    }

    // Every key of the collection, all at once; fails when any of them fails.
    platform::Task<> PreloadAllReferenceAsync() {
        auto tasks = RandomGenerators::ListPool<platform::Task<>>::Borrow();
        for (const auto& [key, reference] : _reference) tasks->push_back(PreloadReferenceAsync(key));
        return platform::WhenAll(std::move(*tasks));
    }

    // One user fewer; at exactly 0 the load is released. A key never counted raises the map's
    // key-not-found error; below 0 nothing more happens and the next request loads anew.
    void ReleaseReference(T key) {
        auto& count = _refCount.at(key);
        count -= 1;
        if (count != 0) return;
        if (auto it = _handles.find(key); it != _handles.end() && it->second.IsValid()) {
            it->second.Release();
            _handles.erase(it);
        }
    }

    // Releases every load and forgets the references too: the manager is not used afterwards.
    void Dispose() {
        for (auto& [key, handle] : _handles)
            if (handle.IsValid()) handle.Release();
        _handles.clear();
        _refCount.clear();
        _reference.clear();
    }

    // The user count of a key (0 for one never counted), and whether it holds a load.
    int32_t RefCount(T key) const {
        auto it = _refCount.find(key);
        return it == _refCount.end() ? 0 : it->second;
    }
    bool HasHandle(T key) const {
        auto it = _handles.find(key);
        return it != _handles.end() && it->second.IsValid();
    }

protected:
    platform::Task<> PreloadReferenceAsync(T key) {
        auto request = GetReferenceAsync(key);
        (void)co_await request;
    }

    platform::OrderedMap<T, int32_t> _refCount;
    platform::OrderedMap<T, platform::AssetReference<TObject>> _reference;
    platform::OrderedMap<T, platform::AssetHandle<TObject>> _handles;
};

// The screen-object form, filled from a screen collection (index -> template address).
template <class T>
class SceneObjectResourceManager : public ResourceManager<T, platform::GameObject> {
public:
    explicit SceneObjectResourceManager(
        const platform::OrderedMap<T, platform::AssetReference<platform::GameObject>>& collections) {
        for (const auto& [key, reference] : collections) this->_reference.insert_or_assign(key, reference);
    }
};

}  // namespace Quendar::ResourceManagement

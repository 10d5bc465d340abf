#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "core/result.h"
#include "platform/assets/assets.h"
#include "platform/assets/invalid_key_exception.h"
#include "platform/exception.h"
#include "platform/tasks/task.h"
#include "platform/tasks/when_all.h"
#include "random/list_pool.h"

namespace Quendar::ResourceManagement {

// The kit's label-based asset cache: one load per key (an address), shared by every request for
// it; a count per key of the successful requests not yet given back; the keys loaded under each
// label; one collection of loaded assets per type; and the location list of each label. Keys are
// given back label by label, and a key's asset goes when its count comes back to 0. Only
// ResourcesProvider calls it; the game's screens load elsewhere. Main thread only.
class ResourceLoader {
public:
    ResourceLoader() = delete;

    template <class T>
    using Collection = std::unordered_map<std::string, std::shared_ptr<const T>>;
    template <class T>
    using AssetResult = Core::Result<std::shared_ptr<const T>>;

    static constexpr int kBatchSize = 30;

    // Every asset of the label that loads as T, at most 30 loads at a time. Succeeds whatever its
    // single keys do; a key already loaded gains one more count.
    template <class T>
    static platform::Task<Core::Result<>> PreloadAssetByLabelAsync(std::string label) {
        auto lookup = LoadLocationAsync<T>(label);
        auto locations = co_await lookup;
        if (locations.IsErr() || !locations.Value || locations.Value->empty()) co_return Core::Result<>::Ok();
        auto collection = GetAssetCollection<T>().Value;
        const auto& list = *locations.Value;
        const int count = static_cast<int>(list.size());
        const int batches =
            static_cast<int>(std::ceil(static_cast<float>(count) / static_cast<float>(kBatchSize)));
        auto tasks = RandomGenerators::ListPool<platform::Task<AssetResult<T>>>::Borrow();
        for (int b = 0; b < batches; ++b) {
            tasks->clear();
            for (int j = 0; j < kBatchSize; ++j) {
                const int index = b * kBatchSize + j;
                if (index >= count) break;
                tasks->push_back(
                    LoadAssetAsync<T>(label, list[static_cast<size_t>(index)].primaryKey, collection));
            }
            auto batch = platform::WhenAll(std::move(*tasks));
            (void)co_await batch;
        }
        co_return Core::Result<>::Ok();
    }

    // A look-up in T's collection only; counts nothing.
    template <class T>
    static AssetResult<T> GetAssetByKey(const std::string& label, const std::string& key) {
        (void)label;
        auto collection = GetAssetCollection<T>().Value;
        if (auto it = collection->find(key); it != collection->end()) return AssetResult<T>::Ok(it->second);
        return AssetResult<T>::Err(std::string("Asset not found"));
    }

    // T's collection, else a load under way (not counted), else a load of its own under the label
    // (counted).
    template <class T>
    static platform::Task<AssetResult<T>> GetAssetByKeyAsync(std::string label, std::string key) {
        auto collection = GetAssetCollection<T>().Value;
        if (auto it = collection->find(key); it != collection->end())
            co_return AssetResult<T>::Ok(it->second);
        auto& operations = State().assetOperations;
        if (auto it = operations.find(key); it != operations.end()) {
            auto handle = it->second;
            if (!handle.IsValid()) co_return AssetResult<T>::Err("Asset not found: " + key);
            if (!handle.IsDone()) {
                auto wait = WaitDone(handle);
                co_await wait;
            }
            if (handle.IsValid() && handle.Status() == platform::AsyncOperationStatus::Succeeded) {
                auto asset = handle.template Convert<T>().Result();
                (*collection)[key] = asset;
                co_return AssetResult<T>::Ok(std::move(asset));
            }
            co_return AssetResult<T>::Err("Asset not found: " + key);
        }
        auto load = LoadAssetAsync<T>(std::move(label), std::move(key), std::move(collection));
        auto loaded = co_await load;
        co_return loaded;
    }

    // One count of every key of the label given back; a key at 0 is released and leaves T's
    // collection. The label goes once all its keys reached 0.
    template <class T>
    static Core::Result<> ReleaseAssetByLabel(const std::string& label) {
        auto& state = State();
        auto labelIt = state.labelDictionary.find(label);
        if (labelIt == state.labelDictionary.end())
            return Core::Result<>::Err(std::string("Label not found"));
        auto collection = GetAssetCollection<T>().Value;
        std::vector<std::string> released;
        bool allReleased = true;
        for (const auto& key : labelIt->second) {
            auto count = DecreaseRefCount(key);
            if (count.IsErr() || count.Value > 0) {
                allReleased = false;
                continue;
            }
            released.push_back(key);
            if (auto it = state.assetOperations.find(key); it != state.assetOperations.end()) {
                auto handle = it->second;
                state.assetOperations.erase(it);
                if (handle.IsValid()) handle.Release();
            }
            collection->erase(key);
        }
        if (allReleased) {
            state.labelDictionary.erase(labelIt);
            // The entry stays: the next lookup of the label finds it invalid and looks again.
            if (auto it = state.locationsOperation.find(label);
                it != state.locationsOperation.end() && it->second.IsValid())
                it->second.Release();
        } else {
            auto& keys = labelIt->second;
            std::erase_if(keys, [&](const std::string& key) {
                return std::find(released.begin(), released.end(), key) != released.end();
            });
        }
        return Core::Result<>::Ok();
    }

    // Releases every handle and empties the tables (at quit, through the static disposer).
    static void Dispose();

    // What the tables hold, for diagnostics and tests.
    static int32_t ReferenceCountOf(const std::string& key);
    static std::vector<std::string> KeysOfLabel(const std::string& label);
    static bool HasLabel(const std::string& label);
    static bool HasOperation(const std::string& key);
    static bool HasLocations(const std::string& label);
#ifndef CLAWRUN_RELEASE
    // Forgets the tables without releasing (each test starts on a fresh loop) and registers with
    // the static disposer again on next use.
    static void ResetForTesting();
#endif

private:
    struct Tables {
        std::unordered_map<std::type_index, std::shared_ptr<void>> assetCollection;
        std::unordered_map<std::string, int32_t> referenceCount;
        // Keys in the order they joined the label.
        std::unordered_map<std::string, std::vector<std::string>> labelDictionary;
        std::unordered_map<std::string, platform::AssetHandle<void>> assetOperations;
        std::unordered_map<std::string, platform::AssetHandle<platform::ResourceLocationList>>
            locationsOperation;
        bool registered = false;
    };
    // The tables, made on first use; the first use also registers Dispose for the quit.
    static Tables& State();

    using LocationsResult = Core::Result<std::shared_ptr<const platform::ResourceLocationList>>;

    // The label's locations, looked up once per label (whatever T asked first) and cached. The
    // lookup's status is not examined: a failed one gives what its handle holds, possibly none.
    template <class T>
    static platform::Task<LocationsResult> LoadLocationAsync(std::string label) {
        auto& operations = State().locationsOperation;
        auto it = operations.find(label);
        if (it != operations.end() && it->second.IsValid()) {
            auto handle = it->second;
            if (!handle.IsDone()) {
                auto wait = WaitDone(handle);
                co_await wait;
            }
        } else {
            auto handle = platform::Assets::LoadResourceLocationsAsync<T>(label);
            State().locationsOperation.insert_or_assign(label, handle);
            auto wait = WaitDone(handle);
            co_await wait;
        }
        auto& stored = State().locationsOperation;
        auto now = stored.find(label);
        std::shared_ptr<const platform::ResourceLocationList> list;
        if (now != stored.end() && now->second.IsValid() &&
            now->second.Status() == platform::AsyncOperationStatus::Succeeded)
            list = now->second.Result();
        co_return LocationsResult(std::move(list), std::nullopt);
    }

    // The one place a request counts: joining a load of the key, or starting it.
    template <class T>
    static platform::Task<AssetResult<T>> LoadAssetAsync(std::string label, std::string key,
                                                         std::shared_ptr<Collection<T>> collection) {
        auto& operations = State().assetOperations;
        if (auto it = operations.find(key); it != operations.end() && it->second.IsValid()) {
            auto handle = it->second;
            if (!handle.IsDone()) {
                auto wait = WaitDone(handle);
                co_await wait;
            }
            if (handle.IsValid() && handle.Status() == platform::AsyncOperationStatus::Succeeded)
                co_return Store<T>(label, key, handle, *collection);
            RemoveAndRelease(key);
            co_return AssetResult<T>::Err("Asset not found. Key " + key);
        }
        platform::AssetHandle<void> handle;
        try {
            handle = platform::Assets::LoadAsync<T>(key);
            // Stored before the wait, so later requests join it.
            State().assetOperations.insert_or_assign(key, handle);
            co_await handle;
        } catch (const platform::InvalidKeyException& e) {
            // The handle stays: the next request for the key finds it failed and clears it.
            co_return AssetResult<T>::Err("Not found key " + e.Key());
        } catch (...) {
            if (platform::IsCancellation(std::current_exception())) throw;
            // A load that failed otherwise: its status says so below.
        }
        if (handle.IsValid() && handle.Status() == platform::AsyncOperationStatus::Succeeded)
            co_return Store<T>(label, key, handle, *collection);
        RemoveAndRelease(key);
        co_return AssetResult<T>::Err("Not found key " + key);
    }

    // Counts a successful request: the asset is read as T first (another type is the handle's
    // invalid-cast failure, and then nothing is counted), then the key joins the label.
    template <class T>
    static AssetResult<T> Store(const std::string& label, const std::string& key,
                                const platform::AssetHandle<void>& handle, Collection<T>& collection) {
        auto asset = handle.template Convert<T>().Result();
        AddLabel(label, key);
        IncreaseRefCount(key);
        collection[key] = asset;
        return AssetResult<T>::Ok(std::move(asset));
    }

    template <class T>
    static Core::Result<std::shared_ptr<Collection<T>>> GetAssetCollection() {
        auto& collections = State().assetCollection;
        auto& slot = collections[std::type_index(typeid(T))];
        if (!slot) slot = std::make_shared<Collection<T>>();
        return Core::Result<std::shared_ptr<Collection<T>>>::Ok(
            std::static_pointer_cast<Collection<T>>(slot));
    }

    // Waits for a handle to finish, success or failure; only a cancellation escapes.
    template <class U>
    static platform::Task<> WaitDone(platform::AssetHandle<U> handle) {
        try {
            (void)co_await handle;
        } catch (...) {
            if (platform::IsCancellation(std::current_exception())) throw;
        }
    }

    static void RemoveAndRelease(const std::string& key);
    static void AddLabel(const std::string& label, const std::string& key);
    static void IncreaseRefCount(const std::string& key);
    static Core::Result<int32_t> DecreaseRefCount(const std::string& key);
};

}  // namespace Quendar::ResourceManagement

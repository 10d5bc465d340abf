#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>

#include "platform/assets/asset_catalogue.h"
#include "platform/assets/asset_handle.h"
#include "platform/assets/resource_location.h"

namespace platform {

class FrameLoop;

// Assets by address, through counted handles: one shared load per address (and type), unloaded
// when the last handle is released. A first load completes in the next frame, one already loaded
// at once; WaitForCompletion runs a pending one at once. Addresses are looked up in the catalogue,
// never turned into paths: an unknown one gives a handle failed at once with an
// InvalidKeyException carrying the address.
//
// A type is loadable where a function `LoadAssetOf(std::type_identity<T>, const AssetEntry&)`
// returning `std::shared_ptr<const T>` is declared in its namespace (found by argument-dependent
// lookup), with `IsAssetTypeOf(std::type_identity<T>, std::string_view)` telling the catalogue
// types it loads from: sprites in ui/sprite_loader.h, world templates (GameObject) in
// layout/world_template.h. It runs on the main thread in the frame after the first request (or in
// WaitForCompletion) and throws to fail the load.
class Assets {
public:
    explicit Assets(FrameLoop& loop);
    ~Assets();
    Assets(const Assets&) = delete;
    Assets& operator=(const Assets&) = delete;

    static Assets& Main();

    template <class T>
    static AssetHandle<T> LoadAsync(const std::string& address) {
        return Main().Load<T>(address);
    }
    // A location loads as its primary key.
    template <class T>
    static AssetHandle<T> LoadAsync(const ResourceLocation& location) {
        return Main().Load<T>(location.primaryKey);
    }

    // The locations of a label's entries that load as T, in catalogue order; an unknown label
    // gives an empty list, succeeded. Completes in the next frame like a first load.
    template <class T>
    static AssetHandle<ResourceLocationList> LoadResourceLocationsAsync(const std::string& label) {
        return Main().Locations(label, [](std::string_view type) { return LoadsAs<T>(type); });
    }
    // Every entry of the label, whatever its type.
    static AssetHandle<ResourceLocationList> LoadResourceLocationsAsync(const std::string& label) {
        return Main().Locations(label, nullptr);
    }

    template <class T>
    AssetHandle<T> Load(const std::string& address) {
        return AssetHandle<T>(
            Acquire(address, typeid(T), [](const AssetEntry& entry) -> std::shared_ptr<const void> {
                return LoadAssetOf(std::type_identity<T>{}, entry);
            }));
    }

    AssetHandle<ResourceLocationList> Locations(const std::string& label,
                                                std::function<bool(std::string_view)> loadsAsType);

    // A load of its own, shared with no other request (an instance, a location list): `produce`
    // runs in the next frame (or in WaitForCompletion) and its result is dropped at the last release.
    template <class T>
    AssetHandle<T> Start(const std::string& name, std::function<std::shared_ptr<const T>()> produce) {
        return AssetHandle<T>(StartUnshared(name, typeid(T), [produce = std::move(produce)] {
            return std::shared_ptr<const void>(produce());
        }));
    }

    // How many addresses are loaded or loading, and how many handles hold the address's loads.
    size_t LoadedCount() const;
    int32_t ReferenceCount(const std::string& address) const;

private:
    std::shared_ptr<detail::AssetLoad> Acquire(
        const std::string& address, std::type_index type,
        std::function<std::shared_ptr<const void>(const AssetEntry&)> load);
    std::shared_ptr<detail::AssetLoad> StartUnshared(const std::string& name, std::type_index type,
                                                     std::function<std::shared_ptr<const void>()> produce);

    FrameLoop& loop_;
    std::shared_ptr<detail::AssetTable> table_;
};

}  // namespace platform

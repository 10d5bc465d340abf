#pragma once

#include <memory>
#include <string>
#include <type_traits>

#include "platform/assets/asset_catalogue.h"
#include "platform/assets/asset_handle.h"

namespace platform {

class FrameLoop;

// Assets by address, through counted handles: one shared load per address (and type), unloaded
// when the last handle is released. A first load completes in the next frame, one already loaded
// at once. Addresses are looked up in the catalogue, never turned into paths: an unknown one gives
// a handle failed at once with a KeyNotFound error naming it.
//
// A type is loadable where a function `LoadAssetOf(std::type_identity<T>, const AssetEntry&)`
// returning `std::shared_ptr<const T>` is declared in its namespace (found by argument-dependent
// lookup): sprites in ui/sprite_loader.h, world templates (GameObject) in layout/world_template.h.
// It runs on the main thread in the frame after the first request and throws to fail the load.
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

    template <class T>
    AssetHandle<T> Load(const std::string& address) {
        return AssetHandle<T>(
            Acquire(address, typeid(T), [](const AssetEntry& entry) -> std::shared_ptr<const void> {
                return LoadAssetOf(std::type_identity<T>{}, entry);
            }));
    }

    // How many addresses are loaded or loading, and how many handles hold the address's loads.
    size_t LoadedCount() const;
    int32_t ReferenceCount(const std::string& address) const;

private:
    std::shared_ptr<detail::AssetLoad> Acquire(
        const std::string& address, std::type_index type,
        std::function<std::shared_ptr<const void>(const AssetEntry&)> load);

    FrameLoop& loop_;
    std::shared_ptr<detail::AssetTable> table_;
};

}  // namespace platform

#pragma once

#include <string>

#include "platform/assets/assets.h"

namespace platform {

// An address to load a T from, as a screen collection or a component settings hold it; empty
// names nothing. Each load is a counted hold of its own, released by its handle.
template <class T>
struct AssetReference {
    std::string address;

    bool RuntimeKeyIsValid() const noexcept { return !address.empty(); }
    AssetHandle<T> LoadAssetAsync() const { return Assets::LoadAsync<T>(address); }
    friend bool operator==(const AssetReference&, const AssetReference&) = default;
};

}  // namespace platform

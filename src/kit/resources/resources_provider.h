#pragma once

#include <memory>
#include <string>

#include "kit/resources/resource_loader.h"

namespace Quendar::ResourceManagement {

// The resource loader under allocation words, one to one. Nothing in the game calls it yet.
class ResourcesProvider {
public:
    ResourcesProvider() = delete;

    template <class T>
    static platform::Task<Core::Result<>> AllocLabel(std::string label) {
        auto preload = ResourceLoader::PreloadAssetByLabelAsync<T>(std::move(label));
        auto result = co_await preload;
        co_return result;
    }

    template <class T>
    static ResourceLoader::AssetResult<T> GetResource(const std::string& label, const std::string& key) {
        return ResourceLoader::GetAssetByKey<T>(label, key);
    }

    template <class T>
    static platform::Task<ResourceLoader::AssetResult<T>> GetResourceAsync(std::string label,
                                                                           std::string key) {
        return ResourceLoader::GetAssetByKeyAsync<T>(std::move(label), std::move(key));
    }

    // A label with no entry ("Label not found") is nothing to give back.
    template <class T>
    static void DeAlloc(const std::string& label) {
        (void)ResourceLoader::ReleaseAssetByLabel<T>(label);
    }
};

}  // namespace Quendar::ResourceManagement

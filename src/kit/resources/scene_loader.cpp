/*
 * Builds scenes from catalogued layouts and keeps each layout's handle for as long as its scene is
 * loaded. LoadSceneAsync replaces the scenes and records the new one with its handle; the unload
 * event, subscribed to in the constructor, takes the matching records out and releases them.
 */
#include "kit/resources/scene_loader.h"

#include <algorithm>

#include "platform/assets/asset_catalogue.h"
#include "platform/exception.h"
#include "platform/frame_loop.h"
#include "platform/layout/instantiate_by_address.h"

namespace Quendar::ResourceManagement {

SceneLoader::SceneLoader(platform::FrameLoop& loop) {
    unloaded_ = loop.Service<platform::SceneManager>().SceneUnloaded().Subscribe(
        [this](const platform::Scene& scene) { OnUnloaded(scene); });
}

SceneLoader& SceneLoader::Main() {
    return platform::FrameLoop::Main().Service<SceneLoader>();
}

std::string SceneLoader::LayoutAddressOf(const std::string& address) {
    return kScenePrefix + address;
}

void SceneLoader::OnUnloaded(const platform::Scene& scene) {
    // Collected first: a release may run code that loads again.
    std::vector<platform::AssetHandle<platform::GameObject>> going;
    std::erase_if(held_, [&](Held& held) {
        // The address serves only as an identity; the scene is not read through it.
        if (held.scene != &scene) return false;
        going.push_back(held.handle);
        return true;
    });
    for (auto& handle : going)
        if (handle.IsValid()) handle.Release();
}

platform::Task<platform::Scene*> SceneLoader::LoadSceneAsync(std::string address,
                                                             platform::CancellationToken token) {
    const std::string layout = LayoutAddressOf(address);
    const auto entry = platform::AssetCatalogue::Main().Find(layout);
    if (!entry || entry->type != "layout")
        platform::Throw(platform::ExceptionKind::KeyNotFound,
                        "Scene " + address + ": " + layout + " is not a catalogued layout");
    // The last point at which cancelling leaves the scenes untouched, because the next steps
    // replace them.
    token.ThrowIfCancellationRequested();
    SceneLoader& loader = Main();
    platform::Scene& scene = platform::SceneManager::Main().LoadScene(address);
    auto handle = platform::InstantiateAsync(layout, nullptr);
    // Recorded before the await, so a scene unloaded while its layout is still being built gives
    // the handle back too.
    loader.held_.push_back({&scene, handle});
    (void)co_await handle;
    token.ThrowIfCancellationRequested();
    co_return &scene;
}

}  // namespace Quendar::ResourceManagement

#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/assets/asset_handle.h"
#include "platform/event.h"
#include "platform/scene/game_object.h"
#include "platform/scene/scene_manager.h"
#include "platform/tasks/cancellation.h"
#include "platform/tasks/task.h"

namespace platform {
class FrameLoop;
}

namespace Quendar::ResourceManagement {

// Scenes by asset address: a scene is the layout catalogued at "scenes/<address>", built as the
// new scene's root when it replaces the loaded scenes (the keep-across-loads scene stays). The
// layout is held while its scene is loaded and given back when that scene is unloaded. One per
// frame loop. Main thread only.
class SceneLoader {
public:
    static constexpr const char* kScenePrefix = "scenes/";

    explicit SceneLoader(platform::FrameLoop& loop);
    static SceneLoader& Main();

    // "scenes/" + address.
    static std::string LayoutAddressOf(const std::string& address);

    // Replaces the loaded scenes with the scene at `address` and completes once its layout is
    // built in it. An address without a catalogued layout fails naming both before anything is
    // unloaded; a token cancelled before the load leaves the scenes as they are, one cancelled
    // while it builds unloads nothing more but ends the task cancelled.
    static platform::Task<platform::Scene*> LoadSceneAsync(std::string address,
                                                           platform::CancellationToken token = {});

    // The layout copies held for the loaded scenes (tests, diagnostics).
    size_t HeldCount() const noexcept { return held_.size(); }

private:
    void OnUnloaded(const platform::Scene& scene);

    struct Held {
        const platform::Scene* scene;
        platform::AssetHandle<platform::GameObject> handle;
    };
    std::vector<Held> held_;
    platform::Subscription unloaded_;
};

}  // namespace Quendar::ResourceManagement

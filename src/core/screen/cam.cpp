#include "core/screen/cam.h"

#include "platform/console.h"
#include "platform/input/pointer_world.h"
#include "platform/scene/camera.h"
#include "platform/scene/scene_manager.h"

namespace Quendar::Core {

platform::Camera* Cam::Main() {
    // The cache holds a raw pointer; a camera from an older frame loop (tests) or a destroyed one
    // is looked up again rather than trusted.
    if (camera_) {
        bool live = false;
        for (auto* c : platform::SceneManager::Main().FindObjectsOfType<platform::Camera>(true))
            if (c == camera_) live = c->IsAlive();
        if (live) return camera_;
        camera_ = nullptr;
    }
    // The main camera only tells whether there is a scene camera at all; what is kept is the
    // first active camera of the loaded scenes (the same one while a scene has a single camera).
    if (!platform::Camera::main()) {
        platform::Console::Error("No Main Camera Found");
        return nullptr;
    }
    auto active = platform::SceneManager::Main().FindObjectsOfType<platform::Camera>(false);
    camera_ = active.empty() ? nullptr : active.front();
    return camera_;
}

Result<platform::Vector3> Cam::MousePosition() {
    auto p = platform::PointerToWorld::Get(Main());
    if (!p) return Result<platform::Vector3>::Err(std::string());
    return Result<platform::Vector3>::Ok(*p);
}

}  // namespace Quendar::Core

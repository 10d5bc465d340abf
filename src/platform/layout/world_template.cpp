#include "platform/layout/world_template.h"

#include "platform/assets/assets.h"
#include "platform/exception.h"
#include "platform/frame_loop.h"
#include "platform/layout/layout_loader.h"
#include "platform/scene/scene_manager.h"

namespace platform {

// Made after the asset loads, so it goes first when the loop goes: what the loads still hold is
// then left to the scene, and no unload reaches for a service that is gone.
WorldTemplates::WorldTemplates(FrameLoop& loop) {
    loop.Service<Assets>();
}

WorldTemplates& WorldTemplates::Main() {
    return FrameLoop::Main().Service<WorldTemplates>();
}

GameObject* WorldTemplates::Holder() {
    if (auto held = holder_.lock(); held && held->IsAlive()) return held.get();
    GameObject* holder = GameObject::Create(kHolderName);
    holder->SetActive(false);
    SceneManager::Main().DontDestroyOnLoad(holder);
    holder_ = holder->weak_from_this();
    return holder;
}

std::shared_ptr<const GameObject> LoadAssetOf(std::type_identity<GameObject>, const AssetEntry& entry) {
    if (entry.type != "template" && entry.type != "layout")
        Throw(ExceptionKind::InvalidCast,
              "The asset at address " + entry.address + " is a " + entry.type + ", not a template.");
    const std::string text = AssetCatalogue::Main().ReadText(entry);
    WorldTemplates& templates = WorldTemplates::Main();
    GameObject* root = LayoutLoader::Build(text, templates.Holder(), entry.address);
    // The tree belongs to the holder; unloading destroys it, unless the loop is going already
    // (its services, the scenes among them, are then being torn down in their own order).
    std::weak_ptr<GameObject> weak = root->weak_from_this();
    return std::shared_ptr<const GameObject>(root,
                                             [weak, lifetime = templates.Lifetime()](const GameObject*) {
                                                 if (lifetime.expired()) return;
                                                 if (auto node = weak.lock(); node && node->IsAlive())
                                                     GameObject::Destroy(node.get());
                                             });
}

}  // namespace platform

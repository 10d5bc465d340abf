#pragma once

#include <memory>
#include <string_view>
#include <type_traits>

#include "platform/assets/asset_catalogue.h"
#include "platform/scene/game_object.h"

namespace platform {

class FrameLoop;

// The inactive node that loaded world templates are built under, one per loop and kept across
// scene loads: nothing in a template wakes, enters the physics world or draws, and copies made
// with GameObject::Instantiate keep the template's own active flags.
class WorldTemplates {
public:
    static constexpr const char* kHolderName = "[World templates]";

    explicit WorldTemplates(FrameLoop& loop);
    static WorldTemplates& Main();

    GameObject* Holder();
    // Expires with the service: a template unloaded while the loop goes is left to the scene.
    std::weak_ptr<const void> Lifetime() const { return lifetime_; }

private:
    std::weak_ptr<GameObject> holder_;
    std::shared_ptr<const void> lifetime_ = std::make_shared<int>(0);
};

// A world template (a "template" or "layout" entry in the layout format), built once under the
// holder; `Assets::LoadAsync<GameObject>` loads through it, and unloading destroys the built tree.
// A bad template fails naming the template, the node and the field.
std::shared_ptr<const GameObject> LoadAssetOf(std::type_identity<GameObject>, const AssetEntry& entry);
inline bool IsAssetTypeOf(std::type_identity<GameObject>, std::string_view type) {
    return type == "template" || type == "layout";
}

}  // namespace platform

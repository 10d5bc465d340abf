/*
 * Loads a template by address and makes one copy of it in a second operation, whose handle the
 * caller gets. Both public forms end in Instantiate and differ only in the optional world
 * placement. The template's count travels in a shared TemplateHold: if no copy is made the hold
 * gives it back, otherwise the deleter of the copy's shared pointer does. Setting handedOver moves
 * that duty, so the count is returned once.
 */
#include "platform/layout/instantiate_by_address.h"

#include <memory>
#include <optional>
#include <utility>

#include "platform/assets/assets.h"
#include "platform/exception.h"
#include "platform/layout/world_template.h"

namespace platform {
namespace {

// The template's count until the copy takes it over; a copy never made gives it back.
struct TemplateHold {
    AssetHandle<GameObject> handle;
    bool handedOver = false;
    ~TemplateHold() {
        if (!handedOver && handle.IsValid()) handle.Release();
    }
};

AssetHandle<GameObject> Instantiate(const std::string& address, GameObject* parent,
                                    std::optional<std::pair<Vector3, Vector3>> placement) {
    auto& assets = Assets::Main();
    auto hold = std::make_shared<TemplateHold>();
    // The load starts with the call itself, so the template is counted before the copy exists.
    hold->handle = assets.Load<GameObject>(address);
    // A weak pointer keeps a waiting copy from holding its parent. hasParent tells a null parent,
    // which means a root, from one that has gone since.
    std::weak_ptr<GameObject> weakParent;
    if (parent) weakParent = parent->weak_from_this();
    auto lifetime = WorldTemplates::Main().Lifetime();
    return assets.Start<GameObject>(
        address, [hold, weakParent, hasParent = parent != nullptr, placement, lifetime] {
            std::shared_ptr<const GameObject> templ = hold->handle.WaitForCompletion();
            auto under = weakParent.lock();
            // A destroyed node may still be held by someone, so lock() alone is not enough and
            // IsAlive is asked too.
            if (hasParent && (!under || !under->IsAlive()))
                Throw(ExceptionKind::InvalidOperation, "The parent of the copy of " + hold->handle.address() +
                                                           " was destroyed before it was made.");
            GameObject* copy = GameObject::Instantiate(templ.get(), under.get());
            if (placement) {
                Transform& t = copy->transform();
                t.SetPosition(placement->first);
                const float parentTurn = t.parent() ? t.parent()->worldRotationZ() : 0.0f;
                const Vector3 r = placement->second;
                // The wanted turn is in world terms, so the parent's is taken off: 90 under a
                // parent turned by 30 gives a local 60.
                t.SetLocalEulerAngles({r.x, r.y, r.z - parentTurn});
            }
            std::weak_ptr<GameObject> weakCopy = copy->weak_from_this();
            // Set after the copy is made and placed: an exception before this point leaves the
            // count with the hold.
            hold->handedOver = true;
            AssetHandle<GameObject> source = hold->handle;
            // The copy dies with its last release; while the loop goes, the scene sees to it.
            return std::shared_ptr<const GameObject>(
                copy, [weakCopy, source, lifetime](const GameObject*) mutable {
                    // With the lifetime expired no node is touched, but the template's count is
                    // still given back below.
                    if (!lifetime.expired())
                        if (auto node = weakCopy.lock(); node && node->IsAlive())
                            GameObject::Destroy(node.get());
                    if (source.IsValid()) source.Release();
                });
        });
}

}  // namespace

AssetHandle<GameObject> InstantiateAsync(const std::string& address, GameObject* parent) {
    return Instantiate(address, parent, std::nullopt);
}

AssetHandle<GameObject> InstantiateAsync(const std::string& address, GameObject* parent, Vector3 position,
                                         Vector3 rotation) {
    return Instantiate(address, parent, std::make_pair(position, rotation));
}

}  // namespace platform

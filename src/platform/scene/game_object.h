#pragma once

#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/exception.h"
#include "platform/scene/component.h"
#include "platform/scene/object.h"
#include "platform/scene/transform.h"

namespace platform {

class Scene;
class SceneManager;

// A node of the scene tree: a name, a parent and ordered children, active flags, a layer, a
// transform and components. Nodes are owned by their parent (roots by their scene); code holds
// plain pointers and checks IsAlive() where an object may have been destroyed.
class GameObject : public Object, public std::enable_shared_from_this<GameObject> {
public:
    // Use Create(); the public constructor only serves make_shared.
    struct Token {
        explicit Token() = default;
    };
    GameObject(Token, std::string name);
    ~GameObject() override;

    // A new active object under `parent`, or a root of the active scene.
    static GameObject* Create(std::string name, GameObject* parent = nullptr);
    // A copy of `source`'s subtree (names, tags, layers, active flags, local values and the
    // components that can be copied) under `parent`, woken once complete.
    static GameObject* Instantiate(const GameObject* source, GameObject* parent = nullptr);
    // Destroyed at the end of the frame; not alive from now on.
    static void Destroy(GameObject* object);
    static void Destroy(Component* component);

    const std::string& name() const noexcept { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const noexcept { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    int layer() const noexcept { return layer_; }
    void SetLayer(int layer) noexcept {
        layer_ = layer;
        transform_->MarkChanged();  // the physics refilters what it sees change
    }
    void SetLayerRecursively(int layer);

    Scene* scene() const noexcept;
    Transform& transform() const noexcept { return *transform_; }
    // UI nodes swap in a rect transform; the old one's local values are not carried over.
    void ReplaceTransform(std::unique_ptr<Transform> transform);

    // Hierarchy.
    GameObject* parent() const noexcept { return parent_; }
    GameObject* root();
    size_t childCount() const noexcept { return children_.size(); }
    GameObject* GetChild(size_t index) const;
    const std::vector<std::shared_ptr<GameObject>>& children() const noexcept { return children_; }
    // keepWorld: the world position stays where it is; otherwise the local values are kept.
    void SetParent(GameObject* parent, bool keepWorld = true);
    size_t GetSiblingIndex() const;
    void SetSiblingIndex(size_t index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    GameObject* FindChild(const std::string& name) const;
    bool IsChildOf(const GameObject* ancestor) const;

    // Activation. Awake runs on first activation, then OnEnable; deactivation sends OnDisable.
    bool activeSelf() const noexcept { return activeSelf_; }
    bool activeInHierarchy() const noexcept { return activeInHierarchy_; }
    void SetActive(bool active);

    // Components.
    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto component = std::make_shared<T>(std::forward<Args>(args)...);
        T* raw = component.get();
        Attach(std::move(component));
        return raw;
    }
    template <class T>
    T* GetComponent() const {
        for (auto& c : components_)
            if (c->IsAlive())
                if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        T* found = nullptr;
        Visit(includeInactive, [&](const GameObject& o) {
            found = o.GetComponent<T>();
            return found == nullptr;
        });
        return found;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        Visit(includeInactive, [&](const GameObject& o) {
            for (auto& c : o.components_)
                if (c->IsAlive())
                    if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
            return true;
        });
        return out;
    }
    const std::vector<std::shared_ptr<Component>>& components() const noexcept { return components_; }

    // Pre-order walk of this subtree; `visit` returns false to stop. Inactive subtrees are skipped
    // unless includeInactive.
    template <class F>
    bool Visit(bool includeInactive, F&& visit) const {
        if (!IsAlive()) return true;
        if (!includeInactive && !activeInHierarchy_) return true;
        if (!visit(*this)) return false;
        for (auto& child : children_)
            if (!child->Visit(includeInactive, visit)) return false;
        return true;
    }

private:
    friend class SceneManager;
    friend class Component;

    void Attach(std::shared_ptr<Component> component);
    void RefreshActive(bool parentActive);
    void Activate();
    void Deactivate();
    void MarkTreeDestroyed();
    static GameObject* CopyTree(const GameObject& source, GameObject* parent, CloneMap& map);
    void NotifyTreeChanged();
    std::vector<std::shared_ptr<GameObject>>& SiblingList() const;

    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    GameObject* parent_ = nullptr;
    Scene* scene_ = nullptr;  // for roots; children ask their root
    std::unique_ptr<Transform> transform_;
    std::vector<std::shared_ptr<GameObject>> children_;
    std::vector<std::shared_ptr<Component>> components_;
};

template <class T>
T* CloneMap::MapComponent(T* source) const {
    if (!source) return nullptr;
    GameObject* copy = Map(&source->gameObject());
    if (copy == &source->gameObject()) return source;
    // The same position among the copy's components of that type.
    size_t index = 0;
    for (auto& c : source->gameObject().components()) {
        if (c.get() == source) break;
        if (dynamic_cast<T*>(c.get())) ++index;
    }
    for (auto& c : copy->components())
        if (auto* t = dynamic_cast<T*>(c.get())) {
            if (index == 0) return t;
            --index;
        }
    return nullptr;
}

}  // namespace platform

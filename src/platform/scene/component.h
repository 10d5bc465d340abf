#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>

#include "platform/scene/object.h"

namespace platform {

class GameObject;
class Transform;
class Component;

// Source node -> copy, while a subtree is instantiated; references into the subtree are remapped
// through it, references outside it are kept.
struct CloneMap {
    std::unordered_map<const GameObject*, GameObject*> objects;
    GameObject* Map(GameObject* source) const {
        auto it = objects.find(source);
        return it == objects.end() ? source : it->second;
    }
    template <class T>
    T* MapComponent(T* source) const;  // defined in game_object.h
};

// Which per-frame hooks a component takes part in; only those are called, so idle components cost nothing.
enum ComponentHooks : uint32_t {
    kNoHooks = 0,
    kUpdateHook = 1u << 0,
    kLateUpdateHook = 1u << 1,
    kFixedUpdateHook = 1u << 2,
};

// A behaviour attached to a scene object. Life-cycle hooks, in the order they run:
// Awake (first activation), OnEnable, Start (before the first update), Update/LateUpdate/FixedUpdate
// (as declared by Hooks()), OnDisable, OnDestroy (end of the frame of the Destroy request).
class Component : public Object, public std::enable_shared_from_this<Component> {
public:
    ~Component() override = default;

    GameObject& gameObject() const noexcept { return *owner_; }
    Transform& transform() const noexcept;

    // A disabled component gets no enable, update or start hooks (awake still runs).
    bool enabled() const noexcept { return enabled_; }
    void SetEnabled(bool enabled);
    bool isActiveAndEnabled() const noexcept;

    bool HasAwoken() const noexcept { return awoken_; }

    // Instantiation: a copy of this component's settings (not its run-time state), or null when
    // the component is not copied. References to nodes are remapped afterwards.
    // A component keeps its settings in one plain `Settings` struct member and its Clone copies
    // that struct whole (and a base class's, through the base's copy helper), so a setting added
    // later cannot be left behind by a hand-written member list.
    virtual std::shared_ptr<Component> Clone() const { return nullptr; }
    virtual void RemapReferences(const CloneMap&) {}

protected:
    virtual uint32_t Hooks() const { return kNoHooks; }
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void FixedUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

private:
    friend class GameObject;
    friend class SceneManager;

    GameObject* owner_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool live_ = false;  // enabled and active in hierarchy: OnEnable sent, OnDisable owed
};

}  // namespace platform

#pragma once

#include <memory>
#include <string>

#include "core/class_name.h"
#include "kit/particles/object_pool.h"
#include "kit/particles/poolable_object.h"
#include "platform/assets/resources.h"
#include "platform/exception.h"
#include "platform/layout/world_template.h"
#include "platform/scene/game_object.h"

namespace Game {

// How the pool of one path makes, hands out, takes back and destroys its effects. Resting
// effects live under the rule's root: "[Pool]" + the path, made in the active scene when none
// is given.
template <class T>
class ParticlePoolRule : public IPooledObjectRule<T> {
public:
    std::string Path;
    platform::GameObject* Root = nullptr;

    explicit ParticlePoolRule(std::string path, platform::GameObject* root = nullptr)
        : Path(std::move(path)), Root(root) {
        if (Root) rootWatch_ = Root->weak_from_this();
        EnsureRoot();
    }

    T* Create() override {
        auto source = platform::Resources::Load<platform::GameObject>(Path);
        if (!source) platform::Throw(platform::ExceptionKind::NullReference, "No such resource at " + Path);
        platform::GameObject* copy = platform::GameObject::Instantiate(source.get(), EnsureRoot());
        T* effect = copy->GetComponent<T>();
        if (!effect) {
            platform::GameObject::Destroy(copy);
            platform::Throw(platform::ExceptionKind::NullReference,
                            "No such " + Quendar::Core::ClassName<T>() + " component in " + Path);
        }
        effect->Key = Path;
        effect->OnCreate();
        return effect;
    }

    void Get(T* obj) override {
        obj->IsReturned = false;
        obj->gameObject().SetActive(true);
    }

    void OnReturn(T* obj) override {
        if (obj->IsReturned) return;
        obj->Stop();
        obj->Disable(true);
        obj->IsReturned = true;
        platform::GameObject* root = EnsureRoot();
        if (obj->transform().parent() != &root->transform()) obj->gameObject().SetParent(root, true);
        if (obj->gameObject().activeSelf()) obj->gameObject().SetActive(false);
    }

    void OnDestroy(T* obj) override {
        obj->Stop();
        obj->OnDestroyed();
        if (obj->gameObject().IsAlive()) platform::GameObject::Destroy(&obj->gameObject());
        // Destruction waits for the end of the frame, so asking again within one clearing is harmless.
        if (auto* root = RootIfAlive()) platform::GameObject::Destroy(root);
    }

    // The pools are built over the base class: these check the object is a T and forward.
    void OnReturn(PoolableObject* obj) { OnReturn(Cast(obj)); }
    void OnDestroy(PoolableObject* obj) { OnDestroy(Cast(obj)); }
    void Get(PoolableObject* obj) { Get(Cast(obj)); }

private:
    static T* Cast(PoolableObject* obj) {
        if constexpr (std::is_same_v<T, PoolableObject>) {
            return obj;
        } else {
            auto* typed = dynamic_cast<T*>(obj);
            if (!typed)
                platform::Throw(platform::ExceptionKind::InvalidCast,
                                "Unable to cast object of type '" + Quendar::Core::ClassName(typeid(*obj)) +
                                    "' to type '" + Quendar::Core::ClassName<T>() + "'.");
            return typed;
        }
    }
    platform::GameObject* RootIfAlive() const {
        auto held = rootWatch_.lock();
        return held && held->IsAlive() ? Root : nullptr;
    }
    // A root that went with its scene is made again in the active one, so effects made later
    // still rest under a root of their own.
    platform::GameObject* EnsureRoot() {
        if (!RootIfAlive()) {
            Root = platform::GameObject::Create("[Pool]" + Path);
            rootWatch_ = Root->weak_from_this();
        }
        return Root;
    }

    std::weak_ptr<platform::GameObject> rootWatch_;
};

}  // namespace Game

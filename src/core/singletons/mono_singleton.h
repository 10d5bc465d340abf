#pragma once

#include <memory>

#include "core/class_name.h"
#include "platform/scene/game_object.h"
#include "platform/scene/scene_manager.h"

namespace Quendar::Core {

// A scene-object singleton: the first T in the loaded scenes (inactive ones included), or a new
// object made for it, on first Instance(). Initialize may run more than once on one object (each
// wake and each look-up that registers it), so overrides must be repeatable. An object in a scene
// listed in the build survives scene loads.
template <class T>
class MonoSingleton : public platform::Component {
public:
    bool Initialized = false;

    static T* Instance() {
        if (T* t = Registered()) return t;
        return CreateNew();
    }

    static bool IsExist() noexcept { return Registered() != nullptr; }

    // Forgets the registered object; the next Instance() looks again.
    static void Unregister() noexcept {
        s_instance = nullptr;
        s_alive.reset();
    }

protected:
    virtual void Initialize() { Initialized = true; }

    // The editor's reset: names the object after its class.
    virtual void Reset() { gameObject().SetName("- " + ShortClassName<T>()); }

    void Awake() override {
        (void)Instance();
        if (!IsExist()) Register(Self());
        Self()->CallInitialize();
        platform::Scene* scene = gameObject().scene();
        if (scene && scene->HasBuildIndex()) platform::SceneManager::Main().DontDestroyOnLoad(&gameObject());
    }

    // Only the registered object's going clears the registration: a stray second T going away
    // must not make the next read find (and initialise again) the one that stays.
    void OnDestroy() override {
        if (s_instance == Self()) Unregister();
    }

private:
    static T* Registered() noexcept {
        // A registered object the engine destroyed counts as none.
        if (!s_instance || s_alive.expired() || !s_instance->IsAlive()) return nullptr;
        return s_instance;
    }

    static void Register(T* t) {
        s_instance = t;
        s_alive = static_cast<platform::Component*>(t)->weak_from_this();
    }

    static T* CreateNew() {
        if (T* found = platform::SceneManager::Main().FindFirstObjectOfType<T>(true)) {
            Register(found);
            found->CallInitialize();
            return found;
        }
        platform::GameObject* object = platform::GameObject::Create(ClassName<T>());
        T* made = object->AddComponent<T>();  // wakes at once: the object is active
        made->CallInitialize();
        Register(made);
        return made;
    }

    T* Self() noexcept { return static_cast<T*>(this); }
    void CallInitialize() { static_cast<MonoSingleton&>(*this).Initialize(); }

    inline static T* s_instance = nullptr;
    inline static std::weak_ptr<platform::Component> s_alive;

#ifndef CLAWRUN_RELEASE
public:
    static void ResetForTesting() noexcept {
        Unregister();
    }
#endif
};

}  // namespace Quendar::Core

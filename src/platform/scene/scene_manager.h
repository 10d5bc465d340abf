#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/event.h"
#include "platform/scene/game_object.h"

namespace platform {

class FrameLoop;

// A loaded scene. A scene listed in the build has a build index; one loaded by address has -1.
class Scene {
public:
    Scene(std::string name, int buildIndex) : name_(std::move(name)), buildIndex_(buildIndex) {}
    const std::string& name() const noexcept { return name_; }
    int buildIndex() const noexcept { return buildIndex_; }
    bool HasBuildIndex() const noexcept { return buildIndex_ >= 0; }
    const std::vector<std::shared_ptr<GameObject>>& roots() const noexcept { return roots_; }

private:
    friend class GameObject;
    friend class SceneManager;
    std::string name_;
    int buildIndex_;
    std::vector<std::shared_ptr<GameObject>> roots_;
};

// The registry of scene objects of one frame loop: loaded scenes, the keep-across-loads scene,
// per-frame component hooks and the end-of-frame destroys.
class SceneManager {
public:
    explicit SceneManager(FrameLoop& loop);
    ~SceneManager();
    SceneManager(const SceneManager&) = delete;
    SceneManager& operator=(const SceneManager&) = delete;

    static SceneManager& Main();

    // The first scene is the boot scene, listed in the build (index 0).
    Scene& ActiveScene() noexcept { return *active_; }
    Scene& PersistentScene() noexcept { return *persistent_; }
    const std::vector<std::unique_ptr<Scene>>& LoadedScenes() const noexcept { return scenes_; }

    // Single mode: every object outside the keep-across-loads scene is destroyed at once, and the
    // new, empty scene becomes active. Callers then build its objects.
    Scene& LoadScene(std::string name, int buildIndex = -1);
    // Raised by LoadScene for each scene it replaced, once that scene's objects are gone.
    Event<const Scene&>& SceneUnloaded() noexcept { return sceneUnloaded_; }
    // Moves a root object (or the root of `object`) to the keep-across-loads scene.
    void DontDestroyOnLoad(GameObject* object);

    // The first object with a T component in the loaded scenes, then the persistent one (pre-order).
    template <class T>
    T* FindFirstObjectOfType(bool includeInactive = true) {
        T* found = nullptr;
        ForEachScene([&](Scene& scene) {
            for (auto& root : scene.roots_) {
                found = root->GetComponentInChildren<T>(includeInactive);
                if (found) return false;
            }
            return true;
        });
        return found;
    }
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
        std::vector<T*> out;
        ForEachScene([&](Scene& scene) {
            for (auto& root : scene.roots_) {
                auto part = root->GetComponentsInChildren<T>(includeInactive);
                out.insert(out.end(), part.begin(), part.end());
            }
            return true;
        });
        return out;
    }

    size_t PendingDestroyCount() const noexcept { return destroyQueue_.size(); }

private:
    friend class GameObject;
    friend class Component;

    template <class F>
    void ForEachScene(F&& f) {
        for (auto& s : scenes_)
            if (!f(*s)) return;
        f(*persistent_);
    }

    void AddRoot(Scene& scene, std::shared_ptr<GameObject> object);
    std::shared_ptr<GameObject> Detach(GameObject& object);
    void QueueDestroy(std::shared_ptr<GameObject> object);
    void QueueDestroy(std::shared_ptr<Component> component);
    void DestroyNow(GameObject& object);
    void DestroyNow(Component& component);
    void RegisterHooks(Component& c);
    void UnregisterHooks(Component& c);
    void RunStarts();
    void RunHook(std::vector<Component*>& list, uint32_t hook);
    void FlushDestroys();

    std::vector<std::unique_ptr<Scene>> scenes_;
    std::unique_ptr<Scene> persistent_;
    Scene* active_ = nullptr;
    std::vector<Component*> update_, late_, fixed_, pendingStart_;
    std::vector<std::shared_ptr<GameObject>> destroyQueue_;
    std::vector<std::shared_ptr<Component>> componentDestroyQueue_;
    std::vector<Subscription> phases_;
    Event<const Scene&> sceneUnloaded_;
    bool tearingDown_ = false;
};

}  // namespace platform

/*
 * Runs component lifecycles off the frame loop's phases and owns the scenes whose trees hold the
 * objects. Registered components sit in one list per hook, and none gets a frame hook until its
 * Start has been called, which happens at the head of the Update phase. Queued destroys wait for
 * the DeferredDestroy phase, whereas LoadScene tears the old scenes down on the spot. Both routes
 * end in DestroyNow, which runs the hooks before a node leaves its tree.
 */
#include "platform/scene/scene_manager.h"

#include <algorithm>

#include "platform/frame_loop.h"

namespace platform {

SceneManager::SceneManager(FrameLoop& loop) {
    scenes_.push_back(std::make_unique<Scene>("Main", 0));
    active_ = scenes_.back().get();
    // Kept outside scenes_, so LoadScene, which replaces that list, leaves its objects alone.
    persistent_ = std::make_unique<Scene>("DontDestroyOnLoad", -1);
    phases_.push_back(loop.On(FramePhase::FixedUpdate, [this] { RunHook(fixed_, kFixedUpdateHook); }));
    phases_.push_back(loop.On(FramePhase::Update, [this] {
        RunStarts();
        RunHook(update_, kUpdateHook);
    }));
    phases_.push_back(loop.On(FramePhase::LateUpdate, [this] { RunHook(late_, kLateUpdateHook); }));
    phases_.push_back(loop.On(FramePhase::DeferredDestroy, [this] { FlushDestroys(); }));
}

SceneManager::~SceneManager() {
    // The loop is going away: objects are released without their hooks.
    tearingDown_ = true;
    phases_.clear();
}

SceneManager& SceneManager::Main() {
    return FrameLoop::Main().Service<SceneManager>();
}

void SceneManager::AddRoot(Scene& scene, std::shared_ptr<GameObject> object) {
    object->parent_ = nullptr;
    object->scene_ = &scene;
    scene.roots_.push_back(std::move(object));
}

std::shared_ptr<GameObject> SceneManager::Detach(GameObject& object) {
    auto& list = object.SiblingList();
    auto it = std::find_if(list.begin(), list.end(), [&](auto& p) { return p.get() == &object; });
    if (it == list.end()) return nullptr;
    // This copy keeps the object alive once the list drops its own reference; the caller then
    // decides whether it is re-rooted or released.
    auto self = *it;
    list.erase(it);
    object.parent_ = nullptr;
    object.scene_ = nullptr;
    return self;
}

Scene& SceneManager::LoadScene(std::string name, int buildIndex) {
    auto old = std::move(scenes_);
    scenes_.clear();
    scenes_.push_back(std::make_unique<Scene>(std::move(name), buildIndex));
    // The new scene is active before the old trees are torn down, so hooks that run below already
    // see it.
    active_ = scenes_.back().get();
    // Every tree is marked first: a destroy hook that asks for a node of a later root (a pool
    // handing back its objects) then finds it gone already instead of queuing a node that this
    // loop frees.
    for (auto& scene : old)
        for (auto& root : scene->roots_)
            if (root->IsAlive()) root->MarkTreeDestroyed();
    for (auto& scene : old) {
        // A copy, because DestroyNow detaches each root from the scene's own list while this loop
        // walks it.
        auto roots = scene->roots_;
        for (auto& root : roots) DestroyNow(*root);
        sceneUnloaded_.Invoke(*scene);
    }
    return *active_;
}

void SceneManager::DontDestroyOnLoad(GameObject* object) {
    if (!object || !object->IsAlive()) return;
    // The whole tree moves, not just the object given: a child passed in takes its root and
    // siblings along.
    GameObject* root = object->root();
    if (root->scene_ == persistent_.get()) return;
    auto self = Detach(*root);
    if (self) AddRoot(*persistent_, std::move(self));
}

void SceneManager::RegisterHooks(Component& c) {
    uint32_t hooks = c.Hooks();
    if (hooks & kUpdateHook) update_.push_back(&c);
    if (hooks & kLateUpdateHook) late_.push_back(&c);
    if (hooks & kFixedUpdateHook) fixed_.push_back(&c);
    if (!c.started_) pendingStart_.push_back(&c);
}

void SceneManager::UnregisterHooks(Component& c) {
    // Cleared in place: a hook list may be running right now; RunHook compacts it.
    for (auto* list : {&update_, &late_, &fixed_, &pendingStart_})
        for (auto& p : *list)
            if (p == &c) p = nullptr;
}

void SceneManager::RunStarts() {
    // A Start that registers more components adds them to the emptied member list, so their own
    // Start waits for the next Update phase.
    auto pending = std::move(pendingStart_);
    pendingStart_.clear();
    for (Component* c : pending) {
        if (!c || c->started_ || !c->live_ || !c->IsAlive()) continue;
        c->started_ = true;
        c->Start();
    }
}

void SceneManager::RunHook(std::vector<Component*>& list, uint32_t hook) {
    const size_t count = list.size();  // components enabled during the pass wait for the next one
    for (size_t i = 0; i < count; ++i) {
        // Indexing rather than iterators: a hook may enable a component and make the list
        // reallocate.
        Component* c = list[i];
        if (!c || !c->live_ || !c->started_ || !c->IsAlive()) continue;
        switch (hook) {
            case kUpdateHook:
                c->Update();
                break;
            case kLateUpdateHook:
                c->LateUpdate();
                break;
            default:
                c->FixedUpdate();
                break;
        }
    }
    // Entries cleared during the pass are dropped only here, since erasing them earlier would
    // shift the indices still to be visited.
    std::erase(list, nullptr);
}

void SceneManager::QueueDestroy(std::shared_ptr<GameObject> object) {
    destroyQueue_.push_back(std::move(object));
}
void SceneManager::QueueDestroy(std::shared_ptr<Component> component) {
    componentDestroyQueue_.push_back(std::move(component));
}

void SceneManager::DestroyNow(Component& c) {
    if (c.live_) {
        // Cleared before OnDisable, so a nested DestroyNow on this component does not disable it
        // twice.
        c.live_ = false;
        UnregisterHooks(c);
        c.OnDisable();
    }
    if (c.awoken_) c.OnDestroy();
}

void SceneManager::DestroyNow(GameObject& object) {
    // Hooks first, over the whole subtree, then the node leaves the tree and is freed.
    auto self = object.shared_from_this();
    std::vector<GameObject*> nodes;
    std::vector<GameObject*> stack{&object};
    while (!stack.empty()) {
        GameObject* n = stack.back();
        stack.pop_back();
        nodes.push_back(n);
        // Children are pushed in reverse so that they pop in sibling order: a root with children A
        // and B, where A has a child A1, is visited as root, A, A1, B.
        for (auto it = n->children_.rbegin(); it != n->children_.rend(); ++it) stack.push_back(it->get());
    }
    for (GameObject* n : nodes) {
        n->activeInHierarchy_ = false;
        // The size is read again on each step and the component is held by a shared pointer, so a
        // hook may add components to the node during the walk.
        for (size_t i = 0; i < n->components_.size(); ++i) {
            auto c = n->components_[i];
            DestroyNow(*c);
        }
    }
    Detach(object);
}

void SceneManager::FlushDestroys() {
    // Destroy hooks may queue further destroys; the loop repeats until both queues are empty, so
    // those are carried out in this same phase.
    while (!destroyQueue_.empty() || !componentDestroyQueue_.empty()) {
        auto components = std::move(componentDestroyQueue_);
        componentDestroyQueue_.clear();
        for (auto& c : components) {
            DestroyNow(*c);
            GameObject* owner = c->owner_;
            if (owner) std::erase(owner->components_, c);
        }
        auto objects = std::move(destroyQueue_);
        destroyQueue_.clear();
        for (auto& o : objects) DestroyNow(*o);
    }
}

}  // namespace platform

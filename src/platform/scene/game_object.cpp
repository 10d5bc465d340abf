/*
 * Keeps the scene tree, the active flags and the component life cycle in step. SetActive() and
 * SetParent() go through RefreshActive(), which runs Activate() or Deactivate() over the subtree
 * when the node's effective state flips. A component's live_ flag pairs hook registration and
 * OnEnable with unregistration and OnDisable. Destroy() marks its target dead at once and leaves
 * the rest to the SceneManager's queue.
 */
#include "platform/scene/game_object.h"

#include <algorithm>

#include "platform/scene/scene_manager.h"

namespace platform {

Transform& Component::transform() const noexcept {
    return owner_->transform();
}

bool Component::isActiveAndEnabled() const noexcept {
    return IsAlive() && enabled_ && owner_ && owner_->activeInHierarchy();
}

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    // The new flag is kept even when no hook may run yet; Activate() reads it when the object next
    // becomes active.
    if (!IsAlive() || !owner_ || !owner_->activeInHierarchy() || !awoken_) return;
    auto& scenes = SceneManager::Main();
    if (enabled && !live_) {
        // Set before the hook runs, so an OnEnable that disables its own component finds it live
        // and gets the matching OnDisable.
        live_ = true;
        scenes.RegisterHooks(*this);
        OnEnable();
    } else if (!enabled && live_) {
        live_ = false;
        scenes.UnregisterHooks(*this);
        OnDisable();
    }
}

GameObject::GameObject(Token, std::string name)
    : name_(std::move(name)), transform_(std::make_unique<Transform>(*this)) {}

GameObject::~GameObject() = default;

GameObject* GameObject::Create(std::string name, GameObject* parent) {
    auto object = std::make_shared<GameObject>(Token{}, std::move(name));
    GameObject* raw = object.get();
    auto& scenes = SceneManager::Main();
    // A null or destroyed parent makes the new object a root of the active scene.
    if (parent && parent->IsAlive()) {
        object->parent_ = parent;
        parent->children_.push_back(std::move(object));
        raw->activeInHierarchy_ = parent->activeInHierarchy_;
        raw->layer_ = parent->layer_;
    } else {
        scenes.AddRoot(scenes.ActiveScene(), std::move(object));
        raw->activeInHierarchy_ = true;
    }
    return raw;
}

GameObject* GameObject::Instantiate(const GameObject* source, GameObject* parent) {
    if (!source || !source->IsAlive()) Throw(ExceptionKind::Argument, "The object to instantiate is null.");
    CloneMap map;
    // Built under an inactive root so nothing wakes before the whole copy exists.
    GameObject* copy = Create(source->name_, parent);
    // Create() returned an active node. Clearing both flags keeps Attach() from waking components
    // during the copy and lets SetActive(true) at the end register as a change.
    copy->activeSelf_ = false;
    copy->activeInHierarchy_ = false;
    map.objects[source] = copy;
    copy->tag_ = source->tag_;
    copy->layer_ = source->layer_;
    copy->transform_ = source->transform_->CloneFor(*copy);
    for (auto& child : source->children_)
        if (child->IsAlive()) CopyTree(*child, copy, map);
    for (auto& c : source->components_)
        if (c->IsAlive())
            if (auto clone = c->Clone()) {
                clone->enabled_ = c->enabled_;
                copy->Attach(std::move(clone));
            }
    // Runs only after every node is mapped and has its components, since a reference may point to
    // a node copied later than its holder.
    for (auto& [from, to] : map.objects)
        for (auto& c : to->components_) c->RemapReferences(map);
    copy->transform_->OnTreeChanged();
    // Wakes the copy only if its parent is active too; the copy of an inactive source stays
    // asleep.
    if (source->activeSelf_) copy->SetActive(true);
    return copy;
}

GameObject* GameObject::CopyTree(const GameObject& source, GameObject* parent, CloneMap& map) {
    auto object = std::make_shared<GameObject>(Token{}, source.name_);
    GameObject* raw = object.get();
    raw->parent_ = parent;
    raw->activeSelf_ = source.activeSelf_;
    raw->activeInHierarchy_ = false;
    raw->tag_ = source.tag_;
    raw->layer_ = source.layer_;
    parent->children_.push_back(std::move(object));
    map.objects[&source] = raw;
    raw->transform_ = source.transform_->CloneFor(*raw);
    for (auto& child : source.children_)
        if (child->IsAlive()) CopyTree(*child, raw, map);
    for (auto& c : source.components_)
        if (c->IsAlive())
            if (auto clone = c->Clone()) {
                clone->enabled_ = c->enabled_;
                raw->Attach(std::move(clone));
            }
    return raw;
}

void GameObject::NotifyTreeChanged() {
    transform_->OnTreeChanged();
    if (parent_) parent_->transform_->OnTreeChanged();
}

void GameObject::Destroy(GameObject* object) {
    if (!object || !object->IsAlive()) return;
    object->NotifyTreeChanged();
    // Holds a reference so the object outlives this call whoever else lets go of it; a second
    // Destroy() returns early because the object is no longer alive.
    auto self = object->shared_from_this();
    object->MarkTreeDestroyed();
    SceneManager::Main().QueueDestroy(std::move(self));
}

void GameObject::Destroy(Component* component) {
    if (!component || !component->IsAlive()) return;
    component->MarkDestroyed();
    SceneManager::Main().QueueDestroy(component->shared_from_this());
}

void GameObject::MarkTreeDestroyed() {
    MarkDestroyed();
    for (auto& c : components_) c->MarkDestroyed();
    for (auto& child : children_) child->MarkTreeDestroyed();
}

void GameObject::SetLayerRecursively(int layer) {
    SetLayer(layer);
    for (auto& child : children_) child->SetLayerRecursively(layer);
}

Scene* GameObject::scene() const noexcept {
    const GameObject* o = this;
    while (o->parent_) o = o->parent_;
    // Only the root's scene_ is read, so moving a root to another scene needs no update in its
    // descendants.
    return o->scene_;
}

void GameObject::ReplaceTransform(std::unique_ptr<Transform> transform) {
    if (!transform || &transform->gameObject() != this)
        Throw(ExceptionKind::Argument, "The transform belongs to another object.");
    transform_ = std::move(transform);
}

GameObject* GameObject::root() {
    GameObject* o = this;
    while (o->parent_) o = o->parent_;
    return o;
}

GameObject* GameObject::GetChild(size_t index) const {
    if (index >= children_.size()) Throw(ExceptionKind::IndexOutOfRange, "Transform child out of bounds");
    return children_[index].get();
}

std::vector<std::shared_ptr<GameObject>>& GameObject::SiblingList() const {
    if (parent_) return parent_->children_;
    // A node without a parent must already be in a scene here, as scene_ is dereferenced
    // unchecked.
    return scene_->roots_;
}

size_t GameObject::GetSiblingIndex() const {
    auto& list = SiblingList();
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == this) return i;
    return 0;
}

void GameObject::SetSiblingIndex(size_t index) {
    auto& list = SiblingList();
    size_t from = GetSiblingIndex();
    auto self = list[from];
    list.erase(list.begin() + static_cast<std::ptrdiff_t>(from));
    // The index counts positions after the removal: moving A to 1 in [A, B, C] leaves [B, C], then
    // gives [B, A, C]. Larger values are clamped to the end, which SetAsLastSibling() relies on.
    index = std::min(index, list.size());
    list.insert(list.begin() + static_cast<std::ptrdiff_t>(index), std::move(self));
    NotifyTreeChanged();
}

void GameObject::SetAsLastSibling() {
    SetSiblingIndex(SiblingList().size());
}

// Looks at direct children only and returns the first living match in sibling order.
GameObject* GameObject::FindChild(const std::string& name) const {
    for (auto& c : children_)
        if (c->IsAlive() && c->name_ == name) return c.get();
    return nullptr;
}

// A node counts as its own child here, which is how SetParent() also rejects parenting an object
// to itself.
bool GameObject::IsChildOf(const GameObject* ancestor) const {
    for (const GameObject* o = this; o; o = o->parent_)
        if (o == ancestor) return true;
    return false;
}

void GameObject::SetParent(GameObject* parent, bool keepWorld) {
    if (parent == parent_) return;
    if (parent && parent->IsChildOf(this))
        Throw(ExceptionKind::InvalidOperation, "Cannot parent an object to its own child.");
    // The position and the scene are read before Detach(), while the old parent chain still leads
    // to them. Only the position is restored later, not rotation or scale.
    Vector3 world = transform_->position();
    auto& scenes = SceneManager::Main();
    Scene* scene = this->scene();
    auto self = scenes.Detach(*this);
    if (parent) {
        parent_ = parent;
        parent->children_.push_back(std::move(self));
    } else {
        scenes.AddRoot(scene ? *scene : scenes.ActiveScene(), std::move(self));
    }
    if (keepWorld) transform_->SetPosition(world);
    transform_->MarkChanged();  // a new parent chain
    // Moving between two active parents changes nothing here, so no hooks run; moving under an
    // inactive one disables the subtree.
    RefreshActive(parent_ ? parent_->activeInHierarchy_ : true);
    NotifyTreeChanged();
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    RefreshActive(parent_ ? parent_->activeInHierarchy_ : true);
    NotifyTreeChanged();
}

void GameObject::RefreshActive(bool parentActive) {
    bool now = parentActive && activeSelf_;
    // Hooks follow the combined state: switching on a child of an inactive parent stores
    // activeSelf_ but stops here until the parent wakes.
    if (now == activeInHierarchy_) return;
    activeInHierarchy_ = now;
    if (now)
        Activate();
    else
        Deactivate();
}

// Parent first: its components wake and enable, then each child that is itself active.
void GameObject::Activate() {
    if (!IsAlive()) return;
    auto& scenes = SceneManager::Main();
    // Indexing survives the vector growing inside a hook. A component added that way is woken by
    // Attach() itself, and the awoken_ and live_ checks keep this loop from waking it twice.
    for (size_t i = 0; i < components_.size(); ++i) {
        auto c = components_[i];  // a hook may add components
        if (!c->IsAlive() || !activeInHierarchy_) continue;
        if (!c->awoken_) {
            c->awoken_ = true;
            c->Awake();
        }
        // Checked again because Awake may have disabled the component or deactivated the object.
        if (c->enabled_ && !c->live_ && activeInHierarchy_) {
            c->live_ = true;
            scenes.RegisterHooks(*c);
            c->OnEnable();
        }
    }
    for (size_t i = 0; i < children_.size(); ++i) {
        auto child = children_[i];
        if (child->activeSelf_ && !child->activeInHierarchy_ && activeInHierarchy_) {
            // The caller sets the child's flag, as Activate() only reads it; a hook that calls
            // SetActive() on the child then sees the current state.
            child->activeInHierarchy_ = true;
            child->Activate();
        }
    }
}

void GameObject::Deactivate() {
    auto& scenes = SceneManager::Main();
    // The reverse of Activate(): children are disabled before their parent's own components.
    for (size_t i = 0; i < children_.size(); ++i) {
        auto child = children_[i];
        if (child->activeInHierarchy_) {
            child->activeInHierarchy_ = false;
            child->Deactivate();
        }
    }
    for (size_t i = 0; i < components_.size(); ++i) {
        auto c = components_[i];
        // Tests live_ rather than IsAlive(), so a component already marked destroyed still gets
        // the OnDisable it is owed.
        if (c->live_) {
            c->live_ = false;
            scenes.UnregisterHooks(*c);
            c->OnDisable();
        }
    }
}

void GameObject::Attach(std::shared_ptr<Component> component) {
    // The reference stays valid after the move below and if Awake makes components_ reallocate,
    // because the vector holds pointers to the components.
    Component& c = *component;
    c.owner_ = this;
    components_.push_back(std::move(component));
    if (!activeInHierarchy_ || !IsAlive()) return;  // wakes on first activation
    c.awoken_ = true;
    c.Awake();
    // Awake may have destroyed or disabled the component, deactivated the object, or already
    // enabled the component through SetActive() or SetEnabled(); each case must skip this step.
    if (c.enabled_ && c.IsAlive() && activeInHierarchy_ && !c.live_) {
        c.live_ = true;
        SceneManager::Main().RegisterHooks(c);
        c.OnEnable();
    }
}

}  // namespace platform

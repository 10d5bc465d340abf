#pragma once

#include <cstdint>
#include <memory>
#include <type_traits>

#include "kit/particles/object_pool.h"
#include "platform/scene/component.h"
#include "platform/scene/game_object.h"
#include "platform/scene/transform.h"

namespace Game::Widgets {

// A pool of inactive copies of one template component, made when the component wakes: taking a
// copy activates it, returning deactivates it, and returning one twice is refused.
template <class T>
class SimplePool : public platform::Component {
    static_assert(std::is_base_of_v<platform::Component, T>);

public:
    static constexpr int32_t kMaxKept = 10000;

    // Editor values: the template, the copies' parent (this object when unset), the first capacity.
    T* prefab = nullptr;
    platform::Transform* content = nullptr;
    int32_t poolSize = 1;

    ObjectPool<T>* Pool() const noexcept { return pool_.get(); }
    void SetPool(std::unique_ptr<ObjectPool<T>> pool) noexcept { pool_ = std::move(pool); }

protected:
    void Awake() override {
        if (!content) content = &transform();
        pool_ = std::make_unique<ObjectPool<T>>(
            [this] { return CreatePooledItem(); }, [this](T* t) { OnTakeFromPool(t); },
            [this](T* t) { OnReturnedToPool(t); }, [this](T* t) { OnDestroyPoolObject(t); }, true, poolSize,
            kMaxKept);
    }

    virtual T* CreatePooledItem() {
        platform::GameObject* copy =
            platform::GameObject::Instantiate(&prefab->gameObject(), &content->gameObject());
        copy->SetActive(false);
        return copy->template GetComponent<T>();
    }
    virtual void OnTakeFromPool(T* item) { item->gameObject().SetActive(true); }
    virtual void OnReturnedToPool(T* item) { item->gameObject().SetActive(false); }
    virtual void OnDestroyPoolObject(T* item) {
        if (platform::IsAlive(item)) platform::GameObject::Destroy(&item->gameObject());
    }

private:
    std::unique_ptr<ObjectPool<T>> pool_;
};

}  // namespace Game::Widgets

#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace platform {

// A listener list like the editor-bound events of the screens: listeners can be keyed (by the
// object that binds them) so "remove then add" rebinding is idempotent. Invoke copies the list
// first, so a listener may add or remove listeners.
template <class... Args>
class UiEvent {
public:
    using Fn = std::function<void(Args...)>;

    uint64_t AddListener(Fn fn) { return AddListener(nullptr, std::move(fn)); }
    uint64_t AddListener(const void* key, Fn fn) {
        uint64_t id = nextId_++;
        items_.push_back({id, key, std::make_shared<Fn>(std::move(fn))});
        return id;
    }
    void RemoveListener(uint64_t id) {
        std::erase_if(items_, [&](const Item& i) { return i.id == id; });
    }
    void RemoveListener(const void* key) {
        if (key) std::erase_if(items_, [&](const Item& i) { return i.key == key; });
    }
    void RemoveAllListeners() { items_.clear(); }
    size_t listenerCount() const noexcept { return items_.size(); }

    void Invoke(Args... args) const {
        auto copy = items_;
        for (auto& item : copy) (*item.fn)(args...);
    }

private:
    struct Item {
        uint64_t id;
        const void* key;
        std::shared_ptr<Fn> fn;
    };
    std::vector<Item> items_;
    uint64_t nextId_ = 1;
};

}  // namespace platform

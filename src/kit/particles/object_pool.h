#pragma once

#include <algorithm>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

#include "platform/console.h"
#include "platform/exception.h"
#include "platform/scene/component.h"

namespace Game {

// How a pool makes, hands out, takes back and destroys its objects.
template <class T>
class IPooledObjectRule {
public:
    virtual ~IPooledObjectRule() = default;
    virtual T* Create() = 0;
    virtual void OnReturn(T* obj) = 0;
    virtual void OnDestroy(T* obj) = 0;
    virtual void Get(T* obj) = 0;
};

// Resting objects of one kind, reused last in first out; the object released last waits in a
// slot of its own and goes out first. The pool grows only when it is empty on Get.
template <class T>
class ObjectPool {
public:
    using Action = std::function<void(T*)>;

    ObjectPool(std::function<T*()> createFunc, Action actionOnGet = {}, Action actionOnRelease = {},
               Action actionOnDestroy = {}, bool collectionCheck = true, int32_t defaultCapacity = 10,
               int32_t maxSize = 10000)
        : _createFunc(std::move(createFunc)),
          _actionOnGet(std::move(actionOnGet)),
          _actionOnRelease(std::move(actionOnRelease)),
          _actionOnDestroy(std::move(actionOnDestroy)),
          _maxSize(maxSize),
          collectionCheck(collectionCheck) {
        if (maxSize < 1)
            platform::Throw(platform::ExceptionKind::Argument,
                            "Max Size must be greater than 0 (Parameter 'maxSize')");
        if (!_createFunc)
            platform::Throw(platform::ExceptionKind::ArgumentNull,
                            "Value cannot be null. (Parameter 'createFunc')");
        list.reserve(static_cast<size_t>(std::max(defaultCapacity, 0)));
    }
    ~ObjectPool() = default;
    ObjectPool(const ObjectPool&) = delete;
    ObjectPool& operator=(const ObjectPool&) = delete;

    int32_t CountAll() const noexcept { return countAll_; }
    int32_t CountInactive() const noexcept {
        return static_cast<int32_t>(list.size()) + (Live(_freshlyReleased) ? 1 : 0);
    }
    int32_t CountActive() const noexcept { return CountAll() - CountInactive(); }

    T* Get() {
        T* element = nullptr;
        // Objects destroyed elsewhere while resting are dropped, never handed out.
        while (!list.empty() && !Live(list.back())) {
            list.pop_back();
            --countAll_;
        }
        if (_freshlyReleased.ptr && !Live(_freshlyReleased)) {
            _freshlyReleased = {};
            --countAll_;
        }
        if (Live(_freshlyReleased)) {
            element = _freshlyReleased.ptr;
            _freshlyReleased = {};
        } else if (list.empty()) {
            element = _createFunc();
            ++countAll_;
        } else {
            element = list.back().ptr;
            list.pop_back();
        }
        if (_actionOnGet) _actionOnGet(element);
        return element;
    }

    void Release(T* element) {
        const Entry entry = Watch(element);
        if (!Live(entry)) return;
        // Filing an object twice would hand it to two users later.
        if (collectionCheck && HasElement(element)) {
            platform::Console::Error("Released twice: the object is already in the pool");
            return;
        }
        if (_actionOnRelease) _actionOnRelease(element);
        if (!Live(_freshlyReleased)) {
            _freshlyReleased = entry;
        } else if (CountInactive() < _maxSize) {
            list.push_back(entry);
        } else {
            --countAll_;
            if (_actionOnDestroy) _actionOnDestroy(element);
        }
    }

    // Destroys the resting objects, the list in order and then the freshly released one; a
    // failing destroy is logged and ends the destroying, and the pool empties all the same.
    void Clear() {
        if (_actionOnDestroy) {
            try {
                for (const Entry& entry : list)
                    if (Live(entry)) _actionOnDestroy(entry.ptr);
                if (Live(_freshlyReleased)) _actionOnDestroy(_freshlyReleased.ptr);
            } catch (...) {
                platform::Console::Exception(std::current_exception());
            }
        }
        _freshlyReleased = {};
        list.clear();
        countAll_ = 0;
    }
    void Dispose() { Clear(); }

    bool HasElement(const T* element) const {
        if (!element) return false;
        if (element == _freshlyReleased.ptr && Live(_freshlyReleased)) return true;
        return std::any_of(list.begin(), list.end(),
                           [&](const Entry& e) { return e.ptr == element && Live(e); });
    }

private:
    // A resting object with a watch on its life: a component destroyed elsewhere (with its
    // scene) is gone, never read through a stale pointer.
    struct Entry {
        T* ptr = nullptr;
        std::weak_ptr<const platform::Component> watch;
    };
    static Entry Watch(T* element) {
        Entry entry{element, {}};
        if constexpr (std::is_base_of_v<platform::Component, T>) {
            if (element)
                entry.watch =
                    std::static_pointer_cast<const platform::Component>(element->shared_from_this());
        }
        return entry;
    }
    static bool Live(const Entry& entry) noexcept {
        if (!entry.ptr) return false;
        if constexpr (std::is_base_of_v<platform::Component, T>) {
            auto held = entry.watch.lock();
            return held && held->IsAlive();
        } else {
            return true;
        }
    }

    std::function<T*()> _createFunc;
    Action _actionOnGet, _actionOnRelease, _actionOnDestroy;
    int32_t _maxSize;
    bool collectionCheck;
    std::vector<Entry> list;
    Entry _freshlyReleased;
    int32_t countAll_ = 0;
};

}  // namespace Game

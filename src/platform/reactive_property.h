#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "platform/event.h"

namespace platform {

// A value that tells its observers about every change. A new subscriber first receives the
// current value, then each changed value; `Dispose` completes every subscriber, and a disposed
// property keeps its value but sends nothing more.
template <class T>
class ReactiveProperty {
public:
    using OnNext = std::function<void(const T&)>;
    using OnCompleted = std::function<void()>;

    ReactiveProperty() : state_(std::make_shared<State>()) {}
    explicit ReactiveProperty(T value) : state_(std::make_shared<State>()) {
        state_->value = std::move(value);
    }
    ReactiveProperty(const ReactiveProperty&) = delete;
    ReactiveProperty& operator=(const ReactiveProperty&) = delete;
    ~ReactiveProperty() { Dispose(); }

    const T& Value() const noexcept { return state_->value; }
    // Sets the value; observers hear of it only when it differs from the current one.
    void SetValue(T value) {
        if (state_->value == value) return;
        state_->value = std::move(value);
        if (state_->disposed) return;
        const T current = state_->value;
        auto snapshot = state_->observers;  // an observer may unsubscribe while it is told
        for (const auto& o : snapshot)
            if (IsLive(o.id) && o.next) o.next(current);
    }

    // Sets the value and tells the observers even when it equals the current one (a second
    // arrival of the same thing is news).
    void SetValueAndForceNotify(T value) {
        state_->value = std::move(value);
        if (state_->disposed) return;
        const T current = state_->value;
        auto snapshot = state_->observers;
        for (const auto& o : snapshot)
            if (IsLive(o.id) && o.next) o.next(current);
    }
    [[nodiscard]] Subscription Subscribe(OnNext next, OnCompleted completed = {}) {
        if (state_->disposed) {
            if (completed) completed();
            return {};
        }
        const uint64_t id = state_->nextId++;
        state_->observers.push_back({id, next, std::move(completed)});
        if (next) next(state_->value);
        std::weak_ptr<State> weak = state_;
        return Subscription([weak, id] {
            if (auto s = weak.lock())
                std::erase_if(s->observers, [id](const Observer& o) { return o.id == id; });
        });
    }

    void Dispose() {
        if (!state_ || state_->disposed) return;
        state_->disposed = true;
        auto observers = std::move(state_->observers);
        state_->observers.clear();
        for (const auto& o : observers)
            if (o.completed) o.completed();
    }
    bool IsDisposed() const noexcept { return state_->disposed; }
    size_t ObserverCount() const noexcept { return state_->observers.size(); }

private:
    struct Observer {
        uint64_t id;
        OnNext next;
        OnCompleted completed;
    };
    struct State {
        T value{};
        std::vector<Observer> observers;
        uint64_t nextId = 1;
        bool disposed = false;
    };

    bool IsLive(uint64_t id) const {
        for (const auto& o : state_->observers)
            if (o.id == id) return true;
        return false;
    }

    std::shared_ptr<State> state_;
};

}  // namespace platform

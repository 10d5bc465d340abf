#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "core/exception.h"

namespace Quendar::Core::Observer {

template <class T>
class DataBroadcaster;

// One subscription. Disposing it removes it from its broadcaster; a second Dispose does nothing.
template <class T>
class Observer {
public:
    void OnNext(const T& value) { action_(value); }
    void Dispose();

private:
    friend class DataBroadcaster<T>;
    struct State;
    Observer(std::weak_ptr<typename DataBroadcaster<T>::State> broadcaster,
             std::function<void(const T&)> action)
        : broadcaster_(std::move(broadcaster)), action_(std::move(action)) {}
    std::weak_ptr<typename DataBroadcaster<T>::State> broadcaster_;
    std::function<void(const T&)> action_;
};

// Hands each broadcast value to its subscribers in subscription order. Subscribing or
// unsubscribing while a broadcast runs fails that broadcast (the subscriber list changed under
// it); a subscriber that throws ends the broadcast and the exception reaches the caller.
template <class T>
class DataBroadcaster {
public:
    using ObserverPtr = std::shared_ptr<Observer<T>>;

    ObserverPtr Subscribe(std::function<void(const T&)> onBroadcast) {
        ObserverPtr observer(new Observer<T>(state_, std::move(onBroadcast)));
        state_->trigger.push_back(observer);
        ++state_->version;
        return observer;
    }

    void Remove(const ObserverPtr& observer) { state_->Remove(observer.get()); }

    void Broadcast(const T& value) {
        auto state = state_;  // a subscriber may drop the broadcaster
        const uint64_t version = state->version;
        for (size_t i = 0; i < state->trigger.size(); ++i) {
            if (state->version != version) ThrowModified();
            auto observer = state->trigger[i];
            observer->OnNext(value);
        }
        if (state->version != version) ThrowModified();
    }

    size_t Count() const { return state_->trigger.size(); }

private:
    friend class Observer<T>;
    struct State {
        std::vector<ObserverPtr> trigger;
        uint64_t version = 0;
        void Remove(const Observer<T>* observer) {
            for (auto it = trigger.begin(); it != trigger.end(); ++it) {
                if (it->get() == observer) {
                    trigger.erase(it);
                    ++version;
                    return;
                }
            }
        }
    };
    [[noreturn]] static void ThrowModified() {
        throw Exception("Collection was modified; enumeration operation may not execute.",
                        ExceptionKind::InvalidOperation);
    }
    std::shared_ptr<State> state_ = std::make_shared<State>();
};

template <class T>
void Observer<T>::Dispose() {
    if (auto state = broadcaster_.lock()) state->Remove(this);
}

}  // namespace Quendar::Core::Observer

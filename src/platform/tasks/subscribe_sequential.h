#pragma once

#include <deque>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>

#include "platform/console.h"
#include "platform/event.h"
#include "platform/exception.h"
#include "platform/reactive_property.h"
#include "platform/tasks/cancellation.h"
#include "platform/tasks/task.h"

namespace platform {

namespace detail {
template <class T>
struct IsNullable : std::false_type {};
template <class T>
struct IsNullable<std::shared_ptr<T>> : std::true_type {};
template <class T>
struct IsNullable<std::optional<T>> : std::true_type {};
template <class T>
struct IsNullable<T*> : std::true_type {};

// A property's "no value": a null pointer or an empty optional. Other types always hold one.
template <class T>
bool IsEmptyValue(const T& value) {
    if constexpr (IsNullable<T>::value) {
        return !value;
    } else {
        (void)value;
        return false;
    }
}
}  // namespace detail

// Handles the values of `property` one at a time, in arrival order: each value is queued and its
// handler task is awaited before the next value's handler starts. Empty values are skipped. A
// handler that fails is logged and the next value goes on. Disposing the subscription cancels the
// token of the running handler and drops the values still waiting.
template <class T>
[[nodiscard]] Subscription SubscribeSequential(ReactiveProperty<T>& property,
                                               std::function<Task<>(T, CancellationToken)> handler) {
    struct State {
        std::function<Task<>(T, CancellationToken)> handler;
        std::deque<T> queue;
        CancellationTokenSource source;
        bool running = false;
        bool disposed = false;
    };
    auto state = std::make_shared<State>();
    state->handler = std::move(handler);

    // The pump owns the state while it runs, so a disposed subscription never frees it under it.
    struct Pump {
        static Task<> Run(std::shared_ptr<State> s) {
            s->running = true;
            while (!s->disposed && !s->queue.empty()) {
                T value = std::move(s->queue.front());
                s->queue.pop_front();
                try {
                    co_await s->handler(std::move(value), s->source.Token());
                } catch (...) {
                    auto error = std::current_exception();
                    if (!(s->disposed && IsCancellation(error))) Console::Exception(error);
                }
            }
            s->running = false;
        }
    };

    Subscription inner = property.Subscribe([weak = std::weak_ptr<State>(state)](const T& value) {
        auto s = weak.lock();
        if (!s || s->disposed || detail::IsEmptyValue(value)) return;
        s->queue.push_back(value);
        if (!s->running) Pump::Run(s).Forget();
    });
    auto innerHolder = std::make_shared<Subscription>(std::move(inner));
    return Subscription([state, innerHolder] {
        innerHolder->Dispose();
        state->disposed = true;
        state->queue.clear();
        state->source.Cancel();
    });
}

}  // namespace platform

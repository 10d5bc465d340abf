#pragma once

#include <algorithm>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace platform {

// A disposable handle: runs its action once, when disposed or destroyed. Move-only.
class Subscription {
public:
    Subscription() = default;
    explicit Subscription(std::function<void()> dispose) : dispose_(std::move(dispose)) {}
    Subscription(Subscription&& o) noexcept : dispose_(std::exchange(o.dispose_, nullptr)) {}
    Subscription& operator=(Subscription&& o) noexcept {
        if (this != &o) {
            Dispose();
            dispose_ = std::exchange(o.dispose_, nullptr);
        }
        return *this;
    }
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;
    ~Subscription() { Dispose(); }

    void Dispose() {
        if (auto d = std::exchange(dispose_, nullptr)) d();
    }
    // Keep the subscription for the life of the source.
    void Release() noexcept { dispose_ = nullptr; }
    explicit operator bool() const noexcept { return static_cast<bool>(dispose_); }

private:
    std::function<void()> dispose_;
};

// A multicast event. Handlers run in subscription order; subscribing or unsubscribing during
// Invoke is safe (a handler added during Invoke runs from the next Invoke on).
template <class... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    Event() : slots_(std::make_shared<Slots>()) {}
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    [[nodiscard]] Subscription Subscribe(Handler handler) {
        uint64_t id = slots_->nextId++;
        slots_->items.push_back({id, std::make_shared<Handler>(std::move(handler))});
        std::weak_ptr<Slots> weak = slots_;
        return Subscription([weak, id] {
            if (auto s = weak.lock()) {
                auto& v = s->items;
                v.erase(std::remove_if(v.begin(), v.end(), [id](const Slot& e) { return e.id == id; }),
                        v.end());
            }
        });
    }

    void Invoke(Args... args) const {
        if (slots_->items.empty()) return;
        auto snapshot = slots_->items;  // handlers may unsubscribe themselves or others
        for (const auto& slot : snapshot) {
            if (IsLive(slot.id)) (*slot.handler)(args...);
        }
    }

    size_t Count() const noexcept { return slots_->items.size(); }
    void Clear() { slots_->items.clear(); }

private:
    struct Slot {
        uint64_t id;
        std::shared_ptr<Handler> handler;
    };
    struct Slots {
        std::vector<Slot> items;
        uint64_t nextId = 1;
    };
    bool IsLive(uint64_t id) const {
        for (const auto& s : slots_->items)
            if (s.id == id) return true;
        return false;
    }
    std::shared_ptr<Slots> slots_;
};

}  // namespace platform

#pragma once

#include <memory>
#include <vector>

namespace Quendar::RandomGenerators {

// Reusable lists borrowed for the length of one call, so the hot picks allocate nothing once
// warm. One pool per thread; a nested borrow simply takes another list.
template <class T>
class ListPool {
public:
    class Lease {
    public:
        explicit Lease(std::vector<T>&& list) : list_(std::move(list)) {}
        Lease(Lease&& other) noexcept : list_(std::move(other.list_)), owned_(other.owned_) {
            other.owned_ = false;
        }
        ~Lease() {
            if (!owned_) return;
            list_.clear();
            Pool().push_back(std::move(list_));
        }
        Lease(const Lease&) = delete;
        Lease& operator=(const Lease&) = delete;
        std::vector<T>& operator*() { return list_; }
        std::vector<T>* operator->() { return &list_; }

    private:
        std::vector<T> list_;
        bool owned_ = true;
    };

    static Lease Borrow() {
        auto& pool = Pool();
        if (pool.empty()) return Lease(std::vector<T>());
        std::vector<T> list = std::move(pool.back());
        pool.pop_back();
        return Lease(std::move(list));
    }

private:
    static std::vector<std::vector<T>>& Pool() {
        thread_local std::vector<std::vector<T>> pool;
        return pool;
    }
};

}  // namespace Quendar::RandomGenerators

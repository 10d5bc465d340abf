#pragma once

#include <algorithm>
#include <bit>
#include <cstddef>
#include <functional>
#include <mutex>
#include <utility>
#include <vector>

namespace Quendar::Core {

// A process-wide pool of arrays, rented and returned without clearing (contents are whatever the
// last user left). Thread-safe.
template <class T>
class ArrayPool {
public:
    static ArrayPool& Shared() {
        static ArrayPool pool;
        return pool;
    }
    // An array of at least `minimum` elements (a power of two, 16 or more).
    std::vector<T> Rent(size_t minimum) {
        size_t size = std::bit_ceil(std::max<size_t>(minimum, 16));
        {
            std::lock_guard lock(mutex_);
            for (auto it = free_.begin(); it != free_.end(); ++it) {
                if (it->size() == size) {
                    std::vector<T> v = std::move(*it);
                    free_.erase(it);
                    return v;
                }
            }
        }
        return std::vector<T>(size);
    }
    void Return(std::vector<T>&& array) {
        if (array.empty()) return;
        std::lock_guard lock(mutex_);
        if (free_.size() < kKept) free_.push_back(std::move(array));
    }

private:
    static constexpr size_t kKept = 64;
    std::mutex mutex_;
    std::vector<std::vector<T>> free_;
};

// Scope-end clean-ups as disposable objects.
class Defer {
public:
    // Runs its action on every Dispose(); when it was never disposed, once when it goes out of scope.
    class Disposer {
    public:
        Disposer() = default;
        explicit Disposer(std::function<void()> action) : DisposeAction(std::move(action)) {}
        Disposer(Disposer&& o) noexcept
            : DisposeAction(std::exchange(o.DisposeAction, nullptr)),
              disposed_(std::exchange(o.disposed_, true)) {}
        Disposer& operator=(Disposer&& o) noexcept {
            if (this != &o) {
                Finish();
                DisposeAction = std::exchange(o.DisposeAction, nullptr);
                disposed_ = std::exchange(o.disposed_, true);
            }
            return *this;
        }
        Disposer(const Disposer&) = delete;
        Disposer& operator=(const Disposer&) = delete;
        ~Disposer() { Finish(); }

        void Dispose() {
            disposed_ = true;
            if (DisposeAction) DisposeAction();
        }

        std::function<void()> DisposeAction;

    private:
        void Finish() {
            if (!disposed_) Dispose();
        }
        bool disposed_ = false;
    };

    // An array rented from the shared pool, returned on Dispose or at scope end.
    template <class T>
    class DeferArrayPool {
    public:
        explicit DeferArrayPool(std::vector<T> value) : Value(std::move(value)) {}
        DeferArrayPool(DeferArrayPool&&) noexcept = default;
        DeferArrayPool& operator=(DeferArrayPool&& o) noexcept {
            if (this != &o) {
                Dispose();
                Value = std::move(o.Value);
            }
            return *this;
        }
        ~DeferArrayPool() { Dispose(); }
        // Returns the array to the pool; it must not be used afterwards.
        void Dispose() { ArrayPool<T>::Shared().Return(std::exchange(Value, {})); }

        std::vector<T> Value;
    };

    static Disposer Action(std::function<void()> disposeAction) { return Disposer(std::move(disposeAction)); }

    template <class T>
    static DeferArrayPool<T> Rent(int count) {
        return DeferArrayPool<T>(ArrayPool<T>::Shared().Rent(count < 0 ? 0 : static_cast<size_t>(count)));
    }
};

}  // namespace Quendar::Core

#pragma once

#include <coroutine>
#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>

#include "platform/assets/asset_load.h"
#include "platform/exception.h"

namespace platform {

// Gives one count of `load` back (Assets does the unloading).
void ReleaseAssetLoad(const std::shared_ptr<detail::AssetLoad>& load);

// A counted hold on an asset loaded by address (Assets::LoadAsync). Copies are the same hold:
// releasing through any of them gives the count back once and makes all of them invalid. A handle
// dropped without Release keeps the asset loaded (a pinned load).
//
// `AssetHandle<void>` is the untyped form: any handle converts to it as the same hold (no second
// count), and `Convert<U>()` reads it back as the type it was loaded as; another type is an
// InvalidCast error naming the address and both types.
template <class T>
class AssetHandle {
public:
    AssetHandle() = default;
    explicit AssetHandle(std::shared_ptr<detail::AssetLoad> load)
        : hold_(std::make_shared<Hold>(Hold{std::move(load), false})) {}
    template <class U>
    requires(std::is_void_v<T> && !std::is_void_v<U>) AssetHandle(const AssetHandle<U>& typed)
        : hold_(typed.hold_) {}

    // Not released, and made by a load.
    bool IsValid() const noexcept { return hold_ && !hold_->released; }
    bool IsDone() const { return Load().status != AsyncOperationStatus::None; }
    AsyncOperationStatus Status() const { return Load().status; }
    const std::string& address() const { return Load().address; }
    // The asset once loaded, null before; a failed load raises its error here, every time.
    std::shared_ptr<const T> Result() const {
        const auto& load = Load();
        if (load.status == AsyncOperationStatus::Failed) std::rethrow_exception(load.error);
        return std::static_pointer_cast<const T>(load.result);
    }
    // The failure of a failed load, else null.
    std::exception_ptr OperationException() const { return Load().error; }

    // A load still pending runs now, on this thread, and is not run again in the next frame;
    // gives the asset or raises the failure.
    std::shared_ptr<const T> WaitForCompletion() const {
        if (Load().status == AsyncOperationStatus::None) detail::CompleteAssetLoadNow(hold_->load);
        return Result();
    }

    // The same hold read as U.
    template <class U>
    AssetHandle<U> Convert() const {
        const auto& load = Load();
        if constexpr (!std::is_void_v<U>) {
            if (load.type != typeid(U))
                Throw(ExceptionKind::InvalidCast, "Unable to cast the asset at address \"" + load.address +
                                                      "\" of type " + detail::AssetTypeName(load.type) +
                                                      " to " + detail::AssetTypeName(typeid(U)) + ".");
        }
        AssetHandle<U> other;
        other.hold_ = hold_;
        return other;
    }

    // Waits for the load; gives the asset or raises the failure.
    struct Awaiter {
        std::shared_ptr<detail::AssetLoad> load;
        CompletionSource<>::Awaiter inner;
        bool await_ready() const noexcept { return inner.await_ready(); }
        void await_suspend(std::coroutine_handle<> h) { inner.await_suspend(h); }
        std::shared_ptr<const T> await_resume() const {
            if (load->status == AsyncOperationStatus::Failed) std::rethrow_exception(load->error);
            return std::static_pointer_cast<const T>(load->result);
        }
    };
    Awaiter operator co_await() const {
        const auto& load = Load();
        return Awaiter{hold_->load, load.done.operator co_await()};
    }

    // Gives the count back; at 0 the asset is unloaded. Releasing an invalid handle is an error.
    void Release() {
        Load();
        hold_->released = true;
        ReleaseAssetLoad(hold_->load);
    }

private:
    template <class>
    friend class AssetHandle;
    using Hold = detail::AssetHold;
    const detail::AssetLoad& Load() const {
        if (!IsValid()) Throw(ExceptionKind::InvalidOperation, "Attempting to use an invalid asset handle.");
        return *hold_->load;
    }
    std::shared_ptr<Hold> hold_;
};

}  // namespace platform

#pragma once

#include <functional>
#include <utility>

#include "core/singletons/static_disposer.h"

namespace Quendar::Core {

// A quit-time disposer around one action; it acts only on Dispose(false), the quit-time call.
class Disposer : public IStaticDisposer {
public:
    std::function<void()> OnDispose;

    explicit Disposer(std::function<void()> dispose) : OnDispose(std::move(dispose)) {}

    void Dispose(bool isDisposing) override {
        if (!isDisposing && OnDispose) OnDispose();
    }
};

}  // namespace Quendar::Core

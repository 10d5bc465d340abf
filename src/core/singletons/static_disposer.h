#pragma once

#include <functional>
#include <memory>
#include <vector>

namespace Quendar::Core {

// Something torn down when the application quits.
class IStaticDisposer {
public:
    virtual ~IStaticDisposer() = default;
    virtual void Dispose(bool isDisposing) = 0;
};

// The quit-time tear-down of plain singletons and any other owner that asks for it. The first
// use (on each main loop) subscribes Dispose to the loop's quit notification.
class StaticDisposer {
public:
    StaticDisposer() = delete;

    // No check for duplicates: an entry registered twice is disposed twice.
    static void Register(std::shared_ptr<IStaticDisposer> disposable);
    static void Register(std::function<void(bool)> disposable);

    // Disposers first, in registration order, then the actions; each is handed false.
    static void Dispose();

    static const std::vector<std::shared_ptr<IStaticDisposer>>& InstancesDisposer();
    static const std::vector<std::function<void(bool)>>& InstancesDisposeAction();

#ifndef CLAWRUN_RELEASE
    // Drops every registration (tests).
    static void ResetForTesting();
#endif

private:
    static void EnsureSubscribed();
};

}  // namespace Quendar::Core

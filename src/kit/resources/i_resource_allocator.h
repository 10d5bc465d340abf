#pragma once

#include <memory>
#include <string>
#include <typeindex>

#include "core/result.h"
#include "platform/tasks/task.h"

namespace Quendar::ResourceManagement {

// Answers requests for assets by label and key; screens that own assets push one on the
// resources context's stack. Two allocators with equal keys count as the same.
class IResourceAllocator {
public:
    virtual ~IResourceAllocator() = default;

    virtual const std::string& Key() const = 0;
    // Makes the allocator ready.
    virtual platform::Task<bool> Alloc() = 0;
    // The asset of `key` within `label`, as the type asked for, or an error.
    virtual platform::Task<Core::Result<std::shared_ptr<const void>>> GetAsync(std::string label,
                                                                               std::string key,
                                                                               std::type_index type) = 0;
    virtual void Disable() = 0;
    virtual void Release() = 0;

    // The typed form of GetAsync.
    template <class T>
    platform::Task<Core::Result<std::shared_ptr<const T>>> GetAsync(std::string label, std::string key) {
        auto request = GetAsync(std::move(label), std::move(key), typeid(T));
        auto result = co_await request;
        if (result.IsErr()) co_return Core::Result<std::shared_ptr<const T>>::Err(*result.Message);
        co_return Core::Result<std::shared_ptr<const T>>::Ok(
            std::static_pointer_cast<const T>(result.Unwrap()));
    }
};

// A screen that owns an allocator; the screen controllers tell it when to allocate, disable and
// release it. No screen of the game is one yet.
class IResourceAllocatorLocation {
public:
    virtual ~IResourceAllocatorLocation() = default;
    virtual platform::Task<bool> Allocate() = 0;
    virtual void DisableAllocator() = 0;
    virtual void ReleaseAllocator() = 0;
};

}  // namespace Quendar::ResourceManagement

/*
 * Ends every lookup with an error result instead of an asset, so a caller always gets an answer it
 * can test with IsErr.
 */
#pragma once

#include <memory>
#include <string>
#include <typeindex>

#include "kit/resources/i_resource_allocator.h"

namespace Quendar::ResourceManagement {

// The bottom of the allocator stack: holds nothing, so every request is "Reload asset".
class DefaultAllocator final : public IResourceAllocator {
public:
    static constexpr const char* kReloadAsset = "Reload asset";

    const std::string& Key() const override {
        // Shared by all instances, so the returned reference stays valid and any two of them count
        // as the same allocator.
        static const std::string key = "Default";
        return key;
    }
    // Succeeds at once, as there is nothing to prepare.
    platform::Task<bool> Alloc() override { co_return true; }
    platform::Task<Core::Result<std::shared_ptr<const void>>> GetAsync(std::string, std::string,
                                                                       std::type_index) override {
        co_return Core::Result<std::shared_ptr<const void>>::Err(std::string(kReloadAsset));
    }
    using IResourceAllocator::GetAsync;
    // Its own synchronous form.
    template <class T>
    Core::Result<std::shared_ptr<const T>> Get(const std::string&, const std::string&) const {
        // Answers without a task, for callers that cannot await.
        return Core::Result<std::shared_ptr<const T>>::Err(std::string(kReloadAsset));
    }
    void Disable() override {}
    void Release() override {}
};

}  // namespace Quendar::ResourceManagement

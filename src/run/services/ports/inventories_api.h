/*
 * Abstract port with a single operation, adding a resource; nothing here reads a balance or
 * reports a result.
 */
#pragma once

#include <string_view>

#include "config/values/resource.h"

namespace Game::GameSystem {

// The meta wallet (Inventories.API).
class IInventoriesApi {
public:
    static constexpr std::string_view kPortName = "Inventories.API";
    virtual ~IInventoriesApi() = default;

    virtual void AddResource(const Resource& resource) = 0;
};

}  // namespace Game::GameSystem

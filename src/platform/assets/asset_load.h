#pragma once

#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <typeindex>

#include "platform/tasks/completion_source.h"

namespace platform {

struct AssetEntry;

// Where a load by address stands.
enum class AsyncOperationStatus : uint8_t { None, Succeeded, Failed };

namespace detail {
struct AssetTable;

// One counted load of one address as one type, shared by every handle of it.
struct AssetLoad {
    std::string address;
    std::type_index type = typeid(void);
    int32_t refs = 0;
    AsyncOperationStatus status = AsyncOperationStatus::None;
    bool running = false;  // its load function is on the stack
    std::shared_ptr<const void> result;
    std::exception_ptr error;
    CompletionSource<> done;  // completes once, success or failure
    std::function<std::shared_ptr<const void>()> load;
    std::weak_ptr<AssetTable> table;  // gone with its loop
};

// What the copies of one handle share: the load and whether they gave its count back.
struct AssetHold {
    std::shared_ptr<AssetLoad> load;
    bool released;
};

// Runs a pending load now on the calling (main) thread; the frame's own run then finds it done.
// Waiting on a load that is itself running (a load that waits for itself) is an InvalidOperation.
void CompleteAssetLoadNow(const std::shared_ptr<AssetLoad>& load);

// The readable name of a loaded type, for messages.
std::string AssetTypeName(std::type_index type);
}  // namespace detail

}  // namespace platform

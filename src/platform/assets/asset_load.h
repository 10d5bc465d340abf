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
    std::shared_ptr<const void> result;
    std::exception_ptr error;
    CompletionSource<> done;  // completes once, success or failure
    std::function<std::shared_ptr<const void>(const AssetEntry&)> load;
    std::weak_ptr<AssetTable> table;  // gone with its loop
};
}  // namespace detail

}  // namespace platform

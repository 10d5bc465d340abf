#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// The save-data store: text records by key. Implementations are thread-safe (writes come from
// the save worker while the main thread reads) and raise the IO exception when the medium fails;
// a missing key is not a failure.
class ISaveDataStore {
public:
    // The largest record text the game saves or reads back (the run save is far below it).
    static constexpr size_t kMaxRecordBytes = size_t{16} << 20;

    virtual ~ISaveDataStore() = default;
    virtual bool Has(std::string_view key) const = 0;
    virtual std::optional<std::string> Read(std::string_view key) const = 0;
    virtual void Write(std::string_view key, std::string_view text) = 0;
    virtual void Remove(std::string_view key) = 0;
    virtual std::vector<std::string> Keys() const = 0;
};

}  // namespace platform

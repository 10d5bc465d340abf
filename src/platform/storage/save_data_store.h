#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// One change of a batch: the key's new text, or none to remove the key.
struct StoreChange {
    std::string key;
    std::optional<std::string> text;
};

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
    // Applies every change, in order, all or nothing: after a failure (the IO exception) the
    // store holds what it held before.
    virtual void Apply(std::span<const StoreChange> changes) = 0;
    virtual std::vector<std::string> Keys() const = 0;

    void Write(std::string_view key, std::string_view text) {
        StoreChange change{std::string(key), std::string(text)};
        Apply(std::span<const StoreChange>(&change, 1));
    }
    void Remove(std::string_view key) {
        StoreChange change{std::string(key), std::nullopt};
        Apply(std::span<const StoreChange>(&change, 1));
    }
};

}  // namespace platform

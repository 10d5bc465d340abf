/*
 * Changes and reads the counters directly in the facade's record, where the map holds one int32
 * per key. Adding to a counter also saves, while resetting one touches memory alone.
 */
#include "meta/economy/user_data_collections.h"

#include "meta/economy/enum_collection.h"

namespace Game::RetentionLayer::UserDataCollections {

void API::IncreaseCounter(const std::string& key, int32_t value) {
    auto& counters = Record(kName).counters;
    auto& count = counters[key];
    // The sum is taken in 64 bits because an int32 sum could overflow before Saturate cuts it:
    // 2147483647 + 1 stays 2147483647.
    count = Economy::GResources::Models::detail::Saturate(static_cast<int64_t>(count) + value);
    Slot::Save();
}

int32_t API::GetCounter(const std::string& key) {
    const auto& counters = Record(kName).counters;
    auto it = counters.find(key);
    return it == counters.end() ? 0 : it->second;
}

bool API::TryGetCounter(const std::string& key, int32_t& value) {
    const auto& counters = Record(kName).counters;
    auto it = counters.find(key);
    if (it == counters.end()) return false;
    value = it->second;
    return true;
}

int32_t API::ResetCounter(const std::string& key) {
    auto& counters = Record(kName).counters;
    auto it = counters.find(key);
    if (it != counters.end()) it->second = 0;
    // Reads 0 both for a key just reset and for a missing one, without adding it.
    return GetCounter(key);
}

int32_t API::DEBUG_Count(const std::string& key, int32_t increment) {
    IncreaseCounter(key, increment);
    return GetCounter(key);
}

}  // namespace Game::RetentionLayer::UserDataCollections

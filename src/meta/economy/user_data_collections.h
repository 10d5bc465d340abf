#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "core/data/i_data.h"
#include "meta/feature_facade.h"

namespace Game::RetentionLayer::UserDataCollections {

// The player's lifetime counters of meta actions ("UserDataCollections"), by text key.
struct Data : Quendar::Core::IData {
    std::map<std::string, int32_t> counters;
    void SetDefaultValue() override { Version = 1; }
};
RECORD_FIELDS_DERIVED(Data, Quendar::Core::IData, FIELD(counters))

class API : public Game::Api::FeatureFacade<Data, 1> {
public:
    static constexpr const char* kName = "UserDataCollections.API";

    // The facade's start and nothing more.
    static void Initialize() { InitializeRecord(); }
    static void OverwriteData(std::shared_ptr<Data> data) { OverwriteRecord(std::move(data)); }

    // Adds the key at 0 when missing, then `value` (any sign; the total is kept in the int32
    // range), and saves.
    static void IncreaseCounter(const std::string& key, int32_t value);
    // 0 for a key never counted (nothing is added).
    static int32_t GetCounter(const std::string& key);
    static bool TryGetCounter(const std::string& key, int32_t& value);
    // An existing key back to 0 (a missing one stays missing), unsaved: the next save writes it.
    static int32_t ResetCounter(const std::string& key);
    static int32_t DEBUG_Count(const std::string& key, int32_t increment);
};

}  // namespace Game::RetentionLayer::UserDataCollections

#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "config/values/resource.h"
#include "core/data/i_data.h"
#include "meta/feature_facade.h"
#include "platform/tasks/task.h"

namespace Game::RetentionLayer::GachaSystems {

namespace Models {

// The pity counters of every banner ("GachaData"), keyed by the trigger's counter key. A key
// that is absent reads as API::DEFAULT_VALUE.
struct Data : Quendar::Core::IData {
    std::map<std::string, int32_t> pityTimes;

    void SetDefaultValue() override {
        Version = 1;
        pityTimes.clear();
    }
};
RECORD_FIELDS_DERIVED(Data, Quendar::Core::IData, FIELD(pityTimes))

}  // namespace Models

// The counter store behind every banner's pity. Banners are rebuilt from the tables whenever a
// screen needs one and find their counters again by key, so a renamed banner or a changed pity
// count starts new counters and the old keys stay in the record.
class API : public Game::Api::FeatureFacade<Models::Data, 1> {
public:
    static constexpr const char* kName = "GachaSystems.API";
    // Counters start at 1, so a trigger of N fires on roll N.
    static constexpr int32_t DEFAULT_VALUE = 1;

    // No record: the defaults, saved. Another version: reset (the old text kept aside).
    static void Initialize();
    static void OverwriteData(std::shared_ptr<Models::Data> data);
    static void Dispose() {}

    // The stored counter, DEFAULT_VALUE when absent.
    static int32_t GetPityTimes(const std::string& counterKey);
    // Stores the counter (or DEFAULT_VALUE) plus `count`, never clamped; every call saves the
    // whole record.
    static int32_t IncreasePityCounter(const std::string& counterKey, int32_t count);
    // "pity_trigger_" + key.
    static std::string GetPityCounterKey(const std::string& key);

    // The debug roll: record `id` of the chest table rolled `count` times on the banner
    // "sim_limited_banner", each result added to the wallet at once, then one merged reward
    // display of them all (none for a count of 0). No price is spent.
    static platform::Task<> GachaSim(int32_t id, int32_t count);
    // As above, `onRoll` told each result as it is added.
    static platform::Task<> GachaSim(int32_t id, int32_t count, std::function<void(const Resource&)> onRoll);

#ifndef CLAWRUN_RELEASE
    // "gacha.sim ID COUNT" on the development console, started and not awaited. Once per process.
    static void RegisterConsoleCommands();
#endif
};

}  // namespace Game::RetentionLayer::GachaSystems

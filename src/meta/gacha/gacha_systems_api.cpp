/*
 * Keeps pity counters in one saved record and offers a debug roll of a chest banner. Reads leave
 * the record untouched, while an increment changes it and saves it before returning. The debug
 * roll builds a banner from the chest table, credits its results one by one and then awaits a
 * single merged display.
 */
#include "meta/gacha/gacha_systems_api.h"

#include <vector>

#include "meta/economy/inventories_api.h"
#include "meta/gacha/equipment_chest.h"
#include "meta/rewards/resource_operations.h"

#ifndef CLAWRUN_RELEASE
#include "platform/debug_console/debug_console.h"
#endif

namespace Game::RetentionLayer::GachaSystems {

void API::Initialize() {
    InitializeRecord();
}

void API::OverwriteData(std::shared_ptr<Models::Data> data) {
    OverwriteRecord(std::move(data));
}

// Looks the key up with find, because operator[] would insert a 0 for an unknown key and break the
// rule that an absent counter reads as 1.
int32_t API::GetPityTimes(const std::string& counterKey) {
    const auto& counters = Record(kName).pityTimes;
    const auto it = counters.find(counterKey);
    return it == counters.end() ? DEFAULT_VALUE : it->second;
}

int32_t API::IncreasePityCounter(const std::string& counterKey, int32_t count) {
    auto& counters = Record(kName).pityTimes;
    const auto it = counters.find(counterKey);
    // A first increase starts from the default, not from 0: adding 5 to an absent counter stores
    // 6.
    const int32_t value = (it == counters.end() ? DEFAULT_VALUE : it->second) + count;
    counters[counterKey] = value;
    Slot::Save();
    return value;
}

std::string API::GetPityCounterKey(const std::string& key) {
    return "pity_trigger_" + key;
}

platform::Task<> API::GachaSim(int32_t id, int32_t count) {
    return GachaSim(id, count, nullptr);
}

platform::Task<> API::GachaSim(int32_t id, int32_t count, std::function<void(const Resource&)> onRoll) {
    const auto& record = EquipmentChestBanners::Record(id);
    // The banner name is part of the counter keys, so the simulation's own name keeps its pity
    // progress apart from banners with other names.
    auto banner = EquipmentChestBanners::Build(record, EquipmentChestBanners::SIM_BANNER_NAME);
    std::vector<Resource> results;
    // Nothing is awaited inside the loop, so the wallet holds every result before the display
    // starts. A count of 0 or less skips the loop.
    for (int32_t i = 0; i < count; ++i) {
        Resource result = banner->Gacha();
        Economy::Inventories::API::AddResource(result);
        if (onRoll) onRoll(result);
        // The result is moved last, since the wallet and the callback still read it above.
        results.push_back(std::move(result));
    }
    co_await Economy::GResources::Operations::ResourceOperations::ShowMergedRewardsAsync(std::move(results),
                                                                                         {}, {});
}

#ifndef CLAWRUN_RELEASE

namespace {

// The commands of "gacha." run on this stand-in: the API itself is static.
struct GachaConsoleTarget {};

}  // namespace

void API::RegisterConsoleCommands() {
    using platform::ConsoleArgs;
    using platform::ConsoleParam;
    using platform::DebugConsole;
    // Static, as the registration made below refers to the target after this call has returned.
    static GachaConsoleTarget target;
    static DebugConsole::TargetHandle handle;
    if (!DebugConsole::HasCommand("gacha.sim")) {
        DebugConsole::Register<GachaConsoleTarget>(
            "gacha.", "sim",
            "rolls chest record ID COUNT times on the banner sim_limited_banner and shows the results",
            {ConsoleParam::Int("id"), ConsoleParam::Int("count")}, platform::ConsoleCommandMode::Started,
            [](GachaConsoleTarget&, ConsoleArgs args) -> platform::Task<std::string> {
                co_await GachaSim(static_cast<int32_t>(args.Int(0)), static_cast<int32_t>(args.Int(1)));
                co_return "";
            });
    }
    // The target has its own check, so a second call adds neither the command nor the target
    // again.
    if (!DebugConsole::HasTarget("gacha.")) handle = DebugConsole::RegisterTarget("gacha.", target);
}

#endif

}  // namespace Game::RetentionLayer::GachaSystems

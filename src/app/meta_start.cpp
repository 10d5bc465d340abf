#include "app/meta_start.h"

#include <iostream>
#include <memory>
#include <optional>
#include <string>

#include "accounts/record_store/runtime_database.h"
#include "app/game_start.h"
#include "app/save_store_startup.h"
#include "core/time/device_clock.h"
#include "meta/economy/inventories_api.h"
#include "meta/economy/user_data_collections.h"
#include "meta/energy/energy_packs.h"
#include "meta/energy/stamina_api.h"
#include "meta/runtime/run_port_adapters.h"
#include "meta/runtime/runtime_api.h"
#include "meta/time/time_formats.h"
#include "meta/time/timer.h"
#include "meta/time/timers_api.h"
#include "platform/exception.h"
#include "platform/frame_loop.h"

namespace Game::App {
namespace {

using Inventories = RetentionLayer::Economy::Inventories::API;
using Counters = RetentionLayer::UserDataCollections::API;
using Accounts::RuntimeDatabase;

template <class Facade>
void PrintRecord(const char* key) {
    const auto data = Facade::GetData();
    std::cout << key << " Version " << (data ? std::to_string(data->Version) : std::string("(none)")) << "\n";
}

// Minutes and seconds, with the hours in front from one hour on.
std::string Clock(Quendar::Core::TickSpan span) {
    using Formats = RetentionLayer::Timers::TimeFormats;
    const auto format = span >= std::chrono::hours(1) ? Formats::Hours | Formats::Minutes | Formats::Seconds
                                                      : Formats::Minutes | Formats::Seconds;
    return RetentionLayer::Timers::TimeFormatsExtensions::ToFormattedTimeInSeconds(span, format);
}

void PrintEnergy() {
    auto& energy = RetentionLayer::StaminaAPI::GetStamina(RetentionLayer::StaminaType::Energy);
    std::cout << "energy " << Inventories::GetResource(ResourceType::Stamina, Id(0)) << "/"
              << static_cast<int32_t>(energy.GetCapacity()) << ", next in "
              << Clock(energy.TimeUntilNext().Value()) << ", full in "
              << Clock(energy.TimeUntilFull().Value()) << "\n";
}

void PrintClock() {
    using Timers = RetentionLayer::Timers::API;
    std::cout << "clock: now " << RetentionLayer::Timers::Timer::Instance().Now().ToString() << ", next day "
              << Timers::GetNextDayDate().ToString() << ", next week " << Timers::GetNextWeekDate().ToString()
              << "\n";
}

std::unique_ptr<Quendar::Core::ManualDeviceClock>& DeviceTime() {
    static std::unique_ptr<Quendar::Core::ManualDeviceClock> clock;
    return clock;
}

}  // namespace

void StartMeta() {
    Api::RunPortAdapters::InstallStandIns();
    Api::RuntimeApi::Initialize();
    Api::RunPortAdapters::Install();
}

void ReadMetaCommand(const CommandLine& line) {
    (void)line.Text("--device-time");
    (void)line.Whole("--seconds", 0);
}

int RunMetaCommand(const CommandLine& line) {
    ReadMetaCommand(line);
    if (const auto text = line.Text("--device-time"); !text.empty()) {
        const auto time = Quendar::Core::DateTime::TryParse(text);
        if (!time) {
            std::cerr << "clawrun: --device-time needs a UTC time like 2025-06-01T10:00:00Z, not " << text
                      << "\n";
            return 2;
        }
        DeviceTime() = std::make_unique<Quendar::Core::ManualDeviceClock>(*time);
    }
    PrepareStartUp();
    auto& loop = platform::FrameLoop::Main();
    if (!LoadTables(loop, false)) {
        loop.RunQuitPath();
        return 1;
    }
    auto saves = clawrun::SaveStore::Open();
    if (!saves) {
        loop.RunQuitPath();
        return 1;
    }
    try {
        StartMeta();
    } catch (const std::exception& e) {
        std::cerr << "clawrun: the meta start-up failed: " << e.what() << "\n";
        loop.RunQuitPath();
        return 1;
    }
    // Frames at 60 Hz: the meta clock ticks once a second of them.
    loop.RunFrames(static_cast<int>(line.Whole("--seconds", 0) * 60), 1.0 / 60);
    PrintRecord<Inventories>(RuntimeDatabase::INVENTORY_PATH);
    PrintRecord<Counters>(RuntimeDatabase::USER_DATA_COLLECTIONS_PATH);
    PrintRecord<RetentionLayer::Stamina::API>(RuntimeDatabase::ENERGY_RECHARGE_PATH);
    PrintRecord<RetentionLayer::Timers::API>(RuntimeDatabase::TIMER_PATH);
    for (const auto& resource : Inventories::GetResources())
        std::cout << platform::EnumName(resource.type) << "~" << resource.id.ToString() << " "
                  << resource.amount << "\n";
    const auto& counters = Counters::GetData()->counters;
    std::cout << counters.size() << (counters.size() == 1 ? " counter" : " counters") << "\n";
    for (const auto& [key, count] : counters) std::cout << key << " " << count << "\n";
    PrintEnergy();
    PrintClock();
    loop.RunQuitPath();
    return 0;
}

}  // namespace Game::App

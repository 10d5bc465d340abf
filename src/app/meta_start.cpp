#include "app/meta_start.h"

#include <iostream>

#include "accounts/record_store/runtime_database.h"
#include "app/game_start.h"
#include "app/save_store_startup.h"
#include "meta/economy/inventories_api.h"
#include "meta/economy/user_data_collections.h"
#include "meta/runtime/run_port_adapters.h"
#include "meta/runtime/runtime_api.h"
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

}  // namespace

void StartMeta() {
    Api::RunPortAdapters::InstallStandIns();
    Api::RuntimeApi::Initialize();
    Api::RunPortAdapters::Install();
}

void ReadMetaCommand(const CommandLine&) {}

int RunMetaCommand(const CommandLine& line) {
    ReadMetaCommand(line);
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
    PrintRecord<Inventories>(RuntimeDatabase::INVENTORY_PATH);
    PrintRecord<Counters>(RuntimeDatabase::USER_DATA_COLLECTIONS_PATH);
    for (const auto& resource : Inventories::GetResources())
        std::cout << platform::EnumName(resource.type) << "~" << resource.id.ToString() << " "
                  << resource.amount << "\n";
    const auto& counters = Counters::GetData()->counters;
    std::cout << counters.size() << (counters.size() == 1 ? " counter" : " counters") << "\n";
    for (const auto& [key, count] : counters) std::cout << key << " " << count << "\n";
    loop.RunQuitPath();
    return 0;
}

}  // namespace Game::App

#include "meta/runtime/run_port_adapters.h"

#include <memory>

#include "meta/economy/inventories_api.h"
#include "run/services/ports/recording_ports.h"
#include "run/services/ports/service_port.h"

namespace Game::Api {
namespace {
using Inventories = RetentionLayer::Economy::Inventories::API;
}  // namespace

bool InventoriesWallet::CanAfford(const Resource& resource) const {
    return Inventories::CanAfford(resource);
}

void InventoriesWallet::Spend(const Resource& resource) {
    Inventories::Spend(resource);
}

void InventoriesPort::AddResource(const Resource& resource) {
    Inventories::AddResource(resource);
}

void RunPortAdapters::InstallStandIns() {
    using GameSystem::Port;
    if (!Port<GameSystem::IHomeSettingOperations>::IsInstalled())
        Port<GameSystem::IHomeSettingOperations>::Install(
            std::make_shared<GameSystem::RecordingHomeSettingOperations>());
    if (!Port<GameSystem::IPrivilegeCardsApi>::IsInstalled())
        Port<GameSystem::IPrivilegeCardsApi>::Install(
            std::make_shared<GameSystem::RecordingPrivilegeCardsApi>());
}

void RunPortAdapters::Install() {
    Wallet::Install(std::make_shared<InventoriesWallet>());
    GameSystem::Port<GameSystem::IInventoriesApi>::Install(std::make_shared<InventoriesPort>());
}

}  // namespace Game::Api

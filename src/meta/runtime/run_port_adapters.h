#pragma once

#include "config/values/resource.h"
#include "run/mode/ports/wallet.h"
#include "run/services/ports/inventories_api.h"

namespace Game::Api {

// The run's view of the wallet, over Inventories.API.
class InventoriesWallet final : public IWallet {
public:
    bool CanAfford(const Resource& resource) const override;
    void Spend(const Resource& resource) override;
};

// The run's grants into the wallet, over Inventories.API.
class InventoriesPort final : public GameSystem::IInventoriesApi {
public:
    void AddResource(const Resource& resource) override;
};

struct RunPortAdapters {
    // Before the start-up: the services its settings step reaches that no meta feature
    // provides yet get the recording stand-ins (a service already installed is kept).
    static void InstallStandIns();
    // After the start-up: the run's wallet and grants go to the real wallet.
    static void Install();
};

}  // namespace Game::Api

#pragma once

#include <map>
#include <vector>

#include "config/values/resource.h"
#include "run/mode/ports/installed_port.h"

namespace Game {

// The meta game's resources the player owns (Inventories.API), as far as starting a run needs.
class IWallet {
public:
    virtual ~IWallet() = default;
    // True when the owned amount is at least the resource's amount.
    virtual bool CanAfford(const Resource& resource) const = 0;
    // Removes the amount (never below 0), counts the spending and saves.
    virtual void Spend(const Resource& resource) = 0;
};

struct Wallet : InstalledPort<IWallet> {
    static bool CanAfford(const Resource& resource) { return Get("Inventories.API").CanAfford(resource); }
    static void Spend(const Resource& resource) { Get("Inventories.API").Spend(resource); }
};

// Owned amounts by resource type; keeps what was spent.
class RecordingWallet : public IWallet {
public:
    bool CanAfford(const Resource& resource) const override {
        auto it = owned.find(resource.type);
        return (it == owned.end() ? 0 : it->second) >= resource.amount;
    }
    void Spend(const Resource& resource) override {
        auto& amount = owned[resource.type];
        amount = amount > resource.amount ? amount - resource.amount : 0;
        spent.push_back(resource);
    }
    std::map<ResourceType, int32_t> owned;
    std::vector<Resource> spent;
};

}  // namespace Game

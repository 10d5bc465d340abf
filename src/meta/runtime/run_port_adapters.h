#pragma once

#include "config/values/resource.h"
#include "run/mode/ports/analytics.h"
#include "run/mode/ports/wallet.h"
#include "run/services/ports/experiences_api.h"
#include "run/services/ports/features_api.h"
#include "run/services/ports/inventories_api.h"
#include "run/services/ports/shared_timer_api.h"
#include "run/services/ports/tutorials_api.h"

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

// The class levels' walk, over Experiences.API.
class ExperiencesPort final : public GameSystem::IExperiencesApi {
public:
    GameSystem::LevelInfo GetLevelInfo(int32_t currentExp,
                                       const std::vector<std::pair<int32_t, int32_t>>& levels) const override;
};

// The run's tutorial flags, over Tutorials.API.
class TutorialsPort final : public GameSystem::ITutorialsApi {
public:
    bool IsFinishTutorial(RetentionLayer::TutorialsType type) const override;
    void FinishTutorial(RetentionLayer::TutorialsType type) override;
};

// The run's questions about open features, over Features.API.
class FeaturesPort final : public GameSystem::IFeaturesApi {
public:
    bool IsHasMechanic(RetentionLayer::FeaturesType type) const override;
};

// The run's screens' countdowns, on the meta Timer.
class SharedTimerPort final : public GameSystem::ISharedTimerApi {
public:
    void RegisterListener(const std::string& key, double seconds, std::function<void()> onFinish) override;
    void UnregisterListener(const std::string& key) override;
};

// The run's "level_end", over Analytics.API.
class RunAnalyticsPort final : public Game::Analytics::IAnalytics {
public:
    void CampaignRunCompeted(const BaseGameplayModeData& data) override;
};

struct RunPortAdapters {
    // Before the start-up (a service already installed is kept): the privilege cards and the
    // mailbox as the run's and the grants' ports, and the recording stand-ins of the services no
    // screen provides yet: the home settings, the popups and the tutorial overlay.
    static void InstallStandIns();
    // After the start-up: the run's wallet and grants go to the real wallet, its level walk,
    // tutorial flags and run analytics to the meta facades.
    static void Install();
};

}  // namespace Game::Api

#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "meta/rewards/resource_operations.h"
#include "meta/seven_days/seven_days_operations.h"
#include "meta/seven_days/seven_days_quest_systems.h"
#include "platform/tasks/task.h"
#include "run/services/ports/popup_controller.h"

namespace Game::RetentionLayer::SevenDaysQuestSystems {

// The fifteen-day event popup as the event's services reach it (popup `SevenDayQuest`, through
// the popup controller's GetPopupAsync). The screen builds `Operations` at its set-up, releases
// them when it hides and, as a gaining-resource screen, opens its premium side when handed the
// premium product's grant.
class ISevenDayQuestPopup : public GameSystem::IPopupView {
public:
    virtual platform::Task<> RefreshAsync(std::shared_ptr<GameSystem::IPopupState> state,
                                          platform::CancellationToken token) = 0;
    // Shows the quests of one day.
    virtual void UpdateQuest(DayService& dayService) = 0;
    // Shows the reward track.
    virtual void UpdateRewards(RewardsService& rewardsService) = 0;
    // The purchase button and, when bought, the premium rewards.
    virtual void UpdateUIWhenPurchasePremium(bool isBuyPremium) = 0;
};

// A stand-in for the popup that draws nothing: it keeps every call, and does what the screen
// does with the services (build them at Setup, release them at Hide, take the premium grant).
class RecordingSevenDayQuestPopup final
    : public ISevenDayQuestPopup,
      public Economy::GResources::Operations::ResourceOperations::IGainingResourceListener {
public:
    using Listeners = Economy::GResources::Operations::ResourceOperations;

    ~RecordingSevenDayQuestPopup() override { Hide(); }

    // The screen's set-up: the services built, the current day sorted and shown, listening for grants.
    void Setup() {
        operations = std::make_unique<Operations>();
        auto& missions = operations->Missions();
        missions.SelectDay(missions.CurrentDay());
        if (auto day = missions.GetDayService(missions.CurrentDay()); !day.IsErr()) {
            day.Value->SortQuest();
            UpdateQuest(*day.Value);
        }
        UpdateRewards(operations->Rewards());
        Listeners::RegisterGainingResourceListener(this);
    }
    void Hide() {
        if (!operations) return;
        Listeners::UnregisterGainingResourceListener(this);
        operations->Release();
        operations.reset();
    }

    platform::Task<> RefreshAsync(std::shared_ptr<GameSystem::IPopupState>,
                                  platform::CancellationToken) override {
        ++refreshes;
        return platform::CompletedTask();
    }
    void UpdateQuest(DayService& dayService) override { shownDays.push_back(dayService.Day()); }
    void UpdateRewards(RewardsService&) override { ++rewardUpdates; }
    void UpdateUIWhenPurchasePremium(bool isBuyPremium) override { premiumUpdates.push_back(isBuyPremium); }

    bool CanClaimProfitsImmediately(const std::string& key) override {
        return operations && key == API::UNLOCK_PREMIUM_KEY;
    }
    void OnGainingResources(const std::string& key, const std::vector<Resource>& resources) override {
        grants.emplace_back(key, resources);
        if (!operations || key != API::UNLOCK_PREMIUM_KEY) return;
        operations->Rewards().UnlockPremium();
        UpdateUIWhenPurchasePremium(true);
    }

    std::unique_ptr<Operations> operations;
    int refreshes = 0;
    int rewardUpdates = 0;
    std::vector<int32_t> shownDays;
    std::vector<bool> premiumUpdates;
    std::vector<std::pair<std::string, std::vector<Resource>>> grants;
};

}  // namespace Game::RetentionLayer::SevenDaysQuestSystems

#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "config/types/currency_type.h"
#include "platform/math/vector.h"
#include "platform/tasks/cancellation.h"
#include "platform/tasks/task.h"
#include "run/entities/selection/has_selection_tokens.h"
#include "run/entities/selection/rerollable.h"
#include "run/entities/selection/selector_async.h"
#include "run/entities/selection/skippable.h"
#include "run/reward.h"
#include "run/services/ports/popup_controller.h"

namespace platform {
class RectTransform;
}

namespace Game::GameSystem {

// What the reward popup is opened with: one card per selection token; claiming sends the chosen
// index (every index when it claims all) to the selector, skipping an empty list. The skip button
// shows only with a skip reward, the advert button only while the rerollable can reroll.
struct ChooseRewardPopupState : IPopupState {
    Gameplay::Modes::Base::Rewards::Reward::RewardType rewardType =
        Gameplay::Modes::Base::Rewards::Reward::RewardType::None;
    IHasSelectionTokens* hasSelectionTokens = nullptr;
    ISelectorAsync<int32_t>* selectorAsync = nullptr;
    ISkippable* skippable = nullptr;    // may be absent
    IRerollable* rerollable = nullptr;  // may be absent
    std::map<CurrencyType, int32_t> playerInventoryCurrencies;
    std::function<void()> onClickPlayerInventory;
};

// The open reward popup as the rewarding state drives it.
class IChooseRewardPopup : public IPopupView {
public:
    // Sets the open popup up again from a new state.
    virtual platform::Task<> RefreshAsync(std::shared_ptr<ChooseRewardPopupState> state,
                                          platform::CancellationToken token) = 0;
    // Flies the icons of the options along a trail to the default target.
    virtual platform::Task<> ShowTrailRewardAsync(const std::vector<SelectionToken>& options,
                                                  platform::CancellationToken token) = 0;
    // The same, to a screen position.
    virtual platform::Task<> ShowTrailRewardAsync(const std::vector<SelectionToken>& options,
                                                  platform::Vector3 position,
                                                  platform::CancellationToken token) = 0;
    // What the reward tutorial points at: the whole list of cards, then the first card's icon
    // (null while the popup has neither).
    virtual platform::RectTransform* GetRewardContainerRect() = 0;
    virtual platform::RectTransform* GetFirstRewardIconRect() = 0;
    // The tutorial's tap on the first card's icon, as the player's would be.
    virtual void ClickFirstRewardIcon() = 0;
};

// A reward popup that draws nothing and keeps what it was asked to do.
class RecordingChooseRewardPopup final : public IChooseRewardPopup {
public:
    std::vector<std::shared_ptr<ChooseRewardPopupState>> refreshed;
    struct Trail {
        std::vector<SelectionToken> options;
        bool toPosition = false;
        platform::Vector3 position{};
    };
    std::vector<Trail> trails;
    int32_t containerRectAsked = 0;
    int32_t firstIconRectAsked = 0;
    int32_t firstIconClicks = 0;

    platform::Task<> RefreshAsync(std::shared_ptr<ChooseRewardPopupState> state,
                                  platform::CancellationToken) override {
        refreshed.push_back(std::move(state));
        return platform::CompletedTask();
    }
    platform::Task<> ShowTrailRewardAsync(const std::vector<SelectionToken>& options,
                                          platform::CancellationToken) override {
        trails.push_back({options, false, {}});
        return platform::CompletedTask();
    }
    platform::Task<> ShowTrailRewardAsync(const std::vector<SelectionToken>& options,
                                          platform::Vector3 position, platform::CancellationToken) override {
        trails.push_back({options, true, position});
        return platform::CompletedTask();
    }
    platform::RectTransform* GetRewardContainerRect() override {
        ++containerRectAsked;
        return nullptr;
    }
    platform::RectTransform* GetFirstRewardIconRect() override {
        ++firstIconRectAsked;
        return nullptr;
    }
    void ClickFirstRewardIcon() override { ++firstIconClicks; }
};

}  // namespace Game::GameSystem

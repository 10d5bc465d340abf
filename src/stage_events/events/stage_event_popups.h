#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "config/tables/meta/goods_state.h"
#include "config/values/resource.h"
#include "platform/tasks/cancellation.h"
#include "platform/tasks/task.h"
#include "platform/tween/tween.h"
#include "platform/tween/tween_manager.h"
#include "run/entities/selection/selection_token.h"
#include "run/mode/ports/exchanger.h"
#include "run/operations/upgradable_item.h"
#include "run/services/ports/popup_controller.h"

namespace Game::StageEvents {

// The store popups the trading events open, their states and what the rules drive while one is
// open. The popups themselves belong to the screens; the rules reach an open one through
// IPopupController::GetPopupAsync and skip the call when there is none.

// The upgrade store (PopupIndex::BlacksmithStore), the blacksmith's and the merchant's.
struct BlacksmithStorePopupState : GameSystem::IPopupState {
    IUpgradeItemController* controller = nullptr;
};

// The refund shown after a failed upgrade: the passive it comes from and what it pays back.
struct ReturnPanelState {
    int32_t perkId = 0;
    Resource returnCurrency;
};

// One offer of an upgrade store (PopupIndex::UpgradeItem); its button calls
// controller->ExchangeAsync(selectionIndex).
struct UpgradeItemPopupState : GameSystem::IPopupState {
    int32_t selectionIndex = -1;
    UpgradableItem upgradableItem;
    Resource cost;
    GoodsState upgradeState = GoodsState::CanBuy;
    IUpgradeItemController* controller = nullptr;
};

// The collector's offers (PopupIndex::CollectorTreasure); the traded offer is marked.
struct CollectorTreasurePopupState : GameSystem::IPopupState {
    IExchangeItemController* controller = nullptr;
    std::function<void()> onClickPlayerInventory;
    int32_t tradedElementIndex = -1;

    CollectorTreasurePopupState() = default;
    CollectorTreasurePopupState(IExchangeItemController* controller_, std::function<void()> onClick)
        : controller(controller_), onClickPlayerInventory(std::move(onClick)) {}
    // A copy of `other` marking `traded`.
    CollectorTreasurePopupState(const CollectorTreasurePopupState& other, int32_t traded)
        : controller(other.controller),
          onClickPlayerInventory(other.onClickPlayerInventory),
          tradedElementIndex(traded) {}
};

// One trade (PopupIndex::TradingItem): the held item given (Empty until picked) for the offer.
struct TradingItemPopupState : GameSystem::IPopupState {
    SelectionToken fromItem;
    SelectionToken toItem;
    // The give slot was tapped.
    std::function<void()> requestFromItem;
    // Confirm; true when the give slot holds an item.
    std::function<void(bool)> process;
};

// A store popup that redraws itself from a new state (upgrade store, collector, merchant).
class IStorePopup : public GameSystem::IPopupView {
public:
    virtual platform::Task<> RefreshAsync(std::shared_ptr<GameSystem::IPopupState> state,
                                          platform::CancellationToken token) = 0;
};

// The open upgrade popup.
class IUpgradeItemPopup : public GameSystem::IPopupView {
public:
    virtual platform::SequencePtr ShowFailedPanel() = 0;
    virtual platform::SequencePtr OnShowReturnPanel(const ReturnPanelState& state) = 0;
    // Redraws the cost widget.
    virtual platform::Task<> UpdateCostAsync(const Resource& cost, GoodsState state,
                                             platform::CancellationToken token) = 0;
};

// Stand-ins that keep what they were asked, for tests and headless runs.
class RecordingStorePopup final : public IStorePopup {
public:
    platform::Task<> RefreshAsync(std::shared_ptr<GameSystem::IPopupState> state,
                                  platform::CancellationToken) override {
        refreshes.push_back(std::move(state));
        return platform::CompletedTask();
    }
    std::vector<std::shared_ptr<GameSystem::IPopupState>> refreshes;
};

class RecordingUpgradeItemPopup final : public IUpgradeItemPopup {
public:
    struct Cost {
        Resource cost;
        GoodsState state = GoodsState::CanBuy;
    };
    platform::SequencePtr ShowFailedPanel() override {
        calls.emplace_back("ShowFailedPanel");
        return std::make_shared<platform::Sequence>();
    }
    platform::SequencePtr OnShowReturnPanel(const ReturnPanelState& state) override {
        calls.emplace_back("OnShowReturnPanel");
        returnPanels.push_back(state);
        return std::make_shared<platform::Sequence>();
    }
    platform::Task<> UpdateCostAsync(const Resource& cost, GoodsState state,
                                     platform::CancellationToken) override {
        calls.emplace_back("UpdateCost");
        costs.push_back({cost, state});
        return platform::CompletedTask();
    }
    std::vector<std::string> calls;
    std::vector<ReturnPanelState> returnPanels;
    std::vector<Cost> costs;
};

}  // namespace Game::StageEvents

#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "platform/tasks/cancellation.h"
#include "platform/tasks/task.h"

namespace Game::GameSystem {

// The popups the rules open. Later screens add theirs.
enum class PopupIndex : int32_t {
    None = 0,  // no popup shown
    Inventory = 2,
    StageEventSelecting = 3,  // the day's door selection
    AlchemistStore = 4,
    BlacksmithStore = 5,
    MerchantStore = 6,
    ItemInformation = 8,
    ChooseReward = 9,
    MergeItem = 10,
    UpgradeItem = 11,
    ChooseItem = 12,
    CollectorTreasure = 13,
    TradingItem = 14,
    ItemResult = 15,
    RunResult = 16,
    Common = 19,
    Setting = 20,
    ClassProgressionReward = 32,
    LevelUp = 50,
};

// What a popup is set up with; each popup defines its own.
class IPopupState {
public:
    virtual ~IPopupState() = default;
};

// A loaded popup as the rules reach it; each popup that the rules drive while open derives its own.
class IPopupView {
public:
    virtual ~IPopupView() = default;
};

// The popup stack (PopupController).
class IPopupController {
public:
    static constexpr std::string_view kPortName = "PopupController";
    virtual ~IPopupController() = default;

    // Completes once the popup is shown.
    virtual platform::Task<> ShowPopupAsync(PopupIndex index, std::shared_ptr<IPopupState> state,
                                            platform::CancellationToken token) = 0;
    // Completes once the popup is hidden; nothing when it is not on the stack.
    virtual platform::Task<> HidePopupAsync(PopupIndex index, platform::CancellationToken token) = 0;
    // The popup on top of the stack; None when none is shown.
    virtual PopupIndex GetTopPopup() const = 0;
    // Hides every open popup together; completes once they are hidden.
    virtual platform::Task<> HideAllPopupAsync(platform::CancellationToken token) = 0;
    // The popup of an index, loaded without being shown when needed; null when it has no view.
    virtual platform::Task<std::shared_ptr<IPopupView>> GetPopupAsync(PopupIndex index,
                                                                      platform::CancellationToken token) = 0;
};

}  // namespace Game::GameSystem

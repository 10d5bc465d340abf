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
    AlchemistStore = 4,
    ItemInformation = 8,
    MergeItem = 10,
    ChooseItem = 12,
    ItemResult = 15,
    RunResult = 16,
    Common = 19,
    Setting = 20,
    ObtainReward = 29,
    ClassProgressionReward = 32,
    LevelUp = 50,
};

// What a popup is set up with; each popup defines its own.
class IPopupState {
public:
    virtual ~IPopupState() = default;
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
};

}  // namespace Game::GameSystem

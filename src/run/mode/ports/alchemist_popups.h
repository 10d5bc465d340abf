#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "config/tables/stage_events/alchemist_config.h"
#include "platform/tasks/cancellation.h"
#include "platform/tasks/task.h"
#include "run/entities/selection/selection_token.h"
#include "run/entities/selection/selector_async.h"
#include "run/mode/ports/installed_port.h"
#include "run/services/ports/popup_controller.h"

namespace Game {

class IMergeIngredientController;

struct AlchemistStorePopupState : GameSystem::IPopupState {
    IMergeIngredientController* controller = nullptr;
    int32_t mergeGemValue = 0;
    std::function<void(int32_t)> onClickItem;
};

struct MergeItemPopupState : GameSystem::IPopupState {
    Config::AlchemistRecord record;
    std::vector<SelectionToken> tokens;
    std::function<void(const Config::AlchemistIngredientRecord&, int32_t)> selectMaterial;
    std::function<void()> onClickMerge;
};

// Long presses on the items of the item chooser.
class IItemHoldingController {
public:
    virtual ~IItemHoldingController() = default;
    // The item at `itemIndex` of the chooser's list was held down.
    virtual void OnHolding(int32_t itemIndex, const Id& itemId) = 0;
};

struct ChooseItemPopupState : GameSystem::IPopupState {
    std::string titlePopup;
    std::string requirementTitle;
    std::vector<SelectionToken> items;
    Id currentItemId = Id::Invalid;
    // Gets the chosen positions in `items` (an empty list when nothing selectable was chosen);
    // may be null (the chooser then answers nobody).
    ISelectorAsync<int32_t>* selectorAsync = nullptr;
    IItemHoldingController* itemHoldingController = nullptr;
    bool isRarityFilterOption = false;
    bool isShowButton = false;
    std::string buttonTitle;
};

struct ItemResultPopupState : GameSystem::IPopupState {
    enum class EffectUI : int32_t { Positive = 0, Negative = 1, Remove = 2 };
    EffectUI effectUI = EffectUI::Positive;
    std::string popupTitle;
    std::vector<SelectionToken> itemTokens;
    // Run once when the shown popup hides; may be empty.
    std::function<platform::Task<>()> onHidePopupCallback;
};

// Refreshing a popup in place: it is got (loaded when needed, not shown) and, when there is one,
// set up again with the state.
class IPopupRefresh {
public:
    virtual ~IPopupRefresh() = default;
    virtual platform::Task<> RefreshAsync(GameSystem::PopupIndex index,
                                          std::shared_ptr<GameSystem::IPopupState> state,
                                          platform::CancellationToken token) = 0;
};

struct PopupRefresh : InstalledPort<IPopupRefresh> {
    static platform::Task<> RefreshAsync(GameSystem::PopupIndex index,
                                         std::shared_ptr<GameSystem::IPopupState> state,
                                         platform::CancellationToken token = {}) {
        return Get("PopupRefresh").RefreshAsync(index, std::move(state), std::move(token));
    }
};

class RecordingPopupRefresh : public IPopupRefresh {
public:
    struct Call {
        GameSystem::PopupIndex index;
        std::shared_ptr<GameSystem::IPopupState> state;
    };
    platform::Task<> RefreshAsync(GameSystem::PopupIndex index,
                                  std::shared_ptr<GameSystem::IPopupState> state,
                                  platform::CancellationToken) override {
        calls.push_back({index, std::move(state)});
        return platform::CompletedTask();
    }
    std::vector<Call> calls;
};

}  // namespace Game

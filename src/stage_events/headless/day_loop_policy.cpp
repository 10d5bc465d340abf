#include "stage_events/headless/day_loop_policy.h"

#include <vector>

#include "run/services/ports/choose_reward_popup.h"

namespace Game::Gameplay::StageEvents::Headless {

using GameSystem::PopupIndex;

DayLoopPolicy DayLoopPolicy::FirstChoice() {
    DayLoopPolicy policy;
    policy.choose = [](const DialogueState& step, const BaseGameplayModeData&) -> std::optional<int32_t> {
        if (step.choices.empty()) return std::nullopt;
        return step.choices.front().index;
    };
    policy.popupAnswerers = PopupAnswerers::Defaults();
    policy.winsBattle = [](const BaseGameplayModeData&) { return true; };
    return policy;
}

namespace PopupAnswerers {

PopupAnswerer FirstReward() {
    return [](const std::shared_ptr<GameSystem::IPopupState>& state,
              GameSystem::IPopupController&) -> std::optional<PopupAnswer> {
        auto reward = std::dynamic_pointer_cast<GameSystem::ChooseRewardPopupState>(state);
        if (!reward || !reward->selectorAsync || !reward->hasSelectionTokens) return std::nullopt;
        const auto count = static_cast<int32_t>(reward->hasSelectionTokens->SelectionTokens().size());
        auto chosen = std::make_shared<std::vector<int32_t>>();
        // An empty offer is claimed with nothing, as the popup's "Claim All" claims it.
        if (count > 0 && reward->selectorAsync->IsSelectable()) {
            chosen->push_back(0);
        } else {
            for (int32_t i = 0; i < count; ++i) chosen->push_back(i);
        }
        std::string claim = "ChooseReward:";
        for (size_t i = 0; i < chosen->size(); ++i) claim += (i ? "," : "") + std::to_string((*chosen)[i]);
        auto task = reward->selectorAsync->SelectAsync(*chosen, {});
        return PopupAnswer{std::move(claim), std::move(task), std::move(chosen)};
    };
}

PopupAnswerer CloseItemResult() {
    return [](const std::shared_ptr<GameSystem::IPopupState>&,
              GameSystem::IPopupController& popups) -> std::optional<PopupAnswer> {
        return PopupAnswer{"ItemResult:close", popups.HidePopupAsync(PopupIndex::ItemResult, {}), nullptr};
    };
}

std::map<PopupIndex, PopupAnswerer> Defaults() {
    return {{PopupIndex::ChooseReward, FirstReward()}, {PopupIndex::ItemResult, CloseItemResult()}};
}

}  // namespace PopupAnswerers
}  // namespace Game::Gameplay::StageEvents::Headless

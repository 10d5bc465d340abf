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
        if (count == 0) return std::nullopt;
        std::vector<int32_t> chosen;
        if (reward->selectorAsync->IsSelectable()) {
            chosen.push_back(0);
        } else {
            for (int32_t i = 0; i < count; ++i) chosen.push_back(i);
        }
        std::string claim = "ChooseReward:";
        for (size_t i = 0; i < chosen.size(); ++i) claim += (i ? "," : "") + std::to_string(chosen[i]);
        return PopupAnswer{std::move(claim), reward->selectorAsync->SelectAsync(chosen, {})};
    };
}

PopupAnswerer CloseItemResult() {
    return [](const std::shared_ptr<GameSystem::IPopupState>&,
              GameSystem::IPopupController& popups) -> std::optional<PopupAnswer> {
        return PopupAnswer{"ItemResult:close", popups.HidePopupAsync(PopupIndex::ItemResult, {})};
    };
}

std::map<PopupIndex, PopupAnswerer> Defaults() {
    return {{PopupIndex::ChooseReward, FirstReward()}, {PopupIndex::ItemResult, CloseItemResult()}};
}

}  // namespace PopupAnswerers
}  // namespace Game::Gameplay::StageEvents::Headless

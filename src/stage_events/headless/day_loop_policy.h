#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/tasks/cancellation.h"
#include "platform/tasks/task.h"
#include "run/base_gameplay_mode.h"
#include "run/entities/stage_events/dialogue_state.h"
#include "run/services/ports/choose_reward_popup.h"
#include "run/services/ports/popup_controller.h"

namespace Game::Gameplay::StageEvents::Headless {

// What answering a popup did: the claim as the day's line shows it, the task of the call and what
// the call reads until it ends (the options it was sent are passed by reference).
struct PopupAnswer {
    std::string claim;
    platform::Task<> task;
    std::shared_ptr<const void> keepAlive;
};

// Answers an open popup from its state; nothing leaves it open. The answer outlives the day
// state that opened the popup, so every wait of its task takes `token`, the run's, which the run's
// teardown cancels: a run stopped while an answer waits ends it quietly.
using PopupAnswerer = std::function<std::optional<PopupAnswer>(
    const std::shared_ptr<GameSystem::IPopupState>& state, GameSystem::IPopupController& popups,
    platform::CancellationToken token)>;

// How the scripted player plays a headless run.
struct DayLoopPolicy {
    // The choice index to send for a dialogue step; nothing leaves the step unanswered.
    std::function<std::optional<int32_t>(const DialogueState& step, const BaseGameplayModeData& run)> choose;
    // The answerers of the popups the player closes, by popup.
    std::map<GameSystem::PopupIndex, PopupAnswerer> popupAnswerers;
    // Whether the hero wins the day's scripted battle (a lost one ends with the hero dead).
    std::function<bool(const BaseGameplayModeData& run)> winsBattle;

    // The first button of every step, the default popup answerers, every battle won. It never
    // skips or rerolls.
    static DayLoopPolicy FirstChoice();
};

namespace PopupAnswerers {
// Picks one of the offer's selectable options (`selectable` holds their places, never empty).
using RewardPick = std::function<int32_t(const GameSystem::ChooseRewardPopupState& popup,
                                         const std::vector<int32_t>& selectable)>;
// The reward popup answered as its buttons allow: where any option is selectable the "Claim" of
// one card, the one `pick` names (the first selectable one when it names another); else "Claim
// All", every option, which for an empty offer is a claim of nothing.
PopupAnswerer PickReward(RewardPick pick);
// `PickReward` of the first selectable option.
PopupAnswerer FirstReward();
// The item-result popup: closed by hiding it.
PopupAnswerer CloseItemResult();
// Both, by their popups.
std::map<GameSystem::PopupIndex, PopupAnswerer> Defaults();
}  // namespace PopupAnswerers

}  // namespace Game::Gameplay::StageEvents::Headless

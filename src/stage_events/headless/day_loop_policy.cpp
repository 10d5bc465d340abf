/*
 * Builds the answers of a scripted player for a headless run: which dialogue choice to send,
 * whether a battle is won, and how an open popup gets closed. `FirstChoice` fills a policy whose
 * popup answerers come from `Defaults`, a map from popup to callable. An answerer looks at the
 * popup's state, starts the call that answers it and hands back the call's task with a text of
 * what was claimed. When it can't answer, it returns nothing and starts no call.
 */
#include "stage_events/headless/day_loop_policy.h"

#include <algorithm>
#include <vector>

#include "run/services/ports/choose_reward_popup.h"

namespace Game::Gameplay::StageEvents::Headless {

using GameSystem::PopupIndex;

DayLoopPolicy DayLoopPolicy::FirstChoice() {
    DayLoopPolicy policy;
    policy.choose = [](const DialogueState& step, const BaseGameplayModeData&) -> std::optional<int32_t> {
        if (step.choices.empty()) return std::nullopt;
        // The choice's own `index` field is sent, which need not equal its place in the list.
        return step.choices.front().index;
    };
    policy.popupAnswerers = PopupAnswerers::Defaults();
    policy.winsBattle = [](const BaseGameplayModeData&) { return true; };
    return policy;
}

namespace PopupAnswerers {

PopupAnswerer PickReward(RewardPick pick) {
    return [pick = std::move(pick)](const std::shared_ptr<GameSystem::IPopupState>& state,
                                    GameSystem::IPopupController&,
                                    platform::CancellationToken token) -> std::optional<PopupAnswer> {
        auto reward = std::dynamic_pointer_cast<GameSystem::ChooseRewardPopupState>(state);
        // A state of another type, or one lacking either interface, is left unanswered before
        // anything is sent.
        if (!reward || !reward->selectorAsync || !reward->hasSelectionTokens) return std::nullopt;
        const auto& tokens = reward->hasSelectionTokens->SelectionTokens();
        std::vector<int32_t> selectable;
        for (size_t i = 0; i < tokens.size(); ++i)
            if (tokens[i].isSelectable) selectable.push_back(static_cast<int32_t>(i));
        // Shared so the list outlives this lambda: `SelectAsync` may still read it while its task
        // runs, so the caller must hold `keepAlive` until the task ends.
        auto chosen = std::make_shared<std::vector<int32_t>>();
        if (!selectable.empty()) {
            // The popup's "Claim" sends the one card chosen; a card not selectable takes no tap.
            const int32_t want = pick ? pick(*reward, selectable) : selectable.front();
            // A pick is a place in the offer, not in `selectable`. With places 0 and 2 selectable,
            // a pick of 1 isn't found and 0 is sent.
            const bool allowed = std::find(selectable.begin(), selectable.end(), want) != selectable.end();
            chosen->push_back(allowed ? want : selectable.front());
        } else {
            for (size_t i = 0; i < tokens.size(); ++i) chosen->push_back(static_cast<int32_t>(i));
        }
        std::string claim = "ChooseReward:";
        for (size_t i = 0; i < chosen->size(); ++i) claim += (i ? "," : "") + std::to_string((*chosen)[i]);
        // Must come before the return, which moves `chosen` away.
        auto task = reward->selectorAsync->SelectAsync(*chosen, std::move(token));
        return PopupAnswer{std::move(claim), std::move(task), std::move(chosen)};
    };
}

PopupAnswerer FirstReward() {
    // An empty function fails the `pick ?` test in `PickReward`, which then takes
    // `selectable.front()`.
    return PickReward(nullptr);
}

PopupAnswerer CloseItemResult() {
    return [](const std::shared_ptr<GameSystem::IPopupState>&, GameSystem::IPopupController& popups,
              platform::CancellationToken token) -> std::optional<PopupAnswer> {
        return PopupAnswer{"ItemResult:close",
                           popups.HidePopupAsync(PopupIndex::ItemResult, std::move(token)), nullptr};
    };
}

std::map<PopupIndex, PopupAnswerer> Defaults() {
    return {{PopupIndex::ChooseReward, FirstReward()}, {PopupIndex::ItemResult, CloseItemResult()}};
}

}  // namespace PopupAnswerers
}  // namespace Game::Gameplay::StageEvents::Headless

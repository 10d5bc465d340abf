/*
 * Tracks which popups are open and which have ever appeared, without drawing them. Showing a popup
 * and refreshing the reward popup both go through `Appear`, which stamps a new record with the
 * current frame and puts it in the stack and the history. Hiding takes the record off the stack
 * before `Hide` awaits its callback. The two lists share their records, so a flag set through
 * `Top` is seen in the history too.
 */
#include "stage_events/headless/harness_popup_controller.h"

#include <algorithm>

#include "run/mode/ports/alchemist_popups.h"

namespace Game::Gameplay::StageEvents::Headless {

using GameSystem::PopupIndex;

// The reward popup: a refresh sets it up again, which the player sees as a new appearance.
class HarnessPopupController::RewardPopup final : public GameSystem::IChooseRewardPopup {
public:
    // Keeps only a reference back, so the controller must outlive every holder of this popup.
    explicit RewardPopup(HarnessPopupController& owner) : owner_(owner) {}
    platform::Task<> RefreshAsync(std::shared_ptr<GameSystem::ChooseRewardPopupState> state,
                                  platform::CancellationToken) override {
        owner_.Appear(PopupIndex::ChooseReward, std::move(state));
        return platform::CompletedTask();
    }
    platform::Task<> ShowTrailRewardAsync(const std::vector<SelectionToken>&,
                                          platform::CancellationToken) override {
        return platform::CompletedTask();
    }
    platform::Task<> ShowTrailRewardAsync(const std::vector<SelectionToken>&, platform::Vector3,
                                          platform::CancellationToken) override {
        return platform::CompletedTask();
    }
    // Nothing is drawn: the tutorial's pointers find no rect, and its tap is only counted.
    platform::RectTransform* GetRewardContainerRect() override {
        ++owner_.tutorialAsks_;
        return nullptr;
    }
    platform::RectTransform* GetFirstRewardIconRect() override {
        ++owner_.tutorialAsks_;
        return nullptr;
    }
    void ClickFirstRewardIcon() override { ++owner_.firstIconClicks_; }

private:
    HarnessPopupController& owner_;
};

// Showing an open popup again moves it to the top with a new record: a stack of A, B becomes B, A,
// while the history reads A, B, A. The new record starts unanswered. The replaced one leaves the
// stack without passing through `Hide`.
void HarnessPopupController::Appear(PopupIndex index, std::shared_ptr<GameSystem::IPopupState> state) {
    auto appearance = std::make_shared<Appearance>();
    appearance->index = index;
    appearance->state = std::move(state);
    appearance->frame = frame_;
    appearances_.push_back(appearance);
    std::erase_if(stack_, [index](const auto& open) { return open->index == index; });
    stack_.push_back(std::move(appearance));
}

platform::Task<> HarnessPopupController::ShowPopupAsync(PopupIndex index,
                                                        std::shared_ptr<GameSystem::IPopupState> state,
                                                        platform::CancellationToken) {
    Appear(index, std::move(state));
    return platform::CompletedTask();
}

// The record is taken by value because it has already left the stack and must stay alive across
// the await.
platform::Task<> HarnessPopupController::Hide(std::shared_ptr<Appearance> appearance) {
    if (appearance->index != PopupIndex::ItemResult || appearance->hideCallbackRun) co_return;
    // Set before the callback is awaited, so a second hide arriving meanwhile does not run it
    // again.
    appearance->hideCallbackRun = true;
    auto result = std::dynamic_pointer_cast<ItemResultPopupState>(appearance->state);
    if (result && result->onHidePopupCallback) co_await result->onHidePopupCallback();
}

platform::Task<> HarnessPopupController::HidePopupAsync(PopupIndex index, platform::CancellationToken) {
    // `Appear` leaves at most one open record per index, so the first match is the only one; it
    // need not be on top.
    auto it = std::find_if(stack_.begin(), stack_.end(),
                           [index](const auto& open) { return open->index == index; });
    if (it == stack_.end()) co_return;
    auto appearance = *it;
    stack_.erase(it);
    co_await Hide(std::move(appearance));
}

PopupIndex HarnessPopupController::GetTopPopup() const {
    return stack_.empty() ? PopupIndex::None : stack_.back()->index;
}

std::shared_ptr<GameSystem::IPopupState> HarnessPopupController::GetTopPopupState() const {
    return stack_.empty() ? nullptr : stack_.back()->state;
}

platform::Task<> HarnessPopupController::HideAllPopupAsync(platform::CancellationToken) {
    // The callbacks may open popups while this loop waits. Those land on the emptied member and
    // stay open, and the local list being walked is not disturbed.
    auto open = std::move(stack_);
    stack_.clear();
    for (auto& appearance : open) co_await Hide(appearance);
}

platform::Task<std::shared_ptr<GameSystem::IPopupView>> HarnessPopupController::GetPopupAsync(
    PopupIndex index, platform::CancellationToken) {
    if (index != PopupIndex::ChooseReward) co_return nullptr;
    if (!rewardPopup_) rewardPopup_ = std::make_shared<RewardPopup>(*this);
    co_return rewardPopup_;
}

// The history never drops a record, so the pointer stays valid after the popup hides, for as long
// as the controller lives.
HarnessPopupController::Appearance* HarnessPopupController::Top() {
    return stack_.empty() ? nullptr : stack_.back().get();
}

}  // namespace Game::Gameplay::StageEvents::Headless

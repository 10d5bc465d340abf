#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "run/services/ports/choose_reward_popup.h"
#include "run/services/ports/popup_controller.h"

namespace Game::Gameplay::StageEvents::Headless {

// The popup stack of a headless run: it shows nothing, keeps every popup shown with the frame it
// appeared on, hands out a reward popup whose refresh counts as a new appearance, and runs an
// item-result popup's hide callback once when that popup hides.
class HarnessPopupController final : public GameSystem::IPopupController {
public:
    struct Appearance {
        GameSystem::PopupIndex index = GameSystem::PopupIndex::None;
        std::shared_ptr<GameSystem::IPopupState> state;
        int64_t frame = 0;
        bool answered = false;
        bool hideCallbackRun = false;
    };

    // The frame counter appearances are stamped with (the harness moves it each frame).
    void SetFrame(int64_t frame) noexcept { frame_ = frame; }

    platform::Task<> ShowPopupAsync(GameSystem::PopupIndex index,
                                    std::shared_ptr<GameSystem::IPopupState> state,
                                    platform::CancellationToken token) override;
    platform::Task<> HidePopupAsync(GameSystem::PopupIndex index, platform::CancellationToken token) override;
    GameSystem::PopupIndex GetTopPopup() const override;
    std::shared_ptr<GameSystem::IPopupState> GetTopPopupState() const override;
    platform::Task<> HideAllPopupAsync(platform::CancellationToken token) override;
    platform::Task<std::shared_ptr<GameSystem::IPopupView>> GetPopupAsync(
        GameSystem::PopupIndex index, platform::CancellationToken token) override;

    // The latest appearance of the popup on top, null when none is open.
    Appearance* Top();
    // Every appearance, in order (a refresh of the reward popup is one).
    const std::vector<std::shared_ptr<Appearance>>& Appearances() const noexcept { return appearances_; }
    // How often the reward tutorial asked the reward popup for a rect, and tapped its first icon.
    int32_t TutorialRectAsks() const noexcept { return tutorialAsks_; }
    int32_t FirstRewardIconClicks() const noexcept { return firstIconClicks_; }

private:
    class RewardPopup;
    void Appear(GameSystem::PopupIndex index, std::shared_ptr<GameSystem::IPopupState> state);
    platform::Task<> Hide(std::shared_ptr<Appearance> appearance);

    int64_t frame_ = 0;
    int32_t tutorialAsks_ = 0;
    int32_t firstIconClicks_ = 0;
    // Open popups, bottom first, each with its latest appearance.
    std::vector<std::shared_ptr<Appearance>> stack_;
    std::vector<std::shared_ptr<Appearance>> appearances_;
    std::shared_ptr<GameSystem::IChooseRewardPopup> rewardPopup_;
};

}  // namespace Game::Gameplay::StageEvents::Headless

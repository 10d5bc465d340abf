#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "meta_ui/class_progression/container_base_class_progression_element.h"
#include "navigation/popup/base_popup.h"
#include "platform/tasks/cancellation.h"
#include "platform/tasks/task.h"
#include "run/services/ports/class_progression_reward_popup_state.h"

namespace platform {
class Button;
class Image;
class Text;
}  // namespace platform

namespace Game::Navigation::Common {
class PopupTweening;
}  // namespace Game::Navigation::Common

namespace Game::Widgets {
class ProgressBar;
}  // namespace Game::Widgets

namespace Game::Frontend::UI::Popup::ClassProgressionReward {

namespace Container {
class ContainerClassProgressionReward;
}  // namespace Container

inline constexpr const char* kClassProgressionRewardPopupAddress =
    "layouts/popups/class_progression_reward_popup";

// A hero class's progression track (popup ClassProgressionReward): its level and experience over
// one cell per step of the class progression, highest on top. Reached resource steps are claimed
// here; the other steps show what they unlock.
class ClassProgressionRewardPopup final : public Navigation::Popup::BasePopup {
public:
    using State = GameSystem::ClassProgressionRewardPopupState;
    using ElementState = Collections::ContainerBaseClassProgressionElementState;
    static constexpr float kMaxLevelTextSize = 62;
    static constexpr const char* kUnlockItem = "Unlock new Item";
    static constexpr const char* kUnlockPerk = "Unlock new Perk";
    static constexpr const char* kUnlockRecipe = "Unlock new Craft recipe";

    Navigation::Common::PopupTweening* popupTweening = nullptr;
    platform::Text* textLevel = nullptr;
    platform::Text* textHeroType = nullptr;
    platform::Image* imageFill = nullptr;
    Widgets::ProgressBar* progressBarExp = nullptr;
    Container::ContainerClassProgressionReward* classProgressionReward = nullptr;
    platform::Button* buttonClose = nullptr;
    platform::Button* buttonHide = nullptr;

    Navigation::Popup::PopupIndex PopupIndex() const override {
        return Navigation::Popup::PopupIndex::ClassProgressionReward;
    }
    platform::Task<Quendar::Core::Result<>> InitializeAsync(platform::CancellationToken token) override;
    platform::Task<> SetupAsync(std::shared_ptr<Navigation::Popup::IPopupState> state,
                                platform::CancellationToken token) override;
    platform::Task<> ShowAsync(platform::CancellationToken token) override;
    platform::Task<> HideAsync(platform::CancellationToken token) override;

    platform::Task<> SetupProgressionRewardAsync(platform::CancellationToken token);
    // Claims a reached, unclaimed step once; a repeated tap before the cell redraws does nothing.
    void OnClaimReward(int32_t id);

    // The track of a class at a level record, in table order (not yet reversed), the claim steps
    // calling `onClaim`. Fails naming the step for a passive or recipe reward the tables cannot
    // serve, and with "Class with id {0} not found." for a class the player has no record of.
    static std::vector<Collections::StatePtr> BuildTrack(int32_t classId,
                                                         const GameSystem::LevelInfo& levelInfo,
                                                         const ElementState::OnClick& onClaim);

    const std::shared_ptr<const State>& state() const noexcept { return _state; }
    const std::vector<Collections::StatePtr>& elementStates() const noexcept { return _elementStates; }

    std::shared_ptr<platform::Component> Clone() const override;
    void RemapReferences(const platform::CloneMap& map) override;

private:
    void SetupHeader(const GameSystem::LevelInfo& info);

    std::shared_ptr<const State> _state;
    std::vector<Collections::StatePtr> _elementStates;
};

}  // namespace Game::Frontend::UI::Popup::ClassProgressionReward

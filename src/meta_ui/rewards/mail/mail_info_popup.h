#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "meta_ui/rewards/mail/mail_states.h"
#include "navigation/popup/base_popup.h"
#include "widgets/container_economy.h"
#include "widgets/economy_element.h"

namespace platform {
class Button;
class GameObject;
class ScrollRect;
class Text;
}  // namespace platform

namespace Game::Navigation::Common {
class PopupTweening;
}

namespace Game::Frontend::UI::Popup {

// A mail's reward: the economy element's state and whether the mail is claimed.
class MailRewardElementState final : public Game::Widgets::EconomyElementState {
public:
    MailRewardElementState(int32_t index, Resource resource, OnClickCallback onClick,
                           HideTooltipCallback hideTooltip, bool isClaimed_)
        : EconomyElementState(index, std::move(resource), std::move(onClick), std::move(hideTooltip)),
          isClaimed(isClaimed_) {}
    bool isClaimed = false;
};

// An economy element that shows its tick for a claimed mail.
class MailRewardElement final : public Game::Widgets::EconomyElement {
public:
    using State = MailRewardElementState;
    platform::Task<> SetupAsync(Game::Widgets::EconomyElementStatePtr state,
                                platform::CancellationToken token) override;
    std::shared_ptr<platform::Component> Clone() const override;
};

struct ContainerMailRewardState final : Game::Widgets::ContainerEconomyState {
    ContainerMailRewardState(bool isClaimed_, bool isShowMotion, std::vector<Resource> resources)
        : ContainerEconomyState(isShowMotion, std::move(resources)), isClaimed(isClaimed_) {}
    bool isClaimed = false;
};

// The detail popup's reward grid, whose cells know whether the mail is claimed. The base keeps
// its state by value, so the claimed flag is taken when the mail's state is set up.
class ContainerMailReward final : public Game::Widgets::ContainerEconomy {
public:
    using MailState = ContainerMailRewardState;
    platform::Task<> SetupMailAsync(MailState state, platform::CancellationToken token);
    void ReloadResourcesState(const State& state) override;
    std::shared_ptr<platform::Component> Clone() const override;

private:
    std::optional<bool> _isClaimed;
};

// One mail in full (MailInfo, 36): title, sender, when it was sent and expires (set once), its
// text, and its rewards with the claim button, or only the close button once claimed or without
// rewards. The claim runs in the state's selector; the popup holds no mail logic.
class MailInfoPopup final : public Navigation::Popup::BasePopup {
public:
    using State = MailInfoPopupState;
    static constexpr float CONTAINER_DESCRIPTION_HEIGHT = 516;
    static constexpr const char* DEFAULT_EMPTY_STRING = "\n";

    Navigation::Common::PopupTweening* popupTweening = nullptr;
    platform::Text* textTitle = nullptr;
    platform::Text* textSender = nullptr;
    platform::Text* textTimer = nullptr;
    platform::Text* textExpire = nullptr;
    platform::ScrollRect* scrollRectDescription = nullptr;
    platform::Text* textDescription = nullptr;
    platform::GameObject* containerRewards = nullptr;
    ContainerMailReward* containerMailReward = nullptr;
    platform::Button* buttonClaimAll = nullptr;
    platform::Button* buttonClose = nullptr;
    platform::Button* buttonHide = nullptr;

    Navigation::Popup::PopupIndex PopupIndex() const override {
        return Navigation::Popup::PopupIndex::MailInfo;
    }
    platform::Task<Quendar::Core::Result<>> InitializeAsync(platform::CancellationToken token) override;
    platform::Task<> SetupAsync(std::shared_ptr<Navigation::Popup::IPopupState> state,
                                platform::CancellationToken token) override;
    platform::Task<> ShowAsync(platform::CancellationToken token) override;
    // No hide motion.
    platform::Task<> HideAsync(platform::CancellationToken token) override;
    void OnClickClaimAll();
    void SetupDescription();

    const std::optional<State>& state() const noexcept { return _state; }

    std::shared_ptr<platform::Component> Clone() const override;
    void RemapReferences(const platform::CloneMap& map) override;

private:
    std::optional<State> _state;
};

}  // namespace Game::Frontend::UI::Popup

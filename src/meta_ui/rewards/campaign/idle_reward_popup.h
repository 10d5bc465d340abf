#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "config/tables/meta/goods.h"
#include "core/result.h"
#include "core/time/date_time.h"
#include "meta/rewards/idles_api.h"
#include "navigation/popup/base_popup.h"

namespace platform {
class Button;
class GameObject;
class Text;
}  // namespace platform

namespace Game::Widgets {
class BaseLockElement;
class ButtonGeneral;
class ContainerEconomy;
class CurrencyElement;
}  // namespace Game::Widgets
namespace Game::Navigation::Common {
class PopupTweening;
}
namespace Game::RetentionLayer::Timers {
class TimerCountdown;
}

namespace Game::Frontend::UI::Popup {

using QuickClaimType = RetentionLayer::Idles::QuickClaimType;

// The idle rewards gathered while the player was away: the count-up of the idle window, the chest
// (closed in the window's first half), the reached chapter, the hourly rates, the banked list and
// the three ways to take them. It claims nothing itself; its buttons call the state's callbacks.
// While set up it refreshes the list once per idle tick through the meta clock.
class IdleRewardPopup final : public Navigation::Popup::BasePopup {
public:
    struct State : GameSystem::IPopupState {
        int32_t chapterId = 0;
        int32_t moneyRate = 0;
        int32_t expRate = 0;
        // The window's finish time minus now: zero or negative once full.
        Quendar::Core::TickSpan idleTime{};
        Quendar::Core::TickSpan maxIdleTime{};
        Goods<int32_t> quickClaimEnergyResource;
        int32_t quickClaimAdsLeft = 0;
        std::function<void()> onClickClaim;
        std::function<void(QuickClaimType)> onClickQuickClaim;

        // The two callbacks take no part.
        friend bool operator==(const State& a, const State& b) {
            return a.chapterId == b.chapterId && a.moneyRate == b.moneyRate && a.expRate == b.expRate &&
                   a.idleTime == b.idleTime && a.maxIdleTime == b.maxIdleTime &&
                   a.quickClaimEnergyResource == b.quickClaimEnergyResource &&
                   a.quickClaimAdsLeft == b.quickClaimAdsLeft;
        }
    };

    static constexpr const char* IDLE_REWARD_KEY = "IdleRewardPopup";
    static constexpr const char* TIMER_KEY = "IdleTickTimer";
    static constexpr int32_t kMaxQuickClaimAds = 2;

    struct Settings {
        Navigation::Common::PopupTweening* popupTweening = nullptr;
        platform::GameObject* chestClosed = nullptr;
        platform::GameObject* chestOpen = nullptr;
        platform::Text* title = nullptr;
        platform::Text* textChapter = nullptr;
        platform::Text* textMoneyRate = nullptr;
        platform::Text* textExpRate = nullptr;
        RetentionLayer::Timers::TimerCountdown* timerCountdown = nullptr;
        ::Game::Widgets::ContainerEconomy* containerEconomy = nullptr;
        platform::Text* textAttemptCurrency = nullptr;
        ::Game::Widgets::CurrencyElement* quickClaimCurrency = nullptr;
        ::Game::Widgets::ButtonGeneral* btnQuickClaim = nullptr;
        platform::GameObject* objectQuickClaimNoti = nullptr;
        platform::Text* textAttemptAds = nullptr;
        platform::Button* btnQuickClaimAds = nullptr;
        ::Game::Widgets::BaseLockElement* lockElementAds = nullptr;
        ::Game::Widgets::ButtonGeneral* btnClaim = nullptr;
        platform::Button* btnHide = nullptr;
    };
    Settings settings;

    Navigation::Popup::PopupIndex PopupIndex() const override {
        return Navigation::Popup::PopupIndex::IdleReward;
    }
    platform::Task<Quendar::Core::Result<>> InitializeAsync(platform::CancellationToken token) override;
    platform::Task<> SetupAsync(std::shared_ptr<Navigation::Popup::IPopupState> state,
                                platform::CancellationToken token) override;
    // A new state on a popup already on screen: its pose is kept and the show motion plays again.
    platform::Task<> RefreshAsync(std::shared_ptr<Navigation::Popup::IPopupState> state,
                                  platform::CancellationToken token) override;
    platform::Task<> ShowAsync(platform::CancellationToken token) override;
    platform::Task<> HideAsync(platform::CancellationToken token) override;

    void OnClickQuickClaimByEnergy();
    void OnClickQuickClaimByAds();
    void OnClickClaim();

    const std::shared_ptr<State>& PopupState() const noexcept { return _popupState; }

    std::shared_ptr<platform::Component> Clone() const override;
    void RemapReferences(const platform::CloneMap& map) override;

protected:
    void OnDestroy() override;

private:
    void SetupTimerRefresh();
    void SetupRewards();
    void SetupBtnState();
    void UpdateChest();
    void SetupCountUp();
    platform::Task<> SetupTextAsync(platform::CancellationToken token);
    void Unregister();

    std::shared_ptr<State> _popupState;
    bool _registered = false;
};

}  // namespace Game::Frontend::UI::Popup

#pragma once

#include <memory>

#include "config/values/resource.h"
#include "core/result.h"
#include "meta_ui/shop/energy/energy_pack_element.h"
#include "navigation/popup/base_popup.h"
#include "platform/event.h"

namespace platform {
class Button;
}
namespace Game::Widgets {
class CurrencyElement;
}
namespace Game::Navigation::Common {
class PopupTweening;
}
namespace Game::RetentionLayer::Timers {
class TimerCountdown;
}

namespace Game::MetaUI::Shop {

// The energy recharge popup (EnergyRecharge): the energy against its capacity with the countdowns
// to the next point and to a full bar, and the advert, currency and free packs. It changes no
// data: a pack's buy tap goes to the pack state's callback. While set up it follows every change
// of the owned energy.
class EnergyRechargePopup final : public Navigation::Popup::BasePopup {
public:
    struct State final : Navigation::Popup::IPopupState {
        Resource energyResource;  // the energy owned when the state was built
        EnergyPackElement::State energyPackAds;
        EnergyPackElement::State energyPackCurrency;
        EnergyPackElement::State energyPackFree;

        friend bool operator==(const State& a, const State& b) {
            return a.energyResource == b.energyResource && a.energyPackAds == b.energyPackAds &&
                   a.energyPackCurrency == b.energyPackCurrency && a.energyPackFree == b.energyPackFree;
        }
    };

    struct Settings {
        Navigation::Common::PopupTweening* popupTweening = nullptr;
        RetentionLayer::Timers::TimerCountdown* nextEnergyTimer = nullptr;
        RetentionLayer::Timers::TimerCountdown* fullEnergyTimer = nullptr;
        ::Game::Widgets::CurrencyElement* energyElement = nullptr;
        EnergyPackElement* energyPackAds = nullptr;
        EnergyPackElement* energyPackCurrency = nullptr;
        EnergyPackElement* energyPackFree = nullptr;
        platform::Button* buttonHide = nullptr;
    };
    Settings settings;

    Navigation::Popup::PopupIndex PopupIndex() const override {
        return Navigation::Popup::PopupIndex::EnergyRecharge;
    }
    platform::Task<Quendar::Core::Result<>> InitializeAsync(platform::CancellationToken token) override;
    // A new energy subscription (the previous one ended), then the state.
    platform::Task<> SetupAsync(std::shared_ptr<Navigation::Popup::IPopupState> state,
                                platform::CancellationToken token) override;
    // The state only; the subscription stays.
    platform::Task<> RefreshAsync(std::shared_ptr<Navigation::Popup::IPopupState> state,
                                  platform::CancellationToken token) override;
    platform::Task<> ShowAsync(platform::CancellationToken token) override;
    platform::Task<> HideAsync(platform::CancellationToken token) override;

    const std::shared_ptr<const State>& PopupState() const noexcept { return _state; }
    bool IsFollowingEnergy() const noexcept { return static_cast<bool>(_disposable); }

    std::shared_ptr<platform::Component> Clone() const override;
    void RemapReferences(const platform::CloneMap& map) override;

private:
    platform::Task<> SetupUIAsync(std::shared_ptr<const State> state, platform::CancellationToken token);
    void OnEnergyChanged(int32_t amount);
    void SetupEnergyTimer(int32_t currentEnergy);
    platform::Task<> SetupEnergyAsync(platform::CancellationToken token);

    std::shared_ptr<const State> _state;
    platform::Subscription _disposable;
};

}  // namespace Game::MetaUI::Shop

#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "config/values/resource.h"
#include "core/result.h"
#include "kit/ui/tooltip_types.h"
#include "meta_ui/home/main_menu/account_links.h"
#include "platform/event.h"
#include "platform/scene/component.h"
#include "platform/tasks/cancellation.h"
#include "platform/tasks/task.h"
#include "run/mode/ports/main_menu.h"
#include "run/services/ports/experiences_api.h"

namespace platform {
class GameObject;
class Image;
class RectTransform;
class Slider;
class Text;
}  // namespace platform

namespace Game::Widgets {
class CurrencyElement;
class ObservableEconomy;
}  // namespace Game::Widgets

namespace Game::MetaUI::Home {

// The player's name, account level and level bar. The bar follows the account's experience while
// the block is enabled.
class PlayerInfoElement final : public platform::Component {
public:
    static constexpr float kBarTweenDuration = 0.185f;

    struct State {
        AccountInfo data;
        friend bool operator==(const State&, const State&) = default;
    };

    platform::Text* textPlayerName = nullptr;
    platform::Text* textPlayerLevel = nullptr;
    platform::Slider* sliderPlayerLevel = nullptr;

    platform::Task<> SetupAsync(State state, platform::CancellationToken token);
    void UpdatePlayerLevel(const GameSystem::LevelInfo& levelInfo);
    // The counter's value is not used: the level is read again from the account.
    void OnChangeEXP(int32_t value);
    bool IsSubscribed() const noexcept { return static_cast<bool>(_disposable); }

    std::shared_ptr<platform::Component> Clone() const override;
    void RemapReferences(const platform::CloneMap& map) override;

protected:
    void OnDisable() override { _disposable.Dispose(); }
    void OnDestroy() override { _disposable.Dispose(); }

private:
    platform::Subscription _disposable;
};

// The energy's red dot: on while today's free energy pack waits.
class ContainerHeaderNotis final : public platform::Component {
public:
    platform::GameObject* imageNotiEnergy = nullptr;

    platform::Task<Quendar::Core::Result<>> InitializeAsync(platform::CancellationToken token);
    void UpdateNotiEnergy(bool value);

    std::shared_ptr<platform::Component> Clone() const override;
    void RemapReferences(const platform::CloneMap& map) override;

protected:
    void OnDestroy() override { _disposable.Dispose(); }

private:
    platform::Subscription _disposable;
};

// The top strip of the main menu: the player block, the two wallet currencies and the energy.
// A currency tap opens the shop's top-up tab once the equipment tutorial is done; the energy tap
// opens the energy-recharge popup.
class MainMenuHeader final : public platform::Component {
public:
    static constexpr const char* kUnlockingRequirement = "Unlocking Requirement";

    platform::RectTransform* portraitContent = nullptr;
    PlayerInfoElement* playerInfoElement = nullptr;
    platform::RectTransform* currencyContent = nullptr;
    ::Game::Widgets::CurrencyElement* staminaElement = nullptr;
    // At least two: 0 is Gold, 1 is Diamond; any more are shown with them and left unfilled.
    std::vector<::Game::Widgets::ObservableEconomy*> economyElements;
    ContainerHeaderNotis* containerHeaderNotis = nullptr;

    // The account the player block shows; unset, the game account's record (AccountLinks).
    inline static std::function<AccountInfo()> accountData;
    // Opens the energy-recharge popup; unset, the popup port opens index EnergyRecharge.
    inline static std::function<void()> showEnergyRechargePopup;
    // The top-up shortcut of a currency tap (the menu's GoToTopUpShopAsync).
    std::function<platform::Task<>(RetentionLayer::CurrencyType, platform::CancellationToken)> goToTopUpShop;

    platform::Task<> InitializeAsync(platform::CancellationToken token);
    platform::Task<> SetupAsync(platform::CancellationToken token);
    platform::Task<> SetupPlayerInfoAsync(platform::CancellationToken token);
    platform::Task<> SetupStaminaAsync(platform::CancellationToken token);
    platform::Task<> ShowAsync(MainMenuFlags flags, platform::CancellationToken token);

    void OnClickStamina(Resource resource, Quendar::Core::Utils::ITooltipProcessor*,
                        Quendar::Core::Utils::ITooltipPointerProcessor*);
    void OnClickShop(Resource resource, Quendar::Core::Utils::ITooltipProcessor*,
                     Quendar::Core::Utils::ITooltipPointerProcessor*);

    // "{0}/{1}": the energy and its capacity, unclamped.
    static std::string StaminaText(int32_t amount);

    std::shared_ptr<platform::Component> Clone() const override;
    void RemapReferences(const platform::CloneMap& map) override;

protected:
    void OnDestroy() override { _disposable.Dispose(); }

private:
    platform::Subscription _disposable;
};

}  // namespace Game::MetaUI::Home

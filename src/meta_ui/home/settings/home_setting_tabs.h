#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "core/result.h"
#include "platform/enums/enum.h"
#include "platform/scene/component.h"
#include "platform/tasks.h"
#include "widgets/base/generic_toggle.h"

namespace platform {
class Button;
class GameObject;
class RectTransform;
class ScrollRect;
class Text;
}  // namespace platform

namespace Game::RetentionLayer::Support {
class OthersService;
}

namespace Game::MetaUI::Home::HomeSettings {

class AccountService;
class BaseContainerVolume;
class GameService;

enum class HomeSettingType : uint8_t { Account = 0, Game = 1, Other = 2 };
ENUM_NAMES(HomeSettingType, Account, Game, Other)

// A tab button of the home settings: its title takes the active colour while it is on.
class HomeSettingToggle final : public ::Game::Widgets::GenericToggle<HomeSettingType> {
public:
    platform::Text* textTitle = nullptr;

    void Initialize(HomeSettingType value) override;
    void OnToggleChange(platform::Toggle& changed) override;

    std::shared_ptr<platform::Component> Clone() const override;
    void RemapReferences(const platform::CloneMap& map) override;
};

// The Account tab: the account's name and e-mail, and the account, cloud save and cloud load
// buttons. Without an account the details block is hidden and the panel shrinks around it.
class HomeSettingTabAccount final : public platform::Component {
public:
    static constexpr float FULL_RECT_ACCOUNT = 520;
    static constexpr float GAME_DATA_Y = -611;

    struct State {
        bool hasAccount = false;
        std::string username;
        std::string email;
        std::shared_ptr<AccountService> accountService;
        friend bool operator==(const State&, const State&) = default;
    };

    platform::RectTransform* rectAccountPanels = nullptr;
    platform::RectTransform* rectAccountDetails = nullptr;
    platform::Text* textUsername = nullptr;
    platform::Text* textGmail = nullptr;
    platform::RectTransform* rectGameData = nullptr;
    platform::Button* buttonAccount = nullptr;
    platform::Button* buttonSave = nullptr;
    platform::Button* buttonLoad = nullptr;

    platform::Task<Quendar::Core::Result<>> InitializeAsync(platform::CancellationToken token = {});
    platform::Task<> SetupAsync(State state, platform::CancellationToken token = {});
    static void OnClickAccount();
    static void OnClickSave();
    static void OnClickLoad();

    const State& state() const noexcept { return _state; }

    std::shared_ptr<platform::Component> Clone() const override;
    void RemapReferences(const platform::CloneMap& map) override;

private:
    State _state;
};

// The game block: two volume rows, the current language with its Change button, Tutorial and
// Report bugs. The home settings' Game tab and the in-run settings both show it.
class HomeSettingTabGame final : public platform::Component {
public:
    struct State {
        std::shared_ptr<GameService> gameService;
        std::string currentLanguage;
        friend bool operator==(const State&, const State&) = default;
    };

    platform::ScrollRect* scrollRect = nullptr;
    BaseContainerVolume* volumeSound = nullptr;
    BaseContainerVolume* volumeBGM = nullptr;
    platform::Text* textLanguage = nullptr;
    platform::Button* buttonChange = nullptr;
    platform::Button* buttonTutorial = nullptr;
    platform::Button* buttonReportBugs = nullptr;

    platform::Task<Quendar::Core::Result<>> InitializeAsync(platform::CancellationToken token = {});
    platform::Task<> SetupAsync(State state, platform::CancellationToken token = {});
    void OnClickChangeLanguage();
    void OnClickTutorial();
    void OnClickReportBugs();

    const State& state() const noexcept { return _state; }

    std::shared_ptr<platform::Component> Clone() const override;
    void RemapReferences(const platform::CloneMap& map) override;

private:
    State _state;
};

// The Others tab: the community link, the gift code and the credits.
class HomeSettingTabOthers final : public platform::Component {
public:
    struct State {
        std::shared_ptr<RetentionLayer::Support::OthersService> othersService;
        friend bool operator==(const State&, const State&) = default;
    };

    platform::Button* buttonVisit = nullptr;
    platform::Button* buttonRedeem = nullptr;
    platform::Button* buttonCredits = nullptr;

    platform::Task<Quendar::Core::Result<>> InitializeAsync(platform::CancellationToken token = {});
    platform::Task<> SetupAsync(State state, platform::CancellationToken token = {});
    void OnClickVisit();
    void OnclickRedeem();
    void OnClickCredits();

    std::shared_ptr<platform::Component> Clone() const override;
    void RemapReferences(const platform::CloneMap& map) override;

private:
    State _state;
};

}  // namespace Game::MetaUI::Home::HomeSettings

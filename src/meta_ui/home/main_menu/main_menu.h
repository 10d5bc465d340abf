#pragma once

#include <functional>
#include <memory>

#include "config/types/meta_resource_kinds.h"
#include "core/singletons/mono_singleton.h"
#include "run/mode/ports/main_menu.h"
#include "run/services/ports/new_feature_popup_state.h"

namespace Game::MetaUI::Home {

class MainMenuFooter;
class MainMenuHeader;

// The main menu's chrome around the home views: the header above, the five tabs below. It opens a
// tab's view through the view controller, shows the parts each view asks for, and lends the tabs'
// rectangles and announcement data to tutorials. Installed as the rules' main-menu port.
class MainMenu final : public Quendar::Core::MonoSingleton<MainMenu>, public IMainMenu {
public:
    MainMenuHeader* header = nullptr;
    MainMenuFooter* footer = nullptr;

    // The campaign view's button set-up; the campaign view fills it. Empty, it completes at once.
    inline static std::function<platform::Task<>()> setupCampaignButtons;

    ~MainMenu() override;

    // The rules' main-menu port is this menu until it is destroyed; it also unlocks the tabs the
    // progression opens (ProgressionLinks::activeFooter).
    void InstallAsPort();

    platform::Task<Quendar::Core::Result<>> InitializeAsync(bool forceInit,
                                                            platform::CancellationToken token) override;
    platform::Task<> RefreshAsync(platform::CancellationToken token) override;
    platform::Task<> SetupHeaderAsync(platform::CancellationToken token) override;
    platform::Task<> ShowAsync(MainMenuFlags flags, platform::CancellationToken token) override;
    void ForceSwitchView(MainMenuFooterType type) override;
    platform::Task<> SwitchViewAsync(MainMenuFooterType type, platform::CancellationToken token) override;
    platform::RectTransform* GetRectToggle(MainMenuFooterType type) override;
    bool IsActive() const override;
    void SetActive(bool active) override;
    platform::Task<> SetupButtonAsync() override;

    // The shop on its top-up tab for one currency (the header's currency taps).
    platform::Task<> GoToTopUpShopAsync(RetentionLayer::CurrencyType currencyType,
                                        platform::CancellationToken token);
    const GameSystem::Features::Provider& GetFeatureProvider(MainMenuFooterType type);
    void ActiveFooter(MainMenuFooterType footerType);
    // The footer's tab callback: the tab's opener in the background (failures logged).
    void ShowView(MainMenuFooterType type);
    bool IsInitialized() const noexcept { return _isInitialized; }

    // The footer's lock test: a tab is locked while its feature is not Active; Campaign, None and
    // anything else never are.
    static bool IsLockedToggle(MainMenuFooterType type);
    // The tabs' openers.
    static platform::Task<> OpenerOf(MainMenuFooterType type, platform::CancellationToken token);
    static platform::Task<> ShowCampaignViewAsync(platform::CancellationToken token);
    static platform::Task<> ShowTalentTreeViewAsync(platform::CancellationToken token);
    static platform::Task<> ShowEquipmentViewAsync(platform::CancellationToken token);
    static platform::Task<> ShowShopViewAsync(platform::CancellationToken token);
    static platform::Task<> ShowAdventureViewAsync(platform::CancellationToken token);

#ifndef CLAWRUN_RELEASE
    // Replaces the openers (tests watch them); empty, the real ones run.
    inline static std::function<platform::Task<>(MainMenuFooterType, platform::CancellationToken)>
        openerForTesting;
#endif

    std::shared_ptr<platform::Component> Clone() const override;
    void RemapReferences(const platform::CloneMap& map) override;

protected:
    void OnDestroy() override;

private:
    platform::CancellationTokenSource Linked(platform::CancellationToken token);
    bool _isInitialized = false;
};

}  // namespace Game::MetaUI::Home

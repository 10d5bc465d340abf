#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "kit/ui/button_toggle.h"
#include "platform/event.h"
#include "run/mode/ports/main_menu.h"
#include "run/services/ports/new_feature_popup_state.h"

namespace platform {
class GameObject;
class Image;
class LayoutElement;
class RectTransform;
class Text;
class UIEffect;
}  // namespace platform

namespace Game::MetaUI::Home {

class MotionElement;

// One footer tab: wide with a raised icon and a coloured title while selected, narrow otherwise;
// a lock look while its feature is closed, and a red dot.
class MainMenuFooterToggle final : public Quendar::Core::Utils::ButtonToggleAsync<MainMenuFooterType> {
public:
    static constexpr float kSwitchDuration = 0.2f;
    static constexpr float kExpandedWidth = 140;
    static constexpr float kExpandedIconScale = 1.7f;
    static constexpr float kExpandedIconY = 110;
    static constexpr float kShrunkIconY = 20;
    static constexpr float kLockIntensity = 0.4f;

    platform::LayoutElement* layoutElement = nullptr;
    platform::RectTransform* rectSelection = nullptr;
    platform::RectTransform* rectIcon = nullptr;
    platform::Text* textTitle = nullptr;
    platform::Image* imageIcon = nullptr;
    platform::UIEffect* uiLockEffect = nullptr;
    platform::Image* imageLock = nullptr;
    platform::GameObject* notiObject = nullptr;

    void Init(Quendar::Core::Utils::IToggleGroupAsync<MainMenuFooterType>* group,
              MainMenuFooterType data) override;
    void SetLock(bool value);
    void SetSelection(bool value);
    void SetNoti(bool value);
    void Expand(float duration);
    void Shrink(float duration);

    // What an announcement of the tab's feature flies to: built on first use, then kept.
    const GameSystem::Features::Provider& Provider();
    platform::RectTransform* RectIcon() const noexcept { return rectIcon; }

    std::shared_ptr<platform::Component> Clone() const override;
    void RemapReferences(const platform::CloneMap& map) override;

protected:
    void SetupState(bool isOn) override;

private:
    void TweenWidth(float to, float duration);
    std::optional<GameSystem::Features::Provider> _provider;
};

// The tab bar: five tabs in the order of MainMenuFooterType, each with its motion. It knows no
// views: the menu hands it the tab callback and the lock test.
class MainMenuFooter final : public Quendar::Core::Utils::ButtonToggleContainer<MainMenuFooterType> {
public:
    static constexpr int kTabCount = 5;

    // The tabs and their motions, in tab order (the layout must give five of each).
    std::vector<MainMenuFooterToggle*> footerToggles;
    std::vector<MotionElement*> footerMotions;
    MainMenuFooterType CurrentType = MainMenuFooterType::None;

    ~MainMenuFooter() override;

    // The lock test is taken every time; the tab callback and the toggles' binding only the first.
    platform::Task<> InitializeAsync(std::function<void(MainMenuFooterType)> onClickToggle,
                                     std::function<bool(MainMenuFooterType)> isLockedToggle,
                                     platform::CancellationToken token);
    bool IsInitialized() const noexcept { return isInit(); }
    platform::Task<> RefreshAsync(platform::CancellationToken token);
    // A tap on a tab (also the menu's forced switch): the lock toast, or the tab chosen, its view
    // opened and its motion played, again when it already was the current tab.
    platform::Task<> TryOn(MainMenuFooterType flag, platform::CancellationToken token) override;
    // Selects a tab and plays its motion without a view, a lock test, the fill marker or the canvas
    // group; nothing when it already is the current tab.
    void SwitchMotionToType(MainMenuFooterType type);
    void ActiveFooter(MainMenuFooterType type);
    platform::RectTransform* GetToggle(MainMenuFooterType type);
    const GameSystem::Features::Provider& GetProvider(MainMenuFooterType type);
    MainMenuFooterToggle& Toggle(MainMenuFooterType type);

    void InitializeNotification();
    void ResetNotification();
    void UpdateNotiTalentTree();
    void UpdateNotiEquipment(bool value);
    void Dispose();

    MainMenuFooterType ToToggleType(int index) override { return static_cast<MainMenuFooterType>(index); }
    int ToIndex(MainMenuFooterType type) override { return static_cast<int>(type); }
    void InitToggles() override;
    platform::Task<> OnShow(MainMenuFooterType, platform::CancellationToken) override { co_return; }

    std::shared_ptr<platform::Component> Clone() const override;
    void RemapReferences(const platform::CloneMap& map) override;

protected:
    void OnDestroy() override;

private:
    // The tab's index in both lists; `None` or a value outside the five is the argument error.
    static int IndexOf(MainMenuFooterType type, const char* caller);
    void PlayMotion(MainMenuFooterType type);
    bool IsLocked(MainMenuFooterType type) const { return _isLockedToggle && _isLockedToggle(type); }

    std::function<bool(MainMenuFooterType)> _isLockedToggle;
    std::vector<platform::Subscription> _notiDisposable;
    platform::Subscription _whenTalentActive;
};

}  // namespace Game::MetaUI::Home

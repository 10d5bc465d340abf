#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "combat_world/ingame_ui_controller.h"
#include "platform/event.h"
#include "platform/reactive_property.h"
#include "platform/scene/component.h"

namespace platform {
class Button;
}  // namespace platform

namespace Game::Hud {

class ButtonGameSpeed;
class CastSpellPanel;
class ChestPanel;
class ContainerDay;
class Player;
class RecruitPhasePanel;
class SpellContainer;
class WarningEnemyPanel;

// The battle HUD of a run: the player panel, the spell bar, the day track, the banners, the chest,
// the game-speed button and the settings and sign-in buttons. Initialised once by the combat
// world and then driven by it; it reaches the run only from its buttons.
class IngameUIController : public platform::Component, public IIngameUIController {
public:
    struct Settings {
        platform::Button* btnSetting = nullptr;
        platform::Button* btnSignIn = nullptr;
        ButtonGameSpeed* btnGameSpeed = nullptr;
        Player* playerInformation = nullptr;
        Hud::SpellContainer* spellContainer = nullptr;
        ContainerDay* containerDay = nullptr;
        WarningEnemyPanel* warningEnemyPanel = nullptr;
        RecruitPhasePanel* recruitPhasePanel = nullptr;
        ChestPanel* chestPanel = nullptr;
        CastSpellPanel* castSpellPanel = nullptr;
    };
    Settings settings;

    // The bar stays this long after an auto-hiding update, and the turn banner before it hides.
    static constexpr float kHoldSeconds = 1.0f;

    // The panels' one-time set-ups, in the order the HUD starts them.
    enum class Initialisation {
        GameSpeed,
        ChestPanel,
        RecruitPhasePanel,
        PlayerInformation,
        ContainerDay,
        WarningEnemyPanel,
        CastSpellPanel,
        SpellContainer,
    };

    platform::Task<Quendar::Core::Result<>> InitializeAsync(CombatWorld& world,
                                                            platform::CancellationToken token) override;
    void StartCombat() override;
    void DisposeCombat() override;
    void DisposeRun() override;
    void ToggleFeatures(Features features) override;
    platform::Task<> ActiveNextDayUI(bool active, platform::CancellationToken token) override;
    platform::Task<> ShowCastSpellPanelAsync(UsageScope usageScope, int32_t spellId, bool canActivate,
                                             platform::Vector3 worldClickPosition,
                                             std::function<void(int32_t)> onActivateAction,
                                             platform::CancellationToken token) override;
    platform::Task<> SetupPlayerInformationAsync(std::shared_ptr<PlayerEntity> player,
                                                 platform::CancellationToken token) override;
    platform::Task<> SetupSpellContainerAsync(ISpellBar::State state, platform::CancellationToken token);
    platform::Task<> UpdateCurrencyAsync(CurrencyType currencyType, int32_t quantity, bool isAutoHide,
                                         platform::CancellationToken token) override;
    platform::Task<> UpdateCurrentDay(std::vector<StageEventType> eventTypes, int32_t currentStage,
                                      int32_t goalStage, platform::CancellationToken token) override;
    platform::Task<> ShowChestPanelAsync(bool isShow, platform::CancellationToken token) override;
    platform::Task<> WarningEnemyAsync(BattleDifficulty battleDifficulty,
                                       platform::CancellationToken token) override;
    platform::Task<> ShowRecruitPhasePanelAsync(EntityType type, platform::CancellationToken token) override;
    void SetSignInButtonActive(bool isShow) override;
    // Opens the account popup on its sign-in content.
    platform::Task<> BtnSignIn_OnClickedAsync(platform::CancellationToken token);
    void OnClickSetting();
    IPlayerPanel& PlayerInformation() override;
    ISpellBar& SpellContainer() override;

    std::shared_ptr<platform::Component> Clone() const override;
    void RemapReferences(const platform::CloneMap& map) override;

protected:
    void OnDestroy() override;
    // Starts one panel's set-up; a missing panel throws. Tests observe the order through it.
    virtual platform::Task<Quendar::Core::Result<>> StartInitialisation(Initialisation which,
                                                                        CombatWorld& world,
                                                                        platform::CancellationToken token);

private:
    CombatWorld* _combatWorld = nullptr;
    // One per SetSignInButtonActive call; each carries its own click queue.
    std::vector<platform::Subscription> signInSubscriptions_;
    std::vector<std::shared_ptr<platform::ReactiveProperty<std::optional<int64_t>>>> signInClicks_;
    int64_t clickCount_ = 0;
};

}  // namespace Game::Hud

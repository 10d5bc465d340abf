#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "combat_world/player_panel.h"
#include "combat_world/spell_bar.h"
#include "config/types/currency_type.h"
#include "config/types/enemy_types.h"
#include "config/types/stage_event_type.h"
#include "config/types/usage_scope.h"
#include "core/result.h"
#include "platform/math/vector.h"
#include "platform/tasks/cancellation.h"
#include "platform/tasks/task.h"
#include "run/entities/entity_types.h"

namespace Game {

class CombatWorld;
class PlayerEntity;

// The battle HUD as the combat world drives it.
class IIngameUIController {
public:
    enum class Features : uint8_t { None = 0, Settings = 1, GameSpeed = 2, SignIn = 4, All = 7 };

    virtual ~IIngameUIController() = default;

    virtual platform::Task<Quendar::Core::Result<>> InitializeAsync(CombatWorld& world,
                                                                    platform::CancellationToken token) = 0;
    virtual void StartCombat() = 0;
    virtual void DisposeCombat() = 0;
    virtual void DisposeRun() = 0;
    virtual void ToggleFeatures(Features features) = 0;
    // The next-day strip: hidden during a battle, shown on the stage-event screen.
    virtual platform::Task<> ActiveNextDayUI(bool active, platform::CancellationToken token) = 0;
    // The card of one spell with its activate button; the button answers the spell's id.
    virtual platform::Task<> ShowCastSpellPanelAsync(UsageScope usageScope, int32_t spellId, bool canActivate,
                                                     platform::Vector3 worldClickPosition,
                                                     std::function<void(int32_t)> onActivateAction,
                                                     platform::CancellationToken token) = 0;
    virtual platform::Task<> SetupPlayerInformationAsync(std::shared_ptr<PlayerEntity> player,
                                                         platform::CancellationToken token) = 0;
    // Shows the currency bar with the new amount; with isAutoHide hides it again 1 s later.
    virtual platform::Task<> UpdateCurrencyAsync(CurrencyType currencyType, int32_t quantity, bool isAutoHide,
                                                 platform::CancellationToken token) = 0;
    // The day track.
    virtual platform::Task<> UpdateCurrentDay(std::vector<StageEventType> eventTypes, int32_t currentStage,
                                              int32_t goalStage, platform::CancellationToken token) = 0;
    // The after-battle chest, shown or hidden.
    virtual platform::Task<> ShowChestPanelAsync(bool isShow, platform::CancellationToken token) = 0;
    // The elite and boss warning; nothing for a normal battle.
    virtual platform::Task<> WarningEnemyAsync(BattleDifficulty battleDifficulty,
                                               platform::CancellationToken token) = 0;
    // The banner opening a side's turn.
    virtual platform::Task<> ShowRecruitPhasePanelAsync(EntityType type,
                                                        platform::CancellationToken token) = 0;
    // The sign-in button; each call adds one more click subscription.
    virtual void SetSignInButtonActive(bool isShow) = 0;
    virtual IPlayerPanel& PlayerInformation() = 0;
    virtual ISpellBar& SpellContainer() = 0;
};

}  // namespace Game

#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "combat_world/action_sequence.h"
#include "combat_world/combat_world_settings.h"
#include "config/tables/battle/stat_config.h"
#include "config/types/currency_type.h"
#include "config/types/enemy_types.h"
#include "config/types/stage_event_type.h"
#include "config/values/id.h"
#include "core/result.h"
#include "platform/event.h"
#include "platform/math/vector.h"
#include "platform/scene/component.h"
#include "platform/tasks/cancellation.h"
#include "platform/tasks/task.h"
#include "run/combat_model/world/combat_world_interface.h"
#include "run/combat_model/world/stage_event_view_lifecycle.h"

namespace platform {
class InputAction;
class Sequence;
}  // namespace platform

namespace Game {

struct BaseGameplayModeData;
class BaseGameplayMode;
class AlchemistService;
class PlayerEntity;
class PlayerRecordController;

// The scene object through which the run's states reach the claw machine, the enemy board, the
// HUD, the two run screens and the clip player. One per run scene. It changes the run model only
// through the rule operations its player input calls; everything else is presentation, the
// collection of grabbed items and the switching between the screens.
class CombatWorld : public platform::Component, public ICombatWorld {
public:
    using ItemPtr = std::shared_ptr<ItemEntity>;

    explicit CombatWorld(CombatWorldSettings settings = {});
    ~CombatWorld() override;

    const CombatWorldSettings& Settings() const noexcept { return settings_; }

    // Set-up, once.
    bool IsInitialized() const noexcept { return isInitialized_; }
    platform::Task<Quendar::Core::Result<>> InitializeAsync(platform::CancellationToken token);
    void InitializeProfileController(PlayerRecordController& controller);
    void InitializeGameplayModeData(BaseGameplayMode& mode, BaseGameplayModeData& data,
                                    AlchemistService& alchemistService);
    void InitializeCamera();

    // Battles and the run.
    void StartCombat();
    platform::Task<> DisposeCombat(platform::CancellationToken token = {});
    void DisposeRun() override;
    // The hero's portrait on the player panel: its rectangle (null without one), its world position
    // (the origin without one), its reward bounce; a tap on the inventory or the hero's info opens
    // the player profile.
    platform::RectTransform* GetPlayerPortrait();
    platform::Vector3 GetPlayerPortraitPosition() override;
    platform::Task<> ActivePlayerPortraitGetReward(platform::CancellationToken token = {}) override;
    void OnClickPlayerInventory() override;
    void OnClickPlayerInfo();
    // The combat view's rectangle in world (screen-space canvas) units; empty without a view.
    platform::Rect CombatViewScreenRect() override;

    // Screens.
    platform::Task<> ShowCombatView(CombatViewState state, platform::CancellationToken token = {});
    void UpdateCombatView(const CombatViewState& state);
    platform::Task<> ShowStageEventView(StageEventViewState state,
                                        platform::CancellationToken token = {}) override;
    void ToggleFeatures(IIngameUIController::Features features);
    void OnTutorialActiveButton(bool active);

    // The clip queue.
    platform::Task<> PlayClipsAsync(std::vector<AnimationClipPtr> clips,
                                    platform::CancellationToken token = {}) override;
    platform::Task<> WaitTillQueueActionFinishedAsync(platform::CancellationToken token = {}) override;
    platform::Task<> ActiveQueueActionAsync(platform::CancellationToken token);
    bool IsActiveClip() const noexcept { return isActiveClip_; }
    size_t QueuedSequenceCount() const noexcept { return _actionSequenceQueue.size(); }

    // Views by entity id. The kind of an id is its value ÷ 100000000 (the empty id: None); the
    // enemy board holds the Enemy kind, the player panel every other kind.
    static EntityType KindOf(EntityId id);
    IEntityContainer& GetContainer(EntityType kind);
    // On a miss logs the container's message and answers false with no view.
    bool TryGetGameWorldEntity(EntityId id, IGameWorldEntity*& view);
    bool TryGetGameWorldEntity(EntityId id, EntityType kind, IGameWorldEntity*& view);
    // The stat presentation record of a gain or a loss; a missing one is logged and the table's
    // {None, Add} record answers. Null only when the table lacks that one too.
    static const Config::StatRecord* GetStatRecord(StatType statType, bool isAddingStat);

    // The presentation services the clip handler calls. Each runs under the caller's token linked
    // with the world's lifetime for the call only.
    platform::Task<> SetupEnemyFormationAsync(std::vector<std::shared_ptr<Entity>> entities,
                                              FormationType formationType,
                                              platform::CancellationToken token = {});
    void ShowUIEnemy(Clips::ShowEnemyUIType uiType);
    platform::Task<> ShowUIChestAfterCombat(bool isShow, platform::CancellationToken token = {});
    // The panel's set-up and the spell bar's, together.
    platform::Task<> SetupPlayerInformation(std::shared_ptr<PlayerEntity> playerEntity,
                                            platform::CancellationToken token = {});
    // Shows nothing.
    platform::Task<> TriggerSpellAsync(int32_t configId, platform::CancellationToken token = {});
    platform::Task<> AddSpellAsync(int32_t slot, int32_t configId, platform::CancellationToken token = {});
    platform::Task<> UpdateSpellAsync(int32_t configId, int32_t maxCooldown, int32_t currentCooldown,
                                      platform::CancellationToken token = {});
    // Repaints the item's pool view with its temporary sprite key, when the pool holds it.
    platform::Task<> UpdateItemSpriteAsync(std::shared_ptr<ItemEntity> item,
                                           platform::CancellationToken token = {});
    platform::Task<> UpdatePlayerCurrencyAsync(CurrencyType currencyType, int32_t quantity, bool isAutoHide,
                                               platform::CancellationToken token = {});
    platform::Task<> SetupNextDayUI(std::vector<StageEventType> eventTypes, int32_t currentStage,
                                    int32_t goalStage, platform::CancellationToken token = {});
    platform::Task<> ActiveWarningEnemy(BattleDifficulty battleDifficulty,
                                        platform::CancellationToken token = {});
    platform::Task<> ShowRecruitPhase(EntityType type, platform::CancellationToken token = {});

    // The drawing services, forwarded to the settings' presentation (none: complete at once).
    // One hit on its target's view, under the caller's token, the action queue's and the lifetime.
    platform::Task<> ExecuteMeleeAttackAsync(AttackClip clip, platform::CancellationToken token = {});
    platform::Task<> EntityTakeDamageAsync(IGameWorldEntity& view, EntityType kind, AttackClip clip,
                                           platform::CancellationToken token = {});
    platform::Task<> EntityInvincibleAsync(IGameWorldEntity& view, EntityType kind, AttackClip clip,
                                           platform::CancellationToken token = {});
    platform::Task<> ShowStatAsync(IGameWorldEntity& view, EntityType kind, Clips::ChangeStat data,
                                   platform::CancellationToken token = {});
    platform::Task<> ShowPassiveAsync(IGameWorldEntity& view, EntityType kind, Clips::ChangePassive data,
                                      platform::CancellationToken token = {});
    platform::Task<> PlayItemEffectAsync(Clips::ItemEffectClip clip, platform::CancellationToken token = {});
    platform::Task<> PlayTrailEffectAsync(Clips::TrailEffectClip clip, EventContext context,
                                          platform::CancellationToken token = {});

    // The grab and the board moves.
    platform::Task<std::reference_wrapper<const IClawMachine::ItemCollection>> GrabAsync(
        platform::CancellationToken token = {});
    platform::Task<> MoveEnemyBoardToLeftSideAsync(platform::CancellationToken token = {});
    platform::Task<> FocusOnGrabbingZoneAsync(platform::CancellationToken token = {});
    // Collected items waiting to be used; the grabbing state takes them out.
    std::deque<ItemPtr>& ItemQueue() noexcept { return itemQueue_; }

    // Whether the spell bar accepts a spell now; a grab clears it once the crane waits to move.
    bool CanUseSpell() const noexcept { return _canUseSpell; }
    void ActiveSpell(bool canUse) noexcept { _canUseSpell = canUse; }

    // Player input: the "Inventory" action, the popups' buttons, the HUD's settings and spell
    // bar, the stage-event screen's alchemist. What they open or play is started, not awaited:
    // it ends with the world, a cancellation is its normal end and a failure is logged.
    void OnClickInventory(platform::InputAction& context);
    void OnClickItemInPool(int32_t itemIndex, Id itemId);
    void OnClickLocateItem(const ItemEntity& item);
    void OnClickSetting();
    void AbandonRun();
    void ReturnToMainMenu();
    void OnClickAlchemist() override;
    platform::Task<> SetupSpellContainerAsync(const PlayerEntity& player, platform::CancellationToken token);
    void OnActiveSkillButtonClicked(int32_t configId, platform::Vector3 worldPosition);
    void OnActivateSpellAction(int32_t configId);
    void OnLockedSkillButtonClicked();
    // The "Inventory" action while the world holds it; null before its first activation and
    // after it let go.
    platform::InputAction* InventoryAction() const noexcept { return _inventoryAction; }
    bool IsInCombat() const noexcept { return _isInCombat; }

    // Scene references.
    IClawMachine* ClawMachine() const noexcept { return settings_.ClawMachine; }
    void SetClawMachine(IClawMachine* machine) noexcept { settings_.ClawMachine = machine; }
    IBoard* EnemyBoard() const noexcept { return settings_.EnemyBoard; }
    void SetEnemyBoard(IBoard* board) noexcept { settings_.EnemyBoard = board; }
    ICombatView* CombatView() const noexcept { return combatView_; }
    void SetCombatView(ICombatView* view) noexcept { combatView_ = view; }
    // The stage-event screen as a scene object (the run's view of it comes with ICombatWorld).
    IStageEventScreen* StageEventScreen() const noexcept { return stageEventView_; }
    IStageEventView& StageEventView() override { return StageEvent(); }
    void SetStageEventScreen(IStageEventScreen* view);
    IIngameUIController* GameUIController() const noexcept { return settings_.gameUIController; }

    BaseGameplayMode* GameplayMode() const noexcept { return _baseGameplayMode; }
    BaseGameplayModeData* Data() const noexcept { return _data; }
    AlchemistService* Alchemist() const noexcept { return _alchemistService; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    platform::Task<> HandleCollectedItemAsync(ItemPtr item, platform::CancellationToken token);
    void DisposeStageEventView();
    void TakeInventoryAction();
    void ReleaseInventoryAction();
    // Runs `start` and lets its task go on alone, tied to nothing but what `start` passed it.
    void StartDetached(const std::function<platform::Task<>()>& start) const;
    IIngameUIController& Hud() const;
    IClawMachine& Machine() const;
    IBoard& Board() const;
    ICombatView& Combat() const;
    IStageEventScreen& StageEvent() const;
    IPlayerPanel& PlayerPanel() const;
    // The caller's token with the lifetime, for one call.
    platform::CancellationToken ForCall(platform::CancellationToken token) const;
    // With the action queue's token too.
    platform::CancellationToken ForAction(platform::CancellationToken token) const;

    CombatWorldSettings settings_;

    bool isActiveClip_ = false;
    std::deque<ActionSequence> _actionSequenceQueue;
    platform::CancellationTokenSource _actionCts;
    std::optional<platform::CancellationTokenSource> _combatCts;
    bool _isInCombat = false;
    platform::Subscription _disposable;
    // Bumped by DisposeCombat: a loop started before it ends after its current sequence.
    uint64_t queueGeneration_ = 0;

    ICombatView* combatView_ = nullptr;
    IStageEventScreen* stageEventView_ = nullptr;
    // The world owns the screen it made: kept until the world has disposed it on destroy.
    std::shared_ptr<platform::Component> stageEventKeep_;
    std::deque<ItemPtr> itemQueue_;
    bool isInitialized_ = false;

    BaseGameplayMode* _baseGameplayMode = nullptr;
    BaseGameplayModeData* _data = nullptr;
    AlchemistService* _alchemistService = nullptr;
    std::shared_ptr<platform::Sequence> _focusCombatZoneSequence;
    bool _canUseSpell = true;
    // Taken on the first activation; let go on destroy and at quit.
    platform::InputAction* _inventoryAction = nullptr;
    platform::Subscription inventoryStarted_;

    platform::CancellationRegistration quitRegistration_;
};

}  // namespace Game

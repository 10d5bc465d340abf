/*
 * Provides a HUD that can be driven and inspected without any scene. The controller owns a player
 * panel and a spell bar, and all three write to the same log, so the order of calls across them is
 * preserved. Callers steer it through public fields (results, failures, frame counts, scene
 * pointers) and read back the last cast-spell panel and spell bar set-up. The panel also acts as
 * the hero's entity container, answering look-ups with itself.
 */
#pragma once

#include <cstdint>
#include <exception>
#include <functional>
#include <optional>

#include "combat_world/headless/call_log.h"
#include "combat_world/ingame_ui_controller.h"
#include "combat_world/player_panel.h"

namespace Game::Headless {

// A battle HUD that shows nothing and records its calls (and its panel's and spell bar's) as
// "Hud.<call>", "Player.<call>" and "Spells.<call>".
class RecordingIngameUIController : public IIngameUIController {
public:
    // Declared ahead because PlayerPanel() names the type in its signature before the class is
    // defined further down.
    class Player;

    // The last cast-spell panel asked for.
    struct CastSpellPanel {
        UsageScope usageScope = UsageScope::Battle;
        int32_t spellId = 0;
        bool canActivate = false;
        platform::Vector3 worldClickPosition{};
        // Holds the caller's callback so that it can be invoked later with a spell id. Calling it
        // while empty throws std::bad_function_call.
        std::function<void(int32_t)> onActivateAction;
    };

    // The log must not be null, because the panel and the spell bar bind to the object it points
    // to during construction.
    explicit RecordingIngameUIController(CallLogPtr log = std::make_shared<CallLog>());

    platform::Task<Quendar::Core::Result<>> InitializeAsync(CombatWorld& world,
                                                            platform::CancellationToken token) override;
    void StartCombat() override { log_->Add("Hud.StartCombat"); }
    void DisposeCombat() override { log_->Add("Hud.DisposeCombat"); }
    void DisposeRun() override { log_->Add("Hud.DisposeRun"); }
    void ToggleFeatures(Features features) override;
    platform::Task<> ActiveNextDayUI(bool active, platform::CancellationToken token) override;
    platform::Task<> ShowCastSpellPanelAsync(UsageScope usageScope, int32_t spellId, bool canActivate,
                                             platform::Vector3 worldClickPosition,
                                             std::function<void(int32_t)> onActivateAction,
                                             platform::CancellationToken token) override;
    platform::Task<> SetupPlayerInformationAsync(std::shared_ptr<PlayerEntity> player,
                                                 platform::CancellationToken token) override;
    platform::Task<> UpdateCurrencyAsync(CurrencyType currencyType, int32_t quantity, bool isAutoHide,
                                         platform::CancellationToken token) override;
    // The event list is taken by value, so the coroutine owns it for as long as it is suspended.
    platform::Task<> UpdateCurrentDay(std::vector<StageEventType> eventTypes, int32_t currentStage,
                                      int32_t goalStage, platform::CancellationToken token) override;
    platform::Task<> ShowChestPanelAsync(bool isShow, platform::CancellationToken token) override;
    platform::Task<> WarningEnemyAsync(BattleDifficulty battleDifficulty,
                                       platform::CancellationToken token) override;
    platform::Task<> ShowRecruitPhasePanelAsync(EntityType type, platform::CancellationToken token) override;
    void SetSignInButtonActive(bool isShow) override;
    // Returns the same object as PlayerPanel(), seen through its interface.
    IPlayerPanel& PlayerInformation() override { return player_; }
    // The recording panel, for its portrait, transform and timing.
    Player& PlayerPanel() noexcept { return player_; }
    // Frames each awaited HUD call takes.
    int32_t frames = 0;
    ISpellBar& SpellContainer() override { return spells_; }

    // Set this to a failed result before InitializeAsync to exercise a HUD that cannot start. It
    // works separately from failWith.
    Quendar::Core::Result<> initializeResult = Quendar::Core::Result<>::Ok();
    // Makes the panel's and the spell bar's set-ups fail with it.
    std::exception_ptr failWith;
    // Empty until the first ShowCastSpellPanelAsync. Nothing in this class resets it, so clear it
    // by hand to tell a new request from an earlier one.
    std::optional<CastSpellPanel> castSpellPanel;
    // The spell bar's last set-up.
    const std::optional<ISpellBar::State>& SpellBarState() const noexcept { return spells_.state; }
    // Usable from a const controller, yet it hands out a mutable log, since constness does not
    // pass through the pointer.
    CallLog& Log() const noexcept { return *log_; }

    // The panel records "Player.<call>" and answers the hero's side with itself.
    class Player final : public IPlayerPanel {
    public:
        // Borrows the log. The controller's log_ keeps it alive for as long as the panel exists.
        explicit Player(CallLog& log) : log_(log) {}
        void InitializeProfileController(PlayerRecordController&) override {
            log_.Add("Player.InitializeProfileController");
        }
        void ActiveButton(bool active) override {
            log_.Add(active ? "Player.ActiveButton on" : "Player.ActiveButton off");
        }
        void OnClickPlayerRecord() override { log_.Add("Player.OnClickPlayerRecord"); }
        platform::Task<> SetupAsync(std::shared_ptr<PlayerEntity> player,
                                    platform::CancellationToken token) override;
        void SetEmotion(ActorState::Emotion emotion) override;
        void UpdateHealthEmotion() override { log_.Add("Player.UpdateHealthEmotion"); }
        platform::Task<> ActivePostprocessing(platform::Color color,
                                              platform::CancellationToken token) override;
        // Returns whatever the portrait field holds, which is null until someone sets it.
        platform::RectTransform* GetRectPortrait() override { return portrait; }
        platform::Task<> ActiveMotionGetRewardAsync(platform::CancellationToken token) override;
        platform::Task<> TakeDamageAsync(const AttackClip& clip, platform::CancellationToken token) override;
        platform::Transform* ViewTransform() const override { return transform; }
        platform::Task<> UpdateStatAsync(StatType statType, float finalValue,
                                         platform::CancellationToken token) override;
        void TriggerPassive(int32_t configId) override;
        platform::Task<> ChangePassiveAsync(int32_t configId, int32_t stack, int32_t finalValue,
                                            platform::CancellationToken token) override;
        // The hero's side: every look-up answers the panel (the hero).
        Quendar::Core::Result<IEntity*> GetEntityAtIndex(int32_t) override { return Ok(); }
        // The id is ignored, so this never reports a missing entity. Code that depends on a failed
        // look-up cannot be exercised through this panel.
        Quendar::Core::Result<IEntity*> GetEntity(EntityId) override { return Ok(); }
        Quendar::Core::Result<IGameWorldEntity*> GetGameWorldEntityAtIndex(int32_t) override {
            return Quendar::Core::Result<IGameWorldEntity*>::Ok(this);
        }
        Quendar::Core::Result<IGameWorldEntity*> GetGameWorldEntity(EntityId) override {
            return Quendar::Core::Result<IGameWorldEntity*>::Ok(this);
        }
        // Succeeds without changing anything, and like the look-ups it leaves no line in the log.
        Quendar::Core::Result<> Clear() override { return Quendar::Core::Result<>::Ok(); }

        // Both scene pointers are borrowed: whoever sets them must keep the objects alive while
        // the panel may hand them out.
        platform::RectTransform* portrait = nullptr;
        platform::Transform* transform = nullptr;
        // Frames each awaited panel call takes.
        int32_t frames = 0;

    private:
        // Wraps this panel as a successful IEntity result. The IGameWorldEntity look-ups build
        // theirs directly because their result type differs.
        Quendar::Core::Result<IEntity*> Ok() { return Quendar::Core::Result<IEntity*>::Ok(this); }
        platform::Task<> Done(platform::CancellationToken token) const;
        CallLog& log_;
    };

private:
    // Private, so outside code reaches the bar only through SpellContainer() as an interface and
    // SpellBarState() for its stored state.
    class Spells final : public ISpellBar {
    public:
        // Keeps a reference to the failure and not a copy, so setting or clearing failWith takes
        // effect on the next call. AddSpellAsync and UpdateSpellAsync honour it as well as
        // SetupAsync.
        Spells(CallLog& log, const std::exception_ptr& failWith) : log_(log), failWith_(failWith) {}
        void ActiveButton(bool active) override {
            log_.Add(active ? "Spells.ActiveButton on" : "Spells.ActiveButton off");
        }
        platform::Task<> SetupAsync(State state, platform::CancellationToken token) override;
        platform::Task<> AddSpellAsync(int32_t slot, int32_t configId,
                                       platform::CancellationToken token) override;
        platform::Task<> UpdateSpellAsync(int32_t configId, int32_t maxCooldown, int32_t currentCooldown,
                                          platform::CancellationToken token) override;
        // Empty until SetupAsync first runs, which tells a bar that was never set up from one set
        // up with no spells.
        std::optional<State> state;

    private:
        CallLog& log_;
        const std::exception_ptr& failWith_;
    };

    // Must stay declared before player_ and spells_. Members are initialised in declaration order,
    // and both of those bind to *log_. Destruction runs in reverse, so the log pointer also
    // outlives them.
    CallLogPtr log_;
    Player player_;
    Spells spells_;
};

}  // namespace Game::Headless

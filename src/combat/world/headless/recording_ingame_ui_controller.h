/*
 * Stands in for the battle HUD and lets its caller choose how calls end. The controller owns the
 * two parts it hands out, the player panel and the spell bar, and both borrow its log. Results are
 * steered through public fields set before a call, and the arguments of the latest panel and
 * set-up can be read back afterwards.
 */
#pragma once

#include <cstdint>
#include <exception>
#include <functional>
#include <optional>

#include "combat/world/headless/call_log.h"
#include "combat/world/ingame_ui_controller.h"

namespace Game::Headless {

// A battle HUD that shows nothing and records its calls (and its panel's and spell bar's) as
// "Hud.<call>", "Player.<call>" and "Spells.<call>".
class RecordingIngameUIController : public IIngameUIController {
public:
    // The last cast-spell panel asked for.
    struct CastSpellPanel {
        UsageScope usageScope = UsageScope::Battle;
        int32_t spellId = 0;
        bool canActivate = false;
        platform::Vector3 worldClickPosition{};
        // Kept so that a caller can invoke it as a press on the panel would; it is empty if none
        // was passed.
        std::function<void(int32_t)> onActivateAction;
    };

    // Without an argument each controller gets a log of its own. Passing the log of another
    // recorder puts both sets of calls into one sequence.
    explicit RecordingIngameUIController(CallLogPtr log = std::make_shared<CallLog>());

    // Ignores the world, the token and failWith; its answer comes from initializeResult alone.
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
    IPlayerPanel& PlayerInformation() override { return player_; }
    ISpellBar& SpellContainer() override { return spells_; }

    Quendar::Core::Result<> initializeResult = Quendar::Core::Result<>::Ok();
    // Makes the panel's and the spell bar's set-ups fail with it.
    std::exception_ptr failWith;
    // Empty until the first request; a later request replaces the whole panel.
    std::optional<CastSpellPanel> castSpellPanel;
    // The spell bar's last set-up.
    const std::optional<ISpellBar::State>& SpellBarState() const noexcept { return spells_.state; }
    // Gives write access even through a const controller, as the log is held by pointer.
    CallLog& Log() const noexcept { return *log_; }

private:
    // Borrows the controller's log, so it must not be used after the controller is gone.
    class Player final : public IPlayerPanel {
    public:
        explicit Player(CallLog& log) : log_(log) {}
        void InitializeProfileController(PlayerRecordController&) override {
            log_.Add("Player.InitializeProfileController");
        }
        void ActiveButton(bool active) override {
            log_.Add(active ? "Player.ActiveButton on" : "Player.ActiveButton off");
        }
        void OnClickPlayerRecord() override { log_.Add("Player.OnClickPlayerRecord"); }

    private:
        CallLog& log_;
    };
    // Shares the controller's log and failure setting by reference; its one piece of own data is
    // the last set-up.
    class Spells final : public ISpellBar {
    public:
        Spells(CallLog& log, const std::exception_ptr& failWith) : log_(log), failWith_(failWith) {}
        void ActiveButton(bool active) override {
            log_.Add(active ? "Spells.ActiveButton on" : "Spells.ActiveButton off");
        }
        platform::Task<> SetupAsync(State state, platform::CancellationToken token) override;
        platform::Task<> AddSpellAsync(int32_t slot, int32_t configId,
                                       platform::CancellationToken token) override;
        platform::Task<> UpdateSpellAsync(int32_t configId, int32_t maxCooldown, int32_t currentCooldown,
                                          platform::CancellationToken token) override;
        // Empty until SetupAsync is called, and written even when that call reports a failure.
        std::optional<State> state;

    private:
        CallLog& log_;
        // A reference, not a copy: setting or resetting the controller's failWith changes the
        // outcome of the next call.
        const std::exception_ptr& failWith_;
    };

    // Must stay declared before player_ and spells_: members are built in this order, and both
    // take a reference to the log it points to.
    CallLogPtr log_;
    Player player_;
    Spells spells_;
};

}  // namespace Game::Headless

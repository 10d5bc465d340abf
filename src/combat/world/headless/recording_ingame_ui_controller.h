#pragma once

#include "combat/world/headless/call_log.h"
#include "combat/world/ingame_ui_controller.h"

namespace Game::Headless {

// A battle HUD that shows nothing and records its calls (and its panel's and spell bar's) as
// "Hud.<call>", "Player.<call>" and "Spells.<call>".
class RecordingIngameUIController : public IIngameUIController {
public:
    explicit RecordingIngameUIController(CallLogPtr log = std::make_shared<CallLog>());

    platform::Task<Quendar::Core::Result<>> InitializeAsync(CombatWorld& world,
                                                            platform::CancellationToken token) override;
    void StartCombat() override { log_->Add("Hud.StartCombat"); }
    void DisposeCombat() override { log_->Add("Hud.DisposeCombat"); }
    void DisposeRun() override { log_->Add("Hud.DisposeRun"); }
    void ToggleFeatures(Features features) override;
    platform::Task<> ActiveNextDayUI(bool active, platform::CancellationToken token) override;
    IPlayerPanel& PlayerInformation() override { return player_; }
    ISpellBar& SpellContainer() override { return spells_; }

    Quendar::Core::Result<> initializeResult = Quendar::Core::Result<>::Ok();
    CallLog& Log() const noexcept { return *log_; }

private:
    class Player final : public IPlayerPanel {
    public:
        explicit Player(CallLog& log) : log_(log) {}
        void InitializeProfileController(PlayerRecordController&) override {
            log_.Add("Player.InitializeProfileController");
        }
        void ActiveButton(bool active) override {
            log_.Add(active ? "Player.ActiveButton on" : "Player.ActiveButton off");
        }

    private:
        CallLog& log_;
    };
    class Spells final : public ISpellBar {
    public:
        explicit Spells(CallLog& log) : log_(log) {}
        void ActiveButton(bool active) override {
            log_.Add(active ? "Spells.ActiveButton on" : "Spells.ActiveButton off");
        }

    private:
        CallLog& log_;
    };

    CallLogPtr log_;
    Player player_;
    Spells spells_;
};

}  // namespace Game::Headless

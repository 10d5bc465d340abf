/*
 * Turns each HUD, player panel and spell bar call into one log line and finishes without showing
 * anything. All three write to one log, so its lines give the order of calls across them. The
 * cast-spell panel and the spell bar set-up also keep their arguments, then pick an outcome:
 * failWith first, then a cancelled token, then success.
 */
#include "combat/world/headless/recording_ingame_ui_controller.h"

#include <string>
#include <utility>

#include "platform/enums/enum.h"

namespace Game::Headless {

// The log must not be null, because it is dereferenced here for both parts. The spell bar is bound
// to failWith itself, so an exception set after construction still reaches it.
RecordingIngameUIController::RecordingIngameUIController(CallLogPtr log)
    : log_(std::move(log)), player_(*log_), spells_(*log_, failWith) {}

platform::Task<Quendar::Core::Result<>> RecordingIngameUIController::InitializeAsync(
    CombatWorld&, platform::CancellationToken) {
    log_->Add("Hud.InitializeAsync");
    co_return initializeResult;
}

void RecordingIngameUIController::ToggleFeatures(Features features) {
    log_->Add("Hud.ToggleFeatures " + std::to_string(static_cast<int>(features)));
}

platform::Task<> RecordingIngameUIController::ActiveNextDayUI(bool active, platform::CancellationToken) {
    log_->Add(active ? "Hud.ActiveNextDayUI on" : "Hud.ActiveNextDayUI off");
    return platform::CompletedTask();
}

platform::Task<> RecordingIngameUIController::ShowCastSpellPanelAsync(
    UsageScope usageScope, int32_t spellId, bool canActivate, platform::Vector3 worldClickPosition,
    std::function<void(int32_t)> onActivateAction, platform::CancellationToken token) {
    log_->Add("Hud.ShowCastSpellPanelAsync " + std::string(platform::EnumName(usageScope)) + " " +
              std::to_string(spellId) + (canActivate ? " can" : " cannot"));
    // Stored ahead of the outcome checks, so the request and its callback can be read even when
    // the task fails or is cancelled.
    castSpellPanel =
        CastSpellPanel{usageScope, spellId, canActivate, worldClickPosition, std::move(onActivateAction)};
    if (failWith) return platform::FromException(failWith);
    if (token.IsCancellationRequested()) return platform::FromCanceled();
    return platform::CompletedTask();
}

platform::Task<> RecordingIngameUIController::Spells::SetupAsync(State value,
                                                                 platform::CancellationToken token) {
    std::string ids;
    // The comma goes in once something has been written: {3, -1, 7} logs as [3,-1,7] and an empty
    // list as [].
    for (int32_t id : value.spellIndices) ids += (ids.empty() ? "" : ",") + std::to_string(id);
    log_.Add("Spells.SetupAsync [" + ids + "]");
    // Moved after the ids are read, since the move may leave the list empty.
    state = std::move(value);
    if (failWith_) return platform::FromException(failWith_);
    if (token.IsCancellationRequested()) return platform::FromCanceled();
    return platform::CompletedTask();
}

platform::Task<> RecordingIngameUIController::Spells::AddSpellAsync(int32_t slot, int32_t configId,
                                                                    platform::CancellationToken token) {
    // Leaves the stored state alone, so SpellBarState still shows the last set-up without this
    // spell.
    log_.Add("Spells.AddSpellAsync " + std::to_string(slot) + " " + std::to_string(configId));
    if (failWith_) return platform::FromException(failWith_);
    if (token.IsCancellationRequested()) return platform::FromCanceled();
    return platform::CompletedTask();
}

platform::Task<> RecordingIngameUIController::Spells::UpdateSpellAsync(int32_t configId, int32_t maxCooldown,
                                                                       int32_t currentCooldown,
                                                                       platform::CancellationToken token) {
    // The current cooldown is logged ahead of the maximum, the reverse of the parameters: spell 4
    // with maximum 3 and current 1 gives "4 1/3".
    log_.Add("Spells.UpdateSpellAsync " + std::to_string(configId) + " " + std::to_string(currentCooldown) +
             "/" + std::to_string(maxCooldown));
    if (failWith_) return platform::FromException(failWith_);
    if (token.IsCancellationRequested()) return platform::FromCanceled();
    return platform::CompletedTask();
}

}  // namespace Game::Headless

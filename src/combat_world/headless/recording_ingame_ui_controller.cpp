/*
 * Turns HUD, player panel and spell bar calls into text lines in one shared log, written in the
 * order the calls run. A method logs first and only then waits, fails or completes, so a call that
 * ends badly still leaves its line. Most awaited HUD and panel calls wait for a settable number of
 * frames. The cast-spell panel and the spell bar do not wait: they check the injected failure,
 * then cancellation, and otherwise complete at once.
 */
#include "combat_world/headless/recording_ingame_ui_controller.h"

#include <string>
#include <utility>

#include "platform/enums/enum.h"
#include "platform/math/color.h"

namespace Game::Headless {

// The parameter has been moved from by the time the panel and the spell bar are built, so both
// take *log_ and not *log. The spell bar also binds to the failWith field itself, so a failure
// assigned after construction still reaches it.
RecordingIngameUIController::RecordingIngameUIController(CallLogPtr log)
    : log_(std::move(log)), player_(*log_), spells_(*log_, failWith) {}

platform::Task<Quendar::Core::Result<>> RecordingIngameUIController::InitializeAsync(
    CombatWorld&, platform::CancellationToken) {
    log_->Add("Hud.InitializeAsync");
    // The outcome is whatever initializeResult holds at this point. Neither failWith nor the token
    // affects it.
    co_return initializeResult;
}

void RecordingIngameUIController::ToggleFeatures(Features features) {
    // The value is written as its integer, so a value of 3 gives "Hud.ToggleFeatures 3".
    log_->Add("Hud.ToggleFeatures " + std::to_string(static_cast<int>(features)));
}

platform::Task<> RecordingIngameUIController::ActiveNextDayUI(bool active, platform::CancellationToken) {
    log_->Add(active ? "Hud.ActiveNextDayUI on" : "Hud.ActiveNextDayUI off");
    // Completes at once: the frames setting and the token have no effect on this call.
    return platform::CompletedTask();
}

platform::Task<> RecordingIngameUIController::ShowCastSpellPanelAsync(
    UsageScope usageScope, int32_t spellId, bool canActivate, platform::Vector3 worldClickPosition,
    std::function<void(int32_t)> onActivateAction, platform::CancellationToken token) {
    // For spell 7 that cannot be activated, the line ends in "7 cannot" after the scope's name.
    // The click position is not logged and can only be read from castSpellPanel.
    log_->Add("Hud.ShowCastSpellPanelAsync " + std::string(platform::EnumName(usageScope)) + " " +
              std::to_string(spellId) + (canActivate ? " can" : " cannot"));
    // Stored before the failure and cancellation checks, so even a call that fails leaves its
    // request here. Each call replaces the previous one. The callback is kept but not invoked,
    // which leaves it to the holder of this object to activate the spell.
    castSpellPanel =
        CastSpellPanel{usageScope, spellId, canActivate, worldClickPosition, std::move(onActivateAction)};
    // The injected failure is tested first, so it wins when the token is cancelled as well. Both
    // outcomes travel in the returned task and are not thrown from the call.
    if (failWith) return platform::FromException(failWith);
    if (token.IsCancellationRequested()) return platform::FromCanceled();
    return platform::CompletedTask();
}

platform::Task<> RecordingIngameUIController::SetupPlayerInformationAsync(
    std::shared_ptr<PlayerEntity> player, platform::CancellationToken token) {
    // Only the presence of a player is recorded: a null pointer adds " none".
    log_->Add("Hud.SetupPlayerInformationAsync" + std::string(player ? "" : " none"));
    co_await WaitFrames(frames, token);
}

platform::Task<> RecordingIngameUIController::UpdateCurrencyAsync(CurrencyType currencyType, int32_t quantity,
                                                                  bool isAutoHide,
                                                                  platform::CancellationToken token) {
    // A quantity of 50 with auto-hide ends the line in "50 autohide"; without it the line ends at
    // the number.
    log_->Add("Hud.UpdateCurrencyAsync " + std::string(platform::EnumName(currencyType)) + " " +
              std::to_string(quantity) + (isAutoHide ? " autohide" : ""));
    co_await WaitFrames(frames, token);
}

platform::Task<> RecordingIngameUIController::UpdateCurrentDay(std::vector<StageEventType> eventTypes,
                                                               int32_t currentStage, int32_t goalStage,
                                                               platform::CancellationToken token) {
    std::string names;
    // The comma goes in only once names holds something, so there is no leading or trailing one.
    // Two events on stage 3 of 10 give "[first,second] 3/10" with their enum names, and an empty
    // list gives "[] 3/10".
    for (StageEventType type : eventTypes)
        names += (names.empty() ? "" : ",") + std::string(platform::EnumName(type));
    log_->Add("Hud.UpdateCurrentDay [" + names + "] " + std::to_string(currentStage) + "/" +
              std::to_string(goalStage));
    // The line is already in the log when this wait begins, so cancelling the wait does not remove
    // it.
    co_await WaitFrames(frames, token);
}

platform::Task<> RecordingIngameUIController::ShowChestPanelAsync(bool isShow,
                                                                  platform::CancellationToken token) {
    log_->Add(isShow ? "Hud.ShowChestPanelAsync on" : "Hud.ShowChestPanelAsync off");
    co_await WaitFrames(frames, token);
}

platform::Task<> RecordingIngameUIController::WarningEnemyAsync(BattleDifficulty battleDifficulty,
                                                                platform::CancellationToken token) {
    log_->Add("Hud.WarningEnemyAsync " + std::string(platform::EnumName(battleDifficulty)));
    co_await WaitFrames(frames, token);
}

platform::Task<> RecordingIngameUIController::ShowRecruitPhasePanelAsync(EntityType type,
                                                                         platform::CancellationToken token) {
    log_->Add("Hud.ShowRecruitPhasePanelAsync " + std::string(platform::EnumName(type)));
    co_await WaitFrames(frames, token);
}

void RecordingIngameUIController::SetSignInButtonActive(bool isShow) {
    log_->Add(isShow ? "Hud.SetSignInButtonActive on" : "Hud.SetSignInButtonActive off");
}

// Shared ending of the panel's awaited calls. It uses the panel's own frames field, which is
// separate from the HUD's, so the two can be timed independently.
platform::Task<> RecordingIngameUIController::Player::Done(platform::CancellationToken token) const {
    return WaitFrames(frames, std::move(token));
}

platform::Task<> RecordingIngameUIController::Player::SetupAsync(std::shared_ptr<PlayerEntity> player,
                                                                 platform::CancellationToken token) {
    log_.Add("Player.SetupAsync" + std::string(player ? "" : " none"));
    return Done(std::move(token));
}

void RecordingIngameUIController::Player::SetEmotion(ActorState::Emotion emotion) {
    log_.Add("Player.SetEmotion " + std::string(platform::EnumName(emotion)));
}

platform::Task<> RecordingIngameUIController::Player::ActivePostprocessing(
    platform::Color color, platform::CancellationToken token) {
    // The colour is logged as its hex text, which makes two calls easy to compare as strings.
    log_.Add("Player.ActivePostprocessing " + color.ToHex());
    return Done(std::move(token));
}

platform::Task<> RecordingIngameUIController::Player::ActiveMotionGetRewardAsync(
    platform::CancellationToken token) {
    log_.Add("Player.ActiveMotionGetRewardAsync");
    return Done(std::move(token));
}

// This is a plain function and not a coroutine: the clip is read before the task is returned, so
// the caller's clip need not outlive the wait. Of the clip, only trueDamageAmount is recorded.
platform::Task<> RecordingIngameUIController::Player::TakeDamageAsync(const AttackClip& clip,
                                                                      platform::CancellationToken token) {
    log_.Add("Player.TakeDamageAsync " + std::to_string(clip.trueDamageAmount));
    return Done(std::move(token));
}

platform::Task<> RecordingIngameUIController::Player::UpdateStatAsync(StatType statType, float finalValue,
                                                                      platform::CancellationToken token) {
    // The cast drops the fraction towards zero, so 12.9 is logged as 12 and -0.5 as 0. Changes
    // smaller than one may therefore not show in the log.
    log_.Add("Player.UpdateStatAsync " + std::string(platform::EnumName(statType)) + " " +
             std::to_string(static_cast<int32_t>(finalValue)));
    return Done(std::move(token));
}

void RecordingIngameUIController::Player::TriggerPassive(int32_t configId) {
    log_.Add("Player.TriggerPassive " + std::to_string(configId));
}

platform::Task<> RecordingIngameUIController::Player::ChangePassiveAsync(int32_t configId, int32_t stack,
                                                                         int32_t finalValue,
                                                                         platform::CancellationToken token) {
    // The order is id, stack, final value: passive 5 with stack 2 and final value 30 gives "5 2
    // 30".
    log_.Add("Player.ChangePassiveAsync " + std::to_string(configId) + " " + std::to_string(stack) + " " +
             std::to_string(finalValue));
    return Done(std::move(token));
}

platform::Task<> RecordingIngameUIController::Spells::SetupAsync(State value,
                                                                 platform::CancellationToken token) {
    // The ids must be joined before value is moved into state below. Spells 3 and 8 give "[3,8]",
    // and an empty bar gives "[]".
    std::string ids;
    for (int32_t id : value.spellIndices) ids += (ids.empty() ? "" : ",") + std::to_string(id);
    log_.Add("Spells.SetupAsync [" + ids + "]");
    // Kept ahead of the checks, so a set-up that fails or is cancelled can still be inspected
    // through SpellBarState().
    state = std::move(value);
    // Reads the controller's failWith through a reference at call time. A null exception_ptr tests
    // false and means no failure.
    if (failWith_) return platform::FromException(failWith_);
    if (token.IsCancellationRequested()) return platform::FromCanceled();
    return platform::CompletedTask();
}

platform::Task<> RecordingIngameUIController::Spells::AddSpellAsync(int32_t slot, int32_t configId,
                                                                    platform::CancellationToken token) {
    // The added spell goes only to the log. The stored state still describes the last set-up and
    // does not gain the new id.
    log_.Add("Spells.AddSpellAsync " + std::to_string(slot) + " " + std::to_string(configId));
    if (failWith_) return platform::FromException(failWith_);
    if (token.IsCancellationRequested()) return platform::FromCanceled();
    return platform::CompletedTask();
}

platform::Task<> RecordingIngameUIController::Spells::UpdateSpellAsync(int32_t configId, int32_t maxCooldown,
                                                                       int32_t currentCooldown,
                                                                       platform::CancellationToken token) {
    // The parameters come as maximum then current, but the log shows current first: a maximum of 5
    // with 2 left reads "2/5".
    log_.Add("Spells.UpdateSpellAsync " + std::to_string(configId) + " " + std::to_string(currentCooldown) +
             "/" + std::to_string(maxCooldown));
    if (failWith_) return platform::FromException(failWith_);
    if (token.IsCancellationRequested()) return platform::FromCanceled();
    return platform::CompletedTask();
}

}  // namespace Game::Headless

/*
 * Shared steps for the trading days: ending the day, showing a keeper's last line, and small
 * popup, toast and item helpers. Leaving runs in two stages, first the scope that resolves the
 * day's closing event and then the executer's EndDay. The closing line goes through the executer's
 * presenter, and its answer comes back through the selector the caller supplies. The popup helpers
 * keep no state; they reach the popup controller through its installed port on each call.
 */
#include "stage_events/events/store_day.h"

#include <exception>
#include <utility>

#include "kit/localization/localize_utility.h"
#include "platform/console.h"
#include "run/base_gameplay_mode.h"
#include "run/mode/ports/toast_notification.h"
#include "run/services/ports/service_port.h"
#include "run/stage_event_executer.h"
#include "stage_events/contract/stage_event_scope.h"
#include "stage_events/dialogue/dialogue_system.h"

namespace Game::StageEvents {

platform::Task<> EndStoreDayAsync(BaseGameplayModeData& run, ICombatWorld& world,
                                  IStageEventExecuter& executer, platform::CancellationToken token) {
    // Awaited before EndDay, so whatever reacts to the event finishes while the day is still open.
    // If the scope throws, EndDay isn't reached.
    co_await Gameplay::StageEvents::StageEventScope::RunAsync(
        run, world, "leave-stage-event", EventType::DoneNothingInStageEvent, nullptr, std::move(token));
    executer.EndDay();
}

platform::Task<> ShowStoreClosingStepAsync(StageEventType type, int32_t stage, ActorState keeper,
                                           std::string description,
                                           ISelectorAsync<Gameplay::StageEvents::ChoiceIndex>* selector,
                                           IStageEventExecuter& executer, platform::CancellationToken token) {
    Gameplay::StageEvents::DialogueState step;
    step.type = type;
    step.stage = stage;
    step.actorState = keeper;
    step.description = std::move(description);
    step.choices = Gameplay::StageEvents::DialogueSystem::Choice::Factory::EndDay();
    step.choiceSelector = selector;
    step.dialogTag = static_cast<Gameplay::StageEvents::DialogueState::DialogTag>(131);
    co_await executer.Presenter().ShowDialogueAsync(step, token);
    // Released only once the showing has completed.
    co_await executer.UnblockChoicesAsync(0, token);
}

namespace EventPopups {

GameSystem::IPopupController& Popups() {
    return GameSystem::Port<GameSystem::IPopupController>::Get();
}

namespace {
// The task is taken by value so that the coroutine frame owns it until it ends. The await sits
// inside the try, which is what turns a failure of the popup call into a log entry.
platform::Task<> Logged(platform::Task<> task) {
    try {
        co_await std::move(task);
    } catch (...) {
        platform::Console::Exception(std::current_exception());
    }
}
}  // namespace

void Detached(platform::Task<> task) {
    Logged(std::move(task)).Forget();
}

void Toast(std::string text) {
    ToastNotification::Show({std::move(text), 0.5f, ToastStyle::Box});
}

void LocalizedToast(const std::string& key) {
    Toast(LocalizeUtility::GetLocalizeString(LocalizeUtility::RETENTION_UI, key));
}

std::shared_ptr<const Config::ItemRecord> RecordOf(const ItemEntity& item) {
    return FindItemRecord(item.configId);  // logs a miss
}

// Callers must handle the empty result; one item without a record doesn't stop the others from
// being listed.
std::optional<SelectionToken> HeldItemToken(const ItemEntity& item, bool isSelectable) {
    const auto record = RecordOf(item);
    if (!record) return std::nullopt;
    return SelectionToken(SelectionToken::Type::Item, item.guid, item.configId, item.rank, 1,
                          record->material, Config::ItemRecord::TagNames(record->tags), isSelectable);
}

}  // namespace EventPopups

}  // namespace Game::StageEvents

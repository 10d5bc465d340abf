/*
 * Gives stage events their common steps: changing and reading hero stats, building a dialogue step
 * and reaching the run's current event record. No state is kept between calls; everything lives in
 * the run passed in. A missing player reads as a stat of 0, and a missing record is logged and
 * returned as null.
 */
#include "stage_events/events/fortune_day_operations.h"

#include <utility>

#include "platform/console.h"
#include "platform/enums/enum.h"
#include "platform/exception.h"
#include "platform/random/system_random.h"
#include "run/base_gameplay_mode.h"
#include "run/operations/stat_operations.h"

namespace Game::StageEvents {

namespace Ops = Gameplay::Operations;

void FortuneDayOperations::AddModifier(BaseGameplayModeData& run, StageEventType eventType, StatType stat,
                                       float amount, StatModifierType modifierType,
                                       const EventContext& context, float delay) {
    const std::string key = platform::EnumName(eventType);
    // The modifier carries the running total for this event type, not the increment: with 5 held
    // under the key, an amount of 3 builds a modifier of 8.
    const float held = run.player ? run.player->StatManager().GetModifierValue(stat, key) : 0.0f;
    const StatModifier modifier(held + amount, modifierType, LifeTimeType::None, key);
    // Max health goes through its own operation, which is not given the delay, so that argument
    // has no effect for this stat.
    if (stat == StatType::MaxHealth)
        Ops::StatOperations::IncreaseMaxHealth(run, modifier, context);
    else
        Ops::StatOperations::TryAddModifier(run, stat, modifier, context, true, delay);
}

// The generator is built for this call and takes nothing from the run, so keep results that affect
// play out of it.
int32_t FortuneDayOperations::CosmeticInt(int32_t min, int32_t max) {
    platform::SystemRandom random;
    return random.Next(min, max);
}

float FortuneDayOperations::HeroStat(BaseGameplayModeData& run, StatType stat) {
    return run.player ? run.player->StatManager().GetStatValue(stat) : 0.0f;
}

// Text, outcome rows and choices are taken by value and moved in, while the selector is stored as
// the pointer passed. The stage is the run's at the time of the call.
FortuneDayOperations::DialogueState FortuneDayOperations::Step(
    const BaseGameplayModeData& run, StageEventType eventType, std::string description,
    std::vector<DialogueState::OutcomeRow> outcome, std::vector<DialogueState::DialogueChoice> choices,
    ISelectorAsync<Gameplay::StageEvents::ChoiceIndex>* selector, DialogTag tag, ActorState actor) {
    DialogueState step;
    step.type = eventType;
    step.stage = run.stage;
    step.actorState = actor;
    step.description = std::move(description);
    step.outcome = std::move(outcome);
    step.choices = std::move(choices);
    step.choiceSelector = selector;
    step.dialogTag = tag;
    return step;
}

// Callers must check for null before using the record.
std::shared_ptr<FortuneDayOperations::Data> FortuneDayOperations::CurrentRecord(BaseGameplayModeData& run,
                                                                                StageEventType eventType,
                                                                                bool toReward) {
    std::shared_ptr<Data> record = run.stageEventData ? run.stageEventData->currentStageEventData : nullptr;
    if (!record) {
        platform::Console::Error(platform::EnumName(eventType) + ": the run has no current stage event");
        return nullptr;
    }
    // An existing reward is kept, since a second emplace would discard what earlier steps put in
    // it.
    if (toReward && !record->reward) record->reward.emplace();
    return record;
}

void FortuneDayOperations::ThrowInvalidChoiceIndex() {
    platform::Throw(platform::ExceptionKind::ArgumentOutOfRange,
                    "Invalid choice index (Parameter 'choiceIndex')");
}

}  // namespace Game::StageEvents

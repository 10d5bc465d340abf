/*
 * Runs a stage event in two dialogue steps: entering shows the opening with its choices, and
 * selecting applies one effect, notes the index in the run's current record and shows a closing
 * step built from that record. The order matters, because the closing step reads the last recorded
 * index. Both steps and the effects draw on the same constants, so the rows shown and the amounts
 * applied change together.
 */
#include "stage_events/events/campfire.h"

#include <utility>

#include "run/base_gameplay_mode.h"
#include "run/operations/heal_operations.h"
#include "stage_events/contract/stage_event_scope.h"
#include "stage_events/dialogue/dialogue_system.h"
#include "stage_events/events/fortune_day_operations.h"

namespace Game::StageEvents {
namespace {

using Gameplay::StageEvents::DialogueSystem;
using Gameplay::StageEvents::StageEventScope;
using Ops = FortuneDayOperations;
using Rows = DialogueSystem::Outcome::Factory;
using Choice = DialogueSystem::Choice::Factory;

}  // namespace

Campfire::Campfire() : StageEventBase(TYPE, EventGroup::Encounter, FortuneType::Normal) {}

// Compares the hero's share of health strictly: 19 of 100 gives 0.19 and qualifies, 20 of 100
// gives 0.2 and does not. A maximum of zero or less answers false before the division.
bool Campfire::IsIncludedInRandomPools(BaseGameplayModeData& runData, StageEventType eventType) {
    (void)eventType;
    const float maximum = Ops::HeroStat(runData, StatType::MaxHealth);
    return maximum > 0 &&
           Ops::HeroStat(runData, StatType::CurrentHealth) / maximum < APPEAR_CONDITION_WHEN_HEALTH_BELOW;
}

platform::Task<> Campfire::EnterAsync(std::shared_ptr<Data> data,
                                      platform::CancellationToken cancellationToken) {
    (void)data;
    const DialogueState step = GetStartPhaseDialog();
    co_await Executer().Presenter().ShowDialogueAsync(step, cancellationToken);
}

platform::Task<> Campfire::SelectAsync(const std::vector<ChoiceIndex>& options,
                                       platform::CancellationToken cancellationToken) {
    // The view hands a temporary list and does not wait: the choice is read before anything suspends.
    if (options.empty()) Ops::ThrowInvalidChoiceIndex();
    // Only the first entry counts; further ones are ignored.
    const int32_t choiceIndex = options.front();
    co_await SelectChoiceAsync(choiceIndex, cancellationToken);
}

platform::Task<> Campfire::SelectChoiceAsync(int32_t choiceIndex,
                                             platform::CancellationToken cancellationToken) {
    IStageEventExecuter& executer = Executer();
    // Handled before the record lookup, so ending the day works without a record and leaves the
    // choices untouched.
    if (choiceIndex == -1) {
        executer.EndDay();
        co_return;
    }
    BaseGameplayModeData& run = RunData();
    const auto record = Ops::CurrentRecord(run, TYPE);
    // Without a record there is nowhere to note the choice, so the day ends before any boon is
    // applied.
    if (!record) {
        executer.EndDay();
        co_return;
    }
    co_await StageEventScope::RunAsync(
        run, World(), "stage-event", EventType::StageEventTriggered,
        [this, choiceIndex](EventContext& context) { ApplyChoice(choiceIndex, context); }, cancellationToken);
    // Recorded after the scope has finished, so a scope that throws leaves no choice behind, and
    // before the closing step, which reads the last entry.
    record->choiceIndices.push_back(choiceIndex);
    const DialogueState end = GetEndPhaseDialog(*record);
    co_await executer.Presenter().ShowDialogueAsync(end, cancellationToken);
}

void Campfire::ApplyChoice(int32_t choiceIndex, EventContext& context) {
    BaseGameplayModeData& run = RunData();
    // Read at the moment of the choice, so a later change of the multiplier does not rescale
    // modifiers added on earlier visits.
    const float multiplier = run.campfire.effectMultiplier.Value();
    if (choiceIndex == 0) {
        // The heal operation caps it at the missing health.
        Gameplay::Operations::HealOperations::Execute(
            run, Ops::HeroStat(run, StatType::MaxHealth) * HEALTH_REGEN * multiplier, context);
    } else if (choiceIndex == 1) {
        Ops::AddModifier(run, TYPE, StatType::MaxHealth, multiplier * MAX_HEALTH_INCREASE,
                         StatModifierType::BaseMultiplicative, context);
    }
}

Campfire::DialogueState Campfire::GetStartPhaseDialog() {
    return Ops::Step(RunData(), TYPE, "campfire-storytelling-start-1", {}, Choices(), this, Ops::kNarrated);
}

// An empty record becomes -1 and is refused like any other unknown index. The check has to precede
// the cast, as -1 would turn into a huge position in the list.
Campfire::DialogueState Campfire::GetEndPhaseDialog(const Data& stageEvent) {
    const int32_t chosen = stageEvent.choiceIndices.empty() ? -1 : stageEvent.choiceIndices.back();
    if (chosen != 0 && chosen != 1) Ops::ThrowInvalidChoiceIndex();
    return Ops::Step(RunData(), TYPE,
                     chosen == 0 ? "campfire-storytelling-end-1" : "campfire-storytelling-end-2",
                     Choices()[static_cast<size_t>(chosen)].outcomes, Choice::EndDay(), this, Ops::kNarrated);
}

// Each choice's position must equal its index, since the closing step uses the recorded index to
// look up the outcomes here.
const std::vector<Campfire::DialogueChoice>& Campfire::Choices() {
    static const std::vector<DialogueChoice> choices{
        Choice::FromOutcomes(
            0, "campfire-button-title-1",
            {Rows::FromChoiceStatCustom(StatType::CurrentHealth, TokenModifierType::Increase, HEALTH_REGEN,
                                        TokenValueType::Percentage, "key-text-heal",
                                        Rows::StatTagPattern::IconValueKey, Ops::kGainTag)}),
        Choice::FromOutcomes(
            1, "campfire-button-title-2",
            {Rows::FromChoiceStatCustom(StatType::MaxHealth, TokenModifierType::Increase, MAX_HEALTH_INCREASE,
                                        TokenValueType::Percentage, "key-text-maxhp",
                                        Rows::StatTagPattern::IconValueKey, Ops::kGainTag)})};
    return choices;
}

}  // namespace Game::StageEvents

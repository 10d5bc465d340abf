/*
 * Holds the shared flow of two-choice fortune days and the three events built on it. The base
 * class shows the start step, applies the chosen fate inside a scope, records the index and builds
 * the end step from the record; the derived events supply the choices, the end text, the effect
 * and whether unknown indices are refused early. That last answer matters to the effects, since
 * the wisps treat any index but 0 as their second fate. Rows and effects use the same constants,
 * so the text follows the amounts.
 */
#include "stage_events/events/choice_fortune_events.h"

#include <utility>

#include "run/base_gameplay_mode.h"
#include "run/entities/damage.h"
#include "run/operations/attack_operations.h"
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
namespace RuleOps = Gameplay::Operations;

// A fate's button: its title and the one row that says what it does.
DialogueSystem::DialogueChoice Fate(int32_t index, std::string title, StatType stat,
                                    TokenModifierType modifier, float value, const char* key, int32_t tag) {
    // The index given here must match the fate's position in its list, because the end step looks
    // up the outcomes by position. The value is a fraction shown as a percentage, so 0.05 stands
    // for 5 %, and the direction comes from the modifier type, not from a sign.
    return Choice::FromOutcomes(index, std::move(title),
                                {Rows::FromChoiceStatCustom(stat, modifier, value, TokenValueType::Percentage,
                                                            key, Rows::StatTagPattern::IconKeyValue, tag)});
}

}  // namespace

platform::Task<> ChoiceFortuneEvent::EnterAsync(std::shared_ptr<Data> data,
                                                platform::CancellationToken cancellationToken) {
    (void)data;
    const DialogueState step = GetStartPhaseDialog();
    co_await Executer().Presenter().ShowDialogueAsync(step, cancellationToken);
}

platform::Task<> ChoiceFortuneEvent::SelectAsync(const std::vector<ChoiceIndex>& options,
                                                 platform::CancellationToken cancellationToken) {
    // The view hands a temporary list and does not wait: the choice is read before anything suspends.
    if (options.empty()) Ops::ThrowInvalidChoiceIndex();
    // Copied into a local, so nothing after this line depends on the caller's list. Entries after
    // the first are ignored.
    const int32_t choiceIndex = options.front();
    co_await SelectChoiceAsync(choiceIndex, cancellationToken);
}

platform::Task<> ChoiceFortuneEvent::SelectChoiceAsync(int32_t choiceIndex,
                                                       platform::CancellationToken cancellationToken) {
    IStageEventExecuter& executer = Executer();
    // Comes before the index check and the record lookup, so the next-day choice works on either
    // step and even when the run has no current record.
    if (choiceIndex == -1) {
        executer.EndDay();
        co_return;
    }
    // Refused before the scope opens, so no half-open scope or unresolved record stays behind.
    if (RefusesUnknownChoiceFirst() && choiceIndex != 0 && choiceIndex != 1) Ops::ThrowInvalidChoiceIndex();
    BaseGameplayModeData& run = RunData();
    ICombatWorld& world = World();
    const auto record = Ops::CurrentRecord(run, Type());
    // Ends the day instead of applying a fate that could not be recorded, since the end step
    // depends on the record.
    if (!record) {
        executer.EndDay();
        co_return;
    }
    co_await StageEventScope::RunAsync(
        run, world, "stage-event", EventType::StageEventTriggered,
        [this, choiceIndex](EventContext& context) { ApplyChoice(choiceIndex, context); }, cancellationToken);
    // Must stay between the scope and the end step: a scope that throws leaves the record
    // unchanged, and GetEndPhaseDialog reads the entry added here.
    record->choiceIndices.push_back(choiceIndex);
    const DialogueState end = GetEndPhaseDialog(*record);
    co_await executer.Presenter().ShowDialogueAsync(end, cancellationToken);
    // The task completes once the world's queued actions are done, so whoever awaits the selection
    // also waits for them, not just for the dialogue.
    co_await world.WaitTillQueueActionFinishedAsync(cancellationToken);
}

ChoiceFortuneEvent::DialogueState ChoiceFortuneEvent::GetStartPhaseDialog() {
    return Ops::Step(RunData(), Type(), startDialogue_, {}, Choices(), this, startTag_);
}

// No recorded choice counts as -1 and is refused. For the trap this is also where an unknown index
// ends up: 4 passes through its scope without effect, is recorded and then throws here, before it
// can be used as a position.
ChoiceFortuneEvent::DialogueState ChoiceFortuneEvent::GetEndPhaseDialog(const Data& stageEvent) {
    const int32_t chosen = stageEvent.choiceIndices.empty() ? -1 : stageEvent.choiceIndices.back();
    if (chosen != 0 && chosen != 1) Ops::ThrowInvalidChoiceIndex();
    return Ops::Step(RunData(), Type(), EndDialogue(chosen), Choices()[static_cast<size_t>(chosen)].outcomes,
                     Choice::EndDay(), this, Ops::kNarrated);
}

void ChoiceFortuneEvent::AddModifier(StatType stat, float amount, StatModifierType modifierType,
                                     const EventContext& context) {
    // Passes the event's own type along, so the derived events need not name themselves as the
    // source of the modifier.
    Ops::AddModifier(RunData(), Type(), stat, amount, modifierType, context);
}

// The start step gets its own tag here, while the end step uses the one fixed in
// GetEndPhaseDialog.
SpikeTrap::SpikeTrap() : ChoiceFortuneEvent(TYPE, FortuneType::Bad, Ops::kNarratedFortune, START_DIALOGUE) {}

bool SpikeTrap::IsIncludedInRandomPools(BaseGameplayModeData& runData, StageEventType eventType) {
    (void)eventType;
    const float maximum = Ops::HeroStat(runData, StatType::MaxHealth);
    // Strictly above the limit: 21 of 100 qualifies and 20 of 100 does not. The test for a
    // positive maximum comes first and prevents a division by zero.
    return maximum > 0 && Ops::HeroStat(runData, StatType::CurrentHealth) / maximum > 0.2f;
}

const std::vector<ChoiceFortuneEvent::DialogueChoice>& SpikeTrap::Choices() const {
    static const std::vector<DialogueChoice> choices{
        Fate(0, "spike-trap-button-title-1", StatType::CurrentHealth, TokenModifierType::Decrease,
             HP_STAT_LOSS, "key-text-loss", Ops::kLossTag),
        Fate(1, "spike-trap-button-title-2", StatType::Defense, TokenModifierType::Decrease, DEF_STAT_LOSS,
             "key-text-def", Ops::kLossTag)};
    return choices;
}

std::string SpikeTrap::EndDialogue(int32_t choiceIndex) const {
    // The caller has already limited the index to 0 or 1; at() would throw for anything else
    // instead of reading outside the array.
    return _endDialogue.at(static_cast<size_t>(choiceIndex));
}

// Needs the explicit test for 1, because the trap lets unknown indices through to this point and
// they must have no effect.
void SpikeTrap::ApplyChoice(int32_t choiceIndex, EventContext& context) {
    BaseGameplayModeData& run = RunData();
    if (choiceIndex == 0) {
        Damage damage;
        damage.Owner = run.player;
        // The hit has no attacker; the hero is both its owner and its receiver.
        damage.Attacker = nullptr;
        damage.Receiver = run.player;
        // Based on the maximum, not the current health: a hero with 30 of 100 takes a hit of
        // strength 10, not 3.
        damage.Strength = Ops::HeroStat(run, StatType::MaxHealth) * HP_STAT_LOSS;
        damage.TargetType = TargetType::Self;
        damage.Type = DamageType::Normal;
        damage.DamageSource = DamageSource::StageEvent;
        // The attack works on a copy, so whatever it changes in its context does not reach the one
        // the scope handed in.
        EventContext hit = context;
        RuleOps::AttackOperations::TryExecute(run, damage, hit);
    } else if (choiceIndex == 1) {
        // The constant is positive because the row shows it as a decrease; the sign is turned
        // here, so 0.05 becomes -0.05.
        AddModifier(StatType::Defense, -DEF_STAT_LOSS, StatModifierType::BaseMultiplicative, context);
    }
}

WillOfTheWisp::WillOfTheWisp()
    : ChoiceFortuneEvent(TYPE, FortuneType::Normal, Ops::kNarrated, START_DIALOGUE) {}

const std::vector<ChoiceFortuneEvent::DialogueChoice>& WillOfTheWisp::Choices() const {
    static const std::vector<DialogueChoice> choices{
        Fate(0, "will-of-the-wisp-button-title-1", StatType::Attack, TokenModifierType::Increase,
             ATK_STAT_GAIN, "key-text-atk", Ops::kGainTag),
        Fate(1, "will-of-the-wisp-button-title-2", StatType::CriticalChance, TokenModifierType::Increase,
             CRIT_STAT_GAIN, "key-text-crit", Ops::kGainTag)};
    return choices;
}

// The else branch stands for index 1 alone, because RefusesUnknownChoiceFirst stops other indices
// earlier. If that override returned false, an unknown index would grant the critical chance.
// Attack grows in proportion to its base, while the chance gets 0.03 added as it is.
void WillOfTheWisp::ApplyChoice(int32_t choiceIndex, EventContext& context) {
    if (choiceIndex == 0)
        AddModifier(StatType::Attack, ATK_STAT_GAIN, StatModifierType::BaseMultiplicative, context);
    else
        AddModifier(StatType::CriticalChance, CRIT_STAT_GAIN, StatModifierType::BaseAdditive, context);
}

// Uses the same dialogue texts and button titles as the other wisp; the two differ in their fates
// and the rows that describe them.
WillOfTheWisp1::WillOfTheWisp1()
    : ChoiceFortuneEvent(TYPE, FortuneType::Normal, Ops::kNarrated, START_DIALOGUE) {}

const std::vector<ChoiceFortuneEvent::DialogueChoice>& WillOfTheWisp1::Choices() const {
    static const std::vector<DialogueChoice> choices{
        Fate(0, "will-of-the-wisp-button-title-1", StatType::CurrentHealth, TokenModifierType::Increase,
             MAIN_STAT_GAIN_1, "key-text-heal", Ops::kGainTag),
        Fate(1, "will-of-the-wisp-button-title-2", StatType::Defense, TokenModifierType::Increase,
             MAIN_STAT_GAIN_2, "key-text-def", Ops::kGainTag)};
    return choices;
}

// The else branch relies on the early refusal here too. The heal is a share of the maximum, so 100
// gives 10 whatever the current health, and unlike the campfire's it is not scaled by a
// multiplier.
void WillOfTheWisp1::ApplyChoice(int32_t choiceIndex, EventContext& context) {
    BaseGameplayModeData& run = RunData();
    if (choiceIndex == 0)
        RuleOps::HealOperations::Execute(run, Ops::HeroStat(run, StatType::MaxHealth) * MAIN_STAT_GAIN_1,
                                         context);
    else
        AddModifier(StatType::Defense, MAIN_STAT_GAIN_2, StatModifierType::BaseMultiplicative, context);
}

}  // namespace Game::StageEvents

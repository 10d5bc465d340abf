/*
 * Runs the fortune days: EnterAsync calls the member's DrawDay once, shows the rows it returned,
 * then runs the effects that came with them. Random values are fixed inside DrawDay and handed on
 * to the effects, so the step promises what is applied later. Rows carry positive amounts with an
 * Increase or Decrease mark, while losses reach AddModifier with a minus sign; a change to one
 * side needs the same change on the other.
 */
#include "stage_events/events/fortune_events.h"

#include <utility>

#include "config/values/resource.h"
#include "run/base_gameplay_mode.h"
#include "run/operations/currency_operations.h"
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
namespace RuleOps = Gameplay::Operations;

// Passed as `delay` for the bracelet's second stat, so its clip comes apart from the MaxHealth
// change made just before it.
constexpr float kBraceletSubStatDelay = 0.8f;
constexpr float kShadowBladeStatDelay = 0.8f;

// Shared by CursedCoin and HiddenStash. The amount is a gain, so callers pass a positive count.
void GainCoins(BaseGameplayModeData& run, int32_t amount, const EventContext& context) {
    RuleOps::CurrencyOperations::UpdateQuantity(run, {Resource::GameCurrency(CurrencyType::Coin, amount)},
                                                context);
}

}  // namespace

platform::Task<> FortuneEvent::EnterAsync(std::shared_ptr<Data> data,
                                          platform::CancellationToken cancellationToken) {
    (void)data;
    BaseGameplayModeData& run = RunData();
    IStageEventExecuter& executer = Executer();
    ICombatWorld& world = World();
    // The only draw of a visit. A second one could pick another stat than the step shows, and
    // would advance the EventContent stream twice for HiddenStash and ShadowBlade.
    Day day = DrawDay();
    // Only the rows are moved out here; day.effects stays usable until the scope takes it. The
    // step is a local of the coroutine, so it outlives the wait for the presenter.
    const DialogueState step = GetStartPhaseDialog(std::move(day.rows));
    co_await executer.Presenter().ShowDialogueAsync(step, cancellationToken);
    // Starts only once the presenter has finished with the step, so the hero still has the old
    // stats while it is being shown.
    co_await StageEventScope::RunAsync(run, world, "stage-event", EventType::StageEventTriggered,
                                       std::move(day.effects), cancellationToken);
    // Lets the actions queued in the combat world finish first; otherwise a held choice would be
    // released while they are still playing.
    co_await world.WaitTillQueueActionFinishedAsync(cancellationToken);
    // Of the days here only AncientBracelet has this tag. With the others the choice is live as
    // soon as the step is shown, so SelectAsync may run while this method is still waiting.
    if (tag_ == Ops::kNarratedFortuneHeld) co_await executer.UnblockChoicesAsync(0, cancellationToken);
}

// The options are not read, so an empty list ends the day as well.
platform::Task<> FortuneEvent::SelectAsync(const std::vector<ChoiceIndex>& options,
                                           platform::CancellationToken cancellationToken) {
    (void)options;
    (void)cancellationToken;
    Executer().EndDay();
    co_return;
}

// `this` becomes the step's selector, so the event must stay alive for as long as the step can be
// answered.
FortuneEvent::DialogueState FortuneEvent::GetStartPhaseDialog(std::vector<DialogueState::OutcomeRow> rows) {
    return Ops::Step(RunData(), Type(), description_, std::move(rows),
                     DialogueSystem::Choice::Factory::EndDay(), this, tag_);
}

// Type() decides the key, so two events changing the same stat keep separate modifiers: Defense
// can hold +0.10 from GlowingStone beside −0.05 from CursedCoin.
void FortuneEvent::AddModifier(StatType stat, float amount, StatModifierType modifierType,
                               const EventContext& context, float delay) {
    Ops::AddModifier(RunData(), Type(), stat, amount, modifierType, context, delay);
}

AncientBracelet::AncientBracelet()
    : FortuneEvent(TYPE, FortuneType::Lucky, Ops::kNarratedFortuneHeld,
                   "ancient-bracelet-storytelling-start-1") {}

FortuneEvent::Day AncientBracelet::DrawDay() {
    // The upper bound is exclusive: 1 gives Defense and 2 gives HealAmplify, with equal chance.
    const StatType picked = Ops::CosmeticInt(1, 3) == 1 ? StatType::Defense : StatType::HealAmplify;
    return {{Rows::FromStat(StatType::MaxHealth, TokenModifierType::Increase, MAIN_STAT_GAIN,
                            TokenValueType::Percentage),
             Rows::FromStat(picked, TokenModifierType::Increase, SUB_STAT_GAIN, TokenValueType::Percentage)},
            [this, picked](EventContext& context) {
                AddModifier(StatType::MaxHealth, MAIN_STAT_GAIN, StatModifierType::BaseMultiplicative,
                            context);
                AddModifier(picked, SUB_STAT_GAIN, StatModifierType::BaseMultiplicative, context,
                            kBraceletSubStatDelay);
            }};
}

CursedCoin::CursedCoin()
    : FortuneEvent(TYPE, FortuneType::Bad, Ops::kNarratedFortune, "cursed-coin-storytelling-start-1") {}

FortuneEvent::Day CursedCoin::DrawDay() {
    // Yields 1, 2 or 3 with equal chance; the last branch below takes the 3.
    const int32_t pick = Ops::CosmeticInt(1, 4);
    const StatType picked = pick == 1   ? StatType::Attack
                            : pick == 2 ? StatType::Defense
                                        : StatType::HealAmplify;
    return {{Rows::FromStat(picked, TokenModifierType::Decrease, STAT_PERCENTAGE, TokenValueType::Percentage),
             Rows::FromCurrency(CurrencyType::Coin, TokenModifierType::Increase, COIN_AMOUNT)},
            [this, picked](EventContext& context) {
                // STAT_PERCENTAGE is positive for the row, hence the minus here. Two visits with
                // the same pick leave −0.10 under the key.
                AddModifier(picked, -STAT_PERCENTAGE, StatModifierType::BaseMultiplicative, context);
                GainCoins(RunData(), COIN_AMOUNT, context);
            }};
}

GlowingStone::GlowingStone()
    : FortuneEvent(TYPE, FortuneType::Normal, Ops::kNarrated, "glowing-stone-storytelling-start-1") {}

FortuneEvent::Day GlowingStone::DrawDay() {
    const StatType picked = Ops::CosmeticInt(1, 3) == 1 ? StatType::Defense : StatType::HealAmplify;
    return {{Rows::FromStat(picked, TokenModifierType::Increase, MAIN_STAT_GAIN, TokenValueType::Percentage)},
            [this, picked](EventContext& context) {
                AddModifier(picked, MAIN_STAT_GAIN, StatModifierType::BaseMultiplicative, context);
            }};
}

HealingLight::HealingLight()
    : FortuneEvent(TYPE, FortuneType::Normal, Ops::kNarrated, "healing-light-storytelling-start-1") {}

// The comparison is strict: with a maximum of 250 the limit is 200, so 200 is out and 199.75 is
// in. Without a hero both sides are 0, which keeps the event out.
bool HealingLight::IsIncludedInRandomPools(BaseGameplayModeData& runData, StageEventType eventType) {
    (void)eventType;
    return Ops::HeroStat(runData, StatType::CurrentHealth) <
           0.8f * Ops::HeroStat(runData, StatType::MaxHealth);
}

FortuneEvent::Day HealingLight::DrawDay() {
    // Whole percents from 10 to 15. The row wants a fraction, so a draw of 12 is shown as 0.12.
    const int32_t percentage = Ops::CosmeticInt(MAIN_STAT_GAIN_MIN, MAIN_STAT_GAIN_MAX);
    return {{Rows::FromStat(StatType::CurrentHealth, TokenModifierType::Increase,
                            static_cast<float>(percentage) * 0.01f, TokenValueType::Percentage)},
            [this, percentage](EventContext& context) {
                BaseGameplayModeData& run = RunData();
                // The maximum is read when the effects run, not when the day is drawn; 12 % of 250
                // offers 30.
                const float amount =
                    Ops::HeroStat(run, StatType::MaxHealth) * 0.01f * static_cast<float>(percentage);
                RuleOps::HealOperations::Execute(run, amount, context);
            }};
}

HiddenStash::HiddenStash()
    : FortuneEvent(TYPE, FortuneType::Lucky, Ops::kNarratedFortune, "hidden-stash-storytelling-start-1") {}

FortuneEvent::Day HiddenStash::DrawDay() {
    // Unlike the cosmetic picks this advances a run stream, so the same state gives the same
    // coins, and an extra draw here would shift later EventContent results.
    _coinGain = RunData()
                    .randomState.Get(RandomType::EventContent)
                    .value.NextInt(MAIN_STAT_GAIN_MIN, MAIN_STAT_GAIN_MAX);
    // The row takes the number now, while the lambda reads _coinGain when it runs; the two agree
    // because nothing draws in between.
    return {{Rows::FromCurrency(CurrencyType::Coin, TokenModifierType::Increase, _coinGain)},
            [this](EventContext& context) { GainCoins(RunData(), _coinGain, context); }};
}

PoisonGas::PoisonGas()
    : FortuneEvent(TYPE, FortuneType::Bad, Ops::kNarratedFortune, "poison-gas-storytelling-start-1") {}

FortuneEvent::Day PoisonGas::DrawDay() {
    const StatType picked = Ops::CosmeticInt(1, 3) == 1 ? StatType::Attack : StatType::HealAmplify;
    return {{Rows::FromStat(picked, TokenModifierType::Decrease, MAIN_STAT_LOSS, TokenValueType::Percentage)},
            [this, picked](EventContext& context) {
                AddModifier(picked, -MAIN_STAT_LOSS, StatModifierType::BaseMultiplicative, context);
            }};
}

ShadowBlade::ShadowBlade()
    : FortuneEvent(TYPE, FortuneType::Normal, Ops::kNarrated, "shadow-blade-storytelling-start-1") {}

FortuneEvent::Day ShadowBlade::DrawDay() {
    // The lowest bit of the state before the step.
    const bool critical = (RunData().randomState.Get(RandomType::EventContent).value.NextState() & 1u) != 0;
    // An odd state gives CriticalDamage +0.15, an even one CriticalChance +0.05. The stream
    // advances once either way.
    const StatType picked = critical ? StatType::CriticalDamage : StatType::CriticalChance;
    const float amount = critical ? MAIN_STAT_GAIN_2 : MAIN_STAT_GAIN_1;
    return {{Rows::FromStat(StatType::MaxHealth, TokenModifierType::Decrease, MAIN_STAT_LOSS,
                            TokenValueType::Percentage),
             Rows::FromStat(picked, TokenModifierType::Increase, amount, TokenValueType::Percentage)},
            [this, picked, amount](EventContext& context) {
                AddModifier(StatType::MaxHealth, -MAIN_STAT_LOSS, StatModifierType::BaseMultiplicative,
                            context);
                // BaseAdditive adds the amount itself: a chance of 0 becomes 0.05, where a
                // multiplicative modifier would leave it at 0.
                AddModifier(picked, amount, StatModifierType::BaseAdditive, context, kShadowBladeStatDelay);
            }};
}

SpiritWhisper::SpiritWhisper()
    : FortuneEvent(TYPE, FortuneType::Normal, Ops::kNarrated, "spirit-whisper-storytelling-start-1") {}

FortuneEvent::Day SpiritWhisper::DrawDay() {
    // Nothing is drawn, so the row and the effect simply share one constant.
    return {{Rows::FromStat(StatType::MaxHealth, TokenModifierType::Increase, MAIN_STAT_GAIN,
                            TokenValueType::Percentage)},
            [this](EventContext& context) {
                AddModifier(StatType::MaxHealth, MAIN_STAT_GAIN, StatModifierType::BaseMultiplicative,
                            context);
            }};
}

}  // namespace Game::StageEvents

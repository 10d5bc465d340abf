/*
 * Runs a day whose opening choice leads to one chance draw, ending in either a reward or a fight.
 * EnterAsync prepares the combat data and hands over to the selection step, which shows the odds
 * and receives the answer. A good draw goes straight to reward picking, while a bad one starts the
 * battle step as a detached task, and that step brings in the enemies and waits for its own
 * button. Both steps hold a reference to the event and reach the run data and the executer through
 * it, so Inject must come before EnterAsync.
 */
#include "stage_events/events/mimic_surprise.h"

#include <utility>

#include "platform/tasks/detached.h"
#include "platform/tasks/scheduler.h"
#include "run/base_gameplay_mode.h"
#include "run/factories/combat_state_data_factory.h"
#include "run/stage_event_executer.h"
#include "stage_events/contract/chance_base_stage_event_operations.h"
#include "stage_events/dialogue/dialogue_system.h"
#include "stage_events/events/fighting_day_support.h"

namespace Game::StageEvents {

using namespace FightingDays;
using Gameplay::StageEvents::ChanceBaseStageEventOperations;
using Gameplay::StageEvents::DialogueSystem;
using Pattern = DialogueSystem::Outcome::Factory::StatTagPattern;
using Custom = DialogueSystem::Outcome::Factory::StatTagCustom;

namespace {

// The step lives as long as its entering runs, under the application's exit token.
platform::Task<> EnterDetached(std::shared_ptr<MimicSurprise::IStep> step) {
    // The pointer is taken by value, so the coroutine's frame owns a share of the step while the
    // call is suspended. With a reference, replacing the event's member in Inject could destroy
    // the step in mid-run.
    co_await step->EnterAsync(platform::ApplicationExitToken());
}

}  // namespace

// Handles both the opening and the parting dialogue. Each names this step as its selector, so
// answers to either arrive in the same SelectAsync and share one set of choice numbers.
class MimicSurprise::SelectionStep final : public MimicSurprise::IStep {
public:
    explicit SelectionStep(MimicSurprise& mimic) : mimic_(mimic) {}

    platform::Task<> EnterAsync(platform::CancellationToken cancellationToken) override {
        auto& run = mimic_.RunData();
        // The rate comes from the same event and run that are later passed to IsPositiveOutcome. A
        // rate of 0.3 puts 0.3 on the green reward token and 1.0 - 0.3 = 0.7 on the red battle
        // token, so the two shown chances add up to one.
        const float rate = ChanceBaseStageEventOperations::GetRate(mimic_, run);
        DialogueState opening;
        opening.type = TYPE;
        opening.stage = run.stage;
        opening.actorState = ActorState::Invalid();
        opening.description = "mimic-surprise-storytelling-start-1";
        opening.choices = {
            DialogueSystem::Choice::Factory::FromOutcomes(
                0, "reward-button-title",
                {DialogueSystem::Outcome::Factory::FromChoiceStatCustom(
                     StatType::None, TokenModifierType::None, rate, TokenValueType::Percentage,
                     "key-text-reward", Pattern::ValueKey, Custom::GreenValueColor),
                 DialogueSystem::Outcome::Factory::FromChoiceStatCustom(
                     StatType::None, TokenModifierType::None, 1.0f - rate, TokenValueType::Percentage,
                     "key-text-battle", Pattern::ValueKey, Custom::RedValueColor)}),
            DialogueSystem::Choice::Factory::Leave()};
        // Routes the buttons to this step; the event's own SelectAsync would end the day whatever
        // was chosen.
        opening.choiceSelector = this;
        opening.dialogTag = kIllustratedLine;
        co_await mimic_.Executer().Presenter().ShowDialogueAsync(opening, cancellationToken);
    }

    platform::Task<> SelectAsync(const std::vector<ChoiceIndex>& options,
                                 platform::CancellationToken cancellationToken) override {
        // An empty answer must stop here because front() needs an element. Nothing is drawn or
        // stored, and of a longer answer only the first entry counts.
        if (options.empty()) co_return;
        auto& run = mimic_.RunData();
        auto& executer = mimic_.Executer();
        switch (options.front().value) {
            case -1:
                executer.EndDay();
                break;
            // If the run has no current event record, storing the reward is skipped but the draw
            // still takes place.
            case 0: {
                // The reward is fixed before the draw, so the fight after a bad draw pays the same.
                if (auto* current =
                        run.stageEventData ? run.stageEventData->currentStageEventData.get() : nullptr)
                    current->reward = mimic_.GetReward(run);
                if (ChanceBaseStageEventOperations::IsPositiveOutcome(mimic_, run)) {
                    // EndPhaseDialogDescription() returns this text, so it is set before the
                    // executer moves on to the reward.
                    mimic_.endPhaseDialogDescription_ = "mimic-surprise-dialogue-end-1";
                    executer.PickReward();
                } else {
                    // The battle step shows its own text and leaves this field alone, so this line
                    // is still what EndPhaseDialogDescription() returns after the fight.
                    mimic_.endPhaseDialogDescription_ = "mimic-surprise-dialogue-end-4";
                    // The step returns at once; the mimic's attack plays on its own.
                    platform::LogFailures(EnterDetached(mimic_.battleStep_)).Forget();
                }
                break;
            }
            // Declining makes no draw and stores no reward. The parting dialogue comes back to
            // this step, where an answer of -1 ends the day.
            case 1: {
                DialogueState parting;
                parting.type = TYPE;
                parting.stage = run.stage;
                parting.actorState = mimic_.ActorEndPhase();
                parting.description = "mimic-surprise-dialogue-end-3";
                parting.choices = DialogueSystem::Choice::Factory::EndDay();
                parting.choiceSelector = this;
                parting.dialogTag = kBlockedLine;
                co_await executer.Presenter().ShowDialogueAsync(parting, cancellationToken);
                co_await executer.UnblockChoicesAsync(0.0f, cancellationToken);
                break;
            }
            default:
                break;
        }
    }

private:
    MimicSurprise& mimic_;
};

// Entered from the losing branch of the selection step. It stages the attack and then turns its
// single button into the start of combat.
class MimicSurprise::BattleStep final : public MimicSurprise::IStep {
public:
    explicit BattleStep(MimicSurprise& mimic) : mimic_(mimic) {}

    platform::Task<> EnterAsync(platform::CancellationToken cancellationToken) override {
        auto& run = mimic_.RunData();
        auto& executer = mimic_.Executer();
        DialogueState attack;
        attack.type = TYPE;
        attack.stage = run.stage;
        attack.actorState = ActorState::Left(1, ActorState::Emotion::Hurt);
        attack.description = "mimic-surprise-dialogue-end-2";
        attack.choices = {DialogueSystem::Choice::Factory::CustomExecution("battle-button-title")};
        attack.choiceSelector = this;
        attack.dialogTag = kBlockedNarration;
        // These three awaits must stay in order. The choices are unblocked only once the enemies
        // are deployed; unblocking earlier would let the player start combat against a field still
        // being filled. If one call throws, the later ones do not run.
        co_await executer.Presenter().ShowDialogueAsync(attack, cancellationToken);
        co_await executer.DeployEnemiesAsync(cancellationToken);
        co_await executer.UnblockChoicesAsync(0.1f, cancellationToken);
    }

    // Not a coroutine: the executer is called before the function returns, and the task handed
    // back is already complete. Answers other than 0 and -1 change nothing.
    platform::Task<> SelectAsync(const std::vector<ChoiceIndex>& options,
                                 platform::CancellationToken) override {
        if (options.empty()) return platform::CompletedTask();
        if (options.front() == 0)
            mimic_.Executer().StartCombat();
        else if (options.front() == -1)
            mimic_.Executer().EndDay();
        return platform::CompletedTask();
    }

private:
    MimicSurprise& mimic_;
};

MimicSurprise::MimicSurprise() : StageEventBase(TYPE, EventGroup::Encounter, Game::FortuneType::Normal) {}
MimicSurprise::~MimicSurprise() = default;

std::shared_ptr<MimicSurprise::Data> MimicSurprise::CreateData(BaseGameplayModeData&) {
    return std::make_shared<Data>(Type(), std::vector<int32_t>{0}, false);
}

void MimicSurprise::Inject(BaseGameplayModeData& runData, IStageEventExecuter& executer,
                           ICombatWorld& combatWorld) {
    // The base takes the run data and executer first. The steps store only the reference to this
    // event and look both up on each use, so building them here reads neither.
    StageEventBase::Inject(runData, executer, combatWorld);
    selectionStep_ = std::make_shared<SelectionStep>(*this);
    battleStep_ = std::make_shared<BattleStep>(*this);
}

platform::Task<> MimicSurprise::EnterAsync(std::shared_ptr<Data> data,
                                           platform::CancellationToken cancellationToken) {
    (void)data;
    auto& run = RunData();
    // Built before the opening dialogue, so the combat data is in place whichever way the draw
    // goes and the battle step need not prepare it.
    run.combatData = Factories::CombatStateDataFactory::FromGameplayModeData(run);
    co_await selectionStep_->EnterAsync(cancellationToken);
}

platform::Task<> MimicSurprise::SelectAsync(const std::vector<ChoiceIndex>&, platform::CancellationToken) {
    Executer().EndDay();
    return platform::CompletedTask();
}

// Builds a new Reward on each call and stores nothing itself; the selection step puts the result
// into the day's record.
MimicSurprise::Reward MimicSurprise::GetReward(BaseGameplayModeData& runData) {
    Reward reward;
    reward.randomRewards.push_back(ItemChoice(runData, 2));
    return reward;
}

}  // namespace Game::StageEvents

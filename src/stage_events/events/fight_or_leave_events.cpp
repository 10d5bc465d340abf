/*
 * Runs the encounters in which the enemies stand on the board before the hero decides. EnterAsync
 * makes the combat data, narrates, deploys and releases the buttons; SelectAsync then turns the
 * picked index into a fight, a parting line or the end of the day. The derived events supply the
 * texts, the wave and the reward. The reward travels in the current stage-event record: the trial
 * fills it when the fight is picked, the thieves only after the fight is won.
 */
#include "stage_events/events/fight_or_leave_events.h"

#include <utility>

#include "config/values/resource.h"
#include "run/base_gameplay_mode.h"
#include "run/combat_model/combat_state_data.h"
#include "run/entities/stack_manager.h"
#include "run/factories/combat_state_data_factory.h"
#include "run/stage_event_executer.h"
#include "stage_events/dialogue/dialogue_system.h"
#include "stage_events/events/fighting_day_support.h"

namespace Game::StageEvents {

using namespace FightingDays;
using Gameplay::StageEvents::DialogueSystem;

FightOrLeaveEvent::FightOrLeaveEvent(StageEventType type, Texts texts)
    : StageEventBase(type, EventGroup::Encounter, Game::FortuneType::Normal), texts_(std::move(texts)) {}

platform::Task<> FightOrLeaveEvent::EnterAsync(std::shared_ptr<Data> data,
                                               platform::CancellationToken cancellationToken) {
    (void)data;
    auto& run = RunData();
    auto& executer = Executer();
    // Made before the enemies are deployed, and dropped again when the -1 button clears the board.
    run.combatData = Factories::CombatStateDataFactory::FromGameplayModeData(run);
    DialogueState opening;
    opening.type = Type();
    opening.stage = run.stage;
    opening.actorState = ActorState::Invalid();
    opening.description = texts_.opening;
    opening.choices = {DialogueSystem::Choice::Factory::CustomExecution(texts_.fightButton),
                       DialogueSystem::Choice::Factory::Leave()};
    // Picks come back to this object's SelectAsync, so the event has to outlive the dialogue.
    opening.choiceSelector = this;
    opening.dialogTag = kBlockedNarration;
    // Each step is awaited before the next starts, so the buttons cannot come free before the
    // enemies are placed.
    co_await executer.Presenter().ShowDialogueAsync(opening, cancellationToken);
    co_await executer.DeployEnemiesAsync(cancellationToken);
    co_await executer.UnblockChoicesAsync(0.1f, cancellationToken);
}

platform::Task<> FightOrLeaveEvent::SelectAsync(const std::vector<ChoiceIndex>& options,
                                                platform::CancellationToken cancellationToken) {
    // front() on an empty list would be undefined behaviour.
    if (options.empty()) co_return;
    auto& run = RunData();
    auto& executer = Executer();
    switch (options.front().value) {
        case 0: {
            auto* current = run.stageEventData ? run.stageEventData->currentStageEventData.get() : nullptr;
            // Stored before StartCombat(), replacing any earlier reward. With no current record
            // the fight still starts, but no reward is stored.
            if (current) current->reward = GetReward(run);
            endPhaseDialogDescription_ = texts_.fightEnd;
            executer.StartCombat();
            break;
        }
        // Leaving only shows the parting line. The enemies and the combat data stay until that
        // line's button sends -1.
        case 1: {
            DialogueState parting;
            parting.type = Type();
            parting.stage = run.stage;
            parting.actorState = texts_.parting;
            parting.description = texts_.partingLine;
            parting.choices = DialogueSystem::Choice::Factory::EndDay();
            parting.choiceSelector = this;
            parting.dialogTag = kBlockedNarration;
            co_await executer.Presenter().ShowDialogueAsync(parting, cancellationToken);
            co_await executer.UnblockChoicesAsync(0.0f, cancellationToken);
            break;
        }
        case -1:
            // Disposal is awaited while the combat data still exists; the day ends only after both
            // are gone.
            co_await executer.DisposeSpawnedEnemiesAsync(cancellationToken);
            run.combatData.reset();
            executer.EndDay();
            break;
        default:
            break;
    }
}

// The values follow the field order of Texts. Most are plain strings, so swapping two would
// compile and show the wrong line.
ThievesGang::ThievesGang()
    : FightOrLeaveEvent(
          TYPE,
          {"thieves-gang-storytelling-start-1", "thieves-gang-button-title-1", "thieves-gang-dialogue-end-1",
           ActorState::Left(1, ActorState::Emotion::Normal), "thieves-gang-dialogue-end-2"}) {}

std::shared_ptr<ThievesGang::Data> ThievesGang::CreateData(BaseGameplayModeData&) {
    return std::make_shared<Data>(Type(), std::vector<int32_t>{1}, false);
}

ThievesGang::Reward ThievesGang::GetReward(BaseGameplayModeData&) {
    return {};
}

platform::Task<> ThievesGang::OnCombatOverAsync(BaseGameplayModeData& data, bool isWin,
                                                platform::CancellationToken) {
    auto* current = data.stageEventData ? data.stageEventData->currentStageEventData.get() : nullptr;
    // A lost fight, missing combat data or a missing record leaves the reward untouched.
    if (!isWin || !data.combatData || !current) co_return;
    // Choices are appended to a reward that is already there; an empty one is made only when none
    // exists.
    if (!current->reward) current->reward.emplace();
    for (const auto& dead : data.combatData->deadEntities) {
        // Null entries and ids without numbers are passed over before MainId() is read. Dead 1010,
        // 1011, 1010 and 1010 give three choices.
        if (dead && dead->configId.Ints().size() > 0 && dead->configId.MainId() == kThiefId)
            current->reward->randomRewards.push_back(ItemChoice(data, 1));
    }
}

TrialOfTheStrong::TrialOfTheStrong()
    : FightOrLeaveEvent(TYPE, {"trial-strong-storytelling-start-1", "trial-strong-button-title-1",
                               "trial-strong-dialogue-end-1", ActorState::Left(1, ActorState::Emotion::Sad),
                               "trial-strong-dialogue-end-2"}) {}

std::shared_ptr<TrialOfTheStrong::Data> TrialOfTheStrong::CreateData(BaseGameplayModeData& runData) {
    return std::make_shared<Data>(Type(), std::vector<int32_t>{runData.chapterId}, false);
}

bool TrialOfTheStrong::IsIncludedInRandomPools(BaseGameplayModeData& runData, StageEventType) {
    // Strictly greater: stage 10 is still out, 11 is in.
    return runData.stage > 10;
}

TrialOfTheStrong::Reward TrialOfTheStrong::GetReward(BaseGameplayModeData& runData) {
    Reward reward;
    reward.randomRewards.push_back(ItemChoice(runData, 3));
    reward.randomRewards.push_back(PerkChoice(runData, 1));
    // With a coin multiplier of 1.25 the 50 coins become 62.
    reward.currencies.push_back(Resource::GameCurrency(CurrencyType::Coin, ScaledCoin(runData, 50)));
    reward.currencies.push_back(Resource::GameCurrency(CurrencyType::PerkGem, 1));
    return reward;
}

}  // namespace Game::StageEvents

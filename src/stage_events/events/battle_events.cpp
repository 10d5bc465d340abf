/*
 * Runs the normal, elite and boss battle events, which share one flow and differ in their opening
 * lines and rewards. CreateData picks the waves and the reward in advance; EnterAsync then
 * prepares the combat state, shows the opening while the enemies deploy, and unblocks the choices.
 * The event is its own choice selector, so the player's answer comes back to SelectAsync, which
 * starts the combat or ends the day.
 */
#include "stage_events/events/battle_events.h"

#include <utility>

#include "config/values/resource.h"
#include "platform/tasks/when_all.h"
#include "run/base_gameplay_mode.h"
#include "run/factories/battle_factory.h"
#include "run/factories/combat_state_data_factory.h"
#include "run/services/random_key_resolver.h"
#include "run/stage_event_executer.h"
#include "stage_events/dialogue/dialogue_system.h"
#include "stage_events/events/fighting_day_support.h"

namespace Game::StageEvents {

using namespace FightingDays;
using Gameplay::StageEvents::DialogueSystem;

// The keys are alternative opening lines; GetStartPhaseDialog hands the list to a random resolver,
// so it should not be empty.
Battle::Battle(StageEventType type, std::vector<std::string> startKeys)
    : StageEventBase(type, EventGroup::Combat, Game::FortuneType::Normal), startKeys_(std::move(startKeys)) {}

std::shared_ptr<Battle::Data> Battle::CreateData(BaseGameplayModeData& runData) {
    const auto& chapter = ChapterRecord(runData.chapterId);
    int32_t nextStage = 0;
    const auto& entry =
        Config::PoolIdByStageRangeExtensions::GetPoolByStage(chapter.battlePools, runData.stage, nextStage);
    const auto& pool = BattlePoolRecord(entry.poolId);
    auto& stream = runData.randomState.Get(RandomType::EventContent).value;
    // Waves come before the reward. The normal and elite rewards draw their item level from this
    // same EventContent stream, so swapping the steps would change the outcome for a given random
    // state.
    auto waves = Factories::BattleFactory::GetWaveIndices(Type(), pool, stream);
    auto data = std::make_shared<Data>(Type(), std::move(waves), false);
    data->reward = GetReward(runData);
    return data;
}

Battle::DialogueState Battle::GetStartPhaseDialog() {
    DialogueState state;
    state.type = Type();
    state.stage = RunData().stage;
    // The invalid actor makes the dialogue parser produce a narrator cell instead of an actor
    // line.
    state.actorState = ActorState::Invalid();
    state.description = GameSystem::Localizations::RandomKeyResolver(startKeys_).ToString();
    state.choices = {DialogueSystem::Choice::Factory::CustomExecution("battle-button-title")};
    // Stored as a plain pointer, so this event must stay alive for as long as the step can be
    // answered.
    state.choiceSelector = this;
    state.dialogTag = kBlockedNarration;
    return state;
}

platform::Task<> Battle::EnterAsync(std::shared_ptr<Data> data,
                                    platform::CancellationToken cancellationToken) {
    (void)data;
    auto& run = RunData();
    auto& executer = Executer();
    // Set before the deployment starts, so the combat state is already in place when the enemies
    // are deployed.
    run.combatData = Factories::CombatStateDataFactory::FromGameplayModeData(run);
    const DialogueState opening = GetStartPhaseDialog();
    // Both tasks run together and both must finish before the choices are unblocked, so the player
    // cannot start a fight with half the enemies deployed. The opening step lives in the coroutine
    // frame and outlasts the wait.
    co_await platform::WhenAll(executer.Presenter().ShowDialogueAsync(opening, cancellationToken),
                               executer.DeployEnemiesAsync(cancellationToken));
    co_await executer.UnblockChoicesAsync(0.1f, cancellationToken);
}

platform::Task<> Battle::SelectAsync(const std::vector<ChoiceIndex>& options, platform::CancellationToken) {
    if (options.empty()) return platform::CompletedTask();
    // An empty answer does nothing, and further options are ignored. -1 is the index of the shared
    // end-day choice; other indices start the fight.
    if (options.front() == -1)
        Executer().EndDay();
    else
        Executer().StartCombat();
    return platform::CompletedTask();
}

namespace {

// Draws one float of EventContent: below 0.7 the lower level.
int32_t DrawLevel(BaseGameplayModeData& run, int32_t lower) {
    const float f = run.randomState.Get(RandomType::EventContent).value.NextFloat();
    // The comparison is strict: 0.69 gives the lower level and 0.7 the next one up. Each call uses
    // up one draw, which shifts later draws from the stream.
    return f < 0.7f ? lower : lower + 1;
}

}  // namespace

NormalBattle::NormalBattle()
    : Battle(TYPE, {"normal-battle-storytelling-start-1", "normal-battle-storytelling-start-2"}) {}

Battle::Reward NormalBattle::GetReward(BaseGameplayModeData& runData) {
    Reward reward;
    // The item level is 1 or 2 here; the elite battle passes 2 and gets 2 or 3.
    reward.randomRewards.push_back(ItemChoice(runData, DrawLevel(runData, 1)));
    reward.currencies.push_back(Resource::GameCurrency(CurrencyType::Coin, ScaledCoin(runData, 20)));
    return reward;
}

EliteBattle::EliteBattle()
    : Battle(TYPE, {"elite-battle-storytelling-start-1", "elite-battle-storytelling-start-2"}) {}

Battle::Reward EliteBattle::GetReward(BaseGameplayModeData& runData) {
    Reward reward;
    reward.randomRewards.push_back(ItemChoice(runData, DrawLevel(runData, 2)));
    reward.currencies.push_back(Resource::GameCurrency(CurrencyType::Coin, ScaledCoin(runData, 35)));
    // True for stages 4, 9, 14 and so on, which add a perk choice and one perk gem to the elite
    // reward.
    if ((runData.stage + 1) % 5 == 0) {
        reward.randomRewards.push_back(PerkChoice(runData, 2));
        reward.currencies.push_back(Resource::GameCurrency(CurrencyType::PerkGem, 1));
    }
    return reward;
}

BossBattle::BossBattle() : Battle(TYPE, {"boss-battle-storytelling-start-1"}) {}

Battle::Reward BossBattle::GetReward(BaseGameplayModeData& runData) {
    Reward reward;
    // The boss reward uses a fixed item level and makes no level draw, and its 50 coins are not
    // passed through ScaledCoin as in the other battles.
    reward.randomRewards.push_back(ItemChoice(runData, 4));
    reward.randomRewards.push_back(PerkChoice(runData, 2));
    reward.currencies.push_back(Resource::GameCurrency(CurrencyType::Coin, 50));
    reward.currencies.push_back(Resource::GameCurrency(CurrencyType::PerkGem, 1));
    return reward;
}

}  // namespace Game::StageEvents

/*
 * Holds the two events of a run's opening. BeginRun triggers the starting effects, shows an
 * opening line and, if the beginner's tutorial is unfinished, runs its three steps; a selection
 * then ends the day. Tutorial goes straight into combat with a fixed battle and, once that is
 * over, restores the hero's health inside an event scope of its own.
 */
#include "stage_events/events/run_opening_events.h"

#include <utility>

#include "run/base_gameplay_mode.h"
#include "run/factories/combat_state_data_factory.h"
#include "run/operations/stat_operations.h"
#include "run/services/ports/service_port.h"
#include "run/services/ports/tutorials_api.h"
#include "run/services/ports/tutorials_controller.h"
#include "run/services/random_key_resolver.h"
#include "run/stage_event_executer.h"
#include "stage_events/contract/stage_event_scope.h"
#include "stage_events/dialogue/dialogue_system.h"
#include "stage_events/events/fighting_day_support.h"

namespace Game::StageEvents {

using namespace FightingDays;
using Gameplay::StageEvents::DialogueState;
using Gameplay::StageEvents::DialogueSystem;
using Gameplay::StageEvents::StageEventScope;

// The opening text is resolved once, at construction, and kept in openingKey_, so entering the
// same instance again shows the same line.
BeginRun::BeginRun()
    : StageEventBase(TYPE, EventGroup::Specific, Game::FortuneType::Normal),
      openingKey_(GameSystem::Localizations::RandomKeyResolver(
                      {"begin-run-storytelling-start-1", "begin-run-storytelling-start-2",
                       "begin-run-storytelling-start-3", "begin-run-storytelling-start-4"})
                      .ToString()) {}

// The order is fixed by the awaits: the starting effects finish before the opening line appears,
// and the tutorial comes after that line.
platform::Task<> BeginRun::EnterAsync(std::shared_ptr<Data> data,
                                      platform::CancellationToken cancellationToken) {
    (void)data;
    auto& run = RunData();
    auto& executer = Executer();
    auto& world = World();
    co_await StageEventScope::RunAsync(run, world, "trigger-buff", EventType::StartingAdventure, {},
                                       cancellationToken);

    DialogueState opening;
    opening.type = TYPE;
    opening.stage = run.stage;
    opening.actorState = ActorState::Invalid();
    opening.description = openingKey_;
    opening.choices = DialogueSystem::Choice::Factory::EndDay();
    // Sends the player's choice back to this event, whose SelectAsync ends the day.
    opening.choiceSelector = this;
    opening.dialogTag = kIllustratedLine;
    co_await executer.Presenter().ShowDialogueAsync(opening, cancellationToken);

    using GameSystem::Port;
    using RetentionLayer::TutorialsType;
    auto& tutorials = Port<GameSystem::ITutorialsApi>::Get();
    if (tutorials.IsFinishTutorial(TutorialsType::BeginAdventure)) co_return;
    // The combat view's rectangle as it lies when each step starts.
    auto board = [&world] { return GameSystem::FocusTarget::FromScreenRect(world.CombatViewScreenRect()); };
    GameSystem::ITutorialsController::State tutorial;
    for (const char* key : {"tutorial_stage_1", "tutorial_stage_2", "tutorial_stage_3"})
        tutorial.providers.push_back(GameSystem::TutorialProvider::Normal(
            0.9f, GameSystem::Actor{ActorState::Left(1, ActorState::Emotion::Normal), {0, 0}, key}, board,
            GameSystem::CursorPreset::None));
    auto& overlay = Port<GameSystem::ITutorialsController>::Get();
    overlay.Enable();
    co_await overlay.RunAsync(std::move(tutorial), cancellationToken);
    // Reached only when the overlay has run to its end. If the await above throws, the tutorial
    // stays unfinished and is shown again at a later entry.
    tutorials.FinishTutorial(TutorialsType::BeginAdventure);
}

// The chosen options are ignored, as whichever arrives ends the day. This is a plain function that
// returns a finished task, not a coroutine.
platform::Task<> BeginRun::SelectAsync(const std::vector<ChoiceIndex>&, platform::CancellationToken) {
    Executer().EndDay();
    return platform::CompletedTask();
}

Tutorial::Tutorial() : StageEventBase(TYPE, EventGroup::Specific, Game::FortuneType::None) {}

// Takes its waves from the battle's first pool and ignores further ones. A battle without pools
// gives an empty wave list.
std::shared_ptr<Tutorial::Data> Tutorial::CreateData(BaseGameplayModeData&) {
    const auto& battle = BattleRecord(kTutorialBattleId);
    std::vector<int32_t> waves;
    if (!battle.pools.empty()) waves = battle.pools.front().data;
    return std::make_shared<Data>(Type(), std::move(waves), false);
}

platform::Task<> Tutorial::EnterAsync(std::shared_ptr<Data> data,
                                      platform::CancellationToken cancellationToken) {
    (void)data;
    auto& run = RunData();
    // The combat data is built before the enemies are deployed, and combat starts only after
    // deployment has been awaited.
    run.combatData = Factories::CombatStateDataFactory::FromGameplayModeData(run);
    co_await Executer().DeployEnemiesAsync(cancellationToken);
    Executer().StartCombat();
}

platform::Task<> Tutorial::SelectAsync(const std::vector<ChoiceIndex>&, platform::CancellationToken) {
    return platform::CompletedTask();
}

// Won or lost, the hero's current health is set back to the maximum. Without a player or a trigger
// scope nothing happens, healing included.
platform::Task<> Tutorial::OnCombatOverAsync(BaseGameplayModeData& data, bool isWin,
                                             platform::CancellationToken token) {
    (void)isWin;
    if (!data.player || !data.triggerScope) co_return;
    auto& scope = *data.triggerScope;
    // Must be read before New opens a scope: from then on the current scope is the new one, whose
    // parent is the scope seen here.
    const bool atRoot = scope.current().parent == nullptr;
    EventContext context(EventType::StageEventTriggered, data.player, data.player);
    scope.New("battle-over", context);
    const float maxHealth = data.player->StatManager().GetStatValue(StatType::MaxHealth);
    Gameplay::Operations::StatOperations::Reset(
        data, StatType::CurrentHealth, maxHealth,
        EventContext(EventType::StageEventTriggered, data.player, data.player));
    // The triggered actions run while the "battle-over" scope is still current; it is dropped
    // afterwards.
    BaseGameplayModeData::TriggerAllActionInScope(scope, data);
    scope.DropCurrentScope();
    // When called inside another scope, the clips and the reset are left alone, since clearing the
    // scope here would cut off work still under way outside.
    if (!atRoot) co_return;
    // A copy, so the list being played does not depend on the scope while this coroutine is
    // suspended. The scope is reset once playback is over.
    std::vector<AnimationClipPtr> clips = scope.current().animationClips;
    co_await World().PlayClipsAsync(std::move(clips), token);
    scope.Reset();
}

}  // namespace Game::StageEvents

/*
 * Supplies the game-specific answers to a library state that picks each day's event, with the
 * run's data object as shared state. The constructor turns the run's chapter row into three pool
 * providers and builds one weight system on each. Entry splits on whether a current event is
 * already stored: without one the base class does the choosing through the overrides below, with
 * one the choosing is bypassed and a trigger is sent at once. The overrides filter candidates,
 * build the event data, shift weights, advance the stage and send the trigger that leaves this
 * state.
 */
#include "stage_events/day_loop/selecting_stage_event_state.h"

#include <string>

#include "config/binding/binded.h"
#include "config/binding/bound_interfaces.h"
#include "config/loader/loader.h"
#include "config/tables/stage_events/campaign_chapter_config.h"
#include "platform/enums/enum.h"
#include "platform/exception.h"
#include "platform/tasks/detached.h"
#include "run/combat_model/triggers.h"
#include "run/mode/stage_event_utils.h"
#include "run/operations/spell_operations.h"
#include "run/stage_event.h"
#include "stage_events/day_loop/fortune_reappear_condition.h"

namespace Game::Gameplay::Modes::Base::SelectingStageEvent::Door::MonoRoute {
namespace {

using Registry = Quendar::Core::TypeBinder::Binded<IStageEvent>;
namespace Pools = StageEvents::WeightSystemByEventGroups;

// Null covers both a registry that is not set up and a type it cannot supply, so callers can treat
// such a type as not drawable instead of failing.
std::shared_ptr<IStageEvent> EventOf(StageEventType type) {
    if (!Registry::IsInitialized()) return nullptr;
    return Registry::Get(platform::EnumName(type));
}

// An absent table and an absent row end in the same exception, so callers get a real row or
// nothing.
const Config::CampaignChapterRecord& ChapterOf(int32_t chapterId) {
    const auto chapters = Config::Loader::Campaigns::ChapterConfig();
    const Config::CampaignChapterRecord* chapter = chapters ? (*chapters)[chapterId] : nullptr;
    if (!chapter)
        platform::Throw(platform::ExceptionKind::Argument,
                        "The day loop needs the run's chapter: Configuration/Campaigns/Chapter has no row " +
                            std::to_string(chapterId));
    return *chapter;
}

}  // namespace

// The base is initialised before the members, so it dereferences the factory pointer before the
// last initialiser moves from it.
SelectingStageEventState::SelectingStageEventState(
    Quendar::Core::AsyncHierarchyStateMachine* root, ICombatWorld& combatWorld,
    Quendar::StageEventSystems::Core::IStageController& stageController,
    std::shared_ptr<IStageEventFactory> stageEventFactory, LoopData& stageEventData,
    BaseGameplayModeData& gameplayModeData)
    : Base(root, stageController, *stageEventFactory, stageEventData),
      _gameplayModeData(gameplayModeData),
      _combatWorld(combatWorld),
      stageEventFactory_(std::move(stageEventFactory)) {
    _globalStageEventConditions.push_back(
        std::make_shared<StageEvents::Conditions::FortuneReappearCondition>());
    const auto& chapter = ChapterOf(gameplayModeData.chapterId);
    // The providers must exist before the systems below, which are constructed from them by
    // reference.
    groupPools_ = std::make_unique<Pools::RandomStageEventGroupPoolProvider>(chapter.stageEventGroupPools);
    fortunePools_ = std::make_unique<Pools::RandomFortuneTypePoolProvider>(chapter.fortuneTypePools);
    typePools_ = std::make_unique<Pools::RandomStageEventTypePoolProvider>(chapter.randomEventPools);
    groupSystem_ =
        std::make_unique<MonoRoute::EventGroupUnstableWeightSystem>(*groupPools_, gameplayModeData);
    fortuneSystem_ =
        std::make_unique<MonoRoute::FortuneUnstableWeightSystem>(*fortunePools_, gameplayModeData);
    typeSystem_ = std::make_unique<MonoRoute::EventTypeUnstableWeightSystem>(*typePools_, gameplayModeData);
}

platform::Task<> SelectingStageEventState::EnteringAsync(Quendar::Core::IContext* context,
                                                         platform::CancellationToken token) {
    // Null marks a new day; ExecuteStageEvent is what fills this in.
    const auto current = _stageEventData.currentStageEventData;
    if (!current) {
        // The cooldown is awaited before any choosing starts. A resumed day skips this branch, so
        // its spells are not ticked a second time.
        co_await Operations::SpellOperations::CooldownSpellAsync(_gameplayModeData, _combatWorld,
                                                                 UsageScope::Stage, token);
        co_await Base::EnteringAsync(context, token);
        co_return;
    }
    // A resumed day: back to its reward when the reward step's save holds the day's battle with
    // its result and there is a reward to give, else the event runs again.
    const auto& battle = _gameplayModeData.combatData;
    // Each test guards the dereference after it, so a day without a battle or a reward falls
    // through to Executing.
    const bool toReward = battle && battle->battleResult && current->reward && current->reward->HasReward();
    co_await SendTriggerAsync(toReward ? Triggers::StageEvents::PickReward : Triggers::StageEvents::Executing,
                              token);
}

// A type must pass every global condition, be registered, match both the drawn group and the drawn
// fortune, and finally accept the run itself.
bool SelectingStageEventState::IsEventTypeIncluded(EventGroup eventGroup, FortuneType fortuneType,
                                                   StageEventType type) {
    for (const auto& condition : _globalStageEventConditions)
        if (!condition->IsIncludedInRandomPools(_gameplayModeData, type)) return false;
    const auto event = EventOf(type);
    if (!event || event->Group() != eventGroup) return false;
    if (event->FortuneType() != fortuneType) return false;
    return event->IsIncludedInRandomPools(_gameplayModeData, type);
}

// Unlike EventOf, a type without an event is an error here, because the choice has already been
// made and data must be returned.
SelectingStageEventState::DataPtr SelectingStageEventState::CreateData(StageEventType eventType) {
    auto event = Registry::GetSafe(platform::EnumName(eventType));
    if (event.IsErr() || !event.Value)
        platform::Throw(platform::ExceptionKind::KeyNotFound, "No stage event is registered for " +
                                                                  platform::EnumName(eventType) + ": " +
                                                                  event.Message.value_or(""));
    return event.Value->CreateData(_gameplayModeData);
}

// Forced (inserted) events leave the weights alone, and the type weights are not moved for drawn
// ones either. With fortune weights 5, 3, 2 and a share of 1, a Normal event gives 4, 3.5, 2.5.
void SelectingStageEventState::ChangeWeight(const DataPtr& selection) {
    const auto event = EventOf(selection->eventEventType);
    if (!event || selection->isInserted) return;
    groupSystem_->ChangeWeight(event->Group());
    fortuneSystem_->ChangeWeight(event->FortuneType());
}

void SelectingStageEventState::ProcessNextStage(const DataPtr& selection) {
    auto& run = _gameplayModeData;
    // The stage advances first because the mark, the upcoming names and the clip all use the new
    // number: from stage 2, the event is marked as last seen at 3.
    run.stage += 1;
    run.stageEventData->lastStageEventTypeAppeared[selection->eventEventType] = run.stage;
    auto& scope = *run.triggerScope;
    scope.New("update-next-stage", EventContext(EventType::StartingStage, run.player, run.player));
    const auto& names = StageEventUtils::GetNextEvents(_stageEventData.selectedStageEvents, run.stage,
                                                       _stageEventData.goalStage, run.chapterId);
    scope.current().AppendAnimationClip(run.animationClipFactory().CreateUpdateNextDayUI(
        std::vector<std::string>(names.begin(), names.end()), run.stage, _stageEventData.goalStage));
    BaseGameplayModeData::TriggerAllActionInScope(scope, run);
    scope.DropCurrentScope();
    // The clips are read once the scope is dropped and copied out before Reset, so playback has
    // its own list. It is not awaited: the day goes on while the clips play, and a failure is only
    // logged.
    std::vector<AnimationClipPtr> clips = scope.current().animationClips;
    platform::LogFailures(_combatWorld.PlayClipsAsync(std::move(clips))).Forget();
    scope.Reset();
}

void SelectingStageEventState::ProcessWinStage() {
    platform::LogFailures(SendTriggerAsync(Triggers::GameWin)).Forget();
}

// The event is stored and the candidates cleared before the trigger is sent, so the next state
// finds the day's data in place.
void SelectingStageEventState::ExecuteStageEvent(const DataPtr& selection) {
    _stageEventData.currentStageEventData = selection;
    _stageEventData.selectingStageEvents.clear();
    platform::LogFailures(SendTriggerAsync(Triggers::StageEvents::Executing)).Forget();
}

}  // namespace Game::Gameplay::Modes::Base::SelectingStageEvent::Door::MonoRoute

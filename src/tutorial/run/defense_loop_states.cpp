/*
 * Scripts a defense battle as five states that hand control on by sending triggers: the hero is
 * put at 1 health, gets one steered grab, and the enemies then play their intents. If the hero
 * dies, Lose shows a bubble and starts the loop over; if not, Exit brings in reinforcements and
 * leads to an ordinary round. The states share the mode data, above all its trigger scope: steps
 * open a named scope, fill it with triggers or clips and let them resolve. A state sends its
 * trigger last, once its own work is done.
 */
#include "tutorial/run/defense_loop_states.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "claw_machine/machine/claw_machine.h"
#include "combat/combat_steps.h"
#include "combat_world/combat_view.h"
#include "combat_world/combat_world.h"
#include "combat_world/portal.h"
#include "combat_world/token_queue.h"
#include "core/class_name.h"
#include "core/logging/log_manager.h"
#include "platform/exception.h"
#include "run/combat_model/triggers.h"
#include "run/entities/enemy_entity.h"
#include "run/find_target.h"
#include "run/operations/claw_machine_operations.h"
#include "run/operations/item_operations.h"
#include "run/operations/stat_operations.h"
#include "run/operations/summon_operations.h"
#include "run/services/ports/service_port.h"
#include "run/services/ports/tutorials_api.h"
#include "tutorial/run/lesson_states.h"

namespace Game::Gameplay::Modes::Tutorials::DefenseLoops {
namespace {

using GameSystem::FocusTarget;
using Operations::ClawMachineOperations;
using Operations::ItemOperations;
using Operations::StatOperations;
using L = Triggers::Combats::Tutorials::DefenseLoops;

// Looks the enemies up afresh on each call, so one that died in an earlier step is not in the next
// step's list. Sorting by index fixes the order in which they act: indexes 5, 1, 3 come out as 1,
// 3, 5.
FindTarget::Targets LivingEnemies(const BaseGameplayModeData& data) {
    auto enemies = FindTarget::FindAliveTarget(data, EntityType::Enemy, -1, TargetType::AllAllies);
    std::stable_sort(enemies.begin(), enemies.end(),
                     [](const auto& a, const auto& b) { return a->index < b->index; });
    return enemies;
}

// Runs alongside the item pass: a cancellation is its normal end, a failure is logged.
platform::Task<> LogFailures(platform::Task<> task) {
    // Nothing thrown by the task gets out of here, which is what lets PlayerTurn forget the
    // result. The cancellation handler has to stand before the catch-all, or a normal end would be
    // logged as an error.
    try {
        co_await std::move(task);
    } catch (const platform::OperationCanceled&) {
    } catch (...) {
        Quendar::Core::LogManager::Logger().Log(
            Quendar::Core::LogLevel::Error, "Focusing on the grabbing zone failed", std::current_exception());
    }
}

}  // namespace

// The rectangle is read when the bubble asks for it, not when the provider is built. The lambda
// holds `world` by reference, so the world must outlive the provider.
GameSystem::TutorialProvider CombatViewBubble(ICombatWorld& world, const char* key) {
    return GameSystem::TutorialProvider::Normal(
        0.9f, LessonActor({0, 0}, key),
        [&world] { return FocusTarget::FromScreenRect(world.CombatViewScreenRect()); },
        GameSystem::CursorPreset::None);
}

platform::Task<> StartDefenseLoop::EnteringAsync(Quendar::Core::IContext* context,
                                                 platform::CancellationToken token) {
    co_await AsyncHierarchyStateMachine::EnteringAsync(context, token);
    // Noted before the work that can fail, so a state whose own work fails is still in the journal
    // of entered states; the tree test depends on this order.
    NoteEntered(*this);
    (void)Battle();  // the enemies and the hero act in a battle only
    auto& scope = *_data.triggerScope;
    const auto& player = _data.player;
    scope.New("trigger-buff", EventContext(EventType::StartingTurn, player, nullptr));
    // An absolute value, not a change, so each pass starts from the same 1 health whatever the
    // last one left, including a pass that ended in the hero's death.
    StatOperations::Set(_data, StatType::CurrentHealth, kLoopHealth,
                        EventContext(EventType::ChangingStat, player, player));
    scope.current().JoinAnimationClip(
        _data.animationClipFactory().CreateSetupRecruitPhase(EntityType::Player));
    BaseGameplayModeData::TriggerAllActionInScope(scope, _data);
    // Its clips stay in the root scope and play with the player turn's first batch.
    scope.DropCurrentScope();
    Send(L::PlayerTurn, token);
}

platform::Task<> PlayerTurn::StartControlGrabberAsync(bool isActive, platform::CancellationToken token) {
    auto& scope = *_data.triggerScope;
    // The clip gets a scope of its own; after the drop it is left in the enclosing scope, from
    // which it is played and cleared. Returning only after playback keeps the control switch in
    // step with what the caller does next.
    scope.New("active-grabber", EventContext::Empty);
    scope.current().AppendAnimationClip(_data.animationClipFactory().CreateActiveControlGrabber(isActive));
    scope.DropCurrentScope();
    co_await PlayAndResetAsync(std::move(token));
}

platform::Task<> PlayerTurn::EnteringAsync(Quendar::Core::IContext*, platform::CancellationToken token) {
    NoteEntered(*this);
    auto& scene = Scene();
    auto& scope = *_data.triggerScope;
    const auto& player = _data.player;
    const EventContext none(EventType::None, player, nullptr);
    // The claw token is queued and its actions are run before the next scope asks the claw manager
    // for the next claw id; swapping the two scopes would ask for an id before this turn's claw is
    // there.
    scope.New("refill-grabbers", none);
    ClawMachineOperations::EnqueueGrabberToken(_data, kClawId, true, true, AnimationClip::QueueMode::Append);
    BaseGameplayModeData::TriggerAllActionInScope(scope, _data);
    scope.DropCurrentScope();
    scope.New("prepare-grabber", none);
    const int32_t clawId = player->ClawManager().GetNextClawId();
    scope.current().JoinAnimationClip(_data.animationClipFactory().CreatePrepareGrabber(
        clawId, player->StatManager().GetStatValue(StatType::NormalClawSize)));
    scope.current().AppendAnimationClip(
        _data.animationClipFactory().CreateSetupRecruitPhase(EntityType::Player));
    scope.DropCurrentScope();
    co_await PlayAndResetAsync(token);

    // Control is off while the view moves to the grabbing zone, on for the one grab, and off again
    // before the items are used, so the player steers at no other point of this turn.
    co_await StartControlGrabberAsync(false, token);
    co_await scene.FocusOnGrabbingZoneAsync(token);
    co_await StartControlGrabberAsync(true, token);
    const auto grabbed = co_await scene.GrabAsync(token);
    // The counter's live collection: an item counted late still joins the uses.
    const ItemList& items = grabbed.get();
    co_await StartControlGrabberAsync(false, token);

    auto& battle = Battle();
    // Emptied before the items of this grab are used, so what it holds afterwards belongs to this
    // grab alone.
    battle.itemUsedThisGrab.clear();
    // Not awaited: the view moves while the items are already being used. Since nobody looks at
    // the result, failures have to be caught inside LogFailures.
    LogFailures(scene.FocusOnGrabbingZoneAsync(token)).Forget();
    auto& queue = scene.ItemQueue();
    // One usable item in the queue is enough to show the portal; with an empty queue `any_of` is
    // false and it is not shown.
    const bool portal = std::any_of(queue.begin(), queue.end(), [](const auto& item) {
        return ItemOperations::IsUsableItem(item.get());
    });
    if (portal && scene.CombatView()) scene.CombatView()->ItemPortal().Show();
    // `items` refers to the counter's own collection, so the counter may be reset only after this
    // call has finished with it.
    co_await UseGrabbedItemsAsync(_data, scene, items, kItemWaitSeconds, token);
    battle.grabbedItemsOfCurrentToken.clear();
    Machine().ResetItemCounter();
    if (scene.CombatView()) scene.CombatView()->ItemPortal().Hide();
    Send(L::EnemyTurn, token);
}

platform::Task<> PlayerTurn::OnExitAsync(platform::CancellationToken token) {
    // Leaving never fails for want of a scene: what is not there has nothing to clear.
    _data.player->ClawManager().ClearQueue();
    // The pointer form of the cast gives null for a world of another type instead of throwing, and
    // the claw machine and combat view are then tested separately, so one can be cleared without
    // the other.
    auto* scene = dynamic_cast<CombatWorld*>(&_world);
    if (scene && scene->ClawMachine()) co_await scene->ClawMachine()->ClearGrabberAsync(token);
    if (scene && scene->CombatView()) scene->CombatView()->TokenQueue().Clear();
    if (_data.combatData) _data.combatData->itemUsedThisTurn.clear();
    co_await AsyncHierarchyStateMachine::OnExitAsync(token);
}

platform::Task<> EnemyTurn::EnteringAsync(Quendar::Core::IContext* context,
                                          platform::CancellationToken token) {
    co_await AsyncHierarchyStateMachine::EnteringAsync(context, token);
    NoteEntered(*this);
    (void)Battle();  // the enemies and the hero act in a battle only
    auto& scope = *_data.triggerScope;
    auto& clips = _data.animationClipFactory();
    scope.New("recruit-phase", EventContext::Empty);
    scope.current().AppendAnimationClip(clips.CreateSetupRecruitPhase(EntityType::Enemy));
    scope.DropCurrentScope();
    co_await PlayAndResetAsync(token);

    scope.New("trigger-buff", EventContext::Empty);
    for (const auto& enemy : LivingEnemies(_data))
        scope.current().data.AddPassiveTrigger(EventContext(EventType::StartingTurn, enemy, nullptr));
    BaseGameplayModeData::TriggerAllActionInScope(scope, _data);
    scope.DropCurrentScope();

    // Takes from each living enemy the block it holds at this moment, after the start-of-turn
    // triggers have run: an enemy with 5 block is updated by -5 and ends at 0. Attacks come later,
    // so they start from this state.
    scope.New("recalculate-enemies-stack", EventContext::Empty);
    for (const auto& enemy : LivingEnemies(_data)) {
        const float block = enemy->StatManager().GetStatValue(StatType::Block);
        StatOperations::Update(_data, StatType::Block, -block,
                               EventContext(EventType::ChangingStat, enemy, enemy), true);
    }
    co_await ResolveAndPlayAsync(token);

    // Each enemy is resolved and played by itself, so the death check below sees the result of one
    // enemy at a time. With three enemies and a hero who falls to the second, the third does not
    // act, no end-of-turn trigger is raised and Lose is sent.
    for (const auto& entity : LivingEnemies(_data)) {
        EventContext enemyContext(EventType::EnemyIntentTriggering, entity, nullptr);
        scope.New("enemy-attack", enemyContext);
        const auto enemy = std::dynamic_pointer_cast<EnemyEntity>(entity);
        // A copy of the intents, so the loop keeps its list even if performing one changes the
        // enemy's current intents. An entity that is not an EnemyEntity gets an empty list and
        // only the closing clip.
        const auto intents = enemy ? enemy->intentManager.GetCurrentIntents() : std::vector<IntentState>{};
        for (size_t i = 0; i < intents.size(); ++i) {
            Combat::PerformIntent(_data, entity, intents[i], static_cast<int32_t>(i), enemyContext);
        }
        scope.current().AppendAnimationClip(clips.CreateEnemyStopPlayIntent(entity));
        co_await ResolveAndPlayAsync(token);
        if (_data.player->IsDead()) {
            Send(L::Lose, token);
            co_return;
        }
    }
    co_await Combat::ScopeStepAsync(
        _data, _world, "trigger-end-turn-passive", EventContext::Empty,
        [&] {
            for (const auto& enemy : LivingEnemies(_data))
                _data.triggerScope->current().data.AddPassiveTrigger(
                    EventContext(EventType::EndingTurn, enemy, nullptr));
        },
        token);
    Send(L::Exit, token);
}

platform::Task<> Lose::EnteringAsync(Quendar::Core::IContext* context, platform::CancellationToken token) {
    co_await AsyncHierarchyStateMachine::EnteringAsync(context, token);
    NoteEntered(*this);
    // No stat is changed here; the health for the next try is set by StartDefenseLoop, which the
    // Start trigger leads to.
    co_await RunOneStepAsync(CombatViewBubble(_world, "tutorial_shield_try"), true, token);
    Send(L::Start, token);
}

platform::Task<> Exit::EnteringAsync(Quendar::Core::IContext* context, platform::CancellationToken token) {
    co_await AsyncHierarchyStateMachine::EnteringAsync(context, token);
    NoteEntered(*this);
    auto& scene = Scene();
    scene.OnTutorialActiveButton(true);
    auto& scope = *_data.triggerScope;
    const auto& player = _data.player;
    scope.New("reinforce", EventContext::Empty);
    // Summons into slots 3 and 5 in turn. The outcome is dropped, so a summon that does not
    // succeed leaves the rest of the step running.
    for (const int32_t slot : kReinforcementSlots) {
        std::shared_ptr<EnemyEntity> added;
        (void)Operations::SummonOperations::TryExecute(_data, Id(kReinforcementId), slot, EventContext::Empty,
                                                       added);
    }
    // Lifts the hero from the loop's 1 health to the maximum before ordinary rounds begin.
    StatOperations::Set(_data, StatType::CurrentHealth,
                        player->StatManager().GetStatValue(StatType::MaxHealth),
                        EventContext(EventType::None, player, player));
    co_await ResolveAndPlayAsync(token);
    co_await RunOneStepAsync(CombatViewBubble(_world, "tutorial_kill_all"), true, token);
    // Reached only after the bubble step has ended, so a cancellation or failure before this point
    // leaves the lesson unrecorded.
    GameSystem::Port<GameSystem::ITutorialsApi>::Get().FinishTutorial(
        RetentionLayer::TutorialsType::BattleMechanics);
    // The two flags are joined as integers and cast back, giving one Features value with both
    // Settings and GameSpeed.
    scene.ToggleFeatures(static_cast<IIngameUIController::Features>(
        static_cast<uint8_t>(IIngameUIController::Features::Settings) |
        static_cast<uint8_t>(IIngameUIController::Features::GameSpeed)));
    Send(Triggers::Combats::NewRound, token);
}

}  // namespace Game::Gameplay::Modes::Tutorials::DefenseLoops

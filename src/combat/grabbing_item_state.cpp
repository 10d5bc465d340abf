/*
 * Runs the player's grabbing phase: it uses up items already waiting, then repeats grab, use and
 * preparation of the next claw until no claw is left or the battle is decided. Two sources feed a
 * use pass: the machine's collection of counted items sets how many to expect, and the world's
 * item queue delivers them in the order they arrive. Both outlive a single pass, so the counter is
 * reset at its end, while items still queued wait for the next one. Whoever sends the closing
 * trigger also ends the entering coroutine, so that one trigger leaves the state. Leaving clears
 * the lists and counters of the turn.
 */
#include "combat/grabbing_item_state.h"

#include <algorithm>
#include <exception>
#include <functional>
#include <memory>
#include <utility>

#include "combat/combat_steps.h"
#include "combat_world/combat_world.h"
#include "core/logging/log_manager.h"
#include "platform/exception.h"
#include "platform/tasks/scheduler.h"
#include "platform/tasks/timeout.h"
#include "run/combat_model/triggers.h"
#include "run/entities/inventory.h"
#include "run/operations/claw_machine_operations.h"
#include "run/operations/item_operations.h"

namespace Game::Combat {
namespace {

using Gameplay::Operations::ClawMachineOperations;
using Gameplay::Operations::ItemOperations;
using ItemPtr = std::shared_ptr<ItemEntity>;

// Compares pointers, so the same item object is listed once, while two items of the same kind both
// stay.
void AddOnce(ItemList& list, const ItemPtr& item) {
    if (std::find(list.begin(), list.end(), item) == list.end()) list.push_back(item);
}

// Runs alongside the pass: a cancellation is ignored, a failure logged.
platform::Task<> RunLoggingFailures(platform::Task<> task, const char* what) {
    // The task is a by-value parameter and lives in this coroutine's frame, but `what` is a bare
    // pointer: pass a literal or other text that outlives the task.
    try {
        co_await std::move(task);
    } catch (const platform::OperationCanceled&) {
    } catch (...) {
        Quendar::Core::LogManager::Logger().Log(Quendar::Core::LogLevel::Error, what,
                                                std::current_exception());
    }
}

}  // namespace

GrabbingItemState::GrabbingItemState(AsyncHierarchyStateMachine* root, BaseGameplayModeData& data,
                                     ICombatWorld& world)
    : BattleState(root, data, world, "GrabbingItemState") {}

// Callers get a reference and need no null check; a scene without a machine fails here by
// exception.
IClawMachine& GrabbingItemState::Machine() const {
    IClawMachine* machine = _combatWorld.ClawMachine();
    if (!machine)
        platform::Throw(platform::ExceptionKind::InvalidOperation, "The combat scene has no claw machine");
    return *machine;
}

// No base entering step: this state writes no "Enter" line.
platform::Task<> GrabbingItemState::EnteringAsync(Quendar::Core::IContext*,
                                                  platform::CancellationToken token) {
    auto& queue = _combatWorld.ItemQueue();
    if (!queue.empty()) {
        // Items that reached the collector while the pool filled: used first, no grab counted.
        ItemCollection queued;
        // A separate list is needed as the bound: the pass pops from the live queue, so counting
        // by the queue itself would shrink the bound with each item taken.
        for (const auto& item : queue)
            if (ItemOperations::IsQueueableItem(item.get())) queued.push_back(item);
        const bool ended = co_await UseAllItemsInQueueAsync(queued, token);
        // The pass has already sent Lose, Win or NewRound; going on would send a second trigger.
        if (ended) co_return;
    }
    auto& claws = _data.player->ClawManager();
    // Only checked before the first grab. Later grabs depend on the claw queue alone.
    if (!claws.HaveGrabTurn) {
        SendDetached(*this, Triggers::Combats::Player::EndTurn, token);
        co_return;
    }
    // The grabber is off except between the two calls around GrabAsync, so it cannot be steered
    // while items are being used.
    co_await StartControlGrabberAsync(false, token);
    const auto& player = _data.player;
    while (true) {
        co_await _combatWorld.FocusOnGrabbingZoneAsync(token);
        _combatWorld.ActiveSpell(true);
        co_await ScopeStepAsync(_data, _combatWorld, "starting-grab",
                                EventContext(EventType::StartingGrab, player, player), {}, token);
        co_await StartControlGrabberAsync(true, token);
        // Kept as a reference, not a copy: items the machine counts after the grab has returned
        // must still raise the bound of the use pass.
        const std::reference_wrapper<const ItemCollection> grabbed = co_await _combatWorld.GrabAsync(token);
        co_await StartControlGrabberAsync(false, token);
        _data.combatData->currentTokenIndexThisTurn += 1;
        // Raised for the items counted so far, before the first of them is used. Items counted
        // later are used without this event.
        TriggerAllGrabbedItems(Machine().GetAllGrabbedItems());
        const bool ended = co_await UseAllItemsInQueueAsync(grabbed.get(), token);
        if (ended) co_return;
        co_await ScopeStepAsync(_data, _combatWorld, "prepare-grabber",
                                EventContext(EventType::GrabEnded, player, player), {}, token);
        // Read after the items were used, so a claw queued by one of them still grabs this turn.
        // The first grab needs no queued claw: a queue holding one claw therefore gives two grabs.
        if (!claws.HasNextClaw()) {
            SendDetached(*this, Triggers::Combats::Player::EndTurn, token);
            co_return;
        }
        co_await PrepareNextGrabberAsync(claws.GetNextClawId(), token);
    }
}

void GrabbingItemState::TriggerAllGrabbedItems(const ItemCollection& items) {
    auto& scope = *_data.triggerScope;
    // A copy: the passives answering may touch the counter's collection.
    const ItemCollection grabbed = items;
    for (const auto& item : grabbed) {
        scope.New("item_grabbed", EventContext(EventType::ItemGrabbed, _data.player, item, nullptr));
        BaseGameplayModeData::TriggerAllActionInScope(scope, _data);
        scope.DropCurrentScope();
    }
}

platform::Task<> GrabbingItemState::WaitForQueuedItemAsync(platform::CancellationToken token) {
    // The predicate refers to the world's own queue and only looks; taking the item out is left to
    // the caller.
    const auto& queue = _combatWorld.ItemQueue();
    std::function<bool()> queued = [&queue] { return !queue.empty(); };
    auto wait = platform::WaitUntil(std::move(queued), std::move(token));
    co_await wait;
}

bool GrabbingItemState::HeldByEnemy(const ItemEntity& item) const {
    // Matches by guid, and an inventory lookup without an error counts as held.
    for (const auto& enemy : _data.combatData->GetAllEntitiesOfType(EntityType::Enemy, -1))
        if (enemy && !enemy->Inventory().GetItem(item.guid).IsErr()) return true;
    return false;
}

bool GrabbingItemState::AllEnemiesDead() const {
    // Empty slots are skipped, so a formation with no entities at all also counts as dead.
    for (const auto& enemy : _data.combatData->enemyFormation.entities)
        if (enemy && !enemy->IsDead()) return false;
    return true;
}

platform::Task<bool> GrabbingItemState::UseAllItemsInQueueAsync(const ItemCollection& grabbedItems,
                                                                platform::CancellationToken token) {
    auto& battle = *_data.combatData;
    const auto player = _data.player;
    auto& scope = *_data.triggerScope;
    auto& queue = _combatWorld.ItemQueue();
    // Starts anew with each pass, unlike itemUsedThisTurn, which collects over all passes until
    // the state is left.
    battle.itemUsedThisGrab.clear();
    // Not awaited, so the pass starts at once while the view is still moving.
    RunLoggingFailures(_combatWorld.FocusOnGrabbingZoneAsync(token), "Focusing on the grabbing zone failed")
        .Forget();
    bool isPlayerDead = false;
    bool allEnemyIsDead = false;
    for (const auto& item : grabbedItems) AddOnce(battle.grabbedItemsOfCurrentToken, item);
    // Decided once from what is queued now, and used again for Hide, so the portal is hidden
    // exactly when it was shown.
    const bool hasUsableItems = std::any_of(queue.begin(), queue.end(), [](const ItemPtr& item) {
        return ItemOperations::IsUsableItem(item.get());
    });
    if (hasUsableItems) _combatWorld.CombatView()->ItemPortal().Show();

    // The bound is read at every check: a live collection grows with items counted late.
    for (int32_t i = 0; i < static_cast<int32_t>(grabbedItems.size()); ++i) {
        // A source per item: a timeout can cancel this one wait without cancelling the caller's
        // token, while cancelling the caller's token still ends the wait.
        auto cts = platform::CancellationTokenSource::CreateLinkedTokenSource({token});
        bool timedOut = false;
        try {
            auto wait = platform::Timeout(WaitForQueuedItemAsync(cts.Token()), ITEM_WAIT_SECONDS,
                                          platform::Scheduler::Clock::Scaled, cts);
            co_await wait;
        } catch (const platform::Exception& e) {
            // Only a timeout means that the items have run out; other kinds leave the pass at
            // once, with no trigger sent.
            if (e.Kind() != platform::ExceptionKind::Timeout) throw;
            timedOut = true;
        }
        if (timedOut) break;  // the grab delivers nothing more

        const ItemPtr item = queue.front();
        queue.pop_front();
        // Taken by a thief while it waited in the queue: it left the pool with the thief, so it
        // is neither used nor put on a pile (a use would let it come back while the thief still
        // holds it, and the thief's death would drop it into the pool a second time). It counts.
        if (HeldByEnemy(*item)) continue;
        // With a single unusable item, i drops to -1 and the loop brings it back to 0, still below
        // the bound of 1. The pass then waits the full 3 seconds and ends by timeout.
        if (!ItemOperations::IsUsableItem(item.get())) {
            --i;  // taken out unused, and it does not count
            ClawMachineOperations::RemoveItemFromPool(_data, item, true, false);
            continue;
        }
        const EventContext usingItem(EventType::UsingItem, player, item, nullptr);
        scope.New("using-item", usingItem);
        ClawMachineOperations::UseItem(_data, item, usingItem);
        ClawMachineOperations::RemoveItemFromPool(_data, item, true, false);

        // The player is checked first, so when one item kills both sides allEnemyIsDead stays
        // false and the battle is lost.
        isPlayerDead = player->IsDead();
        if (!isPlayerDead) allEnemyIsDead = AllEnemiesDead();
        if (isPlayerDead || allEnemyIsDead) {
            // The battle is decided: this item's clips play from its open scope, and no ItemUsed.
            co_await PlayCurrentScopeAsync(_data, _combatWorld, cts.Token());
            break;
        }
        AddOnce(battle.itemUsedThisGrab, item);
        AddOnce(battle.itemUsedThisTurn, item);
        // ItemUsed joins the item's own scope, so its answers play together with the clips of the
        // use.
        BaseGameplayModeData::AddPassiveTrigger(scope,
                                                EventContext(EventType::ItemUsed, player, item, nullptr));
        BaseGameplayModeData::TriggerAllActionInScope(scope, _data);
        scope.DropCurrentScope();
        co_await PlayCurrentScopeAsync(_data, _combatWorld, cts.Token());
    }

    // Reached from every way out of the loop except an exception. The argument may be the
    // machine's own collection, so nothing after the reset reads it.
    battle.grabbedItemsOfCurrentToken.clear();
    Machine().ResetItemCounter();
    if (hasUsableItems) _combatWorld.CombatView()->ItemPortal().Hide();

    if (isPlayerDead) {
        // The order matters: the result is stored before the controller is called, and the trigger
        // waits until the controller has finished.
        battle.battleResult = BattleResult(BattleResultOutcome::Lose, _data.stage);
        if (auto controller = _data.combatController)
            co_await controller->OnCombatOverAsync(_data, false, token);
        SendDetached(*this, Triggers::Combats::Lose, token);
        co_return true;
    }
    // With waves {1} and index 0 this is the last wave and a win; with {1, 2} and index 0 one is
    // still to come, so the case below starts a new round without a result.
    if (allEnemyIsDead && battle.waveIndex == static_cast<int32_t>(battle.waves.size()) - 1) {
        battle.battleResult = BattleResult(BattleResultOutcome::Win, _data.stage);
        if (auto controller = _data.combatController)
            co_await controller->OnCombatOverAsync(_data, true, token);
        SendDetached(*this, Triggers::Combats::Win, token);
        co_return true;
    }
    if (allEnemyIsDead) {
        SendDetached(*this, Triggers::Combats::NewRound, token);
        co_return true;
    }
    co_return false;
}

platform::Task<> GrabbingItemState::PrepareNextGrabberAsync(int32_t clawId,
                                                            platform::CancellationToken token) {
    auto& scope = *_data.triggerScope;
    scope.New("prepare-grabber", EventContext(EventType::None, _data.player, nullptr));
    scope.current().AppendAnimationClip(_data.animationClipFactory().CreatePrepareGrabber(
        clawId, _data.player->StatManager().GetStatValue(StatType::NormalClawSize)));
    // As in the other clip-only steps, nothing is resolved here: the clip is appended, the scope
    // closed, and the playback awaited.
    scope.DropCurrentScope();
    co_await PlayCurrentScopeAsync(_data, _combatWorld, token);
}

platform::Task<> GrabbingItemState::StartControlGrabberAsync(bool isActive,
                                                             platform::CancellationToken token) {
    auto& scope = *_data.triggerScope;
    scope.New("active-grabber", EventContext::Empty);
    scope.current().AppendAnimationClip(_data.animationClipFactory().CreateActiveControlGrabber(isActive));
    scope.DropCurrentScope();
    co_await PlayCurrentScopeAsync(_data, _combatWorld, token);
}

platform::Task<> GrabbingItemState::OnExitAsync(platform::CancellationToken token) {
    // Claws not used this turn are lost.
    _data.player->ClawManager().ClearQueue();
    co_await Machine().ClearGrabberAsync(token);
    // Clears the claws on display along with the queue emptied above, if the scene has a view.
    if (ICombatView* view = _combatWorld.CombatView()) view->TokenQueue().Clear();
    if (auto& battle = _data.combatData) {
        battle->itemUsedThisTurn.clear();
        // Counts grabs within one turn, so the next entry has to start from 0.
        battle->currentTokenIndexThisTurn = 0;
    }
}

}  // namespace Game::Combat

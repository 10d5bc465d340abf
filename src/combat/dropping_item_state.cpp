/*
 * Prepares the pool and the claws for the player's turn. On entering, the state changes the battle
 * data at once and records the matching clips on the shared trigger scope, first for the dropped
 * items and then for claws and tokens. Each group becomes a sequence of its own, and the scope
 * stack is reset after each so that the second does not pick up clips of the first. The sequences
 * overlap in time, and only when both have ended does the state send the trigger that starts the
 * turn.
 */
#include "combat/dropping_item_state.h"

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

#include "combat_world/combat_world.h"
#include "combat_world/sequence.h"
#include "config/loader/loader.h"
#include "config/tables/meta/class_config.h"
#include "platform/exception.h"
#include "platform/tasks/when_all.h"
#include "run/combat_model/triggers.h"
#include "run/operations/claw_machine_operations.h"
#include "run/operations/item_operations.h"

namespace Game::Combat {
namespace {

using Gameplay::Operations::ClawMachineOperations;
using Gameplay::Operations::ItemOperations;

// An item without a config record has no class flags, so it passes both tests and counts as the
// player's own, taking up room in the pool.
bool IsOwnItem(const ItemEntity& item) {
    const auto& record = item.Config();
    const ClassType types = record ? record->classTypes : ClassType::None;
    return !platform::EnumHasFlag(types, ClassType::Neutral) &&
           !platform::EnumHasFlag(types, ClassType::Enemy);
}

// The cast drops the fraction, so a quantity of 2.9 gives 2 and a capacity of 10.5 gives 10.
int32_t Truncated(const Entity& entity, StatType type) {
    return static_cast<int32_t>(entity.StatManager().GetStatValue(type));
}

}  // namespace

DroppingItemState::DroppingItemState(AsyncHierarchyStateMachine* root, BaseGameplayModeData& data,
                                     ICombatWorld& world)
    : BattleState(root, data, world, "DroppingItemState") {}

platform::Task<> DroppingItemState::EnteringAsync(Quendar::Core::IContext* context,
                                                  platform::CancellationToken token) {
    co_await AsyncHierarchyStateMachine::EnteringAsync(context, token);
    CleanAuraLists();

    auto& scope = *_data.triggerScope;
    const EventContext plain(EventType::None, _data.player, nullptr);
    // Both refills play as sequences of their own, beside the clip queue and at the same time.
    std::vector<platform::Task<>> playbacks;
    playbacks.reserve(2);

    scope.New("dropping-items", EventContext::Empty);
    ClawMachineOperations::DropItemToPool(_data, GetItemsToDrop(), plain);
    // The actions have to be resolved before the scope is dropped, so that the clips they record
    // belong to this sequence.
    BaseGameplayModeData::TriggerAllActionInScope(scope, _data);
    scope.DropCurrentScope();
    // Once the scope is dropped its parent is current, and the clips are read from there. This has
    // to happen before the reset below.
    auto drop = std::make_shared<Sequence>(scope.current().animationClips);
    // Started but not awaited, so that the refill can be prepared and started while the items are
    // still falling.
    playbacks.push_back(drop->Play(_combatWorld, token));
    scope.Reset();

    scope.New("refill-grabbers", plain);
    RefillGrabbers();
    scope.New("enqueue-tokens", EventContext(EventType::EnqueuingToken, _data.player, nullptr));
    BaseGameplayModeData::TriggerAllActionInScope(scope, _data);
    scope.DropCurrentScope();

    scope.New("prepare-grabber", plain);
    auto& claws = _data.player->ClawManager();
    auto& clips = _data.animationClipFactory();
    // This needs the claws queued by RefillGrabbers. Taking the next id also removes it from the
    // queue: of 4, 5 and 6, claw 4 is prepared and 5 and 6 remain.
    if (claws.HasNextClaw()) {
        claws.HaveGrabTurn = true;
        const int32_t clawId = claws.GetNextClawId();
        scope.current().JoinAnimationClip(clips.CreatePrepareGrabber(
            clawId, _data.player->StatManager().GetStatValue(StatType::NormalClawSize)));
    } else {
        claws.HaveGrabTurn = false;
    }
    scope.current().AppendAnimationClip(clips.CreateSetupRecruitPhase(EntityType::Player));
    scope.DropCurrentScope();
    // "refill-grabbers" is still open: its clips are those of the refill, the tokens and the claw.
    auto refill = std::make_shared<Sequence>(scope.current().animationClips);
    playbacks.push_back(refill->Play(_combatWorld, token));
    scope.Reset();

    co_await platform::WhenAll(std::move(playbacks));
    co_await SendTriggerAsync(Triggers::Combats::Player::StartTurn, token);
}

// Removes from the aura lists of the items in hand whatever has left the hand, comparing by object
// and not by config id. With A and B in hand, a list of X and B on A shrinks to B. It runs before
// the draw and edits the lists in place, so whoever shares a list sees the change.
void DroppingItemState::CleanAuraLists() {
    const ItemList& hand = _data.combatData->hand;
    auto inHand = [&hand](const std::shared_ptr<ItemEntity>& item) {
        return std::find(hand.begin(), hand.end(), item) != hand.end();
    };
    for (const auto& item : hand)
        if (item->temporaryData)
            for (auto& [key, list] : item->temporaryData->auraAppliedItems)
                if (list) std::erase_if(*list, [&](const auto& applied) { return !inHand(applied); });
}

void DroppingItemState::RefillGrabbers() {
    const int32_t classId = _data.player->configId.MainId();
    const auto table = Config::Loader::Class::Config();
    if (!table) platform::Throw(platform::ExceptionKind::InvalidOperation, "The class table is not loaded");
    // A class without a record is logged by the table and gives no claw this turn.
    const Config::ClassRecord* record = (*table)[classId];
    if (!record) return;
    const auto& ids = record->grabberIndices;
    for (size_t i = 0; i < ids.size(); ++i) {
        const bool first = i == 0;
        // A single claw is first but never last: 4 alone gets true and false, while 4, 5 and 6 get
        // true/false, false/false and false/true.
        const bool last = ids.size() >= 2 && i + 1 == ids.size();
        ClawMachineOperations::EnqueueGrabberToken(
            _data, ids[i], first, last,
            first ? AnimationClip::QueueMode::Join : AnimationClip::QueueMode::Append);
    }
}

// Not a plain query: each call draws from the deck and uses up the neutral allowance.
ItemList DroppingItemState::GetItemsToDrop() {
    auto& battle = *_data.combatData;
    const Entity& player = *_data.player;
    const auto own = static_cast<int32_t>(std::count_if(battle.hand.begin(), battle.hand.end(),
                                                        [](const auto& item) { return IsOwnItem(*item); }));
    // Only own items take up room. With 3 wanted, a capacity of 10 and 8 own items, min(3, 10 - 8)
    // draws 2.
    const int32_t count = std::min(Truncated(player, StatType::ItemDropInPoolEachTurnQuantity),
                                   Truncated(player, StatType::ItemInPoolCapacity) - own);
    int32_t swapIndex = -1;
    ItemDeck::SwapData swap;
    // Without a deck nothing is drawn, but the neutral items below are still added.
    ItemList items = battle.deck ? battle.deck->BlindDraw(count, swapIndex, swap) : ItemList{};
    // The allowance covers the whole battle, not a turn: a capacity of 2 gives two items at first
    // and none once two were dropped.
    const int32_t neutral =
        Truncated(player, StatType::NeutralItemInPoolCapacity) - battle.neutralItemDropThisBattle;
    if (neutral > 0) {
        for (int32_t i = 0; i < neutral; ++i)
            items.push_back(
                ItemOperations::CreateEntityFromConfigId(Id(NEUTRAL_ITEM_CONFIG_ID), 0, EntityId::Empty));
        battle.neutralItemDropThisBattle += neutral;
    }
    return items;
}

// Not a coroutine, so a missing machine throws at the call itself and not when the task is
// awaited.
platform::Task<> DroppingItemState::OnResetAsync(platform::CancellationToken token) {
    IClawMachine* machine = _combatWorld.ClawMachine();
    if (!machine)
        platform::Throw(platform::ExceptionKind::InvalidOperation, "The combat scene has no claw machine");
    return machine->ClearPoolAsync(std::move(token));
}

}  // namespace Game::Combat

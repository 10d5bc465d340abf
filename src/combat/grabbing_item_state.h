#pragma once

#include <cstdint>

#include "combat/battle_state.h"
#include "combat_world/claw_machine.h"

namespace Game::Combat {

// The player acts: the turn's claws grab one after another, and after each grab the items are
// used one at a time in the order they reach the item queue. Ends with the player's end of turn,
// a new round, a win or a loss.
class GrabbingItemState : public BattleState {
public:
    using ItemCollection = IClawMachine::ItemCollection;

    // Scaled seconds a use pass waits for the next queued item.
    static constexpr double ITEM_WAIT_SECONDS = 3.0;

    GrabbingItemState(AsyncHierarchyStateMachine* root, BaseGameplayModeData& data, ICombatWorld& world);

    // ItemGrabbed for each item, each in its own scope, resolved and closed; nothing is played.
    void TriggerAllGrabbedItems(const ItemCollection& items);
    // One use pass over a grab's items. `grabbedItems` is read again at every step, so items a live
    // collection gains meanwhile are waited for too. True when it sent the trigger ending the
    // player's action (loss, win or new round).
    platform::Task<bool> UseAllItemsInQueueAsync(const ItemCollection& grabbedItems,
                                                 platform::CancellationToken token);
    platform::Task<> PrepareNextGrabberAsync(int32_t clawId, platform::CancellationToken token);
    platform::Task<> StartControlGrabberAsync(bool isActive, platform::CancellationToken token);

protected:
    platform::Task<> EnteringAsync(Quendar::Core::IContext* context,
                                   platform::CancellationToken token) override;
    platform::Task<> OnExitAsync(platform::CancellationToken token) override;

private:
    platform::Task<> WaitForQueuedItemAsync(platform::CancellationToken token);
    bool AllEnemiesDead() const;
    bool HeldByEnemy(const ItemEntity& item) const;
    IClawMachine& Machine() const;
};

}  // namespace Game::Combat

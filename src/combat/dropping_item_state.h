#pragma once

#include "combat/battle_state.h"
#include "run/entities/item_entity.h"

namespace Game::Combat {

// Opens the player's turn: refills the pool from the deck (and with the battle's neutral items),
// refills the turn's claws from the hero class, shows the first claw, plays both refills at once
// and then starts the turn.
class DroppingItemState : public BattleState {
public:
    static constexpr int32_t NEUTRAL_ITEM_CONFIG_ID = 1010;

    DroppingItemState(AsyncHierarchyStateMachine* root, BaseGameplayModeData& data, ICombatWorld& world);

    // The drawn items in draw order, then the neutral items still allowed this battle (counted
    // as dropped).
    ItemList GetItemsToDrop();

    platform::Task<> OnResetAsync(platform::CancellationToken token) override;

protected:
    platform::Task<> EnteringAsync(Quendar::Core::IContext* context,
                                   platform::CancellationToken token) override;

private:
    void CleanAuraLists();
    void RefillGrabbers();
};

}  // namespace Game::Combat

#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "combat/model/combat_state_data.h"
#include "core/state_machine/async_hierarchy_state_machine.h"
#include "platform/tasks/cancellation.h"
#include "run/base_gameplay_mode.h"

namespace Game {
class CombatWorld;
class ICombatWorld;
}  // namespace Game

namespace Game::Combat {

// The parent state of one battle: sets the battle up on entry and tears it down on exit; its
// sub-states run the rounds.
class CombatState : public Quendar::Core::AsyncHierarchyStateMachine {
public:
    using Data = CombatStateData;

    static constexpr const char* ENEMY_INITIAL_BUFF_KEY = "enemy_initial_buff_key";
    static constexpr int32_t DEFAULT_ENEMY = 1001;

    CombatState(AsyncHierarchyStateMachine* root, BaseGameplayModeData& data, ICombatWorld& world);

    // The battle clean-up, run on entry and on exit with that step's record.
    void CleanupTemporaryData(const EventContext& context);
    void CleanupPassives(const EventContext& context);
    void RemoveTemporaryPassives(const EventContext& context);
    void CleanupItemsTemporaryData();
    // A player or an enemy (the board, then the dead) whose index is `positionIndex`.
    bool TryFindEntity(EntityType side, int32_t positionIndex, std::shared_ptr<Entity>& entity) const;

protected:
    platform::Task<> EnteringAsync(Quendar::Core::IContext* context,
                                   platform::CancellationToken token) override;
    platform::Task<> OnExitAsync(platform::CancellationToken token) override;

private:
    BaseGameplayModeData& _data;
    CombatWorld& _combatWorld;
    std::optional<platform::CancellationTokenSource> _combatCts;
};

}  // namespace Game::Combat

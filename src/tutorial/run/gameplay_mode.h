#pragma once

#include <memory>

#include "run/mode/base_gameplay_mode.h"
#include "run/mode/ports/state_sets.h"
#include "tutorial/run/tutorial_state.h"

namespace Game::Gameplay::Modes::Tutorials {

// The first run of a new player: the campaign's tree with the scripted lesson and defense loop in
// front of the ordinary battle states, and the hero's passives granted on entering.
class GameplayMode final : public BaseGameplayMode, public LessonJournal {
public:
    GameplayMode(Quendar::Core::AsyncHierarchyStateMachine* root, std::shared_ptr<Data> data,
                 ICombatWorld& combatWorld);

    // The battle: StartCombatState (default), the twelve scripted states, then the ordinary ones
    // of the installed battle set, with their 24 transitions. A missing slot fails, naming it.
    static StatePtr BuildCombatState(BaseGameplayMode& mode, ICombatWorld& combatWorld);

protected:
    platform::Task<> EnteringAsync(Quendar::Core::IContext* context,
                                   platform::CancellationToken token) override;
};

}  // namespace Game::Gameplay::Modes::Tutorials

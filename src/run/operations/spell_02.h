#pragma once

#include "run/entities/spell.h"

namespace Game::Gameplay::Operations {

// Throws every pool item back into the machine: on screen each is taken out and all drop again
// at new places; the pool itself does not change. Castable by the player in a battle.
class Spell_02 final : public ISpellLogic {
public:
    static constexpr const char* KEY = "spell_02";

    bool IsValidContext(BaseGameplayModeData& data, Entity& owner, const EventContext& context) override;
    bool Invoke(BaseGameplayModeData& data, Entity& owner, EventContext& context) override;
};

}  // namespace Game::Gameplay::Operations

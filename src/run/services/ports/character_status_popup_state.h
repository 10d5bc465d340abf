#pragma once

#include <memory>

#include "config/values/id.h"
#include "platform/collections/ordered_map.h"
#include "run/entities/passive.h"
#include "run/services/ports/popup_controller.h"

namespace Game::GameSystem {

// The character-status popup (PopupIndex::CharacterStatus): a combatant's configuration and its
// passives by passive configuration id, buffs first.
struct CharacterStatusPopupState : IPopupState {
    CharacterStatusPopupState(Id entityConfigId,
                              platform::OrderedMap<int32_t, std::shared_ptr<Passive>> passives)
        : EntityConfigId(entityConfigId), Passives(std::move(passives)) {}
    Id EntityConfigId;
    platform::OrderedMap<int32_t, std::shared_ptr<Passive>> Passives;
};

}  // namespace Game::GameSystem

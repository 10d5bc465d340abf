#pragma once

#include <cstddef>
#include <functional>
#include <memory>

#include "config/values/id.h"
#include "platform/collections/ordered_map.h"
#include "run/entities/passive.h"
#include "run/services/ports/popup_controller.h"

namespace Game::GameSystem {

// The character-status popup (PopupIndex::CharacterStatus): a combatant's configuration and its
// passives by passive configuration id, buffs first. Equal by the id and the same passives under
// the same keys in the same order.
struct CharacterStatusPopupState : IPopupState {
    CharacterStatusPopupState(Id entityConfigId,
                              platform::OrderedMap<int32_t, std::shared_ptr<Passive>> passives)
        : EntityConfigId(entityConfigId), Passives(std::move(passives)) {}
    Id EntityConfigId;
    platform::OrderedMap<int32_t, std::shared_ptr<Passive>> Passives;

    friend bool operator==(const CharacterStatusPopupState& a, const CharacterStatusPopupState& b);
    size_t Hash() const noexcept;
};

}  // namespace Game::GameSystem

template <>
struct std::hash<Game::GameSystem::CharacterStatusPopupState> {
    size_t operator()(const Game::GameSystem::CharacterStatusPopupState& state) const noexcept {
        return state.Hash();
    }
};

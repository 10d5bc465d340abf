#pragma once

#include <memory>
#include <utility>

#include "kit/audio/i_sfx_player.h"
#include "kit/audio/key_converter.h"
#include "kit/audio/managed_sfx_player.h"

namespace Quendar::Audio {

// Plays an interface sound as the game's own sound id on the game's sound player.
template <class TKey>
class ManagedCoreSfxPlayer final : public ISfxPlayer {
public:
    ManagedCoreSfxPlayer(std::shared_ptr<ManagedSfxPlayer<TKey>> player,
                         std::shared_ptr<const IKeyConverter<CoreSfxId, TKey>> converter)
        : _player(std::move(player)), _converter(std::move(converter)) {}

    void PlayAudio(CoreSfxId id) override { _player->Play(_converter->Convert(id)); }

private:
    std::shared_ptr<ManagedSfxPlayer<TKey>> _player;
    std::shared_ptr<const IKeyConverter<CoreSfxId, TKey>> _converter;
};

}  // namespace Quendar::Audio

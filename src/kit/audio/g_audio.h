#pragma once

#include <memory>

#include "kit/audio/i_sfx_player.h"

namespace Quendar::Audio {

// The one player of interface sounds, installed by the boot before any screen shows.
class GAudio {
public:
    static void Initialize(std::shared_ptr<ISfxPlayer> sfxPlayer);
    // Before Initialize: an invalid-operation error.
    static void PlayAudio(CoreSfxId sfxId);
    // The installed player, or none before Initialize (Initialize(nullptr) takes it away again).
    static const std::shared_ptr<ISfxPlayer>& Player() noexcept { return _sfxPlayer; }
#ifndef CLAWRUN_RELEASE
    static void ResetForTesting();
#endif

private:
    inline static std::shared_ptr<ISfxPlayer> _sfxPlayer;
};

}  // namespace Quendar::Audio

#pragma once

#include <memory>

#include "kit/audio/managed_bgm_player.h"
#include "kit/audio/managed_core_sfx_player.h"
#include "kit/audio/managed_sfx_player.h"
#include "run/services/settings/sound_keys.h"

namespace Game::GameSystem::Audio {

// The game's three sound players, built once at boot over the sound manager.
class AudioShortcut {
public:
    using BgmPlayer = Quendar::Audio::ManagedBgmPlayer<BgmKey>;
    using SfxPlayer = Quendar::Audio::ManagedSfxPlayer<SfxKey>;
    using CoreSfxPlayer = Quendar::Audio::ManagedCoreSfxPlayer<SfxKey>;

    // Over `soundManager` (the process's own by default), which must outlive the players.
    static void Initialize(platform::ISoundManager& soundManager = platform::ISoundManager::Main());
    static bool IsInitialized() noexcept { return Bgm != nullptr; }

    // Range 0 to 1. Before Initialize: an invalid-operation error.
    static void SetBgmVolume(float volume);
    static void SetSfxVolume(float volume);

#ifndef CLAWRUN_RELEASE
    static void ResetForTesting();
#endif

    inline static std::shared_ptr<BgmPlayer> Bgm;
    inline static std::shared_ptr<SfxPlayer> Sfx;
    inline static std::shared_ptr<CoreSfxPlayer> CoreSfx;
};

}  // namespace Game::GameSystem::Audio

/*
 * Installs, replaces or drops the shared interface sound player and forwards each play request to
 * it, throwing while none is installed.
 */
#include "kit/audio/g_audio.h"

#include <utility>

#include "platform/exception.h"

namespace Quendar::Audio {

void GAudio::Initialize(std::shared_ptr<ISfxPlayer> sfxPlayer) {
    _sfxPlayer = std::move(sfxPlayer);
}

void GAudio::PlayAudio(CoreSfxId sfxId) {
    if (!_sfxPlayer) platform::Throw(platform::ExceptionKind::InvalidOperation, "GAudio is not initialized");
    _sfxPlayer->PlayAudio(sfxId);
}

#ifndef CLAWRUN_RELEASE
void GAudio::ResetForTesting() {
    _sfxPlayer.reset();
}
#endif

}  // namespace Quendar::Audio

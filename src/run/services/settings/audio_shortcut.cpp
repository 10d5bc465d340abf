/*
 * Builds the music and effect players over one sound manager and passes volume changes on to them.
 * Initialize has to run first, or both volume setters throw.
 */
#include "run/services/settings/audio_shortcut.h"

#include "platform/exception.h"
#include "run/services/settings/sound_key_converters.h"

namespace Game::GameSystem::Audio {
namespace {

// Testing Bgm alone is enough, because Initialize fills all three slots and ResetForTesting
// empties all three.
void RequireInitialized() {
    if (!AudioShortcut::IsInitialized())
        platform::Throw(platform::ExceptionKind::InvalidOperation, "AudioShortcut is not initialized");
}

}  // namespace

void AudioShortcut::Initialize(platform::ISoundManager& soundManager) {
    Bgm = std::make_shared<BgmPlayer>(BgmKeyConverter::SOUND_LIB, std::make_shared<BgmKeyConverter>(),
                                      soundManager);
    Sfx = std::make_shared<SfxPlayer>(SfxKeyConverter::SOUND_LIB, std::make_shared<SfxKeyConverter>(),
                                      soundManager);
    // Comes last because it wraps the Sfx player just built, sharing that instance instead of
    // opening a second one.
    CoreSfx = std::make_shared<CoreSfxPlayer>(Sfx, std::make_shared<CoreSfxKeyConverter>());
}

void AudioShortcut::SetBgmVolume(float volume) {
    RequireInitialized();
    Bgm->SetMixerVolume(volume, 0.0f, 1.0f);
}

void AudioShortcut::SetSfxVolume(float volume) {
    RequireInitialized();
    Sfx->SetMixerVolume(volume, 0.0f, 1.0f);
}

#ifndef CLAWRUN_RELEASE
void AudioShortcut::ResetForTesting() {
    Bgm.reset();
    Sfx.reset();
    CoreSfx.reset();
}
#endif

}  // namespace Game::GameSystem::Audio

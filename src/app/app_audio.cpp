/*
 * Sets up audio in two ordered steps: the interface sounds are given CoreSfx, which the first step
 * must have built.
 */
#include "app/app_audio.h"

#include "kit/audio/g_audio.h"
#include "platform/audio/sound_manager.h"
#include "run/services/settings/audio_shortcut.h"

namespace Game::App {

void InitializeAudio() {
    using GameSystem::Audio::AudioShortcut;
    AudioShortcut::Initialize(platform::ISoundManager::Main());
    Quendar::Audio::GAudio::Initialize(AudioShortcut::CoreSfx);
}

}  // namespace Game::App

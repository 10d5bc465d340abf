#pragma once

namespace clawrun {

// `clawrun --audio-check`: opens the audio device through SDL_mixer (SDL_AUDIODRIVER picks the
// driver), prints the driver and every piece of the catalogue (library, name, seconds, loop) and
// returns 0; 1 when the device does not open, an entry is bad or a file does not load.
int RunAudioCheck();

}  // namespace clawrun

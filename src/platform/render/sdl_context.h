#pragma once

namespace platform::sdl {

// SDL_ttf and SDL_image are initialised once per process, on first use (no video needed).
bool EnsureTtf();
bool EnsureImage();

}  // namespace platform::sdl

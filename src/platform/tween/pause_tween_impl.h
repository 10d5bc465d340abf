#pragma once

namespace platform {

// Installs the game clock's pause tween, built on this tween library (in-quad, unscaled time,
// kept after completing).
void InstallPauseTween();

}  // namespace platform

#pragma once

// The pooled particle effects played as tasks live with the kit's particles, so the claw machine
// below the widgets plays its steal smoke as one; the widgets know them under their own names.
#include "kit/particles/particle_async_effect.h"

namespace Game::Widgets {

namespace detail {
using Game::detail::ReturnWhenStopped;
}  // namespace detail

using Game::CanvasParticleAsyncEffect;
using Game::ParticleAsyncEffect;

}  // namespace Game::Widgets

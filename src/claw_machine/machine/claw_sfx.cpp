/*
 * Keeps one process-wide sound player, empty until installed; playing a key without one returns
 * null.
 */
#include "claw_machine/machine/claw_sfx.h"

#include <utility>

namespace Game {

namespace {
ClawSfx::Player& Installed() {
    static ClawSfx::Player player;
    return player;
}
}  // namespace

void ClawSfx::Install(Player player) {
    Installed() = std::move(player);
}

std::shared_ptr<IClawSound> ClawSfx::Play(SfxKey key) {
    return Installed() ? Installed()(key) : nullptr;
}

}  // namespace Game

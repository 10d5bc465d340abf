#pragma once

#include <functional>
#include <memory>

#include "run/services/settings/sound_keys.h"

namespace Game {

using SfxKey = GameSystem::Audio::SfxKey;

// A sound the claw holds while it moves.
class IClawSound {
public:
    virtual ~IClawSound() = default;
    virtual bool IsPlaying() const = 0;
    virtual void Stop() = 0;
};

// Where the claws play their movement sounds. Until the kit's sound-effect shortcut can answer
// whether a sound still plays, the machine plays through this seam; nothing installed plays
// nothing (the headless game and the tests).
class ClawSfx {
public:
    using Player = std::function<std::shared_ptr<IClawSound>(SfxKey)>;
    static void Install(Player player);
    static std::shared_ptr<IClawSound> Play(SfxKey key);
};

}  // namespace Game

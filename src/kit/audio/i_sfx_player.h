/*
 * Lets callers play an interface sound by its core id alone.
 */
#pragma once

#include "kit/audio/core_sfx_id.h"

namespace Quendar::Audio {

class ISfxPlayer {
public:
    virtual ~ISfxPlayer() = default;
    virtual void PlayAudio(CoreSfxId id) = 0;
};

}  // namespace Quendar::Audio

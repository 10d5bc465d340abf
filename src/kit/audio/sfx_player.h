/*
 * Defines the playback controls a keyed sound player must offer and implements the volume control
 * they share, which works on a mixer group that may be null.
 */
#pragma once

#include <memory>
#include <string>
#include <utility>

#include "kit/audio/mixer_volume.h"
#include "platform/audio/sound_manager.h"

namespace Quendar::Audio {

// A sound-effect player keyed by the game's id.
template <class TKey, class TAudio>
class SfxPlayer {
public:
    SfxPlayer(std::string libraryName, std::shared_ptr<platform::IMixerGroup> outputAudioMixerGroup)
        : OutputAudioMixerGroup(std::move(outputAudioMixerGroup)), _libraryName(std::move(libraryName)) {}
    virtual ~SfxPlayer() = default;

    void SetMixerVolume(float volume, float rangeMin, float rangeMax) {
        // The library name doubles as the mixer parameter's name. The Audio:: qualifier is needed
        // because this member hides the free function. With a null group nothing is set, yet equal
        // range ends still throw.
        Audio::SetMixerVolume(OutputAudioMixerGroup.get(), _libraryName, volume, rangeMin, rangeMax);
    }

    virtual void Stop(const TKey& audioId) = 0;
    virtual TAudio Play(const TKey& audioId) = 0;
    virtual void Pause(const TKey& audioId) = 0;
    virtual void UnPause(const TKey& audioId) = 0;
    virtual void Mute(const TKey& audioId) = 0;
    virtual void UnMute(const TKey& audioId) = 0;

    std::shared_ptr<platform::IMixerGroup> OutputAudioMixerGroup;

protected:
    const std::string _libraryName;
};

}  // namespace Quendar::Audio

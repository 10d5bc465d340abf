#pragma once

#include <memory>
#include <string>
#include <utility>

#include "kit/audio/mixer_volume.h"
#include "platform/audio/sound_manager.h"

namespace Quendar::Audio {

// A music player keyed by the game's id: asking for the piece it holds does not restart it.
template <class TKey, class TAudio>
class BgmPlayer {
public:
    BgmPlayer(std::string libraryName, std::shared_ptr<platform::IMixerGroup> outputAudioMixerGroup)
        : OutputAudioMixerGroup(std::move(outputAudioMixerGroup)), _libraryName(std::move(libraryName)) {}
    virtual ~BgmPlayer() = default;

    // Only whether a player is held counts, not whether it still plays: a stopped or finished
    // piece is not restarted by asking for it again.
    TAudio Emit(const TKey& audioId) {
        if (_currentAudioPlayer && IsEqual(_currentBGMId, audioId)) return _currentAudioPlayer;
        _currentBGMId = audioId;
        if (_currentAudioPlayer) Stop();
        _currentAudioPlayer = Play(audioId, OutputAudioMixerGroup);
        return _currentAudioPlayer;
    }

    // The library's name is also the mixer's volume parameter.
    void SetMixerVolume(float volume, float rangeMin, float rangeMax) {
        Audio::SetMixerVolume(OutputAudioMixerGroup.get(), _libraryName, volume, rangeMin, rangeMax);
    }

    virtual void Stop() = 0;
    virtual TAudio Play(const TKey& audioId, const std::shared_ptr<platform::IMixerGroup>& group) = 0;
    virtual void Pause() = 0;
    virtual void UnPause() = 0;
    virtual void Mute() = 0;
    virtual void UnMute() = 0;
    virtual bool IsEqual(const TKey& a, const TKey& b) const = 0;

    std::shared_ptr<platform::IMixerGroup> OutputAudioMixerGroup;

protected:
    TKey _currentBGMId{};
    TAudio _currentAudioPlayer{};
    const std::string _libraryName;
};

}  // namespace Quendar::Audio

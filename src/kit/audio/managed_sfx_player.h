/*
 * Turns a caller's key into a platform sound id and hands each request to the sound manager,
 * keeping no record of what is playing. Construction looks up the mixer group of the named
 * library; Play sends sounds through that group, and the inherited SetMixerVolume acts on the same
 * one. The other controls pass the converted id alone.
 */
#pragma once

#include <memory>
#include <string>
#include <utility>

#include "kit/audio/key_converter.h"
#include "kit/audio/sfx_player.h"
#include "platform/audio/sound_manager.h"

namespace Quendar::Audio {

// The sound-effect player over the sound manager's sound library of its name.
template <class TKey>
class ManagedSfxPlayer final : public SfxPlayer<TKey, std::shared_ptr<platform::IAudioPlayer>> {
    using Base = SfxPlayer<TKey, std::shared_ptr<platform::IAudioPlayer>>;

public:
    using Converter = IKeyConverter<TKey, platform::SoundId>;

    // The manager is held by reference, so it must outlive this player. The library name is copied
    // into the base, not moved, because the constructor body still reads it.
    ManagedSfxPlayer(std::string library, std::shared_ptr<const Converter> keyConverter,
                     platform::ISoundManager& soundManager = platform::ISoundManager::Main())
        : Base(library, nullptr), _keyConverter(std::move(keyConverter)), soundManager_(soundManager) {
        this->OutputAudioMixerGroup = soundManager_.SoundLibraryGroup(library);
    }

    std::shared_ptr<platform::IAudioPlayer> Play(const TKey& audioId) override {
        return soundManager_.PlaySound(_keyConverter->Convert(audioId), this->OutputAudioMixerGroup);
    }
    void Stop(const TKey& audioId) override { soundManager_.StopSound(_keyConverter->Convert(audioId)); }
    void Pause(const TKey& audioId) override { soundManager_.PauseSound(_keyConverter->Convert(audioId)); }
    void UnPause(const TKey& audioId) override {
        soundManager_.UnPauseSound(_keyConverter->Convert(audioId));
    }
    void Mute(const TKey& audioId) override { soundManager_.MuteSound(_keyConverter->Convert(audioId)); }
    void UnMute(const TKey& audioId) override { soundManager_.UnMuteSound(_keyConverter->Convert(audioId)); }

private:
    std::shared_ptr<const Converter> _keyConverter;
    platform::ISoundManager& soundManager_;
};

}  // namespace Quendar::Audio

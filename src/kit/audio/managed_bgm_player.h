/*
 * Plays music by converting the game's key into the manager's id and holding the player it
 * returns. Emit in the base decides whether a piece starts, through IsEqual, Stop and Play here.
 * The other controls act on the held player and do nothing before the first piece.
 */
#pragma once

#include <memory>
#include <string>
#include <utility>

#include "kit/audio/bgm_player.h"
#include "kit/audio/key_converter.h"
#include "platform/audio/sound_manager.h"

namespace Quendar::Audio {

// The music player over the sound manager's music library of its name.
template <class TKey>
class ManagedBgmPlayer final : public BgmPlayer<TKey, std::shared_ptr<platform::IAudioPlayer>> {
    using Base = BgmPlayer<TKey, std::shared_ptr<platform::IAudioPlayer>>;

public:
    using Converter = IKeyConverter<TKey, platform::MusicId>;

    ManagedBgmPlayer(std::string library, std::shared_ptr<const Converter> keyConverter,
                     platform::ISoundManager& soundManager = platform::ISoundManager::Main())
        : Base(library, nullptr), _keyConverter(std::move(keyConverter)), soundManager_(soundManager) {
        // Set here because the base is built with a null group. The name is copied into the base,
        // not moved, since this lookup still needs it.
        this->OutputAudioMixerGroup = soundManager_.MusicLibraryGroup(library);
    }

    // The music plays on its library's group; `group` is not used.
    std::shared_ptr<platform::IAudioPlayer> Play(const TKey& audioId,
                                                 const std::shared_ptr<platform::IMixerGroup>&) override {
        // Stored here too, so that after a direct Play the controls below act on the new piece.
        this->_currentAudioPlayer = soundManager_.PlayMusic(_keyConverter->Convert(audioId));
        return this->_currentAudioPlayer;
    }
    // The player stays held, so Emit with the same key returns it without restarting.
    void Stop() override {
        if (this->_currentAudioPlayer) this->_currentAudioPlayer->Stop();
    }
    void Pause() override {
        if (this->_currentAudioPlayer) this->_currentAudioPlayer->Pause();
    }
    void UnPause() override {
        if (this->_currentAudioPlayer) this->_currentAudioPlayer->UnPause();
    }
    void Mute() override {
        if (this->_currentAudioPlayer) this->_currentAudioPlayer->Mute();
    }
    void UnMute() override {
        if (this->_currentAudioPlayer) this->_currentAudioPlayer->UnMute();
    }
    bool IsEqual(const TKey& a, const TKey& b) const override { return _keyConverter->IsEqual(a, b); }

private:
    std::shared_ptr<const Converter> _keyConverter;
    // Only a reference, so the manager must outlive this player.
    platform::ISoundManager& soundManager_;
};

}  // namespace Quendar::Audio

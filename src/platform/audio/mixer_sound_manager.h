#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/audio/sound_manager.h"

namespace platform {

class AssetCatalogue;

// The sound manager over SDL2_mixer. Its pieces are the catalogue's "audio" entries: the "bgm"
// library is music (one piece at a time, on SDL_mixer's music stream), every other library plays
// its sounds on the mixer's channels. Each library's group exposes one volume parameter named like
// the library: −80 dB or less is silent, else the volume is 10^(dB/20) of SDL_mixer's 0..128, and a
// sound plays at that times its gain. A player whose piece ended, was stopped or was replaced does
// nothing. SDL_mixer's callbacks only mark a channel (or the music) done; the main thread reads
// the marks at its next call. Main thread only; one mixer at a time.
class MixerSoundManager final : public ISoundManager {
public:
    static constexpr int kChannels = 16;
    static constexpr const char* kMusicLibrary = "bgm";

    // Opens the audio device and reads the catalogue's audio entries (a bad entry is logged naming
    // its address and field, and left out). Null, with `error` set to SDL's error, when the device
    // does not open.
    static std::shared_ptr<MixerSoundManager> Open(AssetCatalogue& catalogue, std::string* error);
    ~MixerSoundManager() override;

    std::shared_ptr<IMixerGroup> MusicLibraryGroup(std::string_view library) override;
    std::shared_ptr<IMixerGroup> SoundLibraryGroup(std::string_view library) override;
    std::shared_ptr<IAudioPlayer> PlayMusic(const MusicId& id) override;
    std::shared_ptr<IAudioPlayer> PlaySound(const SoundId& id, std::shared_ptr<IMixerGroup> group) override;
    void StopSound(const SoundId& id) override;
    void PauseSound(const SoundId& id) override;
    void UnPauseSound(const SoundId& id) override;
    void MuteSound(const SoundId& id) override;
    void UnMuteSound(const SoundId& id) override;

    // Closes the device; every later call does nothing (the object stays valid for its holders).
    void Close();

    // The pieces read from the catalogue, and the faults of the entries left out.
    const std::vector<AudioClip>& Clips() const;
    const std::vector<std::string>& EntryErrors() const;
    // The piece's length, decoding its file; nothing when the file does not load (logged once).
    std::optional<double> ClipSeconds(const AudioClip& clip);
    // The audio driver in use ("dummy", "pulseaudio"...).
    static std::string DriverName();

    // Read back from SDL_mixer, for checks and tests.
    int MusicVolume() const;
    bool MusicPaused() const;
    bool MusicPlaying() const;
    std::vector<int> ChannelsOf(const SoundId& id);
    int ChannelVolume(int channel) const;
    bool ChannelPaused(int channel) const;
    bool ChannelPlaying(int channel) const;

    struct Impl;
    explicit MixerSoundManager(std::shared_ptr<Impl> impl);

private:
    std::shared_ptr<Impl> impl_;
};

// Opens the mixer over the main catalogue and installs it as the process's sound manager. When
// the device cannot open, the null manager stays, one warning gives SDL's error, and false comes
// back. Call before anything takes groups or players from ISoundManager::Main().
bool InstallMixerSoundManager();
// Closes the installed mixer's device at quit; it stays installed, silent.
void UninstallMixerSoundManager();

}  // namespace platform

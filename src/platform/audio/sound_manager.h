#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace platform {

// A piece in one of the sound manager's libraries. The empty id names nothing.
struct SoundId {
    std::string library;
    std::string audio;

    bool IsEmpty() const noexcept { return library.empty() && audio.empty(); }
    friend bool operator==(const SoundId&, const SoundId&) = default;
};

// Music lives in music libraries; the id has the same shape.
struct MusicId {
    std::string library;
    std::string audio;

    bool IsEmpty() const noexcept { return library.empty() && audio.empty(); }
    friend bool operator==(const MusicId&, const MusicId&) = default;
};

// One group of the audio mixer; each library routes to one and exposes one volume parameter.
class IMixerGroup {
public:
    virtual ~IMixerGroup() = default;
    virtual void SetFloat(std::string_view parameter, float decibels) = 0;
};

// A playing (or stopped) piece.
class IAudioPlayer {
public:
    virtual ~IAudioPlayer() = default;
    virtual void Stop() = 0;
    virtual void Pause() = 0;
    virtual void UnPause() = 0;
    virtual void Mute() = 0;
    virtual void UnMute() = 0;
};

// The game's sound manager: named libraries of music and sounds over the audio mixer. The
// headless build uses NullSoundManager; the windowed one puts SDL2_mixer behind this.
class ISoundManager {
public:
    virtual ~ISoundManager() = default;

    // The library's output mixer group; null when there is no such library.
    virtual std::shared_ptr<IMixerGroup> MusicLibraryGroup(std::string_view library) = 0;
    virtual std::shared_ptr<IMixerGroup> SoundLibraryGroup(std::string_view library) = 0;

    // Music plays on its library's own group.
    virtual std::shared_ptr<IAudioPlayer> PlayMusic(const MusicId& id) = 0;
    // Null for the empty id.
    virtual std::shared_ptr<IAudioPlayer> PlaySound(const SoundId& id,
                                                    std::shared_ptr<IMixerGroup> group) = 0;
    virtual void StopSound(const SoundId& id) = 0;
    virtual void PauseSound(const SoundId& id) = 0;
    virtual void UnPauseSound(const SoundId& id) = 0;
    virtual void MuteSound(const SoundId& id) = 0;
    virtual void UnMuteSound(const SoundId& id) = 0;

    // The process's sound manager: a NullSoundManager until one is installed.
    static ISoundManager& Main();
    static void Install(std::shared_ptr<ISoundManager> manager);
#ifndef CLAWRUN_RELEASE
    static void ResetForTesting();
#endif
};

}  // namespace platform

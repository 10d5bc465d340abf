/*
 * Declares a sound manager that plays nothing and writes down what it was asked to do. Its groups
 * and players carry a reference back to the manager and append to one shared list of calls, so the
 * list shows the order in which requests arrived across all of them. A test acts through the
 * ordinary interface, then reads Calls() and the groups' parameters.
 */
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/sound_manager.h"

namespace platform {

// The sound manager without sound: libraries "bgm" (music) and "sfx" (sounds), and a record
// of every call, so headless runs and tests can see what would have played.
class NullSoundManager final : public ISoundManager {
public:
    // Refers to its manager without owning it, so a group must not be used after the manager is
    // gone, even though callers hold it by shared_ptr.
    class Group final : public IMixerGroup {
    public:
        Group(NullSoundManager& owner, std::string name) : owner_(owner), name_(std::move(name)) {}
        void SetFloat(std::string_view parameter, float decibels) override {
            // Any parameter name is accepted, and the last value set under a name wins.
            parameters[std::string(parameter)] = decibels;
            owner_.Record("SetFloat " + name_ + " " + std::string(parameter));
        }
        const std::string& Name() const noexcept { return name_; }
        std::map<std::string, float> parameters;

    private:
        NullSoundManager& owner_;
        std::string name_;
    };

    // Keeps no playing state: a Pause after Stop is recorded like any other call. Like a group, it
    // must not be used once the manager is destroyed.
    class Player final : public IAudioPlayer {
    public:
        Player(NullSoundManager& owner, std::string name) : owner_(owner), name_(std::move(name)) {}
        void Stop() override { owner_.Record("Stop " + name_); }
        void Pause() override { owner_.Record("Pause " + name_); }
        void UnPause() override { owner_.Record("UnPause " + name_); }
        void Mute() override { owner_.Record("Mute " + name_); }
        void UnMute() override { owner_.Record("UnMute " + name_); }

    private:
        NullSoundManager& owner_;
        std::string name_;
    };

    static constexpr const char* kMusicLibrary = "bgm";
    static constexpr const char* kSoundLibrary = "sfx";

    NullSoundManager();

    std::shared_ptr<IMixerGroup> MusicLibraryGroup(std::string_view library) override;
    std::shared_ptr<IMixerGroup> SoundLibraryGroup(std::string_view library) override;
    std::shared_ptr<IAudioPlayer> PlayMusic(const MusicId& id) override;
    std::shared_ptr<IAudioPlayer> PlaySound(const SoundId& id, std::shared_ptr<IMixerGroup> group) override;
    void StopSound(const SoundId& id) override;
    void PauseSound(const SoundId& id) override;
    void UnPauseSound(const SoundId& id) override;
    void MuteSound(const SoundId& id) override;
    void UnMuteSound(const SoundId& id) override;

    // "PlayMusic bgm/bgmmainmenu", "PlaySound sfx/buttondefault on sfx", "Stop bgm/...",
    // "SetFloat bgm bgm" (group, parameter; the value is in the group's parameters).
    const std::vector<std::string>& Calls() const noexcept { return calls_; }
    // Clears the record alone; the groups keep their parameter values.
    void ClearCalls() { calls_.clear(); }
    const std::shared_ptr<Group>& MusicGroup() const noexcept { return music_; }
    const std::shared_ptr<Group>& SoundGroup() const noexcept { return sound_; }

private:
    void Record(std::string call) { calls_.push_back(std::move(call)); }

    // Both groups are built before calls_, as members are initialised in declaration order, so
    // Group's constructor must not call Record.
    std::shared_ptr<Group> music_;
    std::shared_ptr<Group> sound_;
    std::vector<std::string> calls_;
};

}  // namespace platform

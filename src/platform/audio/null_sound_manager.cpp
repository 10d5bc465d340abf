/*
 * Holds the process-wide sound manager and implements the silent one it falls back to. Main()
 * creates a NullSoundManager on first use unless Install() has supplied another. The silent
 * manager turns each play, stop, pause or mute into a line of text in its call record, and the
 * players it hands out write to that same record.
 */
#include "platform/audio/null_sound_manager.h"

#include <utility>

namespace platform {
namespace {

std::string NameOf(const std::string& library, const std::string& audio) {
    return library + "/" + audio;
}

// A function-local static is built on first use, so Main() works even during static initialisation
// elsewhere.
std::shared_ptr<ISoundManager>& Slot() {
    static std::shared_ptr<ISoundManager> manager;
    return manager;
}

}  // namespace

// The reference lasts until Install or ResetForTesting empties the slot, unless someone else
// shares ownership.
ISoundManager& ISoundManager::Main() {
    auto& slot = Slot();
    if (!slot) slot = std::make_shared<NullSoundManager>();
    return *slot;
}

// Installing null clears the slot, and the next Main() makes a fresh NullSoundManager.
void ISoundManager::Install(std::shared_ptr<ISoundManager> manager) {
    Slot() = std::move(manager);
}
#ifndef CLAWRUN_RELEASE
void ISoundManager::ResetForTesting() {
    Slot().reset();
}
#endif

NullSoundManager::NullSoundManager()
    : music_(std::make_shared<Group>(*this, kMusicLibrary)),
      sound_(std::make_shared<Group>(*this, kSoundLibrary)) {}

std::shared_ptr<IMixerGroup> NullSoundManager::MusicLibraryGroup(std::string_view library) {
    // Exact match, case included: "BGM" gets null.
    if (library == kMusicLibrary) return music_;
    return nullptr;
}

std::shared_ptr<IMixerGroup> NullSoundManager::SoundLibraryGroup(std::string_view library) {
    if (library == kSoundLibrary) return sound_;
    return nullptr;
}

std::shared_ptr<IAudioPlayer> NullSoundManager::PlayMusic(const MusicId& id) {
    // Empty means both parts are empty. The library is not checked, so an unknown one is recorded
    // and gets a player too.
    if (id.IsEmpty()) return nullptr;
    const std::string name = NameOf(id.library, id.audio);
    Record("PlayMusic " + name);
    return std::make_shared<Player>(*this, name);
}

std::shared_ptr<IAudioPlayer> NullSoundManager::PlaySound(const SoundId& id,
                                                          std::shared_ptr<IMixerGroup> group) {
    if (id.IsEmpty()) return nullptr;
    const std::string name = NameOf(id.library, id.audio);
    std::string on = " on none";
    // A null group, or one made by another manager, fails the cast and is recorded as "on none".
    if (auto* g = dynamic_cast<Group*>(group.get())) on = " on " + g->Name();
    Record("PlaySound " + name + on);
    return std::make_shared<Player>(*this, name);
}

// The by-id calls have no empty check, and their text is the same as a Player's, so the record
// does not tell the two apart.
void NullSoundManager::StopSound(const SoundId& id) {
    Record("Stop " + NameOf(id.library, id.audio));
}
void NullSoundManager::PauseSound(const SoundId& id) {
    Record("Pause " + NameOf(id.library, id.audio));
}
void NullSoundManager::UnPauseSound(const SoundId& id) {
    Record("UnPause " + NameOf(id.library, id.audio));
}
void NullSoundManager::MuteSound(const SoundId& id) {
    Record("Mute " + NameOf(id.library, id.audio));
}
void NullSoundManager::UnMuteSound(const SoundId& id) {
    Record("UnMute " + NameOf(id.library, id.audio));
}

}  // namespace platform

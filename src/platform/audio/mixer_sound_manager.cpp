/*
 * Plays music and sounds through SDL_mixer. Open starts the device, hooks the callbacks and
 * indexes the catalogue's audio entries; PlayMusic and PlaySound then load files on first use and
 * return small player handles. The callbacks only raise atomic flags, which Sweep turns into
 * channel and music state on the main thread, so code that relies on that state sweeps first. Each
 * start takes a new generation number, by which a handle knows whether its piece is still the one
 * playing. Impl owns the chunks, the music and the device until Close.
 */
#include "platform/audio/mixer_sound_manager.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <map>
#include <set>

#include "platform/assets/asset_catalogue.h"
#include "platform/console.h"
#include "platform/exception.h"

namespace platform {
namespace {

// Set by SDL_mixer's callbacks on its audio thread; read and cleared on the main thread only.
std::array<std::atomic<bool>, MixerSoundManager::kChannels> g_channelDone{};
std::atomic<bool> g_musicDone{false};
// The device, the callbacks and the flags above are shared by the whole process, so one manager
// can be open at a time.
std::atomic<bool> g_open{false};

// SDL_mixer must not be called from inside its callbacks, so this leaves a mark and Sweep does the
// rest.
void SDLCALL OnChannelDone(int channel) {
    if (channel >= 0 && channel < MixerSoundManager::kChannels)
        g_channelDone[static_cast<size_t>(channel)] = true;
}
void SDLCALL OnMusicDone() {
    g_musicDone = true;
}

// Decibels to SDL_mixer's 0..128 scale: 0 dB gives 128, -6 dB gives 10^(-0.3) * 128 = 64.2, so 64.
// Values above 0 dB are clamped to 128. The negated test also sends NaN to silence.
int VolumeOf(float decibels) {
    if (!(decibels > -80.0f)) return 0;
    const double linear = std::pow(10.0, static_cast<double>(decibels) / 20.0);
    return static_cast<int>(std::clamp<long>(std::lround(linear * MIX_MAX_VOLUME), 0, MIX_MAX_VOLUME));
}

// The form stored in Channel::id: "SFX" and "ButtonDefault" give "sfx/buttondefault".
std::string IdKey(std::string_view library, std::string_view audio) {
    return AudioNameKey(library) + "/" + AudioNameKey(audio);
}

}  // namespace

// Has to live in a shared_ptr: groups take a weak pointer to it through weak_from_this. Groups and
// players hold it weakly, so a handle kept by the game does not keep the device open.
struct MixerSoundManager::Impl : std::enable_shared_from_this<Impl> {
    class Group final : public IMixerGroup {
    public:
        Group(std::weak_ptr<Impl> owner, std::string library)
            : owner_(std::move(owner)), library_(std::move(library)) {}
        // The one parameter a group answers to is its own library name, ignoring case. The volume
        // is stored even when the owner is gone, and later sounds of the group start with it.
        void SetFloat(std::string_view parameter, float decibels) override {
            if (AudioNameKey(parameter) != AudioNameKey(library_)) return;  // no such exposed parameter
            volume = VolumeOf(decibels);
            if (auto owner = owner_.lock()) owner->Apply(*this);
        }
        const std::string& library() const noexcept { return library_; }
        int volume = MIX_MAX_VOLUME;

    private:
        std::weak_ptr<Impl> owner_;
        std::string library_;
    };

    // The record kept for one SDL_mixer channel. When used is false the other fields are leftovers
    // of the last sound.
    struct Channel {
        bool used = false;
        // Guards against reuse: if a sound of generation 5 ends on channel 3 and the next one
        // there gets 6, the first sound's player no longer matches and does nothing.
        uint64_t generation = 0;
        std::string id;
        float gain = 1;
        std::shared_ptr<Group> group;
        bool muted = false;
    };

    // Handle to one started piece of music. Its calls go through Live, so they do nothing once the
    // piece has ended, been replaced or the mixer is closed.
    class MusicPlayer final : public IAudioPlayer {
    public:
        MusicPlayer(std::weak_ptr<Impl> owner, uint64_t generation)
            : owner_(std::move(owner)), generation_(generation) {}
        void Stop() override {
            if (auto o = Live()) {
                Mix_HaltMusic();
                // Ends the handle at once, without waiting for a later Sweep to read the
                // callback's mark.
                o->musicEnded = true;
            }
        }
        void Pause() override {
            if (Live()) Mix_PauseMusic();
        }
        void UnPause() override {
            if (Live()) Mix_ResumeMusic();
        }
        void Mute() override {
            if (auto o = Live()) {
                o->musicMuted = true;
                o->ApplyMusic();
            }
        }
        void UnMute() override {
            if (auto o = Live()) {
                o->musicMuted = false;
                o->ApplyMusic();
            }
        }

    private:
        // Returns the owner while this piece is the current one, else null. The sweep comes before
        // the comparison so that a piece which has just run out is already seen as ended.
        std::shared_ptr<Impl> Live() const {
            auto o = owner_.lock();
            if (!o || o->closed) return nullptr;
            o->Sweep();
            return o->musicGeneration == generation_ && !o->musicEnded ? o : nullptr;
        }
        std::weak_ptr<Impl> owner_;
        uint64_t generation_;
    };

    // Handle to one started sound: the channel number plus the generation it was started with,
    // checked on every call as for music.
    class SoundPlayer final : public IAudioPlayer {
    public:
        SoundPlayer(std::weak_ptr<Impl> owner, int channel, uint64_t generation)
            : owner_(std::move(owner)), channel_(channel), generation_(generation) {}
        void Stop() override {
            if (auto o = Live()) o->Halt(channel_);
        }
        void Pause() override {
            if (Live()) Mix_Pause(channel_);
        }
        void UnPause() override {
            if (Live()) Mix_Resume(channel_);
        }
        void Mute() override {
            if (auto o = Live()) o->SetMuted(channel_, true);
        }
        void UnMute() override {
            if (auto o = Live()) o->SetMuted(channel_, false);
        }

    private:
        // The channel number alone is not enough, since SDL_mixer hands a free channel to the next
        // sound.
        std::shared_ptr<Impl> Live() const {
            auto o = owner_.lock();
            if (!o || o->closed) return nullptr;
            o->Sweep();
            const auto& c = o->channels[static_cast<size_t>(channel_)];
            return c.used && c.generation == generation_ ? o : nullptr;
        }
        std::weak_ptr<Impl> owner_;
        int channel_;
        uint64_t generation_;
    };

    std::vector<AudioClip> clips;
    std::vector<std::string> entryErrors;
    // Values are positions in clips, which grows only while Open runs.
    std::map<std::string, std::map<std::string, size_t>> byLibrary;  // lower-case names -> clip
    std::map<std::string, std::shared_ptr<Group>> groups;            // lower-case library -> group
    // A null value records a failed load. Chunks and music are separate SDL_mixer types, hence the
    // two maps.
    std::map<std::string, Mix_Chunk*> chunks;                        // by path
    std::map<std::string, Mix_Music*> musics;
    std::set<std::string> failedFiles;
    std::array<Channel, kChannels> channels{};
    // Shared by music and sounds. It starts at 1, so the initial musicGeneration of 0 matches no
    // player.
    uint64_t nextGeneration = 1;
    uint64_t musicGeneration = 0;
    bool musicEnded = true;
    bool musicMuted = false;
    bool closed = false;

    ~Impl() { Close(); }

    // Frees what SDL_mixer holds and closes the device; afterwards every call does nothing.
    void Close() {
        if (closed) return;
        // Set first, so that a second Close, or the destructor after an explicit one, returns
        // straight away.
        closed = true;
        // The callbacks are unhooked before the halts, which would otherwise raise the finished
        // flags. Playback stops before the chunks and music it reads are freed, and these are
        // freed before the device closes.
        Mix_ChannelFinished(nullptr);
        Mix_HookMusicFinished(nullptr);
        Mix_HaltChannel(-1);
        Mix_HaltMusic();
        for (auto& [path, chunk] : chunks)
            if (chunk) Mix_FreeChunk(chunk);
        for (auto& [path, music] : musics)
            if (music) Mix_FreeMusic(music);
        chunks.clear();
        musics.clear();
        for (auto& c : channels) c.used = false;
        musicEnded = true;
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        // Last step: from here a new Open may succeed.
        g_open = false;
    }

    // Ignores case in both names; null when either is unknown. The pointer is into clips and stays
    // valid as long as Impl does.
    const AudioClip* Find(std::string_view library, std::string_view name) const {
        auto lib = byLibrary.find(AudioNameKey(library));
        if (lib == byLibrary.end()) return nullptr;
        auto it = lib->second.find(AudioNameKey(name));
        return it == lib->second.end() ? nullptr : &clips[it->second];
    }

    std::shared_ptr<Group> GroupOf(std::string_view library, bool music) {
        const std::string key = AudioNameKey(library);
        // Refuses a library asked for as the wrong kind, and one that has no usable entry.
        if ((key == kMusicLibrary) != music || !byLibrary.count(key)) return nullptr;
        // Created on first request, then shared: two callers asking for one library get the same
        // object and so the same volume.
        auto& group = groups[key];
        if (!group) group = std::make_shared<Group>(weak_from_this(), std::string(library));
        return group;
    }

    // Reads what the callbacks marked.
    void Sweep() {
        // exchange reads and clears in one atomic step, so a mark raised by the audio thread
        // meanwhile is not lost: it is either seen now or left for the next sweep.
        for (int ch = 0; ch < kChannels; ++ch)
            if (g_channelDone[static_cast<size_t>(ch)].exchange(false))
                channels[static_cast<size_t>(ch)].used = false;
        if (g_musicDone.exchange(false)) musicEnded = true;
    }

    // Logs a path the first time it fails; insert reports false for repeats, even from another
    // clip that uses the same file.
    void FileFailed(const AudioClip& clip, const std::string& path, const char* why) {
        if (failedFiles.insert(path).second)
            Console::Error("Audio: cannot load " + path + " for " + clip.library + "/" + clip.name + " (" +
                           why + "); it stays silent");
    }

    // Loads on first use and keeps the result. A failure is kept as null, so a bad file is not
    // read again on each play.
    Mix_Chunk* ChunkOf(const AudioClip& clip) {
        const std::string& path = clip.file;  // resolved under the assets folder when read
        if (auto it = chunks.find(path); it != chunks.end()) return it->second;
        Mix_Chunk* chunk = Mix_LoadWAV(path.c_str());
        if (!chunk) FileFailed(clip, path, Mix_GetError());
        chunks[path] = chunk;
        return chunk;
    }

    // The same caching as ChunkOf, for music. The cached pointer belongs to Impl and is freed in
    // Close.
    Mix_Music* MusicOf(const AudioClip& clip) {
        const std::string& path = clip.file;  // resolved under the assets folder when read
        if (auto it = musics.find(path); it != musics.end()) return it->second;
        Mix_Music* music = Mix_LoadMUS(path.c_str());
        if (!music) FileFailed(clip, path, Mix_GetError());
        musics[path] = music;
        return music;
    }

    // Mute wins over everything. Otherwise a group at 64 and a clip gain of 0.5 give 32; with no
    // group the full 128 is the base.
    int ChannelVolume(const Channel& c) const {
        if (c.muted) return 0;
        const int group = c.group ? c.group->volume : MIX_MAX_VOLUME;
        return static_cast<int>(std::lround(group * c.gain));
    }

    void ApplyMusic() {
        // Uses find, not [], which would insert a null group. Until someone asks for the music
        // group, music plays at full volume.
        auto group = groups.find(kMusicLibrary);
        const int volume = group != groups.end() ? group->second->volume : MIX_MAX_VOLUME;
        Mix_VolumeMusic(musicMuted ? 0 : volume);
    }

    // Pushes a changed group volume to what is playing now. The sweep first drops finished
    // channels, so their stale records are not touched.
    void Apply(const Group& group) {
        if (closed) return;
        Sweep();
        if (AudioNameKey(group.library()) == kMusicLibrary) {
            ApplyMusic();
            return;
        }
        for (int ch = 0; ch < kChannels; ++ch) {
            const auto& c = channels[static_cast<size_t>(ch)];
            // Groups are matched by identity, so sounds started without a group keep their volume.
            if (c.used && c.group.get() == &group) Mix_Volume(ch, ChannelVolume(c));
        }
    }

    void Halt(int channel) {
        Mix_HaltChannel(channel);
        channels[static_cast<size_t>(channel)].used = false;
        // Halting runs the finished callback, which raises this flag. Left set, it could make a
        // later Sweep free the channel under the next sound.
        g_channelDone[static_cast<size_t>(channel)] = false;
    }

    void SetMuted(int channel, bool muted) {
        auto& c = channels[static_cast<size_t>(channel)];
        // Kept in the record, so a group volume change while muted still computes 0 and unmuting
        // restores the current level.
        c.muted = muted;
        Mix_Volume(channel, ChannelVolume(c));
    }

    // Visits every channel playing this id, as one sound may overlap itself. The operation may
    // halt its channel: the slots are a fixed array, so nothing moves during the walk.
    template <class Op>
    void ForEachChannelOf(const SoundId& id, Op op) {
        if (closed) return;
        Sweep();
        const std::string key = IdKey(id.library, id.audio);
        for (int ch = 0; ch < kChannels; ++ch)
            if (channels[static_cast<size_t>(ch)].used && channels[static_cast<size_t>(ch)].id == key) op(ch);
    }
};

MixerSoundManager::MixerSoundManager(std::shared_ptr<Impl> impl) : impl_(std::move(impl)) {}

MixerSoundManager::~MixerSoundManager() = default;

// Returns null with the reason in error when the device cannot be opened. A bad catalogue entry
// does not fail the call: it is logged, listed in EntryErrors and left out.
std::shared_ptr<MixerSoundManager> MixerSoundManager::Open(AssetCatalogue& catalogue, std::string* error) {
    auto fail = [&](std::string text) -> std::shared_ptr<MixerSoundManager> {
        if (error) *error = std::move(text);
        return nullptr;
    };
    if (g_open) return fail("the mixer is open already");
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return fail(SDL_GetError());
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        // The message is copied before the subsystem is shut down, which could change the stored
        // error.
        std::string text = Mix_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return fail(text);
    }
    g_open = true;
    Mix_AllocateChannels(kChannels);
    // Marks left by an earlier mixer are cleared before the callbacks are hooked up.
    for (auto& done : g_channelDone) done = false;
    g_musicDone = false;
    Mix_ChannelFinished(OnChannelDone);
    Mix_HookMusicFinished(OnMusicDone);

    auto impl = std::make_shared<Impl>();
    for (const auto& entry : catalogue.EntriesOfType("audio")) {
        try {
            AudioClip clip = ParseAudioClip(entry);
            // From here on clip.file holds the resolved path, which is what ChunkOf and MusicOf
            // open.
            clip.file = catalogue.PathOf(entry);  // refuses a file outside the assets folder
            auto& names = impl->byLibrary[AudioNameKey(clip.library)];
            // The index is taken before push_back, so it is the position the clip is about to get.
            // On a repeat, emplace changes nothing: the first entry keeps the name and the second
            // is reported.
            if (!names.emplace(AudioNameKey(clip.name), impl->clips.size()).second)
                Throw(ExceptionKind::Format, "The audio entry " + entry.address + " repeats the name \"" +
                                                 clip.name + "\" of library " + clip.library + ".");
            impl->clips.push_back(std::move(clip));
        } catch (const Exception& e) {
            impl->entryErrors.push_back(e.what());
            Console::Error(std::string("Audio: ") + e.what());
        }
    }
    return std::make_shared<MixerSoundManager>(std::move(impl));
}

std::shared_ptr<IMixerGroup> MixerSoundManager::MusicLibraryGroup(std::string_view library) {
    return impl_->GroupOf(library, true);
}

std::shared_ptr<IMixerGroup> MixerSoundManager::SoundLibraryGroup(std::string_view library) {
    return impl_->GroupOf(library, false);
}

// Null for an empty id, a closed mixer, an unknown name, a clip outside the music library or a
// file that does not load. In these cases the piece already playing is left alone.
std::shared_ptr<IAudioPlayer> MixerSoundManager::PlayMusic(const MusicId& id) {
    if (id.IsEmpty() || impl_->closed) return nullptr;
    impl_->Sweep();
    const AudioClip* clip = impl_->Find(id.library, id.audio);
    if (!clip || AudioNameKey(clip->library) != kMusicLibrary) return nullptr;
    Mix_Music* music = impl_->MusicOf(*clip);
    if (!music) return nullptr;
    if (Mix_PlayMusic(music, clip->loop ? -1 : 1) != 0) {
        Console::Warning("Audio: cannot play " + clip->library + "/" + clip->name + ": " + Mix_GetError());
        return nullptr;
    }
    g_musicDone = false;  // the piece it replaced ended, not this one
    // Makes players of the previous piece stale. Muting belonged to that piece, so it is reset
    // too.
    impl_->musicGeneration = impl_->nextGeneration++;
    impl_->musicEnded = false;
    impl_->musicMuted = false;
    // Sets the volume for the new piece after the mute reset, so the group's current level is
    // heard.
    impl_->ApplyMusic();
    return std::make_shared<Impl::MusicPlayer>(impl_, impl_->musicGeneration);
}

std::shared_ptr<IAudioPlayer> MixerSoundManager::PlaySound(const SoundId& id,
                                                           std::shared_ptr<IMixerGroup> group) {
    if (id.IsEmpty()) return nullptr;
    impl_->Sweep();
    const AudioClip* clip = impl_->Find(id.library, id.audio);
    if (!clip) return nullptr;
    Mix_Chunk* chunk = impl_->ChunkOf(*clip);
    if (!chunk) return nullptr;
    // Channel -1 asks SDL_mixer for the first free channel; -1 loops repeats without end, 0 plays
    // once.
    const int ch = Mix_PlayChannel(-1, chunk, clip->loop ? -1 : 0);
    if (ch < 0 || ch >= kChannels) return nullptr;  // every channel busy: the sound is dropped
    // The previous sound may have finished here after the last sweep; its mark must not end the
    // new one.
    g_channelDone[static_cast<size_t>(ch)] = false;
    auto& c = impl_->channels[static_cast<size_t>(ch)];
    c.used = true;
    c.generation = impl_->nextGeneration++;
    c.id = IdKey(id.library, id.audio);
    c.gain = clip->gain;
    // Null when no group is given or it is another implementation's; ChannelVolume then starts
    // from full volume.
    c.group = std::dynamic_pointer_cast<Impl::Group>(group);
    c.muted = false;
    // SDL_mixer keeps a channel's volume from one sound to the next, so it is set on every start.
    Mix_Volume(ch, impl_->ChannelVolume(c));
    return std::make_shared<Impl::SoundPlayer>(impl_, ch, c.generation);
}

// Acts by name on all running copies of the sound, whereas a player's Stop ends just its own. The
// four methods below work the same way.
void MixerSoundManager::StopSound(const SoundId& id) {
    impl_->ForEachChannelOf(id, [&](int ch) { impl_->Halt(ch); });
}
void MixerSoundManager::PauseSound(const SoundId& id) {
    impl_->ForEachChannelOf(id, [](int ch) { Mix_Pause(ch); });
}
void MixerSoundManager::UnPauseSound(const SoundId& id) {
    impl_->ForEachChannelOf(id, [](int ch) { Mix_Resume(ch); });
}
void MixerSoundManager::MuteSound(const SoundId& id) {
    impl_->ForEachChannelOf(id, [&](int ch) { impl_->SetMuted(ch, true); });
}
void MixerSoundManager::UnMuteSound(const SoundId& id) {
    impl_->ForEachChannelOf(id, [&](int ch) { impl_->SetMuted(ch, false); });
}

const std::vector<AudioClip>& MixerSoundManager::Clips() const {
    return impl_->clips;
}
const std::vector<std::string>& MixerSoundManager::EntryErrors() const {
    return impl_->entryErrors;
}

void MixerSoundManager::Close() {
    impl_->Close();
}

// Goes through ChunkOf, so asking for a length loads the file and keeps it for playing.
std::optional<double> MixerSoundManager::ClipSeconds(const AudioClip& clip) {
    if (impl_->closed) return std::nullopt;
    Mix_Chunk* chunk = impl_->ChunkOf(clip);
    if (!chunk) return std::nullopt;
    int frequency = 0, channels = 0;
    Uint16 format = 0;
    if (!Mix_QuerySpec(&frequency, &format, &channels) || frequency <= 0 || channels <= 0)
        return std::nullopt;
    const int bytes = SDL_AUDIO_BITSIZE(format) / 8;
    // SDL_mixer converts chunks to the device format on loading, so the device's figures apply:
    // 176400 bytes at 44100 Hz, 2 channels and 2 bytes per sample last 1 second.
    return static_cast<double>(chunk->alen) / (static_cast<double>(frequency) * channels * bytes);
}

std::string MixerSoundManager::DriverName() {
    const char* name = SDL_GetCurrentAudioDriver();
    return name ? name : "";
}

// An argument of -1 asks for the volume without changing it. This and the queries below read
// SDL_mixer's own state, not the Channel records.
int MixerSoundManager::MusicVolume() const {
    return Mix_VolumeMusic(-1);
}
bool MixerSoundManager::MusicPaused() const {
    return Mix_PausedMusic() != 0;
}
bool MixerSoundManager::MusicPlaying() const {
    return Mix_PlayingMusic() != 0;
}
std::vector<int> MixerSoundManager::ChannelsOf(const SoundId& id) {
    std::vector<int> found;
    impl_->ForEachChannelOf(id, [&](int ch) { found.push_back(ch); });
    return found;
}
int MixerSoundManager::ChannelVolume(int channel) const {
    return Mix_Volume(channel, -1);
}
bool MixerSoundManager::ChannelPaused(int channel) const {
    return Mix_Paused(channel) != 0;
}
bool MixerSoundManager::ChannelPlaying(int channel) const {
    return Mix_Playing(channel) != 0;
}

namespace {
// A second reference beside the one given to ISoundManager, so that uninstalling can reach Close.
std::shared_ptr<MixerSoundManager>& Installed() {
    static std::shared_ptr<MixerSoundManager> installed;
    return installed;
}
}  // namespace

// While an earlier mixer is still open, Open refuses, so this returns false and the earlier one
// stays installed.
bool InstallMixerSoundManager() {
    static bool warned = false;
    std::string error;
    auto mixer = MixerSoundManager::Open(AssetCatalogue::Main(), &error);
    if (!mixer) {
        // Warned once per process, however often the install is tried.
        if (!warned) Console::Warning("Audio: no sound, the audio device did not open: " + error);
        warned = true;
        return false;
    }
    Installed() = mixer;
    ISoundManager::Install(mixer);
    return true;
}

// Calling it twice, or with nothing installed, has no effect. A later install can open the device
// again and replaces the closed mixer.
void UninstallMixerSoundManager() {
    // Closed but kept installed: players made over it may still be held, and now do nothing.
    if (Installed()) Installed()->Close();
}

}  // namespace platform

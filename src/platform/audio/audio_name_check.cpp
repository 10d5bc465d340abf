/*
 * Checks sound names against the catalogue and the disk, and collects readable faults instead of
 * stopping at the first. It parses the audio entries once, then looks up each name among those
 * that parsed.
 */
#include "platform/audio/audio_name_check.h"

#include <filesystem>

#include "platform/assets/asset_catalogue.h"
#include "platform/audio/audio_clip.h"
#include "platform/exception.h"

namespace platform {

std::vector<std::string> CheckAudioNames(AssetCatalogue& catalogue, const std::vector<SoundId>& names) {
    std::vector<std::string> faults;
    std::vector<std::pair<AudioClip, std::string>> clips;  // with the file's path
    for (const auto& entry : catalogue.EntriesOfType("audio")) {
        try {
            clips.emplace_back(ParseAudioClip(entry), catalogue.PathOf(entry));
        } catch (const Exception& e) {
            // A rejected entry is left out of clips, so a name that needs it is reported a second
            // time below as having no entry.
            faults.push_back(e.what());
        }
    }
    for (const auto& id : names) {
        const std::string what = id.library + "/" + id.audio;
        const std::pair<AudioClip, std::string>* found = nullptr;
        for (const auto& clip : clips)
            if (AudioNameKey(clip.first.library) == AudioNameKey(id.library) &&
                AudioNameKey(clip.first.name) == AudioNameKey(id.audio))
                found = &clip;
        // With the error code, a file system error counts as a missing file instead of throwing.
        std::error_code ec;
        if (!found)
            faults.push_back(what + ": no audio entry of this library and name");
        else if (!std::filesystem::is_regular_file(found->second, ec))
            faults.push_back(what + ": the file " + found->second + " is not there");
    }
    return faults;
}

}  // namespace platform

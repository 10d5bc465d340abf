/*
 * Turns an "audio" catalogue entry into an AudioClip, checking fields as it goes; the first bad
 * one throws with the address and field name. LoadAssetOf wraps the same parse for the asset
 * loader, and AudioNameKey gives the form in which names are compared.
 */
#include "platform/audio/audio_clip.h"

#include <cctype>

#include "platform/exception.h"

namespace platform {
namespace {

// Must not return: Text goes on to index the field, which on a const JSON object requires the key
// to exist. The pieces read as one sentence, e.g. has "no" field "file".
[[noreturn]] void BadField(const AssetEntry& entry, const char* field, const char* what) {
    Throw(ExceptionKind::Format,
          "The audio entry " + entry.address + " has " + what + " field \"" + std::string(field) + "\".");
}

std::string Text(const AssetEntry& entry, const char* field) {
    const auto& m = entry.metadata;
    if (!m.contains(field)) BadField(entry, field, "no");
    if (!m[field].is_string() || m[field].get<std::string>().empty())
        BadField(entry, field, "an empty or non-text");
    return m[field].get<std::string>();
}

}  // namespace

AudioClip ParseAudioClip(const AssetEntry& entry) {
    if (entry.type != "audio")
        Throw(ExceptionKind::InvalidCast,
              "The asset at address " + entry.address + " is a " + entry.type + ", not an audio clip.");
    AudioClip clip;
    clip.address = entry.address;
    clip.library = Text(entry, "library");
    clip.name = Text(entry, "name");
    clip.file = Text(entry, "file");
    const auto& m = entry.metadata;
    if (m.contains("loop")) {
        if (!m["loop"].is_boolean()) BadField(entry, "loop", "a non-true/false");
        clip.loop = m["loop"].get<bool>();
    }
    if (m.contains("gain")) {
        // Whole numbers pass as well as fractions; both ends, 0 and 1, are allowed.
        if (!m["gain"].is_number() || m["gain"].get<double>() < 0 || m["gain"].get<double>() > 1)
            BadField(entry, "gain", "a gain outside 0..1 in its");
        clip.gain = m["gain"].get<float>();
    }
    return clip;
}

std::shared_ptr<const AudioClip> LoadAssetOf(std::type_identity<AudioClip>, const AssetEntry& entry) {
    return std::make_shared<AudioClip>(ParseAudioClip(entry));
}

std::string AudioNameKey(std::string_view name) {
    std::string key(name);
    // The cast matters: std::tolower is undefined for negative values, which a plain char can
    // hold.
    for (auto& c : key) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return key;
}

}  // namespace platform

#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>

#include "platform/assets/asset_catalogue.h"

namespace platform {

// One piece of a sound library, from an "audio" catalogue entry:
// {"type": "audio", "library": "sfx", "name": "buttondefault", "file": "audio/sfx/buttondefault.wav",
//  "loop": false, "gain": 1}. Names are matched ignoring case; a sound plays at its group's volume
// times its gain (0..1).
struct AudioClip {
    std::string address;
    std::string library;
    std::string name;
    std::string file;
    bool loop = false;
    float gain = 1;
};

// The clip of an entry; a missing or mistyped field is an error naming the address and the field.
AudioClip ParseAudioClip(const AssetEntry& entry);
std::shared_ptr<const AudioClip> LoadAssetOf(std::type_identity<AudioClip>, const AssetEntry& entry);
inline bool IsAssetTypeOf(std::type_identity<AudioClip>, std::string_view type) {
    return type == "audio";
}

// Lower case, for names compared ignoring case.
std::string AudioNameKey(std::string_view name);

}  // namespace platform

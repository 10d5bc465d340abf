#pragma once

#include <string>
#include <vector>

#include "platform/audio/sound_manager.h"

namespace platform {

class AssetCatalogue;

// Every fault of the pieces the game names: a name with no "audio" entry in its library (names
// compared ignoring case), an entry with a bad field, or a file that is not there. Reads the
// catalogue only; no device is opened.
std::vector<std::string> CheckAudioNames(AssetCatalogue& catalogue, const std::vector<SoundId>& names);

}  // namespace platform

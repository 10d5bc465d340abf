#pragma once

#include <filesystem>
#include <string>

namespace platform {

// Where the player's data lives: $CLAWRUN_DATA_HOME when set, else $XDG_DATA_HOME/clawrun, else
// ~/.local/share/clawrun. Not created here.
std::filesystem::path UserDataFolder();

// ".bad.<UTC time>", the suffix under which an unreadable copy of player data is kept aside.
std::string QuarantineSuffix();

}  // namespace platform

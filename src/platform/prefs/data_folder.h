#pragma once

#include <filesystem>
#include <string>

namespace platform {

// Where the player's data lives: $CLAWRUN_DATA_HOME when set, else $XDG_DATA_HOME/clawrun, else
// ~/.local/share/clawrun. Not created here.
std::filesystem::path UserDataFolder();

// Where the game keeps state that is no player data (the online session): $CLAWRUN_DATA_HOME/state
// when set, else $XDG_STATE_HOME/clawrun, else ~/.local/state/clawrun. Not created here.
std::filesystem::path UserStateFolder();

// Creates `folder` and its missing parents with mode 0700 (player data is private, whatever
// the process umask); folders that exist are left as they are. Raises the IO exception.
void CreatePrivateFolder(const std::filesystem::path& folder);

// ".bad.<UTC time>", the suffix under which an unreadable copy of player data is kept aside.
std::string QuarantineSuffix();

}  // namespace platform

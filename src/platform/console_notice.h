#pragma once

#include <string_view>

namespace platform::Console {

// What reaches stderr: warnings and worse always; the notices a player or a maintainer reads
// (Info) by default; the routine log of every part (Log) only with CLAWRUN_LOG=debug. Captures
// see every entry either way, Info's as Log.
void Info(std::string_view text);
// Whether CLAWRUN_LOG=debug asked for the routine log too.
bool ShowsDebug();

}  // namespace platform::Console

#pragma once

namespace clawrun {

// `clawrun --saves`: opens the save file read-only and prints its path, format, journal mode and
// one line per key (its size, and the version inside the record). Nothing is moved or written;
// a damaged or newer file is described and answers 1.
int RunSavesCommand();

}  // namespace clawrun

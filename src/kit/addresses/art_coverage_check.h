#pragma once

#include <optional>
#include <string>
#include <vector>

namespace Game {

// One sprite a row of the tables needs drawn: its address, who needs it ("item 1020") and, for
// rows with a rarity, the rarity its frame must show.
struct ArtNeed {
    std::string address;
    std::string who;
    std::optional<std::string> rarity;
};

// Every sprite the shipped tables' items, enemies, intents, buffs, debuffs, item effects, perks,
// curses, currencies and heroes (their skeletons' figures and portraits) are shown with, from the
// current tables and the main catalogue; then every sprite a catalogued layout names.
std::vector<ArtNeed> ArtNeedsOfTables();

// One line per need the art map does not meet: no art row (no entry, or one read from a file), a
// row that does not draw (a glyph the emoji font lacks...), a frame of another rarity than the
// row's. Then every row of the art map that does not draw, needed or not.
std::vector<std::string> CheckArt(const std::vector<ArtNeed>& needs);

// CheckArt over ArtNeedsOfTables and `more` (the sprites the screens above the kit form).
std::vector<std::string> CheckArtCoverage(const std::vector<ArtNeed>& more = {});

}  // namespace Game

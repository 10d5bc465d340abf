#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "config/loader/table_set.h"

namespace Game::Config {

// One fault in the content: the table (its asset path), the row (its key, or the text line of a
// cell that could not be read), the cell (the field) and what is wrong.
struct ContentFailure {
    std::string table;
    std::string row;
    std::string cell;
    std::string message;

    bool operator==(const ContentFailure&) const = default;
};

// "Configuration/Battle row 12, cell pools: wave 999 is not in Configuration/EnemyWave"
std::string ToString(const ContentFailure& failure);

// Every fault of a loaded set: ids one table names in another that are missing (chests, packs
// and the id of every resource a reward or cost names included), logic keys that no key table
// holds, stage-range lists that are empty or out of order, the rows the game looks up by number,
// how each chapter's run opens, and every cell error logged by the load. Records that a failed
// cell left half-read are checked as they are, never trusted to hold an id.
std::vector<ContentFailure> CheckContent(const TableSet& set);

// What the content gives that is allowed but likely unmeant, never a failure: a chest whose
// amount spread reaches below one piece of its smallest pool amount (such results are lifted to
// 1), with the chance and the mean of what those rows then give.
std::vector<ContentFailure> CheckContentWarnings(const TableSet& set);

// The faults of the rows one battle of one class plays on: its waves, their pools and enemies
// (present, with health and stats in range), the class's claws and starting items with their
// physics rows. A missing battle or class row is left to the caller.
std::vector<ContentFailure> CheckBattleContent(const TableSet& set, int32_t battleId, int32_t classId);

}  // namespace Game::Config

/*
 * Parses the cells that hold wave positions, weighted enemies and weighted groups of waves. The
 * JSON readers of all three share one template, which sends plain values back through the
 * converter's own cell reading, so a bare number in JSON means the same as that number in a cell.
 * The two weighted forms share one list parser and differ in their rules and in how they read the
 * part before the weight.
 */
#include "config/cells/cell_text.h"
#include "config/converters/weighted_list.h"
#include "config/tables/battle/battle_config.h"
#include "config/tables/battle/enemy_pool_config.h"
#include "config/tables/battle/enemy_wave_config.h"

namespace Game::Config {

namespace CellText = Game::Configurations::Converter::CellText;
using Game::Configurations::Converter::ParseWeightedList;
using Game::Configurations::Converter::WeightedListRules;

namespace {

// Shared JSON rule of the pool cells: null is the empty list, a plain value is read through
// its text, and the default list form (what an export writes) reads back.
template <class Converter, class M>
void ReadPoolToken(const platform::json::Json& j, M& value, platform::json::ReadContext& ctx) {
    // The target may already hold entries, so null has to clear it and not just return.
    if (j.is_null()) {
        value.clear();
        return;
    }
    // The dumped text of a number is a cell with one piece: for a wave, 3 becomes "3" and then the
    // list {3}.
    if (j.is_number() || j.is_boolean()) {
        Converter::ReadCell(j.dump(), value, ctx);
        return;
    }
    platform::json::ReadValue(j, value, ctx);
}

}  // namespace

std::vector<int32_t> EnemyWavePoolJsonConverter::Parse(std::string_view text) {
    std::vector<int32_t> pools;
    // A piece that does not parse still takes its slot, so later pools keep their position: "3;;5"
    // gives {3, -1, 5}.
    for (auto piece : CellText::Split(text, ';')) pools.push_back(CellText::TryParseInt(piece).value_or(-1));
    return pools;
}

void EnemyWavePoolJsonConverter::ReadToken(const platform::json::Json& j, std::vector<int32_t>& value,
                                           platform::json::ReadContext& ctx) {
    ReadPoolToken<EnemyWavePoolJsonConverter>(j, value, ctx);
}

EnemyPoolPoolsJsonConverter::List EnemyPoolPoolsJsonConverter::Parse(std::string_view text) {
    WeightedListRules rules;
    rules.weightGroups = false;
    // The callback sees a piece already split, so for "101~2" it reads the id from "101" alone.
    return ParseWeightedList<Id>(
        text, rules, 1, [](const std::vector<std::string_view>& parts) { return Id::Parse(parts[0]); });
}

void EnemyPoolPoolsJsonConverter::ReadToken(const platform::json::Json& j, List& value,
                                            platform::json::ReadContext& ctx) {
    ReadPoolToken<EnemyPoolPoolsJsonConverter>(j, value, ctx);
}

BattlePoolsJsonConverter::List BattlePoolsJsonConverter::Parse(std::string_view text) {
    WeightedListRules rules;
    // Entries are split at ',' because ';' already separates the waves inside one entry:
    // "1;2~5,3~1" gives waves {1, 2} with weight 5 and {3} with weight 1.
    rules.separator = ',';
    rules.weightRequired = true;
    rules.weightGroups = false;
    return ParseWeightedList<std::vector<int32_t>>(text, rules, 1,
                                                   [](const std::vector<std::string_view>& parts) {
                                                       // Both parts are required, and a missing weight is
                                                       // reported before the waves are read.
                                                       if (parts.size() < 2) CellText::FailMissingField();
                                                       std::vector<int32_t> waves;
                                                       // Unlike the wave positions above, a wave id has no
                                                       // -1 fallback, since an entry here lists waves and
                                                       // has no empty slots to keep.
                                                       for (auto wave : CellText::Split(parts[0], ';'))
                                                           waves.push_back(CellText::ParseInt(wave));
                                                       return waves;
                                                   });
}

void BattlePoolsJsonConverter::ReadToken(const platform::json::Json& j, List& value,
                                         platform::json::ReadContext& ctx) {
    ReadPoolToken<BattlePoolsJsonConverter>(j, value, ctx);
}

}  // namespace Game::Config

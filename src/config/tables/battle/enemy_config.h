#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "config/converters/cell_converter.h"
#include "config/converters/dictionary_csv_converter.h"
#include "config/converters/stat_converters.h"
#include "config/records/data_table_config.h"
#include "config/types/enemy_types.h"
#include "config/types/stat_type.h"
#include "config/values/id.h"

namespace Game::Config {

// An enemy: tier, base stats, intent cycle, starting passives and body size.
struct EnemyRecord {
    using IntentLoop = std::vector<std::vector<std::string>>;

    // "101~102;103": steps split at ';', each step's intent keys at '~', every piece kept as
    // written (empty ones too); the empty cell is no step. Written as a JSON array of steps.
    // A JSON value that is a text is read as a cell and null as no step; an array (the written
    // form) reads back; anything else fails.
    struct MonsterCharacterIndicesJsonConverter
        : Game::Config::CellConverter<MonsterCharacterIndicesJsonConverter, IntentLoop> {
        static IntentLoop Parse(std::string_view text);
        static void ReadToken(const platform::json::Json& j, IntentLoop& value,
                              platform::json::ReadContext& ctx);
    };

    Id id;
    Tier tier = Tier::Tier1;
    std::map<StatType, float> stats;
    IntentLoop intentLoop;                          // one step per turn, each a list of intent keys
    std::map<int32_t, int32_t> initialBuffIndices;  // passive id -> stacks at battle start
    EnemySize size = EnemySize::Small;

    const Id& KeyToSearch() const { return id; }
};
RECORD_FIELDS(EnemyRecord, FIELD(id), FIELD(tier),
              FIELD_WITH(stats, Game::Configurations::Converter::CharacterStatCsvConverter),
              FIELD_WITH(intentLoop, EnemyRecord::MonsterCharacterIndicesJsonConverter),
              FIELD_WITH(initialBuffIndices, Game::Configurations::Converter::BuffCsvConverter), FIELD(size))

class EnemyConfig final : public DataTableConfig<Id, EnemyRecord> {
public:
    Id DefaultKey() const override { return Id(Records().Count() + 1); }
};

}  // namespace Game::Config

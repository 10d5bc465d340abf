#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "config/converters/flag_list_converters.h"
#include "config/records/data_table_config.h"
#include "config/types/item_entity_types.h"
#include "config/types/rarity.h"
#include "config/values/id.h"

namespace Game::Config {

// The items that qualify for one side of a recipe: the invalid id admits any item; material,
// rarity and tags narrow it down.
struct AlchemistIngredientRecord {
    Id id = Id::Invalid;
    int32_t rank = 0;
    ItemEntityMaterial material = ItemEntityMaterial::None;
    Rarity rarity = Rarity::None;
    ItemEntityTag tags = ItemEntityTag::None;
    const Id& KeyToSearch() const { return id; }
};
RECORD_FIELDS(AlchemistIngredientRecord, FIELD(id), FIELD(rank), FIELD(material), FIELD(rarity),
              FIELD_WITH(tags, Game::Configurations::Converter::ItemTagListToFlagCsvConverter))

// One recipe: what must be given, what comes out, and its price.
struct AlchemistRecord {
    int32_t id = 0;
    std::string name;
    AlchemistIngredientRecord item;
    std::vector<AlchemistIngredientRecord> materials;
    int32_t price = 0;
    int32_t KeyToSearch() const { return id; }
};
RECORD_FIELDS(AlchemistRecord, FIELD(id), FIELD(name), FIELD(item), FIELD(materials), FIELD(price))

// Its records hold nested ingredients, so it is authored as JSON.
class AlchemistConfig final : public DataTableConfig<int32_t, AlchemistRecord> {
public:
    using IngredientRecord = AlchemistIngredientRecord;

    AlchemistConfig() { serializerType = SerializerType::Json; }
};

}  // namespace Game::Config

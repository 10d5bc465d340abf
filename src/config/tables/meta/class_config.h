#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "config/converters/flag_list_converters.h"
#include "config/converters/item_id_with_amount_csv_converter.h"
#include "config/converters/list_converters.h"
#include "config/records/data_table_config.h"
#include "config/types/categories.h"
#include "config/values/id.h"

namespace Game::Config {

// One hero class: what its runs start with and which categories it draws from.
struct ClassRecord {
    int32_t id = 0;
    std::vector<int32_t> grabberIndices;  // ids of GrabberConfig
    std::vector<int32_t> perkIndices;     // passive ids
    std::vector<Id> initialItems;         // one entry per starting item, repeats included
    Categories itemCategories = Categories::None;
    Categories perkCategories = Categories::None;
    std::vector<int32_t> recipeIndices;  // ids of AlchemistConfig
    std::string unlockCondition;

    int32_t KeyToSearch() const { return id; }
};
RECORD_FIELDS(ClassRecord, FIELD(id),
              FIELD_WITH(grabberIndices, Configurations::Converter::IntegerListCsvConverter),
              FIELD_WITH(perkIndices, Configurations::Converter::IntegerListCsvConverter),
              FIELD_WITH(initialItems, Configurations::Converter::ItemIdWithAmountCsvConverter),
              FIELD_WITH(itemCategories, Configurations::Converter::CategoryListToFlagCsvConverter),
              FIELD_WITH(perkCategories, Configurations::Converter::CategoryListToFlagCsvConverter),
              FIELD_WITH(recipeIndices, Configurations::Converter::IntegerListCsvConverter),
              FIELD(unlockCondition))

class ClassConfig final : public DataTableConfig<int32_t, ClassRecord> {};

}  // namespace Game::Config

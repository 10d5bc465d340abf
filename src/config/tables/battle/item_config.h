#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "config/converters/flag_list_converters.h"
#include "config/converters/list_converters.h"
#include "config/records/data_table_config.h"
#include "config/types/categories.h"
#include "config/types/item_entity_types.h"
#include "config/types/rarity.h"
#include "config/values/id.h"

namespace Game::Config {

class ItemConfig;

// An item of the claw machine: its classes, reward family, looks and the keys of its logic.
struct ItemRecord {
    Id id;
    ClassType classTypes = ClassType::None;
    Categories categories = Categories::None;
    ItemEntityMaterial material = ItemEntityMaterial::None;
    Rarity rarity = Rarity::Common;
    std::string triggerAction;        // usage logic (or passive logic) key
    std::string triggerVisualAction;  // item-use visual key
    std::vector<std::string> passives;
    ItemEntityConsumeType consumeType = ItemEntityConsumeType::None;
    ItemEntityTag tags = ItemEntityTag::None;
    int32_t maxRank = 0;

    // The names of the tags set in `tags`, in declaration order. Filled when the table is
    // loaded (ItemConfig::AfterImport), never on first use, so records stay read-only.
    const std::vector<std::string>& Tags() const { return tagNames_; }
    // The names of the tags set in `value`, None left out.
    static std::vector<std::string> TagNames(ItemEntityTag value);

    const Id& KeyToSearch() const { return id; }

private:
    friend class ItemConfig;
    std::vector<std::string> tagNames_;
};
RECORD_FIELDS(ItemRecord, FIELD(id),
              FIELD_WITH(classTypes, Game::Configurations::Converter::ClassTypeCsvConverter),
              FIELD_WITH(categories, Game::Configurations::Converter::CategoryListToFlagCsvConverter),
              FIELD(material), FIELD(rarity), FIELD(triggerAction), FIELD(triggerVisualAction),
              FIELD_WITH(passives, Game::Configurations::Converter::StringListCsvConverter),
              FIELD(consumeType),
              FIELD_WITH(tags, Game::Configurations::Converter::ItemTagListToFlagCsvConverter),
              FIELD(maxRank))

class ItemConfig final : public DataTableConfig<Id, ItemRecord> {
public:
    Id DefaultKey() const override { return Id(Records().Count() + 1); }

    // Imports and then fills every record's tag names.
    Quendar::Core::Result<ImportReport> TryImport(std::string_view text);
    bool Import(std::string_view text) override;

    // Fills every record's tag names from its tags; part of every import.
    void AfterImport();
};

}  // namespace Game::Config

/*
 * Imports the item table through the base class, then rebuilds its records with tag names derived
 * from their flags. The names are a cache, so a change to a record's tags after the import does
 * not reach them.
 */
#include "config/tables/battle/item_config.h"

#include <utility>

namespace Game::Config {

std::vector<std::string> ItemRecord::TagNames(ItemEntityTag value) {
    std::vector<std::string> names;
    const auto bits = platform::EnumToInt(value);
    for (const auto& entry : platform::EnumEntries<ItemEntityTag>()) {
        const auto tag = platform::EnumToInt(entry.value);
        // A zero entry would pass the mask test below for every value, since (bits & 0) == 0.
        if (tag == 0) continue;
        // The whole mask must be present: with bits 5, an entry of 4 is listed but one of 6 is
        // not.
        if ((bits & tag) == tag) names.emplace_back(entry.name);
    }
    return names;
}

Quendar::Core::Result<ImportReport> ItemConfig::TryImport(std::string_view text) {
    auto result = DataTableConfig::TryImport(text);
    if (!result.IsErr()) AfterImport();
    return result;
}

bool ItemConfig::Import(std::string_view text) {
    bool imported = DataTableConfig::Import(text);
    // Runs whatever the base import returned, whereas TryImport skips it on an error.
    AfterImport();
    return imported;
}

void ItemConfig::AfterImport() {
    std::vector<ItemRecord> records;
    records.reserve(Records().size());
    for (const auto& record : Records().Values()) {
        records.push_back(record);
        records.back().tagNames_ = ItemRecord::TagNames(record.tags);
    }
    // The keys are those of the current records, so the replacement cannot fail.
    (void)SetRecords(std::move(records));
}

}  // namespace Game::Config

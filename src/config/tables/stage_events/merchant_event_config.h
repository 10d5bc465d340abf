#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "config/converters/list_converters.h"
#include "config/records/data_table_config.h"
#include "config/types/rarity.h"

namespace Game::Config {

// The merchant's base prices by rarity (Common first): record 1 prices items in coins, record 2
// perks in perk gems.
struct MerchantEventRecord {
    int32_t id = 0;
    std::vector<int32_t> basePriceByRarities;
    int32_t KeyToSearch() const { return id; }

    // The base price of a rarity; none for None or a rarity past the end of the list.
    std::optional<int32_t> BasePriceOf(Rarity rarity) const {
        auto index = static_cast<int32_t>(rarity);
        if (index < 0 || index >= static_cast<int32_t>(basePriceByRarities.size())) return std::nullopt;
        return basePriceByRarities[static_cast<size_t>(index)];
    }
};
RECORD_FIELDS(MerchantEventRecord, FIELD(id),
              FIELD_WITH(basePriceByRarities, Game::Configurations::Converter::IntegerListCsvConverter))

class MerchantEventConfig final : public DataTableConfig<int32_t, MerchantEventRecord> {
public:
    MerchantEventConfig() { serializerType = SerializerType::Csv; }
};

}  // namespace Game::Config

#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "config/converters/list_converters.h"
#include "config/records/data_table_config.h"
#include "config/types/rarity.h"

namespace Game::Config {

// The coin price and success rate (in percent) of upgrading an item, by the item's rarity
// (Common first). Record 1 serves the blacksmith, record 2 the merchant.
struct UpgradeItemServiceRecord {
    int32_t id = 0;
    std::vector<int32_t> basePriceByRarities;
    std::vector<float> successRateByRarities;
    int32_t KeyToSearch() const { return id; }

    // None for None or a rarity past the end of its list.
    std::optional<int32_t> BasePriceOf(Rarity rarity) const { return At(basePriceByRarities, rarity); }
    std::optional<float> SuccessRateOf(Rarity rarity) const { return At(successRateByRarities, rarity); }

private:
    template <class T>
    static std::optional<T> At(const std::vector<T>& list, Rarity rarity) {
        auto index = static_cast<int32_t>(rarity);
        if (index < 0 || index >= static_cast<int32_t>(list.size())) return std::nullopt;
        return list[static_cast<size_t>(index)];
    }
};
RECORD_FIELDS(UpgradeItemServiceRecord, FIELD(id),
              FIELD_WITH(basePriceByRarities, Game::Configurations::Converter::IntegerListCsvConverter),
              FIELD_WITH(successRateByRarities, Game::Configurations::Converter::FloatListCsvConverter))

class UpgradeItemServiceConfig final : public DataTableConfig<int32_t, UpgradeItemServiceRecord> {
public:
    UpgradeItemServiceConfig() { serializerType = SerializerType::Csv; }
};

}  // namespace Game::Config

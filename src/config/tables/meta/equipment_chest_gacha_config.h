#pragma once

#include <cstdint>
#include <string_view>
#include <tuple>
#include <vector>

#include "config/converters/cell_converter.h"
#include "config/converters/resource_csv_converter.h"
#include "config/converters/weight_element_json.h"
#include "config/records/data_table_config.h"
#include "config/values/resource.h"
#include "platform/enums/enum.h"
#include "random/weight_element.h"

namespace Game::Config {

// The chests of the shop.
enum class ChestType : int8_t { None = -1, Limited = 0, Legendary = 1, Gold = 2, Silver = 3 };
ENUM_NAMES(ChestType, None, Limited, Legendary, Gold, Silver)

// A pity trigger: every `pityTimes` rolls the result comes from `weights`.
template <class T>
struct PityPreset {
    int32_t pityTimes = 0;
    std::vector<Quendar::RandomGenerators::WeightElement<T>> weights;

    friend bool operator==(const PityPreset&, const PityPreset&) = default;
};
template <class T>
constexpr auto RecordFieldsOf(const PityPreset<T>*) {
    using PlatformRecordSelf [[maybe_unused]] = PityPreset<T>;
    return std::make_tuple(FIELD(pityTimes), FIELD(weights));
}

namespace Gacha {

// "resource~weight;…": each element's last part is its weight, the rest its resource; empty
// elements are kept (and fail). Reads only; the JSON form is the entries' default one.
struct PoolJsonConverter
    : CellConverter<PoolJsonConverter, std::vector<Quendar::RandomGenerators::WeightElement<Resource>>> {
    static std::vector<Quendar::RandomGenerators::WeightElement<Resource>> Parse(std::string_view text);
};

// "N~'resource~weight;…';N~'…'": presets end at "';", the pity count before "~'", the weighted
// results after it (apostrophes dropped). Reads only.
struct PityPresetResourceJsonConverter
    : CellConverter<PityPresetResourceJsonConverter, std::vector<PityPreset<Resource>>> {
    static std::vector<PityPreset<Resource>> Parse(std::string_view text);
};

}  // namespace Gacha

// One equipment chest: its normal table, its pity triggers (trigger key = position in
// `pities`), two prices, the spread of a normal result's amount and the highlighted results.
struct EquipmentChestGachaRecord {
    int32_t id = 0;
    std::vector<Quendar::RandomGenerators::WeightElement<Resource>> pools;
    std::vector<PityPreset<Resource>> pities;
    Resource mainCost;
    Resource subCost;
    int32_t resourceErrorRange = 0;
    std::vector<Resource> rateUps;  // shown by the shop; not used by the roll

    int32_t KeyToSearch() const { return id; }
};
RECORD_FIELDS(EquipmentChestGachaRecord, FIELD(id), FIELD_WITH(pools, Gacha::PoolJsonConverter),
              FIELD_WITH(pities, Gacha::PityPresetResourceJsonConverter),
              FIELD_WITH(mainCost, Configurations::Converter::ResourceCsvConverter),
              FIELD_WITH(subCost, Configurations::Converter::ResourceCsvConverter), FIELD(resourceErrorRange),
              FIELD_WITH(rateUps, Configurations::Converter::ResourceListCsvConverter))

// Loaded three times: the shop's chests and the two cache tables.
class EquipmentChestGachaConfig final : public DataTableConfig<int32_t, EquipmentChestGachaRecord> {
public:
    using ChestType = Game::Config::ChestType;
    // The record count itself.
    int32_t DefaultKey() const override { return Records().Count(); }
};

}  // namespace Game::Config

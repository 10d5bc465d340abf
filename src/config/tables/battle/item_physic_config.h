#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "config/converters/list_converters.h"
#include "config/converters/vector2_csv_converter.h"
#include "config/records/data_table_config.h"
#include "config/values/id.h"
#include "core/result.h"
#include "platform/math/vector.h"

namespace Game {

// The collider of an item's physics body.
enum class ColliderType : uint8_t { Polygon = 0, Circle = 1 };
ENUM_NAMES(ColliderType, Polygon, Circle)

}  // namespace Game

namespace Game::Config {

// The body of an item in the claw machine's pool.
struct ItemPhysicRecord {
    Id id;
    // Asset-name suffixes: the grabbable object picks one at random, the icon uses the first;
    // without any both use the item's main id.
    std::vector<std::string> variants;
    ColliderType colliderType = ColliderType::Polygon;
    float density = 1;
    platform::Vector2 size{1, 1};  // authored "x~y"
    float radius = 0.5f;           // of a circle collider
    float scale = 1;
    const Id& KeyToSearch() const { return id; }
};
RECORD_FIELDS(ItemPhysicRecord, FIELD(id),
              FIELD_WITH(variants, Game::Configurations::Converter::StringListCsvConverter),
              FIELD(colliderType), FIELD(density),
              FIELD_WITH(size, Game::Configurations::Converter::Vector2CsvConverter), FIELD(radius),
              FIELD(scale))

class ItemPhysicConfig final : public DataTableConfig<Id, ItemPhysicRecord> {
public:
    // The sidecar beside the rows that holds the table's own values: "<asset path>.meta.json".
    static constexpr std::string_view kSizesSuffix = ".meta.json";

    // The largest and smallest item size of the pool; the spawner times its drops by the
    // largest. One until the sidecar is read, so nothing divides by zero.
    float LargestSize = 1;
    float SmallestSize = 1;

    Id DefaultKey() const override { return Id(Records().Count() + 1); }

    // Reads {"LargestSize": 2.4, "SmallestSize": 0.6}. Both members must be positive numbers;
    // otherwise the error names the table and the sizes stay as they were.
    Quendar::Core::Result<> TryImportSizes(std::string_view json);
};

}  // namespace Game::Config

#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "config/converters/read_only_list_converter.h"
#include "platform/json/fields.h"

namespace Game::Config {

// `poolId` applies from stage `stageRange` on, until the next entry's `stageRange`. In the
// chapter's merchant lists `poolId` is a reward level, not a table id.
struct PoolIdByStageRange {
    int32_t stageRange = 0;
    int32_t poolId = 0;

    PoolIdByStageRange() = default;
    PoolIdByStageRange(int32_t range, int32_t pool) : stageRange(range), poolId(pool) {}
    friend bool operator==(const PoolIdByStageRange&, const PoolIdByStageRange&) = default;

    // "stageRange~poolId;…", both integers, both required.
    struct CollectionJsonConverter;
};
RECORD_FIELDS(PoolIdByStageRange, FIELD(stageRange), FIELD(poolId))

struct PoolIdByStageRange::CollectionJsonConverter
    : ReadOnlyListConverter<CollectionJsonConverter, std::vector<PoolIdByStageRange>> {
    static std::vector<PoolIdByStageRange> Parse(std::string_view text);
    static std::string Format(const std::vector<PoolIdByStageRange>& list);
};

namespace PoolIdByStageRangeExtensions {

// The entry that applies at `stage` (the first entry also covers every stage before its own
// start), and in `nextStage` the stage at which the next entry begins, INT32_MAX after the
// last. The list must not be empty: an empty one raises ArgumentOutOfRange.
const PoolIdByStageRange& GetPoolByStage(std::span<const PoolIdByStageRange> pools, int32_t stage,
                                         int32_t& nextStage);

}  // namespace PoolIdByStageRangeExtensions

}  // namespace Game::Config

/*
 * Reads and writes lists of stage starts with their pool ids, and finds the entry in force at a
 * stage. Parse and Format keep the order of the list and never sort it. GetPoolByStage depends on
 * ascending starts.
 */
#include "config/tables/stage_events/pool_id_by_stage_range.h"

#include <limits>

namespace Game::Config {

namespace CellText = Game::Configurations::Converter::CellText;

std::vector<PoolIdByStageRange> PoolIdByStageRange::CollectionJsonConverter::Parse(std::string_view text) {
    std::vector<PoolIdByStageRange> list;
    ForEachElement(text, [&](const std::vector<std::string_view>& parts) {
        if (parts.size() < 2) CellText::FailMissingField();
        list.emplace_back(CellText::ParseInt(parts[0]), CellText::ParseInt(parts[1]));
    });
    return list;
}

std::string PoolIdByStageRange::CollectionJsonConverter::Format(const std::vector<PoolIdByStageRange>& list) {
    std::string text;
    for (const auto& entry : list) {
        if (!text.empty()) text += ';';
        text += std::to_string(entry.stageRange) + '~' + std::to_string(entry.poolId);
    }
    return text;
}

const PoolIdByStageRange& PoolIdByStageRangeExtensions::GetPoolByStage(
    std::span<const PoolIdByStageRange> pools, int32_t stage, int32_t& nextStage) {
    if (pools.empty())
        platform::Throw(platform::ExceptionKind::ArgumentOutOfRange,
                        "A stage-range list needs at least one entry.");
    // With starts 1, 10, 20 and stage 10, 10 < 10 fails and 10 < 20 holds, so the second entry is
    // returned with next stage 20. The reference points into the caller's list.
    for (size_t i = 1; i < pools.size(); ++i) {
        if (stage < pools[i].stageRange) {
            nextStage = pools[i].stageRange;
            return pools[i - 1];
        }
    }
    nextStage = std::numeric_limits<int32_t>::max();
    return pools.back();
}

}  // namespace Game::Config

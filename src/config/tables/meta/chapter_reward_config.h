#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "config/converters/cell_converter.h"
#include "config/converters/weight_converters.h"
#include "config/records/data_table_config.h"
#include "config/values/resource.h"
#include "platform/random/random_stream.h"
#include "random/cyclic/cyclic_randomizer.h"
#include "random/cyclic/rate.h"
#include "random/weight_element.h"

namespace Game::Config {

// A value that grows with the stages a run passed: `value` per step, `a` flat on top. `b` is
// carried and compared but read by no rule (every cell gives 0).
template <class T>
struct ScalableObject {
    T value{};
    float a = 0;
    float b = 0;

    friend bool operator==(const ScalableObject& x, const ScalableObject& y) {
        return x.value == y.value && Same(x.a, y.a) && Same(x.b, y.b);
    }

    // Value, a, then b; a NaN hashes as every NaN and -0 as 0, so equal values hash alike.
    std::size_t Hash() const {
        std::size_t h = std::hash<T>{}(value);
        h = h * 31 + HashOf(a);
        return h * 31 + HashOf(b);
    }

private:
    static bool Same(float p, float q) { return p == q || (std::isnan(p) && std::isnan(q)); }
    static std::size_t HashOf(float f) {
        if (f == 0) f = 0;
        if (std::isnan(f)) return 0x7FC00000u;
        return std::hash<float>{}(f);
    }
};

// A 64-bit amount cut into the int32 range, as the wallet's sums are: an amount never wraps.
inline int32_t SaturateAmount(int64_t value) {
    return static_cast<int32_t>(
        std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

// Meta amounts from floats: the nearest integer, halves to the even neighbour (2.5 gives 2,
// -1.5 gives -2), held inside the int32 range; a NaN counts as 0.
inline int32_t RoundToInt(float x) {
    if (std::isnan(x)) return 0;
    const double rounded = std::nearbyint(static_cast<double>(x));
    return static_cast<int32_t>(std::clamp<double>(rounded, std::numeric_limits<int32_t>::min(),
                                                   std::numeric_limits<int32_t>::max()));
}

// How a scalable value turns into an amount for a progress count n. Nothing is clamped below:
// a negative `a` or draw gives an amount below 1, which the caller filters. Amounts are summed
// in 64 bits and saturate at the int32 range.
struct Scalable {
    // RoundToInt(a) + n x the amount per step; the resource keeps its type and id.
    static int32_t Amount(const ScalableObject<int32_t>& s, int32_t n) {
        return SaturateAmount(int64_t{RoundToInt(s.a)} + int64_t{n} * s.value);
    }
    static Resource Amount(const ScalableObject<Resource>& s, int32_t n) {
        return Resource(s.value.type, s.value.id,
                        SaturateAmount(int64_t{RoundToInt(s.a)} + int64_t{n} * s.value.amount));
    }
    // The cyclic randomizer for n cycles first (two draws), then + RoundToInt(a).
    static int32_t Amount(const ScalableObject<Quendar::RandomGenerators::Cyclic::Rate>& s, int32_t n,
                          platform::RandomStream& random) {
        const int32_t drawn =
            Quendar::RandomGenerators::Cyclic::CyclicRandomizer::GetAmount(n, random, s.value);
        return SaturateAmount(int64_t{drawn} + RoundToInt(s.a));
    }
    // The first two runs of decimal digits of `raw`, each read as a number: "x12y3.5" gives
    // (12, 3). Fewer than two runs raise an argument error naming the text.
    static std::pair<float, float> Parse(std::string_view raw);
};

// A chapter milestone: claimable from `startFromStage` (also its identity), paying `rewards`.
struct MilestonePreset {
    int32_t startFromStage = 0;
    std::vector<Resource> rewards;

    // The same resources (by kind, as resources compare) in any order.
    friend bool operator==(const MilestonePreset& x, const MilestonePreset& y);
};
RECORD_FIELDS(MilestonePreset, FIELD(startFromStage), FIELD(rewards))

// A scalable cell has no JSON form but its text: a number token reads as its text, null as the
// empty cell.
template <class Derived, class M>
struct ScalableCellConverter : CellConverter<Derived, M> {
    static constexpr bool kCellOnly = true;
    static void ReadToken(const platform::json::Json& j, M& value, platform::json::ReadContext& ctx) {
        if (ScalableCellConverter::ReadScalarCell(j, value, ctx)) return;
        if (!j.is_null()) ScalableCellConverter::FailNotText(j, ctx);
        Derived::ReadCell({}, value, ctx);
    }
};

// "type~id~amount~a;…": each element's last part is `a`, the rest its resource. Written back so.
struct ScalableResourceListCsvConverter
    : ScalableCellConverter<ScalableResourceListCsvConverter, std::vector<ScalableObject<Resource>>> {
    static std::vector<ScalableObject<Resource>> Parse(std::string_view text);
    static std::optional<std::string> WriteCell(const std::vector<ScalableObject<Resource>>& value);
};

// "value[~delta]~a": the last part is `a`, the rest the rate. The empty cell fails.
struct ScalableRateCsvConverter
    : ScalableCellConverter<ScalableRateCsvConverter,
                            ScalableObject<Quendar::RandomGenerators::Cyclic::Rate>> {
    static ScalableObject<Quendar::RandomGenerators::Cyclic::Rate> Parse(std::string_view text);
    static std::optional<std::string> WriteCell(
        const ScalableObject<Quendar::RandomGenerators::Cyclic::Rate>& value);
};

// "value~a" (parts between ignored; one part serves as both). The empty cell fails.
struct ScalableIntCsvConverter : ScalableCellConverter<ScalableIntCsvConverter, ScalableObject<int32_t>> {
    static ScalableObject<int32_t> Parse(std::string_view text);
    static std::optional<std::string> WriteCell(const ScalableObject<int32_t>& value);
};

// "stage~'resource;resource';stage~'resource'": presets end at "';", the stage before "~'".
// Reads only; the JSON form is the presets' default one.
struct MilestonePresetListCsvConverter
    : CellConverter<MilestonePresetListCsvConverter, std::vector<MilestonePreset>> {
    static std::vector<MilestonePreset> Parse(std::string_view text);
};

// What completing a chapter's run pays, keyed by the chapter id.
struct ChapterRewardRecord {
    int32_t id = 0;
    std::vector<ScalableObject<Resource>> guaranteeResources;
    ScalableObject<Quendar::RandomGenerators::Cyclic::Rate> diamondDropDropRate;
    ScalableObject<Quendar::RandomGenerators::Cyclic::Rate> chestKeyDropRate;
    // value: the key type, delta: the chest type.
    std::vector<Quendar::RandomGenerators::WeightElement<Quendar::RandomGenerators::Cyclic::Rate>>
        chestKeyWeights;
    ScalableObject<Quendar::RandomGenerators::Cyclic::Rate> equipEnhanceMaterialDropRate;
    std::vector<MilestonePreset> milestoneRewards;
    ScalableObject<int32_t> classXp;

    int32_t KeyToSearch() const { return id; }
};
RECORD_FIELDS(ChapterRewardRecord, FIELD(id),
              FIELD_WITH(guaranteeResources, ScalableResourceListCsvConverter),
              FIELD_WITH(diamondDropDropRate, ScalableRateCsvConverter),
              FIELD_WITH(chestKeyDropRate, ScalableRateCsvConverter),
              FIELD_WITH(chestKeyWeights, Configurations::Converter::ListWeightRateCsvConverter),
              FIELD_WITH(equipEnhanceMaterialDropRate, ScalableRateCsvConverter),
              FIELD_WITH(milestoneRewards, MilestonePresetListCsvConverter),
              FIELD_WITH(classXp, ScalableIntCsvConverter))

class ChapterRewardConfig final : public DataTableConfig<int32_t, ChapterRewardRecord> {};

}  // namespace Game::Config

template <class T>
struct std::hash<Game::Config::ScalableObject<T>> {
    std::size_t operator()(const Game::Config::ScalableObject<T>& s) const noexcept { return s.Hash(); }
};

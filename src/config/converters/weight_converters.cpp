/*
 * Reads and writes rates and weighted lists as cells. The list parsers share ParseWeightedList and
 * differ in the rules they pass, in how many leading parts are data and in the lambda that builds
 * the data from them. The ReadToken methods settle what a JSON token other than the usual cell
 * text does to the target.
 */
#include "config/converters/weight_converters.h"

#include "config/cells/cell_text.h"
#include "config/converters/weighted_list.h"

namespace Game::Configurations::Converter {

Rate RateCsvConverter::Parse(std::string_view text) {
    if (text.empty()) return Rate(0, 0);
    auto fields = CellText::Split(text, '~');
    auto value = CellText::TryParseFloat(fields[0]);
    if (!value) CellText::FailSerialization("Invalid Rate format: " + std::string(text));
    float delta = 0;
    // A bad delta is forgiven although a bad value is not: "0.5~x" gives value 0.5 and delta 0.
    if (fields.size() > 1)
        if (auto d = CellText::TryParseFloat(fields[1])) delta = *d;
    return Rate(*value, delta);
}

std::string RateCsvConverter::ToString(const Rate& rate) {
    return CellText::FormatFloat(rate.value) + "~" + CellText::FormatFloat(rate.delta);
}

void RateCsvConverter::ReadToken(const platform::json::Json& j, Rate& value,
                                 platform::json::ReadContext& ctx) {
    if (j.is_null()) {
        value = Rate(0, 0);
        return;
    }
    FailNotText(j, ctx);
}

std::vector<WeightElement<Rate>> ListWeightRateCsvConverter::Parse(std::string_view text) {
    // Two leading parts are data, so the weight is the third: "0.1~0.02~3" has weight 3, and
    // "0.1~0.02" takes the default.
    return ParseWeightedList<Rate>(text, {}, 2, [](const std::vector<std::string_view>& fields) {
        float value = CellText::ParseFloat(fields[0]);
        // Checked after the value is parsed, so a lone unreadable field fails on its number, not
        // as a missing field.
        if (fields.size() < 2) CellText::FailMissingField();
        return Rate(value, CellText::ParseFloat(fields[1]));
    });
}

std::optional<std::string> ListWeightRateCsvConverter::WriteCell(
    const std::vector<WeightElement<Rate>>& value) {
    std::string text;
    for (const auto& e : value) {
        // Each element adds at least its "~" signs, so the text is empty only before the first
        // one; an empty list gives an empty text.
        if (!text.empty()) text += ';';
        text += RateCsvConverter::ToString(e.data) + "~" + CellText::FormatFloat(e.weight);
    }
    return text;
}

void ListWeightRateCsvConverter::ReadToken(const platform::json::Json& j,
                                           std::vector<WeightElement<Rate>>& value,
                                           platform::json::ReadContext& ctx) {
    // Scalars are tried first; only what this declines reaches the null and failure branches.
    if (ReadScalarCell(j, value, ctx)) return;
    if (j.is_null()) {
        value.clear();
        return;
    }
    FailNotText(j, ctx);
}

std::vector<WeightElement<int32_t>> PoolJsonConverter::Parse(std::string_view text) {
    return ParseWeightedList<int32_t>(text, {}, 1, [](const std::vector<std::string_view>& fields) {
        return CellText::ParseInt(fields[0]);
    });
}

void PoolJsonConverter::ReadToken(const platform::json::Json& j, std::vector<WeightElement<int32_t>>& value,
                                  platform::json::ReadContext& ctx) {
    if (ReadScalarCell(j, value, ctx)) return;
    CellConverter::ReadToken(j, value, ctx);
}

std::vector<WeightElement<Rarity>> RarityWeightIReadOnlyListCsvConverter::Parse(std::string_view text) {
    WeightedListRules rules;
    // With this off, the trailing ";" in "1~5;" makes an empty piece that goes to ParseInt instead
    // of being dropped.
    rules.skipEmptyPieces = false;
    rules.weightRequired = true;
    return ParseWeightedList<Rarity>(text, rules, 1, [](const std::vector<std::string_view>& fields) {
        return static_cast<Rarity>(static_cast<int8_t>(CellText::ParseInt(fields[0])));
    });
}

}  // namespace Game::Configurations::Converter

#include "config/converters/weight_converters.h"

#include "config/cells/cell_text.h"

namespace Game::Configurations::Converter {

namespace {
constexpr float kDefaultWeight = WeightElement<int32_t>::DEFAULT_WEIGHT;
}

Rate RateCsvConverter::Parse(std::string_view text) {
    if (text.empty()) return Rate(0, 0);
    auto fields = CellText::Split(text, '~');
    auto value = CellText::TryParseFloat(fields[0]);
    if (!value) CellText::FailSerialization("Invalid Rate format: " + std::string(text));
    float delta = 0;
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
    std::vector<WeightElement<Rate>> list;
    if (text.empty()) return list;
    for (auto part : CellText::Split(text, ';')) {
        if (part.empty()) continue;
        auto fields = CellText::Split(part, '~');
        float value = CellText::ParseFloat(fields[0]);
        if (fields.size() < 2) CellText::FailMissingField();
        float delta = CellText::ParseFloat(fields[1]);
        float weight = fields.size() > 2 ? CellText::ParseFloat(fields[2]) : kDefaultWeight;
        list.emplace_back(Rate(value, delta), weight);
    }
    return list;
}

std::optional<std::string> ListWeightRateCsvConverter::WriteCell(
    const std::vector<WeightElement<Rate>>& value) {
    std::string text;
    for (const auto& e : value) {
        if (!text.empty()) text += ';';
        text += RateCsvConverter::ToString(e.data) + "~" + CellText::FormatFloat(e.weight);
    }
    return text;
}

void ListWeightRateCsvConverter::ReadToken(const platform::json::Json& j,
                                           std::vector<WeightElement<Rate>>& value,
                                           platform::json::ReadContext& ctx) {
    if (ReadScalarCell(j, value, ctx)) return;
    if (j.is_null()) {
        value.clear();
        return;
    }
    FailNotText(j, ctx);
}

std::vector<WeightElement<int32_t>> PoolJsonConverter::Parse(std::string_view text) {
    std::vector<WeightElement<int32_t>> list;
    if (text.empty()) return list;
    for (auto part : CellText::Split(text, ';')) {
        if (part.empty()) continue;
        auto fields = CellText::Split(part, '~');
        int32_t id = CellText::ParseInt(fields[0]);
        float weight = fields.size() > 1 ? CellText::ParseFloat(fields[1]) : kDefaultWeight;
        list.emplace_back(id, weight);
    }
    return list;
}

void PoolJsonConverter::ReadToken(const platform::json::Json& j, std::vector<WeightElement<int32_t>>& value,
                                  platform::json::ReadContext& ctx) {
    if (ReadScalarCell(j, value, ctx)) return;
    CellConverter::ReadToken(j, value, ctx);
}

std::vector<WeightElement<Rarity>> RarityWeightIReadOnlyListCsvConverter::Parse(std::string_view text) {
    std::vector<WeightElement<Rarity>> list;
    if (text.empty()) return list;
    for (auto part : CellText::Split(text, ';')) {
        auto fields = CellText::Split(part, '~');
        auto rarity = static_cast<Rarity>(static_cast<int8_t>(CellText::ParseInt(fields[0])));
        if (fields.size() < 2) CellText::FailMissingField();
        list.emplace_back(rarity, CellText::ParseFloat(fields[1]));
    }
    return list;
}

}  // namespace Game::Configurations::Converter

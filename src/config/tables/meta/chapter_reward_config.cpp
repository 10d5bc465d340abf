/*
 * Reads the text cells of a chapter's rewards into scalable values and milestone presets, and
 * writes the scalable ones back as text. The resource and rate readers cut the flat part `a` off
 * at the last "~" and hand the rest to the matching converter; the integer reader takes the first
 * and last parts. Milestones are split in layers: presets, then stage and rewards, then single
 * resources. The functions share no mutable state, so they can be called in any order.
 */
#include "config/tables/meta/chapter_reward_config.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <string>

#include "platform/exception.h"

#include "config/cells/cell_text.h"
#include "config/converters/resource_csv_converter.h"
#include "config/converters/split_at.h"

namespace Game::Config {

namespace {

namespace CellText = Configurations::Converter::CellText;
using Configurations::Converter::RateCsvConverter;
using Configurations::Converter::ResourceCsvConverter;
using Quendar::RandomGenerators::Cyclic::Rate;

constexpr const char* kEmptyScalable = "ScalableRate value is null or empty.";

// Everything before the last "~", and the number after it.
std::pair<std::string_view, float> SplitLast(std::string_view text) {
    size_t at = text.rfind('~');
    if (at == std::string_view::npos) return {std::string_view(), CellText::ParseFloat(text)};
    return {text.substr(0, at), CellText::ParseFloat(text.substr(at + 1))};
}

// Compares as multisets in quadratic time, which suits short lists.
bool SameResources(const std::vector<Resource>& x, const std::vector<Resource>& y) {
    if (x.size() != y.size()) return false;
    // Marks entries of `y` already paired, so a duplicate needs its own partner: {A, A} does not
    // equal {A, B}.
    std::vector<bool> used(y.size(), false);
    for (const auto& r : x) {
        bool found = false;
        for (size_t i = 0; i < y.size() && !found; ++i)
            if (!used[i] && r == y[i]) used[i] = found = true;
        if (!found) return false;
    }
    // Equal sizes and a distinct partner for each entry of `x` leave nothing unmatched in `y`.
    return true;
}

}  // namespace

bool operator==(const MilestonePreset& x, const MilestonePreset& y) {
    return x.startFromStage == y.startFromStage && SameResources(x.rewards, y.rewards);
}

std::vector<ScalableObject<Resource>> ScalableResourceListCsvConverter::Parse(std::string_view text) {
    std::vector<ScalableObject<Resource>> list;
    // Trimmed first, so a cell of blanks alone gives an empty list.
    text = CellText::TrimBlanks(text);
    if (text.empty()) return list;
    for (auto element : CellText::Split(text, ';')) {
        auto [resource, a] = SplitLast(element);
        list.push_back({ResourceCsvConverter::Parse(resource), a, 0});
    }
    return list;
}

std::optional<std::string> ScalableResourceListCsvConverter::WriteCell(
    const std::vector<ScalableObject<Resource>>& value) {
    std::string text;
    for (const auto& e : value) {
        // Each written element holds at least its "~", so `text` is empty only before the first
        // one and no separator leads the cell.
        if (!text.empty()) text += ';';
        text += ResourceCsvConverter::ToString(e.value) + "~" + CellText::FormatFloat(e.a);
    }
    return text;
}

ScalableObject<Rate> ScalableRateCsvConverter::Parse(std::string_view text) {
    if (text.empty()) CellText::FailSerialization(kEmptyScalable);
    auto [rate, a] = SplitLast(text);
    return {RateCsvConverter::Parse(rate), a, 0};
}

std::optional<std::string> ScalableRateCsvConverter::WriteCell(const ScalableObject<Rate>& value) {
    return RateCsvConverter::ToString(value.value) + "~" + CellText::FormatFloat(value.a);
}

ScalableObject<int32_t> ScalableIntCsvConverter::Parse(std::string_view text) {
    if (text.empty()) CellText::FailSerialization(kEmptyScalable);
    auto parts = CellText::Split(text, '~');
    // "7~9~2" gives value 7 and a 2, and is written back as "7~2".
    return {CellText::ParseInt(parts.front()), CellText::ParseFloat(parts.back()), 0};
}

std::optional<std::string> ScalableIntCsvConverter::WriteCell(const ScalableObject<int32_t>& value) {
    return std::to_string(value.value) + "~" + CellText::FormatFloat(value.a);
}

std::vector<MilestonePreset> MilestonePresetListCsvConverter::Parse(std::string_view text) {
    std::vector<MilestonePreset> presets;
    if (text.empty()) return presets;
    // Splitting at "';" rather than ";" keeps a preset's own reward list whole: "5~'x;y';10~'z'"
    // gives one preset for stage 5 and one for stage 10.
    for (auto preset : detail::SplitAtSeparator(text, "';")) {
        auto parts = detail::SplitAtSeparator(preset, "~'");
        if (parts.size() < 2)
            CellText::FailSerialization("Invalid PityPreset format: " + std::string(preset));
        MilestonePreset milestone;
        milestone.startFromStage = CellText::ParseInt(parts.front());
        // The last preset still carries its closing apostrophe, which must go before the resources
        // are parsed.
        const std::string rewards = detail::WithoutApostrophes(parts.back());
        for (auto piece : CellText::Split(rewards, ';'))
            milestone.rewards.push_back(ResourceCsvConverter::Parse(piece));
        presets.push_back(std::move(milestone));
    }
    return presets;
}

std::pair<float, float> Scalable::Parse(std::string_view raw) {
    float found[2] = {0, 0};
    int count = 0;
    for (size_t i = 0; i < raw.size() && count < 2;) {
        // The cast matters: std::isdigit is undefined for negative char values. Signs and points
        // are skipped like other characters, so "-0.5" gives (0, 5).
        if (!std::isdigit(static_cast<unsigned char>(raw[i]))) {
            ++i;
            continue;
        }
        size_t end = i;
        while (end < raw.size() && std::isdigit(static_cast<unsigned char>(raw[end]))) ++end;
        // Copied into a string because strtof needs a terminating null, which a view does not
        // promise.
        found[count++] = std::strtof(std::string(raw.substr(i, end - i)).c_str(), nullptr);
        i = end;
    }
    if (count < 2)
        platform::Throw(platform::ExceptionKind::Argument,
                        "Scales need two numbers: \"" + std::string(raw) + "\"");
    return {found[0], found[1]};
}

}  // namespace Game::Config

/*
 * These small key and value types exercise the table code with composite keys, named enums, a
 * pair, a list and a converter that cannot write. The keys through CellTraits, and the fields
 * through their converters, supply ReadCell and WriteCell, and FakeCellJson derives the JSON form
 * from those two. SplitText cuts a cell into parts, ReadPlainCell reads each part, and a cell with
 * the wrong number of parts goes to FailRead. The hashes at the end let both keys index an
 * unordered map such as the one in RecordMap.
 */
#pragma once

// Small stand-ins for the game's value types and cell converters, following the cell contract:
// ReadCell/WriteCell for cells, and a JSON form built from them.
#include <compare>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "config/records/cell_value.h"
#include "platform/json/json.h"

namespace Game::Config::Testing {

namespace pj = platform::json;

// Empty pieces are kept, so there is one more part than there are separators: "1;;2" gives "1", ""
// and "2", and "" gives one empty part. Callers that want an empty list therefore test for an
// empty cell first. The parts are views into `text` and must not outlive it.
inline std::vector<std::string_view> SplitText(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    size_t start = 0;
    while (true) {
        size_t end = text.find(separator, start);
        parts.push_back(text.substr(start, end == std::string_view::npos ? text.npos : end - start));
        if (end == std::string_view::npos) return parts;
        start = end + 1;
    }
}

// A composite key: integers joined by '~'; ordered by length, then element by element.
struct FakeId {
    std::vector<int32_t> parts;
    bool operator==(const FakeId&) const = default;
    std::strong_ordering operator<=>(const FakeId& other) const {
        // Fewer parts sort first whatever their values, so {9} comes before {1, 1}.
        if (auto c = parts.size() <=> other.parts.size(); c != 0) return c;
        return parts <=> other.parts;
    }
};

enum class FakeStat : int32_t { Attack = 0, Defense = 1, MaxHealth = 2 };
ENUM_NAMES(FakeStat, Attack, Defense, MaxHealth)
enum class FakeAdd : int32_t { Flat = 0, Percent = 1 };
ENUM_NAMES(FakeAdd, Flat, Percent)

// A two-part key written "Attack-Percent".
struct FakeStatId {
    FakeStat main = FakeStat::Attack;
    FakeAdd sub = FakeAdd::Flat;
    bool operator==(const FakeStatId&) const = default;
    // Compares `main` before `sub`, so Attack-Percent sorts before Defense-Flat.
    auto operator<=>(const FakeStatId&) const = default;
};

// A value written "a~b" by a field converter.
struct Span {
    int32_t low = 0;
    int32_t high = 0;
    bool operator==(const Span&) const = default;
};

// JSON form from the cell form, as the converters' common base gives it.
template <class Derived, class M>
struct FakeCellJson {
    static void Write(pj::JsonWriter& w, const M& value, pj::WriteContext& ctx) {
        // A nullopt from WriteCell hands the value to the general JSON writer. That branch is
        // chosen at compile time, so a struct such as Span never instantiates the call.
        if (auto text = Derived::WriteCell(value)) {
            w.String(*text);
        } else if constexpr (std::is_arithmetic_v<M> || requires { typename M::value_type; }) {
            pj::WriteValue(w, value, ctx);
        } else {
            platform::Throw(platform::ExceptionKind::NotSupported, "No default form.");
        }
    }
    static void Read(const pj::Json& token, M& value, pj::ReadContext& ctx) {
        // The check comes first because get_ref needs a string token.
        if (!token.is_string()) pj::FailRead(ctx, "A cell text is expected.");
        Derived::ReadCell(token.get_ref<const std::string&>(), value, ctx);
    }
};

struct SpanCsvConverter : FakeCellJson<SpanCsvConverter, Span> {
    static void ReadCell(std::string_view cell, Span& value, pj::ReadContext& ctx) {
        auto parts = SplitText(cell, '~');
        // Exactly one '~' is needed: "3~8" gives low 3 and high 8, while "3" and "3~8~9" fail.
        // Reading parts[1] relies on FailRead not returning.
        if (parts.size() != 2) pj::FailRead(ctx, "Invalid Span format: " + std::string(cell));
        ReadPlainCell(parts[0], value.low, ctx);
        ReadPlainCell(parts[1], value.high, ctx);
    }
    static std::optional<std::string> WriteCell(const Span& value) {
        return std::to_string(value.low) + "~" + std::to_string(value.high);
    }
};

// Reads "1;2;3", declines to write (the list keeps its JSON form).
struct IntListCsvConverter : FakeCellJson<IntListCsvConverter, std::vector<int32_t>> {
    static void ReadCell(std::string_view cell, std::vector<int32_t>& value, pj::ReadContext& ctx) {
        value.clear();
        // Without this, SplitText would return one empty part and the list would gain an element
        // for it.
        if (cell.empty()) return;
        for (auto part : SplitText(cell, ';')) ReadPlainCell(part, value.emplace_back(), ctx);
    }
    static std::optional<std::string> WriteCell(const std::vector<int32_t>&) { return std::nullopt; }
    // Hides the base Read, which takes only strings, because Write falls back to a JSON array when
    // WriteCell declines.
    static void Read(const pj::Json& token, std::vector<int32_t>& value, pj::ReadContext& ctx) {
        if (token.is_array())
            pj::ReadValue(token, value, ctx);
        else
            FakeCellJson::Read(token, value, ctx);
    }
};

// A converter that cannot write.
struct ReadOnlyCsvConverter : FakeCellJson<ReadOnlyCsvConverter, int32_t> {
    static void ReadCell(std::string_view cell, int32_t& value, pj::ReadContext& ctx) {
        ReadPlainCell(cell, value, ctx);
    }
    // Throwing, unlike returning nullopt, also makes the JSON write fail instead of falling back
    // to the plain number.
    static std::optional<std::string> WriteCell(const int32_t&) {
        platform::Throw(platform::ExceptionKind::NotImplemented,
                        "The method or operation is not implemented.");
    }
};

}  // namespace Game::Config::Testing

template <>
struct Game::Config::CellTraits<Game::Config::Testing::FakeId> {
    static void ReadCell(std::string_view cell, Testing::FakeId& value, platform::json::ReadContext& ctx) {
        value.parts.clear();
        // An id without parts is written as "", so the empty cell must read back as no parts.
        if (cell.empty()) return;
        for (auto part : Testing::SplitText(cell, '~')) ReadPlainCell(part, value.parts.emplace_back(), ctx);
    }
    static std::optional<std::string> WriteCell(const Testing::FakeId& value) {
        std::string text;
        for (size_t i = 0; i < value.parts.size(); ++i)
            text += (i ? "~" : "") + std::to_string(value.parts[i]);
        return text;
    }
};

template <>
struct Game::Config::CellTraits<Game::Config::Testing::FakeStatId> {
    static void ReadCell(std::string_view cell, Testing::FakeStatId& value,
                         platform::json::ReadContext& ctx) {
        auto parts = Testing::SplitText(cell, '-');
        // The separator is also the minus sign, so "-1-0" splits into three parts and fails.
        if (parts.size() != 2) platform::json::FailRead(ctx, "Invalid stat id: " + std::string(cell));
        ReadPlainCell(parts[0], value.main, ctx);
        ReadPlainCell(parts[1], value.sub, ctx);
    }
    static std::optional<std::string> WriteCell(const Testing::FakeStatId& value) {
        return platform::EnumName(value.main) + "-" + platform::EnumName(value.sub);
    }
};

template <>
struct platform::json::JsonTraits<Game::Config::Testing::FakeId>
    : Game::Config::Testing::FakeCellJson<Game::Config::CellTraits<Game::Config::Testing::FakeId>,
                                          Game::Config::Testing::FakeId> {};
template <>
struct platform::json::JsonTraits<Game::Config::Testing::FakeStatId>
    : Game::Config::Testing::FakeCellJson<Game::Config::CellTraits<Game::Config::Testing::FakeStatId>,
                                          Game::Config::Testing::FakeStatId> {};

template <>
struct std::hash<Game::Config::Testing::FakeId> {
    size_t operator()(const Game::Config::Testing::FakeId& id) const noexcept {
        size_t h = 1469598103934665603ull;
        // Parts are folded in order, so their positions matter. The cast keeps a negative part
        // from sign-extending into the upper bits of a 64-bit size_t.
        for (int32_t p : id.parts) h = (h ^ static_cast<uint32_t>(p)) * 1099511628211ull;
        return h;
    }
};
template <>
struct std::hash<Game::Config::Testing::FakeStatId> {
    size_t operator()(const Game::Config::Testing::FakeStatId& id) const noexcept {
        // Distinct for each pair of named values: Attack-Percent gives 1, Defense-Flat 31 and
        // MaxHealth-Percent 63.
        return static_cast<size_t>(id.main) * 31u + static_cast<size_t>(id.sub);
    }
};

#pragma once

#include <cstdint>
#include <limits>
#include <map>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Game::App {

// What follows an option on the command line. A value never starts with "--": `--frames --window`
// is a missing number, not a number "--window".
struct OptionValue {
    enum class Kind : uint8_t { None, Whole, Decimal, Text, Choice, Texts };
    Kind kind = Kind::None;
    // As the help shows it: "N", "FILE"; a choice lists its words with "|" ("highest|random|none").
    std::string_view placeholder;
    // What a missing one is called in "--trace needs a file name"; numbers say "a number".
    std::string_view noun;
    int64_t min = std::numeric_limits<int32_t>::min();
    int64_t max = std::numeric_limits<int32_t>::max();
};

constexpr OptionValue Flag() {
    return {};
}
// A whole number in [min, max] (an int32 unless told).
constexpr OptionValue Whole(std::string_view placeholder, int64_t min = std::numeric_limits<int32_t>::min(),
                            int64_t max = std::numeric_limits<int32_t>::max()) {
    return {OptionValue::Kind::Whole, placeholder, "a number", min, max};
}
constexpr OptionValue Decimal(std::string_view placeholder) {
    return {OptionValue::Kind::Decimal, placeholder, "a number"};
}
constexpr OptionValue Text(std::string_view placeholder, std::string_view noun) {
    return {OptionValue::Kind::Text, placeholder, noun};
}
constexpr OptionValue Choice(std::string_view words) {
    return {OptionValue::Kind::Choice, words, "a choice"};
}
// One text or more: every argument up to the next option, read back joined by newlines.
constexpr OptionValue Texts(std::string_view placeholder, std::string_view noun) {
    return {OptionValue::Kind::Texts, placeholder, noun};
}

// The mode of the options the parser itself answers (--help), accepted after any mode.
inline constexpr std::string_view kEveryMode = "*";

// One row of the command line: an option of one mode. The row whose name is its mode is the
// switch that picks the mode and says what the mode does; the game itself is the mode with no
// switch (name and mode empty). An option several modes take has one row per mode.
struct Option {
    std::string_view name;
    OptionValue value;
    std::string_view help;
    std::string_view mode;
};

// A parsed command line: the mode and the options given to it, read by name. A name read that
// is no row of the mode answers its fallback and is kept in `UnlistedReads` (the table test
// fails on it), so the table and the code that reads it cannot drift apart.
class CommandLine {
public:
    CommandLine() = default;
    CommandLine(std::span<const Option> table, std::string_view mode) : table_(table), mode_(mode) {}

    std::string_view Mode() const noexcept { return mode_; }
    bool Has(std::string_view name) const;
    // The value as given (checked against the row when parsed), else `fallback`.
    int64_t Whole(std::string_view name, int64_t fallback) const;
    double Decimal(std::string_view name, double fallback) const;
    std::string Text(std::string_view name, std::string_view fallback = {}) const;
    // Every value of an option given more than once, in order (Text gives the last).
    std::vector<std::string> Texts(std::string_view name) const;

    void Set(std::string_view name, std::string value) {
        every_[std::string(name)].push_back(value);
        values_[std::string(name)] = std::move(value);
    }

    const std::set<std::string, std::less<>>& Reads() const noexcept { return reads_; }
    const std::set<std::string, std::less<>>& UnlistedReads() const noexcept { return unlisted_; }

private:
    const std::string* Find(std::string_view name) const;

    std::span<const Option> table_;
    std::string_view mode_;
    std::map<std::string, std::string, std::less<>> values_;
    std::map<std::string, std::vector<std::string>, std::less<>> every_;
    mutable std::set<std::string, std::less<>> reads_;
    mutable std::set<std::string, std::less<>> unlisted_;
};

struct ParsedCommandLine {
    enum class Outcome : uint8_t { Run, Help, UsageError };
    Outcome outcome = Outcome::Run;
    // Help: the mode asked about (none: the whole help). Usage error: the modes whose usage to show.
    std::vector<std::string_view> modes;
    std::string error;  // names the option
    CommandLine line;   // Run
};

// Reads `args` (the arguments after the program's name) against `table`. The mode is the one
// mode switch given that is not an option of another one given (`--battles 5 --battle 101` is
// --battles). "--help" or "-h" anywhere asks for help, of the mode given if there is one.
ParsedCommandLine ParseCommandLine(std::span<const Option> table, std::span<const std::string_view> args);

// The whole help: every mode with its options, then `footer`.
std::string HelpText(std::span<const Option> table, std::string_view footer);
// One mode: its usage line, what it does, and its options, one a line.
std::string ModeHelp(std::span<const Option> table, std::string_view mode);
// The modes in the table's order (the game's empty one included).
std::vector<std::string_view> Modes(std::span<const Option> table);

}  // namespace Game::App

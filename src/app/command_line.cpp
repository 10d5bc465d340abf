/*
 * Turns the arguments into a checked CommandLine for one mode and builds the help text, both from
 * the same table of Option rows. A row is looked up by name and mode together, and a mode's own
 * switch is the row whose name equals its mode. ParseCommandLine settles the mode first, answers a
 * help request next, then walks the arguments and checks each value before storing it as text. The
 * getters convert that text later without reporting errors, so they rely on those checks having
 * run. Find records what the getters ask for, which lets a caller compare a mode's reads with its
 * rows.
 */
#include "app/command_line.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace Game::App {
namespace {

constexpr std::string_view kProgram = "clawrun";
constexpr size_t kHelpColumn = 26;
constexpr size_t kLineWidth = 100;

// Two dashes mark an option, so a negative number such as -5 still passes as a value. A bare "--"
// counts as an option.
bool IsOptionLike(std::string_view arg) {
    return arg.size() >= 2 && arg.substr(0, 2) == "--";
}

bool IsHelp(std::string_view arg) {
    return arg == "--help" || arg == "-h";
}

const Option* Row(std::span<const Option> table, std::string_view name, std::string_view mode) {
    for (const Option& row : table)
        if (row.name == name && row.mode == mode) return &row;
    return nullptr;
}

// The empty name is ruled out because a row with empty name and empty mode can describe the game
// itself, and an empty argument must not select it.
bool IsModeSwitch(std::span<const Option> table, std::string_view name) {
    return !name.empty() && Row(table, name, name) != nullptr;
}

std::string Label(std::string_view mode) {
    return mode.empty() ? std::string("the game (no mode)") : std::string(mode);
}

// "a, b and c"
std::string JoinAnd(const std::vector<std::string>& parts, std::string_view last) {
    std::string text;
    for (size_t i = 0; i < parts.size(); ++i) {
        // The last word replaces the comma before the final part: two parts give "a or b", three
        // give "a, b or c", and one part stands alone.
        if (i > 0) text += i + 1 == parts.size() ? std::string(" ") + std::string(last) + " " : ", ";
        text += parts[i];
    }
    return text;
}

// Splits a choice's placeholder at its bars, so the text shown in the help is also the list of
// accepted words. For "on|off", bar is 2, then 6 (the size, as no bar is left), and start becomes
// 7, which ends the loop.
std::vector<std::string> Words(std::string_view choice) {
    std::vector<std::string> words;
    size_t start = 0;
    while (start <= choice.size()) {
        const size_t bar = std::min(choice.find('|', start), choice.size());
        words.emplace_back(choice.substr(start, bar - start));
        start = bar + 1;
    }
    return words;
}

// Limits at or beyond those of int32_t count as open and are not spelled out. With min 1 and max
// 2147483647 the text is ", 1 or more"; with 1 and 5 it is " from 1 to 5". The maximum of uint32_t
// is excepted and printed as a real limit.
std::string RangeText(const OptionValue& value) {
    const bool lowOpen = value.min <= std::numeric_limits<int32_t>::min();
    const bool highOpen =
        value.max >= std::numeric_limits<int32_t>::max() && value.max != std::numeric_limits<uint32_t>::max();
    if (lowOpen && highOpen) return "";
    if (highOpen) return ", " + std::to_string(value.min) + " or more";
    return " from " + std::to_string(value.min) + " to " + std::to_string(value.max);
}

// Empty when `text` is a good value for `row`, else the message.
std::string CheckValue(const Option& row, std::string_view text) {
    const std::string name(row.name);
    const char* begin = text.data();
    const char* end = begin + text.size();
    switch (row.value.kind) {
        case OptionValue::Kind::Whole: {
            int64_t number = 0;
            const auto [at, error] = std::from_chars(begin, end, number);
            // Comparing at with end rejects trailing characters: "12x" parses as 12 but stops
            // before the x. A number too large for int64_t comes back as an error, so it never
            // reaches the range test as a wrong value.
            if (text.empty() || error != std::errc() || at != end || number < row.value.min ||
                number > row.value.max)
                return name + " takes a whole number" + RangeText(row.value) + ", not " + std::string(text);
            return "";
        }
        case OptionValue::Kind::Decimal: {
            double number = 0;
            const auto [at, error] = std::from_chars(begin, end, number);
            // from_chars also accepts "inf" and "nan", hence the separate test for a finite
            // number.
            if (text.empty() || error != std::errc() || at != end || !std::isfinite(number))
                return name + " takes a number, not " + std::string(text);
            return "";
        }
        case OptionValue::Kind::Text:
        case OptionValue::Kind::Texts:
            return text.empty() ? name + " needs " + std::string(row.value.noun) : "";
        case OptionValue::Kind::Choice: {
            const auto words = Words(row.value.placeholder);
            if (std::find(words.begin(), words.end(), text) != words.end()) return "";
            return name + " takes " + JoinAnd(words, "or") + ", not " + std::string(text);
        }
        case OptionValue::Kind::None:
            break;
    }
    return "";
}

std::string Missing(const Option& row) {
    if (row.value.kind == OptionValue::Kind::Choice)
        return std::string(row.name) + " needs one of " + JoinAnd(Words(row.value.placeholder), "or");
    return std::string(row.name) + " needs " + std::string(row.value.noun);
}

std::string Spelled(const Option& row) {
    std::string text(row.name);
    if (row.value.kind != OptionValue::Kind::None) text += " " + std::string(row.value.placeholder);
    return text;
}

// "usage: clawrun --battle B [--class C] ...", wrapped under the program's name.
std::string UsageLine(std::span<const Option> table, std::string_view mode) {
    std::string text = "usage: " + std::string(kProgram);
    // Seven is the length of "usage: ", so wrapped pieces line up under the first one, at column
    // 15. One space is dropped from the indent on wrapping because add puts a space before each
    // piece.
    const std::string indent(7 + kProgram.size(), ' ');
    size_t lineStart = 0;
    auto add = [&](const std::string& piece) {
        if (text.size() - lineStart + 1 + piece.size() > kLineWidth) {
            text += "\n";
            lineStart = text.size();
            text += indent.substr(1);
        }
        text += " " + piece;
    };
    // The game without a mode has no switch to spell, even when a row describes it.
    if (const Option* own = Row(table, mode, mode); own && !mode.empty()) add(Spelled(*own));
    for (const Option& row : table)
        if (row.mode == mode && row.name != mode) add("[" + Spelled(row) + "]");
    return text + "\n";
}

std::string OptionLine(const Option& row) {
    std::string text = "  " + Spelled(row);
    // Help starts at column 26 when at least two spaces fit before it: a 10-character label gets
    // 16 spaces. A label longer than 24 characters gets just two, which pushes its help to the
    // right.
    text += text.size() + 2 <= kHelpColumn ? std::string(kHelpColumn - text.size(), ' ') : std::string("  ");
    return text + std::string(row.help) + "\n";
}

}  // namespace

const std::string* CommandLine::Find(std::string_view name) const {
    // Recorded before the lookup, so a read counts even when the option was not given. That is
    // what allows a mode's reading to be tested on an empty command line.
    reads_.emplace(name);
    if (!Row(table_, name, mode_)) unlisted_.emplace(name);
    const auto found = values_.find(name);
    return found == values_.end() ? nullptr : &found->second;
}

bool CommandLine::Has(std::string_view name) const {
    return Find(name) != nullptr;
}

int64_t CommandLine::Whole(std::string_view name, int64_t fallback) const {
    const std::string* text = Find(name);
    if (!text) return fallback;
    // from_chars leaves value untouched when it fails, so the fallback also covers text that does
    // not parse.
    int64_t value = fallback;
    std::from_chars(text->data(), text->data() + text->size(), value);
    return value;
}

double CommandLine::Decimal(std::string_view name, double fallback) const {
    const std::string* text = Find(name);
    if (!text) return fallback;
    double value = fallback;
    std::from_chars(text->data(), text->data() + text->size(), value);
    return value;
}

std::string CommandLine::Text(std::string_view name, std::string_view fallback) const {
    const std::string* text = Find(name);
    return text ? *text : std::string(fallback);
}

std::vector<std::string> CommandLine::Texts(std::string_view name) const {
    if (!Find(name)) return {};
    // The entry is used unchecked: a name present in values_ must have its list in every_ too.
    return every_.find(name)->second;
}

ParsedCommandLine ParseCommandLine(std::span<const Option> table, std::span<const std::string_view> args) {
    ParsedCommandLine parsed;
    // The mode switches given, in order, and among them those no other one takes as an option.
    std::vector<std::string_view> given;
    for (const std::string_view arg : args)
        if (IsModeSwitch(table, arg) && std::find(given.begin(), given.end(), arg) == given.end())
            given.push_back(arg);
    std::vector<std::string_view> modes;
    // A switch can be a mode of its own and also an option of another mode. If the table lists --b
    // under mode --a, then "--a --b" runs --a with --b as its option, while --b alone selects its
    // own mode.
    for (const std::string_view candidate : given) {
        bool taken = false;
        for (const std::string_view other : given)
            taken = taken || (other != candidate && Row(table, candidate, other));
        if (!taken) modes.push_back(candidate);
    }

    // Help is looked for among all the arguments before any of them is checked, so it wins over a
    // usage error and over several modes. With exactly one mode the help is limited to it;
    // otherwise modes stays empty.
    if (std::any_of(args.begin(), args.end(), IsHelp)) {
        parsed.outcome = ParsedCommandLine::Outcome::Help;
        if (modes.size() == 1) parsed.modes = modes;
        return parsed;
    }
    auto fail = [&](std::string error, std::vector<std::string_view> usage) {
        parsed.outcome = ParsedCommandLine::Outcome::UsageError;
        parsed.error = std::move(error);
        parsed.modes = std::move(usage);
        return parsed;
    };
    if (modes.size() > 1) {
        std::vector<std::string> names(modes.begin(), modes.end());
        return fail(
            JoinAnd(names, "and") + " are " + std::to_string(modes.size()) + " modes: give one at a time",
            modes);
    }
    // The empty mode is the game itself. Passing {mode} to fail then names one mode, the empty
    // one, which differs from an empty list.
    const std::string_view mode = modes.empty() ? std::string_view() : modes.front();
    parsed.line = CommandLine(table, mode);
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string_view arg = args[i];
        // Values are consumed together with their option below, so what arrives here without
        // dashes belongs to none. After an option that takes one value, "3 4" fails on 4.
        if (!IsOptionLike(arg))
            return fail("unexpected " + std::string(arg) + " (options start with --)", {mode});
        const Option* row = Row(table, arg, mode);
        if (!row) {
            // Collects the modes that do know the option, so the message can tell a misplaced
            // option from an unknown one.
            std::vector<std::string> owners;
            for (const std::string_view other : Modes(table))
                if (Row(table, arg, other)) owners.push_back(Label(other));
            if (owners.empty()) return fail("unknown option " + std::string(arg), {mode});
            return fail(
                std::string(arg) + " is an option of " + JoinAnd(owners, "and") + ", not of " + Label(mode),
                {mode});
        }
        if (row->value.kind == OptionValue::Kind::None) {
            // A flag is stored with empty text; Has looks at presence, not content.
            parsed.line.Set(arg, "");
            continue;
        }
        if (i + 1 >= args.size() || IsOptionLike(args[i + 1])) return fail(Missing(*row), {mode});
        std::string value;
        // Takes one value, or for Texts all values up to the next option, joined by newlines: "a
        // b" is stored as "a\nb". Texts rejects empty values, so value is empty just on the first
        // pass and no newline is lost.
        do {
            const std::string_view text = args[++i];
            if (std::string error = CheckValue(*row, text); !error.empty())
                return fail(std::move(error), {mode});
            value += (value.empty() ? "" : "\n") + std::string(text);
        } while (row->value.kind == OptionValue::Kind::Texts && i + 1 < args.size() &&
                 !IsOptionLike(args[i + 1]));
        parsed.line.Set(arg, std::move(value));
    }
    return parsed;
}

// Keeps the order in which modes first appear in the table, which is also their order in the help.
std::vector<std::string_view> Modes(std::span<const Option> table) {
    std::vector<std::string_view> modes;
    for (const Option& row : table)
        if (row.mode != kEveryMode && std::find(modes.begin(), modes.end(), row.mode) == modes.end())
            modes.push_back(row.mode);
    return modes;
}

std::string ModeHelp(std::span<const Option> table, std::string_view mode) {
    std::string text = UsageLine(table, mode);
    if (const Option* own = Row(table, mode, mode)) text += "  " + std::string(own->help) + "\n";
    for (const Option& row : table)
        if (row.mode == mode && row.name != mode) text += OptionLine(row);
    return text;
}

std::string HelpText(std::span<const Option> table, std::string_view footer) {
    std::string text = std::string(kProgram) +
                       ": the game, and the modes that run parts of it headless, one mode at a time.\n";
    for (const Option& row : table)
        if (row.mode == kEveryMode) text += OptionLine(row);
    for (const std::string_view mode : Modes(table)) text += "\n" + ModeHelp(table, mode);
    if (!footer.empty()) text += "\n" + std::string(footer);
    return text;
}

}  // namespace Game::App

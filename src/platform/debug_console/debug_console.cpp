/*
 * Turns one typed line into a call on a registered object. ExecuteAsync splits the line into
 * words, finds the command by its full name, reads each word by its parameter's kind, picks the
 * newest target with the command's prefix and type, and then either awaits the work or hands it to
 * RunStarted. Commands and targets share one process-wide registry, so both must be registered
 * before a line that uses them is run. A fault found on the way prints an error line and answers
 * false.
 */
#include "platform/debug_console/debug_console.h"

#ifndef CLAWRUN_RELEASE

#include <algorithm>
#include <charconv>
#include <map>

#include "platform/console.h"
#include "platform/exception.h"

namespace platform {
namespace {

// A live object that commands can run on. The pointer is not owned, so the object must stay alive
// as long as its registration, and `type` must be its real type because the command casts the void
// pointer back to it.
struct Target {
    uint64_t id;
    std::string prefix;
    std::type_index type;
    void* object;
};

struct Registry {
    // The transparent comparator lets HasCommand look up a string_view without building a string.
    std::map<std::string, ConsoleCommand, std::less<>> commands;  // name order for the listing
    std::vector<Target> targets;                                  // registration order
    // Starts at 1 because 0 marks a handle that holds nothing.
    uint64_t nextTargetId = 1;
};

Registry& TheRegistry() {
    // Created on the first call, so registrations made during static initialization already find
    // it built.
    static Registry registry;
    return registry;
}

bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

std::string_view TrimText(std::string_view text) {
    while (!text.empty() && IsSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsSpace(text.back())) text.remove_suffix(1);
    return text;
}

// Words split at blanks; "[a, b]" and "quoted text" stay one word each (quotes dropped).
std::optional<std::vector<std::string>> SplitLine(std::string_view line, std::string& fault) {
    std::vector<std::string> words;
    size_t i = 0;
    while (i < line.size()) {
        if (IsSpace(line[i])) {
            ++i;
            continue;
        }
        if (line[i] == '"') {
            // There are no escapes: the next quote ends the word. Two quotes in a row give an
            // empty word, which still counts as an argument.
            const size_t end = line.find('"', i + 1);
            if (end == std::string_view::npos) {
                fault = "an unclosed quote";
                return std::nullopt;
            }
            words.emplace_back(line.substr(i + 1, end - i - 1));
            i = end + 1;
        } else if (line[i] == '[') {
            const size_t end = line.find(']', i + 1);
            if (end == std::string_view::npos) {
                fault = "an unclosed '['";
                return std::nullopt;
            }
            // The brackets stay in the word because ReadArray uses them to tell a list from a
            // single bare element. They do not nest: the first ']' ends the word.
            words.emplace_back(line.substr(i, end - i + 1));
            i = end + 1;
        } else {
            // Quotes and brackets past the first character of a bare word have no special meaning:
            // a[b c] gives the words a[b and c].
            size_t end = i;
            while (end < line.size() && !IsSpace(line[end])) ++end;
            words.emplace_back(line.substr(i, end - i));
            i = end;
        }
    }
    return words;
}

// Reads one word as `kind`, or answers nullopt when it does not fit. The kind is passed apart from
// `param` because ReadArray reads its elements by param.elementKind while param.kind says Array.
std::optional<ConsoleValue> ReadScalar(ConsoleParamKind kind, std::string_view text,
                                       const ConsoleParam& param) {
    ConsoleValue value;
    const char* begin = text.data();
    const char* end = text.data() + text.size();
    switch (kind) {
        case ConsoleParamKind::Integer: {
            // from_chars accepts a minus sign but no leading plus, so the plus is stepped over.
            if (!text.empty() && text.front() == '+') ++begin;
            const auto [at, error] = std::from_chars(begin, end, value.integer);
            // `at != end` refuses leftovers: 1x parses as 1 and stops at the x. A number too large
            // for int64_t fails through `error`.
            if (text.empty() || error != std::errc() || at != end) return std::nullopt;
            return value;
        }
        case ConsoleParamKind::Float: {
            // from_chars reads the invariant form whatever the process locale.
            if (!text.empty() && text.front() == '+') ++begin;
            const auto [at, error] = std::from_chars(begin, end, value.number);
            if (text.empty() || error != std::errc() || at != end) return std::nullopt;
            return value;
        }
        case ConsoleParamKind::Text:
            value.text = std::string(text);
            return value;
        case ConsoleParamKind::Enum: {
            if (!param.parseEnum || text.empty()) return std::nullopt;
            const auto parsed = param.parseEnum(text);
            if (!parsed) return std::nullopt;
            // Both forms are kept: the number for ConsoleArgs::Enum, the typed word for Text and
            // Texts.
            value.integer = *parsed;
            value.text = std::string(text);
            return value;
        }
        case ConsoleParamKind::Array:
            // An array is not a scalar, so an array whose elements are arrays is refused as well.
            return std::nullopt;
    }
    return std::nullopt;
}

// "[a, b]" or a single bare element.
std::optional<ConsoleValue> ReadArray(std::string_view text, const ConsoleParam& param) {
    ConsoleValue array;
    std::string_view inner = text;
    if (!inner.empty() && inner.front() == '[') {
        // A quoted word can bring an opening bracket without its closing one past SplitLine, so
        // the pair is checked again.
        if (inner.size() < 2 || inner.back() != ']') return std::nullopt;
        inner = TrimText(inner.substr(1, inner.size() - 2));
        // Both [] and [ ] are valid empty arrays; without this return the loop would meet an empty
        // element and refuse them.
        if (inner.empty()) return array;
    }
    while (true) {
        const size_t comma = inner.find(',');
        // At the last element `comma` is npos, and substr then takes all that remains.
        const std::string_view element = TrimText(inner.substr(0, comma));
        // Refuses [a,,b] and [a,], and also an empty word given in place of a list.
        if (element.empty()) return std::nullopt;
        auto item = ReadScalar(param.elementKind, element, param);
        if (!item) return std::nullopt;
        array.items.push_back(std::move(*item));
        if (comma == std::string_view::npos) break;
        inner = inner.substr(comma + 1);
    }
    return array;
}

std::string ParamText(const ConsoleParam& param) {
    std::string text = param.typeName + " " + param.name;
    if (param.kind == ConsoleParamKind::Enum && !param.enumNames.empty()) {
        text += " {";
        for (size_t i = 0; i < param.enumNames.size(); ++i) text += (i ? "|" : "") + param.enumNames[i];
        text += "}";
    }
    return text;
}

// The failure's message, as the console shows it.
std::string FailureText(const std::exception_ptr& error) {
    // Rethrowing is how the type behind an exception_ptr is reached. The message is copied into
    // the returned string while the exception is still alive.
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return DescribeException(error);
    }
}

// Follows a started command to its end after ExecuteAsync has answered. Both parameters are taken
// by value so that they live in this coroutine's own frame once the caller's words are gone. The
// caller does not await this task, so a failure has to become an error line here.
Task<> RunStarted(Task<std::string> work, std::string name) {
    try {
        std::string result = co_await std::move(work);
        if (!result.empty()) Console::Log(result);
    } catch (...) {
        Console::Error(name + " failed: " + FailureText(std::current_exception()));
    }
}

}  // namespace

ConsoleParam ConsoleParam::Int(std::string name) {
    return ConsoleParam{std::move(name), ConsoleParamKind::Integer, "int", {}, {}, ConsoleParamKind::Text};
}
ConsoleParam ConsoleParam::Float(std::string name) {
    return ConsoleParam{std::move(name), ConsoleParamKind::Float, "float", {}, {}, ConsoleParamKind::Text};
}
ConsoleParam ConsoleParam::Text(std::string name) {
    return ConsoleParam{std::move(name), ConsoleParamKind::Text, "string", {}, {}, ConsoleParamKind::Text};
}
ConsoleParam ConsoleParam::Array(std::string name, ConsoleParamKind elementKind) {
    const char* element = elementKind == ConsoleParamKind::Integer ? "int"
                          : elementKind == ConsoleParamKind::Float ? "float"
                                                                   : "string";
    return ConsoleParam{std::move(name), ConsoleParamKind::Array, std::string(element) + "[]", {}, {},
                        elementKind};
}

std::vector<std::string> ConsoleArgs::Texts(size_t index) const {
    std::vector<std::string> texts;
    // ReadScalar fills `text` for texts and enums only, so an array of integers or floats gives
    // empty strings here.
    for (const auto& item : At(index).items) texts.push_back(item.text);
    return texts;
}

const ConsoleValue& ConsoleArgs::At(size_t index) const {
    if (index >= values_.size())
        Throw(ExceptionKind::IndexOutOfRange, "Index was outside the bounds of the arguments.");
    return values_[index];
}

DebugConsole::TargetHandle& DebugConsole::TargetHandle::operator=(TargetHandle&& other) noexcept {
    // Moving a handle onto itself must keep its registration. Otherwise the target held so far is
    // unregistered before the other id is taken over, and the source is left at 0 so that its
    // destructor erases nothing.
    if (this != &other) {
        Release();
        id_ = std::exchange(other.id_, 0);
    }
    return *this;
}

void DebugConsole::TargetHandle::Release() noexcept {
    // Covers default-made, moved-from and already released handles, so a second Release does
    // nothing.
    if (id_ == 0) return;
    auto& targets = TheRegistry().targets;
    // Matched by id and not by object, so an object registered twice loses just this registration.
    std::erase_if(targets, [this](const Target& t) { return t.id == id_; });
    id_ = 0;
}

void DebugConsole::Add(ConsoleCommand command) {
    auto& commands = TheRegistry().commands;
    if (commands.contains(command.name))
        Throw(ExceptionKind::Argument, "The console command " + command.name + " is registered already");
    // The key needs its own copy, as the command is moved into the entry together with its name.
    std::string name = command.name;
    commands.emplace(std::move(name), std::move(command));
}

DebugConsole::TargetHandle DebugConsole::AddTarget(std::string_view prefix, std::type_index type,
                                                   void* target) {
    auto& registry = TheRegistry();
    const uint64_t id = registry.nextTargetId++;
    registry.targets.push_back(Target{id, std::string(prefix), type, target});
    return TargetHandle(id);
}

Task<bool> DebugConsole::ExecuteAsync(std::string_view line) {
    std::string fault;
    // The words are copies, so nothing below reads `line` again.
    const auto words = SplitLine(line, fault);
    if (!words) {
        Console::Error("console: cannot read the line: " + fault);
        co_return false;
    }
    if (words->empty()) {
        Console::Error("console: empty command line");
        co_return false;
    }
    auto& registry = TheRegistry();
    // Refers into `words`, which lives in this coroutine's frame until it ends.
    const std::string& name = words->front();
    const auto found = registry.commands.find(name);
    if (found == registry.commands.end()) {
        Console::Error("console: unknown command " + name);
        co_return false;
    }
    // A copy: the command may unregister or register commands while it runs.
    const ConsoleCommand command = found->second;
    const size_t given = words->size() - 1;
    // No parameter is optional: the count must match exactly, and an empty array still has to be
    // typed as [].
    if (given != command.params.size()) {
        Console::Error(name + ": takes " + std::to_string(command.params.size()) + " arguments, got " +
                       std::to_string(given));
        co_return false;
    }
    std::vector<ConsoleValue> values;
    // All arguments are read before a target is sought or `run` is called, so a bad last argument
    // leaves the object untouched.
    for (size_t i = 0; i < command.params.size(); ++i) {
        const auto& param = command.params[i];
        const std::string& text = (*words)[i + 1];
        auto value = param.kind == ConsoleParamKind::Array ? ReadArray(text, param)
                                                           : ReadScalar(param.kind, text, param);
        if (!value) {
            Console::Error(name + ": cannot read " + param.name + " (" + param.typeName + ") from '" + text +
                           "'");
            co_return false;
        }
        values.push_back(std::move(*value));
    }
    void* target = nullptr;
    // Searched from the newest, so a later registration hides an earlier one until its handle is
    // released. The type must match too, because `run` casts the pointer without a check.
    for (auto it = registry.targets.rbegin(); it != registry.targets.rend(); ++it) {
        if (it->prefix == command.prefix && it->type == command.targetType) {
            target = it->object;
            break;
        }
    }
    if (!target) {
        Console::Error(name + ": nothing registered for " + command.prefix + " to run on");
        co_return false;
    }
    const ConsoleArgs args(std::move(values));
    Task<std::string> work;
    // A body that is a plain function can throw right here, before it hands back a task, so the
    // call needs its own catch apart from the one around the await.
    try {
        work = command.run(target, args);
    } catch (...) {
        Console::Error(name + " failed: " + FailureText(std::current_exception()));
        co_return false;
    }
    if (command.mode == ConsoleCommandMode::Started) {
        RunStarted(std::move(work), name).Forget();
        Console::Log(name + " started");
        co_return true;
    }
    try {
        std::string result = co_await std::move(work);
        // A successful awaited command leaves a line even when its result is empty. RunStarted
        // prints nothing in that case, since the start gets its own line above.
        Console::Log(result.empty() ? name + " done" : result);
    } catch (...) {
        Console::Error(name + " failed: " + FailureText(std::current_exception()));
        co_return false;
    }
    co_return true;
}

bool DebugConsole::HasCommand(std::string_view name) {
    return TheRegistry().commands.contains(name);
}

bool DebugConsole::HasTarget(std::string_view prefix) {
    const auto& targets = TheRegistry().targets;
    // Compares the prefix alone, while ExecuteAsync also compares the type, so true here does not
    // promise that a given command finds its target.
    return std::any_of(targets.begin(), targets.end(), [&](const Target& t) { return t.prefix == prefix; });
}

std::vector<std::string> DebugConsole::ListLines() {
    std::vector<std::string> lines;
    for (const auto& [name, command] : TheRegistry().commands) {
        // The parentheses stay even without parameters, as in "gameplay.start () [started]".
        std::string line = name + " (";
        for (size_t i = 0; i < command.params.size(); ++i)
            line += (i ? ", " : "") + ParamText(command.params[i]);
        line += ")";
        if (command.mode == ConsoleCommandMode::Started) line += " [started]";
        if (!command.description.empty()) line += " - " + command.description;
        lines.push_back(std::move(line));
    }
    return lines;
}

std::vector<std::string> DebugConsole::CommandNames() {
    std::vector<std::string> names;
    for (const auto& entry : TheRegistry().commands) names.push_back(entry.first);
    return names;
}

void DebugConsole::ResetForTesting() {
    // nextTargetId is left as it is: a handle that outlives the reset then cannot match, and
    // erase, a target registered afterwards.
    auto& registry = TheRegistry();
    registry.commands.clear();
    registry.targets.clear();
}

}  // namespace platform

#endif  // CLAWRUN_RELEASE

#pragma once

// The development console: commands typed as one line ("gameplay.save.disable",
// "gameplay.spell.add 0 3"), each run on the object registered for its prefix. A shipping build
// (CLAWRUN_RELEASE) holds none of it; callers wrap their registrations in the same test.
#ifndef CLAWRUN_RELEASE

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <utility>
#include <vector>

#include "platform/enums/enum.h"
#include "platform/tasks/task.h"

namespace platform {

enum class ConsoleParamKind { Integer, Float, Text, Enum, Array };

// One typed parameter of a command.
struct ConsoleParam {
    std::string name;
    ConsoleParamKind kind = ConsoleParamKind::Text;
    // Shown by the listing: "int", "float", "string", the enum's name, "string[]"...
    std::string typeName;
    // Enums: the names a value may be given by, and the parse (a name or a number).
    std::vector<std::string> enumNames;
    std::function<std::optional<int64_t>(std::string_view)> parseEnum;
    // Arrays: the kind of each element (an integer, a float or a text).
    ConsoleParamKind elementKind = ConsoleParamKind::Text;

    static ConsoleParam Int(std::string name);
    static ConsoleParam Float(std::string name);
    static ConsoleParam Text(std::string name);
    static ConsoleParam Array(std::string name, ConsoleParamKind elementKind = ConsoleParamKind::Text);
    template <NamedEnum E>
    static ConsoleParam Enum(std::string name, std::string typeName);
};

// A read argument: integers and enums in `integer`, floats in `number`, texts in `text`,
// arrays in `items`.
struct ConsoleValue {
    int64_t integer = 0;
    double number = 0;
    std::string text;
    std::vector<ConsoleValue> items;
};

class ConsoleArgs {
public:
    explicit ConsoleArgs(std::vector<ConsoleValue> values) : values_(std::move(values)) {}
    size_t Count() const noexcept { return values_.size(); }
    int64_t Int(size_t index) const { return At(index).integer; }
    double Float(size_t index) const { return At(index).number; }
    const std::string& Text(size_t index) const { return At(index).text; }
    const std::vector<ConsoleValue>& Array(size_t index) const { return At(index).items; }
    // The texts of an array argument.
    std::vector<std::string> Texts(size_t index) const;
    template <class E>
    E Enum(size_t index) const {
        return static_cast<E>(At(index).integer);
    }

private:
    const ConsoleValue& At(size_t index) const;
    std::vector<ConsoleValue> values_;
};

// Awaited: the console waits for the command and prints its result. Started: the console only
// starts it; a later failure is still printed.
enum class ConsoleCommandMode { Awaited, Started };

struct ConsoleCommand {
    std::string name;  // prefix included
    std::string prefix;
    std::string description;
    std::vector<ConsoleParam> params;
    ConsoleCommandMode mode = ConsoleCommandMode::Awaited;
    std::type_index targetType = typeid(void);
    // A non-empty result is printed. The arguments are the command's own copy: a started
    // command may still read them after the line has been handled.
    std::function<Task<std::string>(void* target, ConsoleArgs args)> run;
};

class DebugConsole {
public:
    // Unregisters its target when destroyed.
    class TargetHandle {
    public:
        TargetHandle() = default;
        TargetHandle(TargetHandle&& other) noexcept : id_(std::exchange(other.id_, 0)) {}
        TargetHandle& operator=(TargetHandle&& other) noexcept;
        TargetHandle(const TargetHandle&) = delete;
        TargetHandle& operator=(const TargetHandle&) = delete;
        ~TargetHandle() { Release(); }
        void Release() noexcept;

    private:
        friend class DebugConsole;
        explicit TargetHandle(uint64_t id) : id_(id) {}
        uint64_t id_ = 0;
    };

    template <class T>
    using Body = std::function<Task<std::string>(T& target, ConsoleArgs args)>;

    // A command `prefix` + `name` of the class T. A name registered twice fails.
    template <class T>
    static void Register(std::string_view prefix, std::string_view name, std::string description,
                         std::vector<ConsoleParam> params, ConsoleCommandMode mode, Body<T> body) {
        ConsoleCommand command;
        command.name = std::string(prefix) + std::string(name);
        command.prefix = std::string(prefix);
        command.description = std::move(description);
        command.params = std::move(params);
        command.mode = mode;
        command.targetType = typeid(T);
        command.run = [body = std::move(body)](void* target, ConsoleArgs args) {
            return body(*static_cast<T*>(target), std::move(args));
        };
        Add(std::move(command));
    }

    // The object the commands of `prefix` run on while the handle lives; the latest one wins.
    template <class T>
    [[nodiscard]] static TargetHandle RegisterTarget(std::string_view prefix, T& target) {
        return AddTarget(prefix, typeid(T), &target);
    }

    // Reads and runs one line. False, with one error line naming the fault, when nothing ran or
    // an awaited command failed; a started command answers true once started.
    static Task<bool> ExecuteAsync(std::string_view line);

    static bool HasCommand(std::string_view name);
    static bool HasTarget(std::string_view prefix);
    // Every command in name order, its parameters and its description, one line each.
    static std::vector<std::string> ListLines();
    static std::vector<std::string> CommandNames();

    // Forgets every command and target.
    static void ResetForTesting();

private:
    static void Add(ConsoleCommand command);
    static TargetHandle AddTarget(std::string_view prefix, std::type_index type, void* target);
};

template <NamedEnum E>
ConsoleParam ConsoleParam::Enum(std::string name, std::string typeName) {
    ConsoleParam param;
    param.name = std::move(name);
    param.kind = ConsoleParamKind::Enum;
    param.typeName = std::move(typeName);
    for (const auto& entry : EnumEntries<E>()) param.enumNames.emplace_back(entry.name);
    param.parseEnum = [](std::string_view text) -> std::optional<int64_t> {
        auto value = EnumTryParse<E>(text, true);
        if (!value) return std::nullopt;
        return static_cast<int64_t>(EnumToInt(*value));
    };
    return param;
}

}  // namespace platform

#endif  // CLAWRUN_RELEASE

#pragma once

#include <string>
#include <string_view>

#include "platform/json/codec.h"
#include "platform/json/settings.h"

// Whole texts to and from values, through the field lists.
namespace platform::json {

struct ReadReport {
    int memberErrors = 0;  // member errors logged and recovered during the read
};

// Parses one JSON text. With `strict` false, anything after the root value is not looked at.
// A malformed text raises a Format exception with the parser's message.
Json ParseText(std::string_view text, bool strict);

namespace detail {
// Logs that `count` ill-formed UTF-8 sequences were written as U+FFFD, naming the record of the
// current RecordKeyScope when there is one.
void WarnRepairedText(size_t count);
}  // namespace detail

template <class T>
std::string ToJson(const T& value, const JsonSettings& settings) {
    JsonWriter writer(settings.indent);
    WriteContext ctx(settings);
    WriteValue(writer, value, ctx);
    if (writer.Repaired()) detail::WarnRepairedText(writer.Repaired());
    return writer.Take();
}

// Reads `text` into `out`. Answers false when the text holds no value (null) or, with member
// recovery on, when the root itself could not be read (the error is reported as a member error
// of no object). Without recovery every error raises.
template <class T>
bool FromJson(std::string_view text, T& out, const JsonSettings& settings, ReadReport* report = nullptr) {
    ReadContext ctx(settings);
    auto finish = [&](bool ok) {
        if (report) report->memberErrors = ctx.memberErrors;
        return ok;
    };
    Json root;
    if (!settings.recoverMemberErrors) {
        root = ParseText(text, settings.checkAdditionalContent);
        if (root.is_null()) return finish(false);
        ReadValue(root, out, ctx);
        return finish(true);
    }
    try {
        root = ParseText(text, settings.checkAdditionalContent);
        if (root.is_null()) return finish(false);
        ReadValue(root, out, ctx);
    } catch (const std::exception& e) {
        ctx.path.clear();
        ctx.ReportMemberError({}, {}, e.what());
        return finish(false);
    }
    return finish(true);
}

// A value seen only as "something the record layer can write or read", for interfaces that
// cannot be templates (the storage converter).
struct ConstValueRef {
    const void* object;
    std::string (*write)(const void*, const JsonSettings&);

    template <class T>
    static ConstValueRef Of(const T& value) {
        return {&value,
                [](const void* p, const JsonSettings& s) { return ToJson(*static_cast<const T*>(p), s); }};
    }
};

struct ValueRef {
    void* object;
    bool (*read)(std::string_view, void*, const JsonSettings&, ReadReport*);

    template <class T>
    static ValueRef Of(T& value) {
        return {&value, [](std::string_view text, void* p, const JsonSettings& s, ReadReport* r) {
                    return FromJson(text, *static_cast<T*>(p), s, r);
                }};
    }
};

}  // namespace platform::json

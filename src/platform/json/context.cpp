#include "platform/json/context.h"

#include "platform/exception.h"

namespace platform::json {

std::string ReadContext::PathText() const {
    std::string text;
    for (const auto& part : path) {
        if (part.index >= 0) {
            text += '[';
            text += std::to_string(part.index);
            text += ']';
        } else {
            if (!text.empty()) text += '.';
            text += part.key;
        }
    }
    return text;
}

void ReadContext::ReportMemberError(std::string_view objectType, std::string_view member,
                                    std::string_view message) {
    ++memberErrors;
    std::string pathText = PathText();
    MemberError error{objectType, member, pathText, message};
    (settings.onMemberError ? settings.onMemberError : LogMemberError)(error);
}

void FailRead(const ReadContext& ctx, std::string_view what) {
    std::string text(what);
    text += " Path '";
    text += ctx.PathText();
    text += "'.";
    throw Exception(std::move(text), ExceptionKind::Format);
}

}  // namespace platform::json

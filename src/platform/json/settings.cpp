/*
 * Builds the three settings presets as changes to the member defaults of JsonSettings, and words
 * the default console report of a member error.
 */
#include "platform/json/settings.h"

#include "platform/console.h"

namespace platform::json {

JsonSettings JsonSettings::Persisted() {
    // The member defaults are the persisted form, so changing one changes this preset and any
    // other that does not override it.
    return JsonSettings{};
}

JsonSettings JsonSettings::Defaults() {
    JsonSettings s;
    s.typeNames = false;
    s.writeAbsentAsNull = true;
    s.ignoreNullOnRead = false;
    s.recoverMemberErrors = false;
    return s;
}

JsonSettings JsonSettings::Table(bool indented) {
    JsonSettings s;
    s.typeTagName = "typeName";
    s.indent = indented ? 2 : -1;
    s.coerceStrings = true;
    return s;
}

void LogMemberError(const MemberError& error) {
    std::string text;
    if (!error.objectType.empty()) {
        text.append("Error when convert ").append(error.objectType).append(" field: ");
    } else {
        text.append("Error when convert: ");
    }
    text.append(error.member).append("\n").append(error.message);
    Console::Error(text);
}

}  // namespace platform::json

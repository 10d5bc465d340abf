#pragma once

#include <string>
#include <string_view>

namespace platform::json {

// One member that could not be read. `objectType` is empty when no object was being filled
// (the text was not JSON at all, or the root had the wrong kind).
struct MemberError {
    std::string_view objectType;
    std::string_view member;
    std::string_view path;
    std::string_view message;
};

using MemberErrorHandler = void (*)(const MemberError&);

// Reader and writer settings, as one value.
struct JsonSettings {
    // The name of the type tag written on a value whose type differs from its declared one.
    // Reading accepts both "$type" and "typeName".
    std::string typeTagName = "$type";
    // Write type tags where needed, and honour them on reading.
    bool typeNames = true;
    // Spaces per level; negative writes compact text.
    int indent = -1;
    // An absent member (empty optional, null pointer) is written as null instead of left out.
    bool writeAbsentAsNull = false;
    // An explicit null on reading leaves the member as the record's constructor set it.
    bool ignoreNullOnRead = true;
    // A member that cannot be read is reported to `onMemberError`, keeps its constructor value,
    // and the rest of the record is read. Off: the first error fails the whole read.
    bool recoverMemberErrors = true;
    // Strings are accepted for numbers and booleans (the table form holds every cell as text).
    bool coerceStrings = false;
    // Fail on anything but blanks after the root value.
    bool checkAdditionalContent = false;
    // For records the game writes itself and reads back (the saved run): an unknown member, a
    // number no value of its field can hold (NaN, an infinity, a float overflowing) is a member
    // error rather than read without a word, since no save of the game holds one.
    bool strictMembers = false;
    // Members are matched with the object's keys ignoring letter case (servers that write
    // "Code" or "CODE"); the first key that matches a member is read.
    bool ignoreCaseNames = false;
    // Any member the record does not declare fails the read (strictMembers only reports it).
    bool unknownMembersAsErrors = false;
    // Null: the record layer's own texts (LogMemberError).
    MemberErrorHandler onMemberError = nullptr;

    // Persisted records: compact, absent members left out, nulls ignored, member-error recovery.
    static JsonSettings Persisted();
    // The writer's default form: compact, absent members written as null, no type names,
    // errors not recovered.
    static JsonSettings Defaults();
    // Configuration tables: tags named "typeName", strings coerced, member-error recovery.
    static JsonSettings Table(bool indented);
};

// The default report of a member error, one error entry on the console:
// "Error when convert {type} field: {member}\n{message}", or without an object being filled
// "Error when convert: {member}\n{message}".
void LogMemberError(const MemberError& error);

}  // namespace platform::json

/*
 * Turns the compiler's type names into dotted names for messages, and cuts them to their last
 * segment.
 */
#include "core/class_name.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace Quendar::Core {

std::string ClassName(const std::type_info& type) {
    int status = 0;
    // The demangler allocates its result with malloc, so it must be released with free, not
    // delete.
    std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    std::string raw = status == 0 && demangled ? std::string(demangled.get()) : std::string(type.name());
    std::string out;
    out.reserve(raw.size());
    for (size_t i = 0; i < raw.size(); ++i) {
        if (raw[i] == ':' && i + 1 < raw.size() && raw[i + 1] == ':') {
            out.push_back('.');
            // Skips the second colon of the pair.
            ++i;
        } else {
            out.push_back(raw[i]);
        }
    }
    return out;
}

std::string_view ShortName(std::string_view fullName) noexcept {
    int depth = 0;
    size_t start = 0;
    // For "A.Box<B.C>" the dot inside the brackets is at depth 1, so the result is "Box<B.C>".
    for (size_t i = 0; i < fullName.size(); ++i) {
        char c = fullName[i];
        if (c == '<' || c == '(')
            ++depth;
        else if (c == '>' || c == ')')
            --depth;
        else if (c == '.' && depth == 0)
            start = i + 1;
    }
    return fullName.substr(start);
}

std::string ShortClassName(const std::type_info& type) {
    // The view points into a temporary, so it is copied before the statement ends.
    return std::string(ShortName(ClassName(type)));
}

}  // namespace Quendar::Core

/*
 * Turns a type's mangled name into a readable one with dots between scopes, so demo::Bag becomes
 * demo.Bag.
 */
#include "platform/json/type_name.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace platform::json {

std::string DemangledName(const std::type_info& type) {
    int status = 0;
    // The demangler returns memory from malloc, so std::free must release it; if it fails, the
    // mangled name is used.
    std::unique_ptr<char, void (*)(void*)> raw(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                               std::free);
    std::string name = status == 0 && raw ? raw.get() : type.name();
    std::string out;
    out.reserve(name.size());
    for (size_t i = 0; i < name.size(); ++i) {
        if (name[i] == ':' && i + 1 < name.size() && name[i + 1] == ':') {
            out += '.';
            ++i;
        } else {
            out += name[i];
        }
    }
    return out;
}

}  // namespace platform::json

#pragma once

#include <string>
#include <string_view>
#include <typeinfo>

namespace Quendar::Core {

// The readable name of a runtime class for messages: demangled, with "::" written as ".".
std::string ClassName(const std::type_info& type);
// The name without its namespaces and enclosing classes ("Quendar.Core.Foo" gives "Foo").
std::string ShortClassName(const std::type_info& type);
// The last segment of a full name, ignoring dots inside template arguments.
std::string_view ShortName(std::string_view fullName) noexcept;

template <class T>
const std::string& ClassName() {
    static const std::string name = ClassName(typeid(T));
    return name;
}
template <class T>
const std::string& ShortClassName() {
    static const std::string name = ShortClassName(typeid(T));
    return name;
}

}  // namespace Quendar::Core

#pragma once

#include <string>
#include <typeinfo>

namespace platform::json {

// The readable name of a type for messages: namespaces and nested types joined by ".".
std::string DemangledName(const std::type_info& type);

template <class T>
const std::string& TypeName() {
    static const std::string name = DemangledName(typeid(T));
    return name;
}

}  // namespace platform::json

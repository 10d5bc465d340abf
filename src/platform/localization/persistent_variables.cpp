/*
 * Stores variables in a map of maps and announces each real change. Set writes before it raises
 * ValueChanged, so a handler that calls Get sees the new value.
 */
#include "platform/localization/persistent_variables.h"

namespace platform {

void PersistentVariables::Set(const std::string& group, const std::string& name, FormatArgument value) {
    auto& variables = groups_[group];
    if (auto it = variables.find(name); it != variables.end()) {
        if (it->second == value) return;
        it->second = std::move(value);
    } else {
        variables.emplace(name, std::move(value));
    }
    ValueChanged.Invoke(group, name);
}

std::optional<FormatArgument> PersistentVariables::Get(const std::string& group,
                                                       const std::string& name) const {
    auto g = groups_.find(group);
    if (g == groups_.end()) return std::nullopt;
    auto v = g->second.find(name);
    if (v == g->second.end()) return std::nullopt;
    return v->second;
}

std::optional<FormatArgument> PersistentVariables::Get(const std::string& path) const {
    // Splits at the first dot: "a.b.c" reads variable "b.c" of group "a". A path without a dot
    // finds nothing.
    const size_t dot = path.find('.');
    if (dot == std::string::npos) return std::nullopt;
    return Get(path.substr(0, dot), path.substr(dot + 1));
}

}  // namespace platform

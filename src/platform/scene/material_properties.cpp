#include "platform/scene/material_properties.h"

#include <mutex>
#include <unordered_map>
#include <vector>

namespace platform {

namespace {
struct PropertyIds {
    std::mutex mutex;
    std::unordered_map<std::string, int32_t> ids;
    std::vector<std::string> names{""};  // id 0 is never handed out
};
PropertyIds& Ids() {
    static PropertyIds ids;
    return ids;
}
}  // namespace

int32_t MaterialProperties::PropertyToId(std::string_view name) {
    auto& table = Ids();
    std::lock_guard lock(table.mutex);
    auto [it, added] = table.ids.try_emplace(std::string(name), static_cast<int32_t>(table.names.size()));
    if (added) table.names.emplace_back(name);
    return it->second;
}

std::string MaterialProperties::PropertyName(int32_t id) {
    auto& table = Ids();
    std::lock_guard lock(table.mutex);
    if (id <= 0 || static_cast<size_t>(id) >= table.names.size()) return {};
    return table.names[static_cast<size_t>(id)];
}

}  // namespace platform

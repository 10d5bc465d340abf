/*
 * Hands out process-wide ids for shader property names and turns a material's values into the
 * settings a quad is drawn with. Both directions of the name table sit behind one mutex.
 * QuadMaterialOf looks its three ids up once and then reads each property from the overrides
 * before the material.
 */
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
    // The next id is the current length of names, so the first name gets 1 and the second 2; a
    // known name keeps its id and the candidate is dropped.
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

#include "platform/scene/material.h"

namespace platform {

std::optional<QuadMaterial> QuadMaterialOf(const MaterialProperties* material,
                                           const MaterialProperties* overrides) {
    static const int32_t outlineColor = MaterialProperties::PropertyToId("_OutlineColor");
    static const int32_t outlineAlpha = MaterialProperties::PropertyToId("_OutlineAlpha");
    static const int32_t gradBlend = MaterialProperties::PropertyToId("_GradBlend");
    bool any = false;
    auto has = [&](int32_t id) {
        return (overrides && overrides->HasProperty(id)) || (material && material->HasProperty(id));
    };
    // This test accepts a value of whatever kind, while the reads below need the right one: an
    // _OutlineAlpha stored as a colour yields a QuadMaterial, but its alpha falls back to the
    // material or 0.
    for (int32_t id : {outlineColor, outlineAlpha, gradBlend}) any = any || has(id);
    if (!any) return std::nullopt;
    QuadMaterial out;
    auto color = [&](int32_t id) {
        if (overrides)
            if (auto c = overrides->FindColor(id)) return *c;
        return material ? material->GetColor(id) : Color{0, 0, 0, 0};
    };
    auto number = [&](int32_t id) {
        if (overrides)
            if (auto f = overrides->FindFloat(id)) return *f;
        return material ? material->GetFloat(id) : 0.0f;
    };
    out.outlineColor = color(outlineColor);
    out.outlineAlpha = number(outlineAlpha);
    out.gradBlend = number(gradBlend);
    return out;
}

}  // namespace platform

#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/draw/draw_list.h"
#include "platform/scene/material_properties.h"

namespace platform {

// A shader and its property values, shared by every renderer that uses it (the item views share
// one); what differs per renderer goes in its MaterialPropertyBlock.
class Material : public MaterialProperties {
public:
    explicit Material(std::string shader = "Sprites/Default") : shader_(std::move(shader)) {}

    const std::string& shader() const noexcept { return shader_; }
    // A copy with the same shader and values, for a renderer that needs its own.
    std::shared_ptr<Material> Copy() const { return std::make_shared<Material>(*this); }

private:
    std::string shader_;
};

using MaterialPtr = std::shared_ptr<Material>;

// The outline and rank-gradient looks of a material's values, each read from `overrides` (a
// renderer's property block) first, then `material`; none when neither holds any of the three
// properties, so plain materials draw as before.
std::optional<QuadMaterial> QuadMaterialOf(const MaterialProperties* material,
                                           const MaterialProperties* overrides = nullptr);

}  // namespace platform

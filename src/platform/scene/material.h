#pragma once

#include <memory>
#include <string>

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

}  // namespace platform

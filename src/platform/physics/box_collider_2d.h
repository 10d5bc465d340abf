#pragma once

#include "platform/physics/collider_2d.h"

namespace platform {

struct BoxCollider2DSettings {
    Collider2DSettings collider;
    Vector2 size{1, 1};
};

class BoxCollider2D : public Collider2D {
public:
    using Settings = BoxCollider2DSettings;

    BoxCollider2D() = default;
    explicit BoxCollider2D(const Settings& settings);

    const Settings& settings() const noexcept { return settings_; }
    void SetSettings(const Settings& settings);
    Vector2 size() const noexcept { return settings_.size; }
    void SetSize(Vector2 size);

    std::vector<ColliderShape> Shapes() const override;
    const char* TypeName() const override { return "BoxCollider2D"; }
    std::shared_ptr<Component> Clone() const override;

protected:
    const Collider2DSettings& Common() const override { return settings_.collider; }
    Collider2DSettings& MutableCommon() override { return settings_.collider; }

private:
    static void Check(const Settings& settings);
    Settings settings_;
};

}  // namespace platform

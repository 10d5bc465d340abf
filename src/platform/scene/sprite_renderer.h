#pragma once

#include <cstdint>
#include <string>

#include "platform/draw/sprite.h"
#include "platform/math/color.h"
#include "platform/math/vector.h"
#include "platform/scene/component.h"
#include "platform/scene/material.h"
#include "platform/scene/material_property_block.h"

namespace platform {

// A sprite drawn in the world at its node: sized by its pixels over its pixels per unit, placed
// by its pivot, turned and scaled with the node. World sprites draw under the UI, by sorting
// layer, then order in the layer, then creation (the earlier made below).
class SpriteRenderer : public Component {
public:
    struct Settings {
        SpritePtr sprite;
        Color color = Color::white();
        bool flipX = false, flipY = false;
        std::string sortingLayerName = "Default";
        int sortingOrder = 0;
        // Drawn at this size in world units (before the node's scale), stretched; zero keeps the
        // sprite's own size (its pixels over its pixels per unit). A view that swaps its picture
        // keeps its size so.
        Vector2 size{};
        // Shared with the renderer's copies; null draws with the default sprite shader.
        MaterialPtr sharedMaterial;
    };

    SpriteRenderer();

    const Settings& settings() const noexcept { return settings_; }
    const SpritePtr& sprite() const noexcept { return settings_.sprite; }
    void SetSprite(SpritePtr s) noexcept { settings_.sprite = std::move(s); }
    Color color() const noexcept { return settings_.color; }
    void SetColor(Color c) noexcept { settings_.color = c; }
    float alpha() const noexcept { return settings_.color.a; }
    void SetAlpha(float a) noexcept { settings_.color.a = a; }
    bool flipX() const noexcept { return settings_.flipX; }
    void SetFlipX(bool on) noexcept { settings_.flipX = on; }
    bool flipY() const noexcept { return settings_.flipY; }
    void SetFlipY(bool on) noexcept { settings_.flipY = on; }
    // An unknown layer name draws as "Default".
    const std::string& sortingLayerName() const noexcept { return settings_.sortingLayerName; }
    void SetSortingLayerName(std::string name) { settings_.sortingLayerName = std::move(name); }
    int sortingOrder() const noexcept { return settings_.sortingOrder; }
    void SetSortingOrder(int order) noexcept { settings_.sortingOrder = order; }
    Vector2 size() const noexcept { return settings_.size; }
    void SetSize(Vector2 size) noexcept { settings_.size = size; }

    const MaterialPtr& sharedMaterial() const noexcept { return settings_.sharedMaterial; }
    void SetSharedMaterial(MaterialPtr material) noexcept { settings_.sharedMaterial = std::move(material); }
    // The renderer's own values over its material, set and read back whole; a new block replaces
    // the previous one, an empty block clears it. Run-time state: copies start without one.
    void SetPropertyBlock(const MaterialPropertyBlock& block) { propertyBlock_ = block; }
    void GetPropertyBlock(MaterialPropertyBlock& out) const { out = propertyBlock_; }
    bool HasPropertyBlock() const noexcept { return !propertyBlock_.isEmpty(); }

    // Which was made first, for ties in the draw order (a copy counts as made when copied).
    uint64_t creationIndex() const noexcept { return creation_; }

    std::shared_ptr<Component> Clone() const override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Settings settings_;
    MaterialPropertyBlock propertyBlock_;
    uint64_t creation_;
};

}  // namespace platform

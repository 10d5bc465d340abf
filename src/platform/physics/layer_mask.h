#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace platform {

class GameObject;

// The project's 32 layers by name, and masks over them. Layer 0 is "Default" and 5 is "UI"; the
// other names are the project's to set.
struct LayerMask {
    static constexpr int kLayerCount = 32;

    uint32_t value = 0;

    constexpr LayerMask() = default;
    constexpr explicit LayerMask(uint32_t bits) : value(bits) {}
    static constexpr LayerMask Everything() { return LayerMask(0xFFFFFFFFu); }
    static constexpr LayerMask Of(int layer) { return LayerMask(1u << static_cast<uint32_t>(layer)); }

    constexpr bool Contains(int layer) const {
        return layer >= 0 && layer < kLayerCount && (value >> static_cast<uint32_t>(layer)) & 1u;
    }
    constexpr bool operator==(const LayerMask&) const = default;

    // The mask of the named layers; an unknown name is an argument error naming it.
    static LayerMask GetMask(std::initializer_list<std::string_view> names);
    // The layer of a name, or -1 when no layer has it.
    static int NameToLayer(std::string_view name);
    // The name of a layer ("" for an unnamed one or an index out of range).
    static const std::string& LayerToName(int layer);
    // Names a layer; "Default" (0) and "UI" (5) stay where they are.
    static void SetLayerName(int layer, std::string name);
    // The layer a mask stands for where one layer is meant: its lowest set bit, 0 for none.
    static constexpr int LayerOf(LayerMask mask) {
        if (mask.value == 0) return 0;
        int layer = 0;
        while (!((mask.value >> static_cast<uint32_t>(layer)) & 1u)) ++layer;
        return layer;
    }
};

// Puts `object` and all its descendants on the layer of `mask` (LayerMask::LayerOf); nothing for
// a missing object.
void SetLayerRecursively(GameObject* object, LayerMask mask);

}  // namespace platform

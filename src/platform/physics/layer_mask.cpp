/*
 * Keeps one table of layer names for the whole process and turns names into indices and masks.
 * Lookups, masks and renames share that table, so a rename is seen by the next lookup.
 */
#include "platform/physics/layer_mask.h"

#include <array>

#include "platform/exception.h"
#include "platform/scene/game_object.h"

namespace platform {
namespace {

// Built on first use, so it is ready however early a caller asks. Layers other than 0 and 5 start
// with empty names.
std::array<std::string, LayerMask::kLayerCount>& Names() {
    static std::array<std::string, LayerMask::kLayerCount> names = [] {
        std::array<std::string, LayerMask::kLayerCount> n;
        n[0] = "Default";
        n[5] = "UI";
        return n;
    }();
    return names;
}

}  // namespace

LayerMask LayerMask::GetMask(std::initializer_list<std::string_view> names) {
    LayerMask mask;
    for (std::string_view name : names) {
        int layer = NameToLayer(name);
        if (layer < 0)
            Throw(ExceptionKind::Argument, "LayerMask: no layer is named \"" + std::string(name) + "\".");
        // Layer n is bit n: "Default" and "UI" give 1 | 32 = 33. An empty list gives an empty
        // mask.
        mask.value |= 1u << static_cast<uint32_t>(layer);
    }
    return mask;
}

int LayerMask::NameToLayer(std::string_view name) {
    // Without this, an empty name would match the first unnamed layer.
    if (name.empty()) return -1;
    auto& names = Names();
    for (int i = 0; i < kLayerCount; ++i)
        if (names[static_cast<size_t>(i)] == name) return i;
    return -1;
}

const std::string& LayerMask::LayerToName(int layer) {
    // Static because a reference to it is returned.
    static const std::string kNone;
    if (layer < 0 || layer >= kLayerCount) return kNone;
    return Names()[static_cast<size_t>(layer)];
}

void LayerMask::SetLayerName(int layer, std::string name) {
    if (layer < 0 || layer >= kLayerCount)
        Throw(ExceptionKind::ArgumentOutOfRange,
              "LayerMask: layer " + std::to_string(layer) + " is not 0..31.");
    if (layer == 0 || layer == 5)
        Throw(ExceptionKind::Argument, "LayerMask: layer " + std::to_string(layer) + " keeps its name.");
    // Giving a layer the name it already has is allowed. An empty name finds no layer, so it
    // passes and leaves the layer unnamed, as many may be.
    const int existing = NameToLayer(name);
    if (existing >= 0 && existing != layer)
        Throw(ExceptionKind::Argument,
              "LayerMask: \"" + name + "\" already names layer " + std::to_string(existing) + ".");
    Names()[static_cast<size_t>(layer)] = std::move(name);
}

void SetLayerRecursively(GameObject* object, LayerMask mask) {
    if (!object || !object->IsAlive()) return;
    object->SetLayerRecursively(LayerMask::LayerOf(mask));
}

}  // namespace platform

#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/draw/sprite.h"
#include "platform/math/rect.h"
#include "platform/math/vector.h"

namespace platform {

struct AssetEntry;

struct SkeletonEventData {
    std::string name;
    float time = 0;
};

struct SkeletonAnimationData {
    std::string name;
    float duration = 0;
    std::vector<SkeletonEventData> events;  // by time
};

struct SkeletonBoneData {
    std::string name;
    Vector2 offset{};  // skeleton space, from the skeleton's origin
};

// The frames one skin shows for one animation: one sprite, or a strip played over its duration.
struct SkeletonFrames {
    std::string skin;
    std::string animation;  // empty: every animation of the skin without frames of its own
    std::vector<SpritePtr> sprites;
};

// A skeletal character's stand-in, from a "skeleton" asset: skins, timed animations with named
// events, bones at fixed offsets, bounds, and the pictures drawn for each skin and animation.
struct SkeletonData {
    std::string name;
    std::vector<std::string> skins;
    std::vector<SkeletonAnimationData> animations;
    std::vector<SkeletonBoneData> bones;
    Rect bounds{-50, 0, 100, 100};  // skeleton space

    const SkeletonAnimationData* FindAnimation(std::string_view animation) const;
    const SkeletonBoneData* FindBone(std::string_view bone) const;
    bool HasSkin(std::string_view skin) const;
    // The frames of a skin's animation, falling back to the skin's own; null when none.
    const SkeletonFrames* FramesOf(std::string_view skin, std::string_view animation) const;

    std::vector<SkeletonFrames> frames;

    // Fails naming `address` and the field: no skins, no animations, a duration below 0, an event
    // past its animation's end, a malformed bone or bounds. Sprite addresses are loaded through
    // the sprite loader.
    static std::shared_ptr<SkeletonData> Read(const nlohmann::json& data, std::string_view address);
};

std::shared_ptr<const SkeletonData> LoadAssetOf(std::type_identity<SkeletonData>, const AssetEntry& entry);
inline bool IsAssetTypeOf(std::type_identity<SkeletonData>, std::string_view type) {
    return type == "skeleton";
}

}  // namespace platform

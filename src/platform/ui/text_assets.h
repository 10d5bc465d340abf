#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/assets/asset_catalogue.h"
#include "platform/math/color.h"
#include "platform/math/rect.h"

namespace platform {

// The text package's settings, at the built-in path "TMP Settings": which font asset and sprite
// sheet a text uses unless told otherwise, and the built-in folders they and the gradient
// presets are found under.
struct TextSettings {
    static constexpr const char* kPath = "TMP Settings";
    std::string defaultFontAsset = "DejaVuSans";
    std::string defaultSpriteAsset = "Default Sprite Sheet";
    std::string fontAssetPath = "Fonts & Materials/";
    std::string spriteAssetPath = "Sprite Assets/";
    std::string gradientPath = "Color Gradient Presets/";
};

// A font asset: a face of the font registry under the name texts give.
struct FontAsset {
    std::string name;
    std::string font;  // the FontRegistry name ("DejaVuSans", "DejaVuSans-Bold")
};

// A sheet of inline icons in one texture, in index order; `<sprite index=0>` is the first. A glyph
// may name a picture of its own (an art row) instead, so icons drawn elsewhere need no copy here.
struct SpriteAsset {
    struct Glyph {
        std::string name;
        Rect region;          // pixels of the texture, top-left origin
        std::string texture;  // its own picture's address; empty: the sheet's texture
    };
    std::string name;
    std::string texture;  // texture address
    std::vector<Glyph> sprites;
    // By name (exactly, else ignoring case), or by index; null when there is none.
    const Glyph* Find(std::string_view name) const;
    const Glyph* At(int index) const;
    // The texture the glyph's region lies in.
    const std::string& TextureOf(const Glyph& glyph) const {
        return glyph.texture.empty() ? texture : glyph.texture;
    }
};

// A style preset of a text (what a font material sets): face colour, outline and underlay.
// Outline width and underlay offset are fractions of the font size.
struct FontMaterial {
    std::string name;
    Color faceColor = Color::white();
    float outlineWidth = 0;
    Color outlineColor = Color::black();
    bool underlay = false;
    Color underlayColor{0, 0, 0, 0.5f};
    std::array<float, 2> underlayOffset{0.04f, -0.04f};
};

// A vertex gradient preset: the colours of a glyph's four corners.
struct TextGradient {
    std::string name;
    Color topLeft = Color::white(), topRight = Color::white(), bottomLeft = Color::white(),
          bottomRight = Color::white();
};

// Built from the entry's file (a JSON object); a missing or bad field is an error naming the
// address and the field, and a sheet sprite outside its texture names the sprite.
std::shared_ptr<const TextSettings> LoadAssetOf(std::type_identity<TextSettings>, const AssetEntry& entry);
std::shared_ptr<const FontAsset> LoadAssetOf(std::type_identity<FontAsset>, const AssetEntry& entry);
std::shared_ptr<const SpriteAsset> LoadAssetOf(std::type_identity<SpriteAsset>, const AssetEntry& entry);
std::shared_ptr<const FontMaterial> LoadAssetOf(std::type_identity<FontMaterial>, const AssetEntry& entry);
std::shared_ptr<const TextGradient> LoadAssetOf(std::type_identity<TextGradient>, const AssetEntry& entry);
inline bool IsAssetTypeOf(std::type_identity<TextSettings>, std::string_view t) {
    return t == "text_settings";
}
inline bool IsAssetTypeOf(std::type_identity<FontAsset>, std::string_view t) {
    return t == "font_asset";
}
inline bool IsAssetTypeOf(std::type_identity<SpriteAsset>, std::string_view t) {
    return t == "sprite_asset";
}
inline bool IsAssetTypeOf(std::type_identity<FontMaterial>, std::string_view t) {
    return t == "font_material";
}
inline bool IsAssetTypeOf(std::type_identity<TextGradient>, std::string_view t) {
    return t == "text_gradient";
}

}  // namespace platform

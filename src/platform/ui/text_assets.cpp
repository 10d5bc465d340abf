/*
 * Turns catalogue entries into the immutable text resources that labels share: settings, font
 * assets, sprite sheets, material presets and gradients. Each loader first has FieldsOf check the
 * entry's type and parse its file, then fills a fresh object through the field readers. An absent
 * optional field keeps a default, while a present but malformed one throws through Bad, so no
 * half-built asset is returned. The loaders keep no state between calls. Sprite lookups run later,
 * on a finished sheet.
 */
#include "platform/ui/text_assets.h"

#include <algorithm>
#include <cctype>

#include "platform/exception.h"
#include "platform/render/renderer.h"

namespace platform {
namespace {

using nlohmann::json;

// Being noreturn lets callers go on as if their check had passed: ColorField dereferences its
// optional right after calling it.
[[noreturn]] void Bad(const AssetEntry& entry, const std::string& field, const std::string& what) {
    Throw(ExceptionKind::Format,
          "The " + entry.type + " at address " + entry.address + ": field \"" + field + "\" " + what + ".");
}

// The entry's own file, as a JSON object of the given catalogue type.
json FieldsOf(const AssetEntry& entry, std::string_view type) {
    // A wrong type is reported as a cast error before the file is read, unlike the format errors
    // that bad content gives.
    if (entry.type != type)
        Throw(ExceptionKind::InvalidCast, "The asset at address " + entry.address + " is a " + entry.type +
                                              ", not a " + std::string(type) + ".");
    // With exceptions turned off, a syntax error yields a discarded value, so broken JSON and a
    // valid non-object such as a list end in the same Format error.
    json doc = json::parse(AssetCatalogue::Main().ReadText(entry), nullptr, false);
    if (doc.is_discarded() || !doc.is_object())
        Throw(ExceptionKind::Format,
              "The " + entry.type + " at address " + entry.address + " is not a JSON object.");
    return doc;
}

// Passing nullopt as the fallback makes the field required.
std::string TextField(const AssetEntry& entry, const json& doc, const char* field,
                      std::optional<std::string> fallback) {
    // Absence must be settled first, because operator[] on a const json object requires the key to
    // exist.
    if (!doc.contains(field)) {
        if (fallback) return *fallback;
        Bad(entry, field, "is missing");
    }
    // The fallback covers absence only: a field present as null, a number or "" is an error even
    // when it is optional.
    if (!doc[field].is_string() || doc[field].get<std::string>().empty()) Bad(entry, field, "is not a text");
    return doc[field].get<std::string>();
}

Color ColorField(const AssetEntry& entry, const json& doc, const char* field, Color fallback) {
    if (!doc.contains(field)) return fallback;
    // A non-string and a string FromHex cannot read both become nullopt, so one check reports
    // either.
    auto color = doc[field].is_string() ? Color::FromHex(doc[field].get<std::string>()) : std::nullopt;
    if (!color) Bad(entry, field, "is not a #RRGGBB[AA] colour");
    return *color;
}

// Accepts integers as well as decimals and checks no range; a caller with limits tests the result
// itself, as outlineWidth does.
float NumberField(const AssetEntry& entry, const json& doc, const char* field, float fallback) {
    if (!doc.contains(field)) return fallback;
    if (!doc[field].is_number()) Bad(entry, field, "is not a number");
    return doc[field].get<float>();
}

bool SameIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    // The cast to unsigned char is needed because tolower is undefined for negative values, which
    // bytes of a UTF-8 name can be where char is signed.
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

}  // namespace

// The result points into the sheet's own vector, so it is valid only while the sheet lives and its
// sprites are unchanged.
const SpriteAsset::Glyph* SpriteAsset::Find(std::string_view wanted) const {
    for (const auto& glyph : sprites)
        if (glyph.name == wanted) return &glyph;
    // A second pass, so an exact match wins wherever it stands: with "Coin" before "coin", asking
    // for "coin" gives the second and "COIN" the first.
    for (const auto& glyph : sprites)
        if (SameIgnoringCase(glyph.name, wanted)) return &glyph;
    return nullptr;
}

const SpriteAsset::Glyph* SpriteAsset::At(int index) const {
    // The negative test comes before the cast to size_t, which would turn -1 into a huge index. On
    // an empty sheet index 0 is already out of range.
    if (index < 0 || index >= static_cast<int>(sprites.size())) return nullptr;
    return &sprites[static_cast<size_t>(index)];
}

// The unnamed type_identity argument carries no data; it selects the overload, since functions
// cannot differ by return type alone.
std::shared_ptr<const TextSettings> LoadAssetOf(std::type_identity<TextSettings>, const AssetEntry& entry) {
    const json doc = FieldsOf(entry, "text_settings");
    auto settings = std::make_shared<TextSettings>();
    settings->defaultFontAsset = TextField(entry, doc, "defaultFontAsset", settings->defaultFontAsset);
    settings->defaultSpriteAsset = TextField(entry, doc, "defaultSpriteAsset", settings->defaultSpriteAsset);
    settings->fontAssetPath = TextField(entry, doc, "fontAssetPath", settings->fontAssetPath);
    settings->spriteAssetPath = TextField(entry, doc, "spriteAssetPath", settings->spriteAssetPath);
    settings->gradientPath = TextField(entry, doc, "gradientPath", settings->gradientPath);
    return settings;
}

std::shared_ptr<const FontAsset> LoadAssetOf(std::type_identity<FontAsset>, const AssetEntry& entry) {
    const json doc = FieldsOf(entry, "font_asset");
    // The name falls back to the entry's address, but the font has no fallback, so an entry
    // without one fails to load.
    return std::make_shared<FontAsset>(
        FontAsset{TextField(entry, doc, "name", entry.address), TextField(entry, doc, "font", std::nullopt)});
}

std::shared_ptr<const SpriteAsset> LoadAssetOf(std::type_identity<SpriteAsset>, const AssetEntry& entry) {
    const json doc = FieldsOf(entry, "sprite_asset");
    auto sheet = std::make_shared<SpriteAsset>();
    sheet->name = TextField(entry, doc, "name", entry.address);
    sheet->texture = TextField(entry, doc, "texture", std::nullopt);
    if (!doc.contains("sprites") || !doc["sprites"].is_array()) Bad(entry, "sprites", "is not a list");
    // The sheet's texture must be readable even if every sprite names its own picture.
    const ImageSize size = ReadImageSize(sheet->texture);
    if (size.width <= 0 || size.height <= 0) Bad(entry, "texture", "names no readable image");
    for (const auto& item : doc["sprites"]) {
        const std::string name = item.is_object() && item.contains("name") && item["name"].is_string()
                                     ? item["name"].get<std::string>()
                                     : std::string();
        if (name.empty()) Bad(entry, "sprites", "holds a sprite without a name");
        // A missing region becomes a null value, which fails the list test below and so gets the
        // same message as a malformed one.
        const auto& r = item.contains("region") ? item["region"] : json();
        if (!r.is_array() || r.size() != 4 ||
            !std::all_of(r.begin(), r.end(), [](const json& v) { return v.is_number(); }))
            Bad(entry, "sprites", "gives sprite \"" + name + "\" no region [x, y, w, h]");
        std::string own;
        if (item.contains("texture")) {
            if (!item["texture"].is_string() || item["texture"].get<std::string>().empty())
                Bad(entry, "sprites", "gives sprite \"" + name + "\" a texture that is not an address");
            own = item["texture"].get<std::string>();
        }
        // The region is measured against the picture it is cut from, the same choice TextureOf
        // makes: the sprite's own if named, otherwise the sheet's.
        const ImageSize in = own.empty() ? size : ReadImageSize(own);
        if (in.width <= 0 || in.height <= 0)
            Bad(entry, "sprites", "gives sprite \"" + name + "\" the texture " + own + ", no readable image");
        const Rect region(r[0].get<float>(), r[1].get<float>(), r[2].get<float>(), r[3].get<float>());
        // Touching the far edge is allowed: in a picture 64 wide, x 48 with width 16 ends at 64
        // and passes, while x 49 ends at 65 and is refused.
        if (region.x < 0 || region.y < 0 || region.width <= 0 || region.height <= 0 ||
            region.x + region.width > static_cast<float>(in.width) ||
            region.y + region.height > static_cast<float>(in.height))
            Bad(entry, "sprites", "puts sprite \"" + name + "\" outside its texture");
        // Appending in file order is what gives At its indices, so reordering the list in the file
        // changes which sprite an index means.
        sheet->sprites.push_back({name, region, std::move(own)});
    }
    return sheet;
}

std::shared_ptr<const FontMaterial> LoadAssetOf(std::type_identity<FontMaterial>, const AssetEntry& entry) {
    const json doc = FieldsOf(entry, "font_material");
    auto material = std::make_shared<FontMaterial>();
    material->name = TextField(entry, doc, "name", entry.address);
    material->faceColor = ColorField(entry, doc, "faceColor", material->faceColor);
    material->outlineWidth = NumberField(entry, doc, "outlineWidth", 0);
    // Both ends are allowed, so 0 and 0.5 load.
    if (material->outlineWidth < 0 || material->outlineWidth > 0.5f)
        Bad(entry, "outlineWidth", "is outside 0..0.5");
    material->outlineColor = ColorField(entry, doc, "outlineColor", material->outlineColor);
    // Naming a colour is what switches the underlay on; an underlayOffset alone is still checked
    // and stored but leaves it off.
    material->underlay = doc.contains("underlayColor");
    material->underlayColor = ColorField(entry, doc, "underlayColor", material->underlayColor);
    if (doc.contains("underlayOffset")) {
        const auto& o = doc["underlayOffset"];
        if (!o.is_array() || o.size() != 2 || !o[0].is_number() || !o[1].is_number())
            Bad(entry, "underlayOffset", "is not [x, y]");
        material->underlayOffset = {o[0].get<float>(), o[1].get<float>()};
    }
    return material;
}

std::shared_ptr<const TextGradient> LoadAssetOf(std::type_identity<TextGradient>, const AssetEntry& entry) {
    const json doc = FieldsOf(entry, "text_gradient");
    auto gradient = std::make_shared<TextGradient>();
    gradient->name = TextField(entry, doc, "name", entry.address);
    // Corners are independent: one left out stays white and does not copy its neighbour.
    gradient->topLeft = ColorField(entry, doc, "topLeft", gradient->topLeft);
    gradient->topRight = ColorField(entry, doc, "topRight", gradient->topRight);
    gradient->bottomLeft = ColorField(entry, doc, "bottomLeft", gradient->bottomLeft);
    gradient->bottomRight = ColorField(entry, doc, "bottomRight", gradient->bottomRight);
    return gradient;
}

}  // namespace platform

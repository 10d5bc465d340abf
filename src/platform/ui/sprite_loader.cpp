/*
 * Builds sprites from catalogue entries. LoadSprite and LoadAssetOf share SpriteOf, which turns
 * metadata into a Sprite, but they fail differently: the first logs an unknown address and returns
 * null, the second throws. SpriteAddressFault turns such failures into text.
 */
#include "platform/ui/sprite_loader.h"

#include "platform/assets/asset_catalogue.h"
#include "platform/console.h"
#include "platform/exception.h"
#include "platform/render/art_painter.h"
#include "platform/render/renderer.h"

namespace platform {

namespace {

std::shared_ptr<Sprite> SpriteOf(const AssetEntry& entry) {
    const std::string& address = entry.address;
    auto s = std::make_shared<Sprite>();
    s->name = address;
    const auto& m = entry.metadata;
    // A sprite entry may name another image as its texture; other entries are their own texture.
    s->texture = entry.type == "sprite" && m.contains("texture") ? m["texture"].get<std::string>() : address;
    if (m.contains("region") && m["region"].is_array() && m["region"].size() == 4)
        s->region = {m["region"][0].get<float>(), m["region"][1].get<float>(), m["region"][2].get<float>(),
                     m["region"][3].get<float>()};
    // A region that is absent, malformed or without area falls back to the whole image.
    if (s->region.width <= 0 || s->region.height <= 0) {
        ImageSize size = ReadImageSize(s->texture);
        s->region = {0, 0, static_cast<float>(size.width), static_cast<float>(size.height)};
    }
    if (m.contains("border") && m["border"].is_array() && m["border"].size() == 4) {
        // The array order is left, bottom, right, top.
        s->borderLeft = m["border"][0].get<float>();
        s->borderBottom = m["border"][1].get<float>();
        s->borderRight = m["border"][2].get<float>();
        s->borderTop = m["border"][3].get<float>();
    }
    s->pixelsPerUnit = m.value("ppu", 100.0f);
    if (m.contains("pivot")) s->pivot = {m["pivot"][0].get<float>(), m["pivot"][1].get<float>()};
    return s;
}

}  // namespace

SpritePtr LoadSprite(const std::string& address) {
    auto entry = AssetCatalogue::Main().Find(address);
    if (!entry) {
        Console::Error("No sprite at address " + address);
        return nullptr;
    }
    return SpriteOf(*entry);
}

// The type_identity argument carries the wanted type, so overloads can be told apart by it.
std::shared_ptr<const Sprite> LoadAssetOf(std::type_identity<Sprite>, const AssetEntry& entry) {
    if (entry.type != "sprite" && entry.type != "texture")
        Throw(ExceptionKind::InvalidCast,
              "The asset at address " + entry.address + " is a " + entry.type + ", not a sprite.");
    auto sprite = SpriteOf(entry);
    // SpriteOf has already tried the image's own size, so an empty region here means that gave no
    // area either.
    if (sprite->region.width <= 0 || sprite->region.height <= 0)
        Throw(ExceptionKind::IO, "Cannot read the image of the sprite at address " + entry.address + ".");
    return sprite;
}

std::string SpriteAddressFault(const std::string& address) {
    const auto entry = AssetCatalogue::Main().Find(address);
    if (!entry) return "no asset at this address";
    // Checked before loading, so a fault in the art row is the one reported.
    if (const auto* art = AssetCatalogue::ArtOf(*entry))
        if (auto fault = ArtRowFault(*art); !fault.empty()) return "the art row does not draw: " + fault;
    try {
        // The result is dropped; what matters is whether it throws.
        LoadAssetOf(std::type_identity<Sprite>{}, *entry);
    } catch (const std::exception& e) {
        return std::string("the sprite does not load: ") + e.what();
    }
    return {};
}

}  // namespace platform

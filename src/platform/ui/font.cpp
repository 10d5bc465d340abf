/*
 * Measures text by code point count or through font files, and caches one metrics object per
 * requested name.
 */
#include "platform/ui/font.h"

#include "platform/console.h"
#include "platform/render/ttf_font.h"

namespace platform {

// Skips UTF-8 continuation bytes (10xxxxxx), so a two-byte character counts once.
size_t Utf8Length(std::string_view s) {
    size_t n = 0;
    for (unsigned char c : s)
        if ((c & 0xC0) != 0x80) ++n;
    return n;
}

float FixedAdvanceFont::MeasureWidth(std::string_view utf8, float size) {
    return static_cast<float>(Utf8Length(utf8)) * advance_ * size;
}

FontMetrics& FontRegistry::Get(const std::string& name) {
    for (auto& [n, f] : fonts_)
        if (n == name) return *f;
    std::shared_ptr<FontMetrics> font;
    if (factory_) {
        font = factory_(name);
    } else {
        std::string file = FindFontFile(name);
        if (file.empty() && name != kDefaultFont) file = FindFontFile(kDefaultFont);
        if (!file.empty()) font = CreateTtfMetrics(file);
        if (!font) Console::Warning("Font " + name + " not found; measuring with fixed advances");
    }
    if (!font) font = std::make_shared<FixedAdvanceFont>();
    // Cached under the requested name even when a fallback was used, so the file search and the
    // warning aren't repeated on the next request.
    fonts_.emplace_back(name, font);
    return *font;
}

void FontRegistry::SetFactory(Factory factory) {
    factory_ = std::move(factory);
    // Entries made before the change must go; don't keep a reference from Get across this call.
    fonts_.clear();
}

void FontRegistry::UseFixedAdvance(float advance, float lineHeight) {
    auto font = std::make_shared<FixedAdvanceFont>(advance, lineHeight);
    SetFactory([font](const std::string&) { return font; });
}

}  // namespace platform

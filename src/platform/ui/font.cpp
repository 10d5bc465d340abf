#include "platform/ui/font.h"

#include <cstdlib>
#include <filesystem>

#include "platform/assets/asset_catalogue.h"
#include "platform/console.h"
#include "platform/render/ttf_font.h"

namespace platform {

size_t Utf8Length(std::string_view s) {
    size_t n = 0;
    for (unsigned char c : s)
        if ((c & 0xC0) != 0x80) ++n;
    return n;
}

float FixedAdvanceFont::MeasureWidth(std::string_view utf8, float size) {
    return static_cast<float>(Utf8Length(utf8)) * advance_ * size;
}

std::string FontRegistry::ResolveFontFile(const std::string& name) {
    namespace fs = std::filesystem;
    if (auto entry = AssetCatalogue::Main().Find(name); entry && entry->type == "font") {
        std::string path = AssetCatalogue::Main().PathOf(*entry);
        if (fs::exists(path)) return path;
    }
    std::vector<std::string> dirs;
    if (const char* env = std::getenv("CLAWRUN_FONT_DIR"); env && *env) dirs.emplace_back(env);
    dirs.emplace_back("/usr/share/fonts/truetype/dejavu");
    for (auto& dir : dirs) {
        fs::path p = fs::path(dir) / (name + ".ttf");
        if (fs::exists(p)) return p.string();
    }
    return {};
}

FontMetrics& FontRegistry::Get(const std::string& name) {
    for (auto& [n, f] : fonts_)
        if (n == name) return *f;
    std::shared_ptr<FontMetrics> font;
    if (factory_) {
        font = factory_(name);
    } else {
        std::string file = ResolveFontFile(name);
        if (file.empty() && name != kDefaultFont) file = ResolveFontFile(kDefaultFont);
        if (!file.empty()) font = CreateTtfMetrics(file);
        if (!font) Console::Warning("Font " + name + " not found; measuring with fixed advances");
    }
    if (!font) font = std::make_shared<FixedAdvanceFont>();
    fonts_.emplace_back(name, font);
    return *font;
}

void FontRegistry::SetFactory(Factory factory) {
    factory_ = std::move(factory);
    fonts_.clear();
}

void FontRegistry::UseFixedAdvance(float advance, float lineHeight) {
    auto font = std::make_shared<FixedAdvanceFont>(advance, lineHeight);
    SetFactory([font](const std::string&) { return font; });
}

}  // namespace platform

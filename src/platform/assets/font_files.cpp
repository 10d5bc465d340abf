/*
 * Tries the catalogue first and the disk folders second, checking that the file exists before
 * returning either.
 */
#include "platform/assets/font_files.h"

#include <cstdlib>
#include <filesystem>
#include <vector>

#include "platform/assets/asset_catalogue.h"

namespace platform {

std::string FindFontFile(const std::string& name) {
    namespace fs = std::filesystem;
    if (auto entry = AssetCatalogue::Main().Find(name); entry && entry->type == "font") {
        std::string path = AssetCatalogue::Main().PathOf(*entry);
        if (fs::exists(path)) return path;
    }
    std::vector<std::string> dirs;
    // An empty variable counts as unset. A set one is searched first, and the Debian folder still
    // follows it.
    if (const char* env = std::getenv("CLAWRUN_FONT_DIR"); env && *env) dirs.emplace_back(env);
    dirs.emplace_back("/usr/share/fonts/truetype/dejavu");
    for (auto& dir : dirs) {
        fs::path p = fs::path(dir) / (name + ".ttf");
        if (fs::exists(p)) return p.string();
    }
    return {};
}

}  // namespace platform

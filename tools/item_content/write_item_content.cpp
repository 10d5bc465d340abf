// write_item_content <repository root>: writes the item view templates, the placeholder icons and
// their catalogue entries from the shipped tables into assets/, and drops generated templates and
// icons no row asks for any more. `--check` writes nothing and fails when the committed files
// differ from what it would write (icons by their pixels, not their compressed bytes).
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <stdexcept>
#include <string_view>

#include "config/loader/loader.h"
#include "item_content.h"
#include "platform/assets/file_asset_store.h"
#include "platform/render/renderer.h"

namespace fs = std::filesystem;

namespace {
// Binary mode keeps line endings as they are, so the comparison with generated text is exact. A
// file that cannot be opened reads as empty text.
std::string Read(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Writes beside the target and then renames over it, so a run interrupted during the write leaves
// the old file as it was. The stream is a temporary object, closed at the end of its statement and
// therefore before the rename.
void Write(const fs::path& path, const std::string& text) {
    fs::create_directories(path.parent_path());
    const fs::path temporary = path.string() + ".tmp";
    std::ofstream(temporary, std::ios::binary | std::ios::trunc) << text;
    fs::rename(temporary, path);
}
}  // namespace

// Exit codes are 0 when the work is done or all is up to date, 1 for differences found by a check
// or for an exception, and 2 for a missing root.
int main(int argc, char** argv) {
    bool check = false;
    fs::path root;
    // The flag may stand before or after the root; if several roots are given, the last one
    // counts.
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--check") == 0)
            check = true;
        else
            root = argv[i];
    }
    if (root.empty()) {
        std::cerr << "usage: write_item_content [--check] <repository root>\n";
        return 2;
    }
    try {
        platform::FileAssetStore store(root / "data");
        const auto tables = Game::Config::Loader::BuildSet(store);
        const ItemContent::Content content = ItemContent::Generate(*tables);
        const fs::path assets = root / "assets";
        const fs::path catalogueFile = assets / "catalogue.json";
        const std::string catalogue = Read(catalogueFile);
        // Merged before the first write, so a catalogue that MergeCatalogue rejects by throwing
        // ends the run with the assets untouched.
        const std::string merged = ItemContent::MergeCatalogue(catalogue, content);
        int faults = 0;
        // Equal text is left alone in both modes, so an unchanged file is not rewritten. The fault
        // count grows only in a check.
        auto put = [&](const fs::path& path, const std::string& text, const std::string& old) {
            if (text == old) return;
            if (check) {
                std::cout << path.string() << ": differs from what the tables give\n";
                ++faults;
            } else {
                Write(path, text);
            }
        };
        for (const auto& [file, text] : content.files) {
            const fs::path path = assets / file;
            put(path, text, fs::exists(path) ? Read(path) : std::string());
        }
        for (const auto& [file, image] : content.images) {
            const fs::path path = assets / file;
            platform::PixelImage old;
            // Width and height are compared as well as pixels, since 100 by 300 and 300 by 100
            // hold the same number of pixels. A missing or undecodable picture falls through and
            // counts as different.
            if (fs::exists(path) && platform::ReadPng(path.string(), old) && old.width == image.width &&
                old.height == image.height && old.pixels == image.pixels)
                continue;
            if (check) {
                std::cout << path.string() << ": differs from what the tables give\n";
                ++faults;
                continue;
            }
            fs::create_directories(path.parent_path());
            if (!platform::WritePng(path.string(), image))
                throw std::runtime_error("cannot write " + path.string());
        }
        // Comes after the new files and before the removals, so the catalogue on disk does not
        // name a new file before it is written or a stale one after it is gone.
        put(catalogueFile, merged, catalogue);
        // Builds each name as folder, slash, file name, the form of the keys in content. Whatever
        // else lies directly in the folder is dropped, including a file placed there by hand.
        auto dropStale = [&](std::string_view folder, auto&& wanted) {
            const fs::path dir = assets / std::string(folder);
            // Iterating over a folder that does not exist would throw, so a missing one simply has
            // nothing stale.
            if (!fs::exists(dir)) return;
            for (const auto& entry : fs::directory_iterator(dir)) {
                const std::string rel = std::string(folder) + "/" + entry.path().filename().string();
                if (wanted(rel)) continue;
                if (check) {
                    std::cout << entry.path().string() << ": no row asks for it\n";
                    ++faults;
                } else {
                    fs::remove(entry.path());
                }
            }
        };
        dropStale(ItemContent::kViewFolder,
                  [&](const std::string& rel) { return content.files.count(rel) > 0; });
        dropStale(ItemContent::kIconFolder,
                  [&](const std::string& rel) { return content.images.count(rel) > 0; });
        if (check && faults) return 1;
        std::cout << content.files.size() << " item views, " << content.images.size() << " icons, "
                  << content.entries.size() << " catalogue entries"
                  << (check ? " up to date\n" : " written\n");
        return 0;
    } catch (const std::exception& e) {
        std::cerr << "write_item_content: " << e.what() << "\n";
        return 1;
    }
}

// write_item_content <repository root>: writes the item view templates and the icon entries from
// the shipped tables into assets/, and drops generated templates no row asks for any more.
// `--check` writes nothing and fails when the committed files differ from what it would write.
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

#include "config/loader/loader.h"
#include "item_content.h"
#include "platform/assets/file_asset_store.h"

namespace fs = std::filesystem;

namespace {
std::string Read(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

void Write(const fs::path& path, const std::string& text) {
    fs::create_directories(path.parent_path());
    const fs::path temporary = path.string() + ".tmp";
    std::ofstream(temporary, std::ios::binary | std::ios::trunc) << text;
    fs::rename(temporary, path);
}
}  // namespace

int main(int argc, char** argv) {
    bool check = false;
    fs::path root;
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
        const std::string merged = ItemContent::MergeCatalogue(catalogue, content);
        int faults = 0;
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
        put(catalogueFile, merged, catalogue);
        const fs::path views = assets / std::string(ItemContent::kViewFolder);
        if (fs::exists(views))
            for (const auto& entry : fs::directory_iterator(views)) {
                const std::string rel =
                    std::string(ItemContent::kViewFolder) + "/" + entry.path().filename().string();
                if (content.files.count(rel)) continue;
                if (check) {
                    std::cout << entry.path().string() << ": no row asks for it\n";
                    ++faults;
                } else {
                    fs::remove(entry.path());
                }
            }
        if (check && faults) return 1;
        std::cout << content.files.size() << " item views, " << content.entries.size() << " catalogue entries"
                  << (check ? " up to date\n" : " written\n");
        return 0;
    } catch (const std::exception& e) {
        std::cerr << "write_item_content: " << e.what() << "\n";
        return 1;
    }
}

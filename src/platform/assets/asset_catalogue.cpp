/*
 * Builds an in-memory index from asset addresses to entries, and from labels to addresses, out of
 * JSON files under one root folder. Reading is lazy: the lookups go through EnsureLoaded, which
 * runs Load once after construction or after SetRoot. Load takes the main file, the sorted parts
 * and then the art map, so a later source replaces an entry of the same address, while labels add
 * up. Entries from the art map have an empty file and carry their drawing in the metadata; file
 * entries are resolved by PathOf and read by ReadText.
 */
#include "platform/assets/asset_catalogue.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/assets/asset_path.h"
#include "platform/exception.h"
#include "platform/frame_loop.h"

namespace platform {

namespace fs = std::filesystem;

AssetCatalogue::AssetCatalogue(FrameLoop&) : root_(FindDefaultRoot()) {}

AssetCatalogue& AssetCatalogue::Main() {
    return FrameLoop::Main().Service<AssetCatalogue>();
}

std::string AssetCatalogue::FindDefaultRoot() {
    if (const char* env = std::getenv("CLAWRUN_ASSETS_DIR"); env && *env) return env;
    // The error code keeps a failed lookup from throwing; it gives an empty path, whose search
    // loop then does not run.
    std::error_code ec;
    // From the working directory up, then from the executable's folder up (a build tree).
    for (fs::path start : {fs::current_path(ec), fs::read_symlink("/proc/self/exe", ec).parent_path()}) {
        for (fs::path dir = start; !dir.empty(); dir = dir.parent_path()) {
            if (fs::exists(dir / "assets" / kCatalogueFile, ec)) return (dir / "assets").string();
            // The parent of "/" is "/" itself, so without this stop the walk would never end.
            if (dir == dir.parent_path()) break;
        }
    }
    return "assets";
}

// Entries and labels added in memory go too, so set the root before calling Register or AddLabel.
void AssetCatalogue::SetRoot(std::string root) {
    root_ = std::move(root);
    loaded_ = false;
    // Another folder is another catalogue: nothing of the old one's is kept.
    entries_.clear();
    labels_.clear();
    artAddresses_.clear();
}

void AssetCatalogue::EnsureLoaded() {
    if (!loaded_) Load();
}

void AssetCatalogue::Load() {
    // Set before reading, because LoadArtMap calls EnsureLoaded and would otherwise start Load
    // again without end.
    loaded_ = true;
    LoadFile((fs::path(root_) / kCatalogueFile).string());
    std::error_code ec;
    std::vector<fs::path> parts;
    // With the error code, a missing parts folder gives an empty range and not an exception.
    for (const auto& item : fs::directory_iterator(fs::path(root_) / kCataloguePartsFolder, ec))
        if (item.path().extension() == ".json") parts.push_back(item.path());
    // Directory order is unspecified; sorting fixes which part wins an address and the order of
    // the label lists.
    std::sort(parts.begin(), parts.end());
    for (const auto& part : parts) LoadFile(part.string());
    const fs::path art = fs::path(root_) / kArtMapFile;
    if (std::ifstream in(art); in) {
        // With exceptions off, bad JSON comes back as a discarded value, which the next check
        // turns into an error with the file's name.
        nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
        if (doc.is_discarded() || !doc.is_object())
            Throw(ExceptionKind::Format, "The art map " + art.string() + " is not a JSON object.");
        LoadArtMap(doc, art.string());
    }
}

namespace {
// A palette name ("attack", "Rare") or a literal "#RRGGBB[AA]" colour.
std::string PaletteColour(const nlohmann::json& palette, const std::string& value, const std::string& where) {
    if (!value.empty() && value[0] == '#') return value;
    if (palette.is_object() && palette.contains(value) && palette[value].is_string())
        return palette[value].get<std::string>();
    Throw(ExceptionKind::Format, where + " names the colour \"" + value + "\", which the palette lacks.");
}
}  // namespace

void AssetCatalogue::LoadArtMap(const nlohmann::json& doc, const std::string& file) {
    EnsureLoaded();
    const nlohmann::json empty = nlohmann::json::object();
    const nlohmann::json& palette = doc.contains("palette") ? doc["palette"] : empty;
    const nlohmann::json& styles = doc.contains("styles") ? doc["styles"] : empty;
    const nlohmann::json& rows = doc.contains("sprites") ? doc["sprites"] : empty;
    if (!rows.is_object()) Throw(ExceptionKind::Format, "The art map " + file + " has no sprites table.");
    for (auto& [address, row] : rows.items()) {
        const std::string where = "The art row " + address + " in " + file;
        if (!row.is_object()) Throw(ExceptionKind::Format, where + " is not an object.");
        // A style gives the row's defaults; the row's own fields win.
        nlohmann::json art = nlohmann::json::object();
        if (row.contains("style")) {
            const std::string style = row["style"].get<std::string>();
            if (!styles.contains(style))
                Throw(ExceptionKind::Format, where + " names no style \"" + style + "\".");
            // A copy, so the row's fields below do not change the style for later rows.
            art = styles[style];
        }
        // A style of fill "attack" and ppu 50 with a row of ppu 100 gives fill "attack" and ppu
        // 100.
        for (auto& [key, value] : row.items()) art[key] = value;
        // The frame's palette name is kept: the content check holds it to the row's rarity.
        if (art.contains("frame") && art["frame"].is_string() &&
            !art["frame"].get<std::string>().starts_with("#"))
            art["frameName"] = art["frame"];
        // Runs after frameName is taken, since it overwrites the palette names with their colours.
        for (const char* key : {"fill", "frame", "tint", "labelColor"})
            if (art.contains(key) && art[key].is_string())
                art[key] = PaletteColour(palette, art[key].get<std::string>(), where);
        // A row without a size is 128 by 128; a size of [256, 64] gives the region 0, 0, 256, 64.
        const auto size = art.value("size", std::vector<int>{128, 128});
        if (size.size() != 2 || size[0] <= 0 || size[1] <= 0 || size[0] > 1024 || size[1] > 1024)
            Throw(ExceptionKind::Format, where + " has a size outside 1 to 1024 pixels.");
        art["size"] = size;
        nlohmann::json meta = nlohmann::json::object();
        meta["type"] = "sprite";
        meta["region"] = {0, 0, size[0], size[1]};
        meta["ppu"] = art.value("ppu", 100.0f);
        if (art.contains("border")) meta["border"] = art["border"];
        // Moved last, because the lines above still read from it.
        meta["art"] = std::move(art);
        // The empty file marks the entry as drawn, which ArtOf relies on.
        entries_[address] = AssetEntry{address, "sprite", "", std::move(meta)};
        artAddresses_.push_back(address);
    }
    // An address is added again when a second document redraws it; unique drops only neighbours,
    // so the list is sorted first.
    std::sort(artAddresses_.begin(), artAddresses_.end());
    artAddresses_.erase(std::unique(artAddresses_.begin(), artAddresses_.end()), artAddresses_.end());
}

// The pointer leads into the entry passed in and is valid only while that entry lives and is
// unchanged.
const nlohmann::json* AssetCatalogue::ArtOf(const AssetEntry& entry) {
    if (!entry.file.empty() || !entry.metadata.is_object()) return nullptr;
    auto it = entry.metadata.find("art");
    return it == entry.metadata.end() ? nullptr : &*it;
}

std::vector<std::string> AssetCatalogue::ArtAddresses() {
    EnsureLoaded();
    return artAddresses_;
}

void AssetCatalogue::LoadFile(const std::string& file) {
    std::ifstream in(file);
    if (!in) return;
    nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
    if (doc.is_discarded() || !doc.is_object())
        Throw(ExceptionKind::Format, "The asset catalogue " + file + " is not a JSON object.");
    const nlohmann::json addresses = doc.contains("addresses") ? doc["addresses"] : nlohmann::json::object();
    const nlohmann::json labels = doc.contains("labels") ? doc["labels"] : nlohmann::json::object();
    for (auto& [address, value] : addresses.items()) {
        if (!value.is_object() || !value.contains("file") || !value["file"].is_string())
            Throw(ExceptionKind::Format,
                  "The asset catalogue entry " + address + " in " + file + " has no file.");
        AssetEntry e{address, value.value("type", ""), value["file"].get<std::string>(), value};
        entries_[address] = std::move(e);
    }
    for (auto& [label, list] : labels.items()) {
        if (!list.is_array())
            Throw(ExceptionKind::Format, "The label " + label + " in " + file + " is not a list.");
        for (auto& a : list) {
            if (!a.is_string())
                Throw(ExceptionKind::Format, "The label " + label + " in " + file + " lists a non-address.");
            // The address is not checked here, so a label may name an entry from a later file or
            // none at all.
            labels_[label].push_back(a.get<std::string>());
        }
    }
}

void AssetCatalogue::Register(AssetEntry entry) {
    // Loading first keeps a later read from putting the file's entry over this one.
    EnsureLoaded();
    std::string key = entry.address;
    entries_[key] = std::move(entry);
}

void AssetCatalogue::AddLabel(const std::string& label, const std::string& address) {
    EnsureLoaded();
    labels_[label].push_back(address);
}

// Gives a copy, so a later Register or SetRoot does not touch what the caller holds.
std::optional<AssetEntry> AssetCatalogue::Find(const std::string& address) {
    EnsureLoaded();
    auto it = entries_.find(address);
    if (it == entries_.end()) return std::nullopt;
    return it->second;
}

std::vector<std::string> AssetCatalogue::AddressesWithLabel(const std::string& label) {
    EnsureLoaded();
    auto it = labels_.find(label);
    return it == labels_.end() ? std::vector<std::string>{} : it->second;
}

std::vector<AssetEntry> AssetCatalogue::EntriesOfType(const std::string& type) {
    EnsureLoaded();
    std::vector<AssetEntry> found;
    for (const auto& [address, entry] : entries_)
        if (entry.type == type) found.push_back(entry);
    return found;
}

std::string AssetCatalogue::PathOf(const AssetEntry& entry) const {
    return ResolveAssetPath(root_, entry.file).string();
}

std::string AssetCatalogue::ReadText(const std::string& address) {
    auto entry = Find(address);
    if (!entry) Throw(ExceptionKind::KeyNotFound, "No asset at address " + address);
    return ReadText(*entry);
}

std::string AssetCatalogue::ReadText(const AssetEntry& entry) const {
    // An inline value is given as JSON text without opening a file: {"a": 1} comes back as
    // {"a":1}.
    if (entry.metadata.contains("inline")) return entry.metadata["inline"].dump();
    std::string path = PathOf(entry);
    std::ifstream in(path, std::ios::binary);
    if (!in) Throw(ExceptionKind::IO, "Cannot read " + path + " for address " + entry.address);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

}  // namespace platform

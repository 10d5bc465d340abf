#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace platform {

class FrameLoop;

// One catalogued asset: its type ("sprite", "font", "layout", "texture"...), its file relative to
// the assets folder, and the rest of its entry as metadata (sprite region, border, ppu...).
struct AssetEntry {
    std::string address;
    std::string type;
    std::string file;
    nlohmann::json metadata;
};

// Address -> file for everything under assets/, read from assets/catalogue.json and then from the
// files of assets/catalogue.d/ in name order (so each part of the game catalogues its own files);
// labels name groups of addresses, in the order they are listed. Tests register entries in memory. The folder
// is CLAWRUN_ASSETS_DIR, or the first "assets" folder holding a catalogue found from the working directory
// upwards.
class AssetCatalogue {
public:
    static constexpr const char* kCatalogueFile = "catalogue.json";
    static constexpr const char* kCataloguePartsFolder = "catalogue.d";
    // The art map: sprite addresses drawn from code (a glyph over a shape, a figure, a labelled
    // button, a panel) instead of read from a file. Read after the parts, so its rows take the
    // place of any file entry of the same address.
    static constexpr const char* kArtMapFile = "art_map.json";

    explicit AssetCatalogue(FrameLoop&);
    static AssetCatalogue& Main();

    const std::string& root() const noexcept { return root_; }
    void SetRoot(std::string root);
    // Reads the catalogue of the root folder (done on first use); a missing file is an empty
    // catalogue, a malformed one an error naming the file.
    void Load();
    void Register(AssetEntry entry);
    void AddLabel(const std::string& label, const std::string& address);

    std::optional<AssetEntry> Find(const std::string& address);
    std::vector<std::string> AddressesWithLabel(const std::string& label);
    // Every entry of a catalogue type, in address order.
    std::vector<AssetEntry> EntriesOfType(const std::string& type);
    // The entry's file under the root; a file that could leave the root (absolute, "..", a link
    // out) is an Argument failure, as in the data store.
    std::string PathOf(const AssetEntry& entry) const;
    // The entry's file as text; throws KeyNotFound naming the address, or IO naming the file.
    std::string ReadText(const std::string& address);
    std::string ReadText(const AssetEntry& entry) const;

    static std::string FindDefaultRoot();

    // The drawing of an art row, its palette names turned into colours (the "art" metadata of its
    // entry); null for an address the art map does not draw.
    static const nlohmann::json* ArtOf(const AssetEntry& entry);
    // Every address the art map draws, in address order.
    std::vector<std::string> ArtAddresses();
    // Reads an art map document into the catalogue (tests pass their own).
    void LoadArtMap(const nlohmann::json& doc, const std::string& file);

private:
    void EnsureLoaded();
    void LoadFile(const std::string& file);
    std::vector<std::string> artAddresses_;
    std::string root_;
    bool loaded_ = false;
    std::map<std::string, AssetEntry> entries_;
    std::map<std::string, std::vector<std::string>> labels_;
};

}  // namespace platform

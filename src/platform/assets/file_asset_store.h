#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "platform/tasks/task.h"

namespace platform {

class FrameLoop;

// The text form a data file is written in.
enum class DataFormat { Csv, Json };

// One data file as read: the asset path asked for, the file that answered it and its text.
struct DataAsset {
    std::string assetPath;
    std::filesystem::path file;
    DataFormat format = DataFormat::Csv;
    std::string text;
};

// Asset path -> file for the authored data under data/: "Configuration/Item" is
// <root>/Configuration/Item.csv, or <root>/Configuration/Item.json when there is no CSV.
// The root is $CLAWRUN_DATA_DIR, else the first "data" folder holding a "Configuration" folder
// found from the working directory upwards, then from the executable's folder upwards (a build
// tree sits inside the source tree). The assets/ folder has its own catalogue (AssetCatalogue).
class FileAssetStore {
public:
    static constexpr const char* kRootVariable = "CLAWRUN_DATA_DIR";
    // The largest data file read (tables and sidecars): a bigger one is refused before it is
    // read, as an IO failure naming the file and the limit, so a runaway export cannot eat memory.
    static constexpr std::uintmax_t kMaxFileBytes = 16u * 1024u * 1024u;

    explicit FileAssetStore(FrameLoop&);
    explicit FileAssetStore(std::filesystem::path root);
    static FileAssetStore& Main();

    static std::filesystem::path FindDefaultRoot();
    const std::filesystem::path& Root() const noexcept { return root_; }
    void SetRoot(std::filesystem::path root) { root_ = std::move(root); }

    // The file serving `assetPath`, or nothing when neither form exists. A path that could leave
    // the root (absolute, "..", a backslash, empty) is an Argument failure.
    std::optional<std::filesystem::path> Locate(std::string_view assetPath) const;

    // Reads the asset on the calling thread. No file, or one above kMaxFileBytes, is an IO failure
    // naming the asset path.
    DataAsset Read(std::string_view assetPath) const;

    // The text of <root>/<assetPath><suffix> (a sidecar such as ".meta.json"), or nothing. A file
    // above kMaxFileBytes is an IO failure.
    std::optional<std::string> ReadSidecar(std::string_view assetPath, std::string_view suffix) const;

    // Reads the asset on a worker and completes on the main thread; fails as Read does.
    Task<DataAsset> LoadAsync(std::string assetPath) const;

private:
    std::filesystem::path root_;
};

}  // namespace platform

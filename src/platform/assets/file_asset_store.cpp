/*
 * Turns asset paths into files under a root folder and reads them whole, on the calling thread or
 * on a worker. Read and LoadAsync share one free function that takes the root as an argument, so a
 * worker never touches the store object. Locate tries the same extensions in the same order and
 * must be kept in step with it.
 */
#include "platform/assets/file_asset_store.h"

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/assets/asset_path.h"
#include "platform/exception.h"
#include "platform/frame_loop.h"
#include "platform/tasks/worker_pool.h"

namespace platform {

namespace fs = std::filesystem;

namespace {

// FindDefaultRoot accepts a data folder only if it holds this subfolder, so an unrelated folder
// named data is passed over.
constexpr const char* kTablesFolder = "Configuration";

// Refuses a file above the limit before any of it is read.
void CheckSize(const std::string& assetPath, const fs::path& file) {
    std::error_code ec;
    const auto size = fs::file_size(file, ec);
    if (ec || size <= FileAssetStore::kMaxFileBytes) return;  // an unreadable size fails on reading
    Throw(ExceptionKind::IO, assetPath + ": the file " + file.string() + " is " + std::to_string(size) +
                                 " bytes, above the limit of " +
                                 std::to_string(FileAssetStore::kMaxFileBytes / (1024 * 1024)) + " MiB");
}

// Gives nothing when the file cannot be opened or read in full; an empty file gives an empty
// string.
std::optional<std::string> ReadWhole(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::string text;
    in.seekg(0, std::ios::end);
    const auto size = in.tellg();
    if (size > 0) {
        text.resize(static_cast<size_t>(size));
        in.seekg(0, std::ios::beg);
        in.read(text.data(), size);
        if (!in) return std::nullopt;
    }
    return text;
}

DataAsset ReadFrom(const fs::path& root, const std::string& assetPath) {
    CheckAssetPath(assetPath);
    // The first existing file wins, so a CSV hides a JSON file of the same name.
    for (auto [ext, format] : {std::pair{".csv", DataFormat::Csv}, std::pair{".json", DataFormat::Json}}) {
        fs::path file = ResolveAssetPath(root, assetPath + ext);
        std::error_code ec;
        if (!fs::is_regular_file(file, ec)) continue;
        CheckSize(assetPath, file);
        auto text = ReadWhole(file);
        if (!text) Throw(ExceptionKind::IO, assetPath + ": the file " + file.string() + " cannot be read");
        return DataAsset{assetPath, std::move(file), format, std::move(*text)};
    }
    Throw(ExceptionKind::IO, assetPath + ": no file " + (root / assetPath).string() + ".csv or .json");
}

}  // namespace

FileAssetStore::FileAssetStore(FrameLoop&) : root_(FindDefaultRoot()) {}
FileAssetStore::FileAssetStore(fs::path root) : root_(std::move(root)) {}

FileAssetStore& FileAssetStore::Main() {
    return FrameLoop::Main().Service<FileAssetStore>();
}

fs::path FileAssetStore::FindDefaultRoot() {
    // A variable that is set but empty counts as unset. Any other value is taken as it is, without
    // looking for the tables folder.
    if (const char* env = std::getenv(kRootVariable); env && *env) return env;
    std::error_code ec;
    for (fs::path start : {fs::current_path(ec), fs::read_symlink("/proc/self/exe", ec).parent_path()}) {
        // Starting from /a/b, this tries /a/b/data, /a/data and then /data.
        for (fs::path dir = start; !dir.empty(); dir = dir.parent_path()) {
            if (fs::is_directory(dir / "data" / kTablesFolder, ec)) return dir / "data";
            // The file system root is its own parent, so without this the walk would never end.
            if (dir == dir.parent_path()) break;
        }
    }
    return "data";
}

std::optional<fs::path> FileAssetStore::Locate(std::string_view assetPath) const {
    CheckAssetPath(assetPath);
    for (const char* ext : {".csv", ".json"}) {
        fs::path file = ResolveAssetPath(root_, std::string(assetPath) + ext);
        std::error_code ec;
        if (fs::is_regular_file(file, ec)) return file;
    }
    return std::nullopt;
}

DataAsset FileAssetStore::Read(std::string_view assetPath) const {
    return ReadFrom(root_, std::string(assetPath));
}

// A sidecar is optional: a missing one gives nothing, where Read would throw.
std::optional<std::string> FileAssetStore::ReadSidecar(std::string_view assetPath,
                                                       std::string_view suffix) const {
    CheckAssetPath(assetPath);
    fs::path file = ResolveAssetPath(root_, std::string(assetPath) + std::string(suffix));
    std::error_code ec;
    if (!fs::is_regular_file(file, ec)) return std::nullopt;
    CheckSize(std::string(assetPath), file);
    return ReadWhole(file);
}

Task<DataAsset> FileAssetStore::LoadAsync(std::string assetPath) const {
    // The lambda owns copies of the root and the path, so a later SetRoot does not reach a read
    // already handed over.
    auto read = [root = root_, assetPath] { return ReadFrom(root, assetPath); };
    Task<DataAsset> onWorker = RunOnThreadPool(std::move(read));
    // A failure thrown by ReadFrom on the worker comes out of this await and fails the returned
    // task.
    DataAsset asset = co_await onWorker;
    co_return asset;
}

}  // namespace platform

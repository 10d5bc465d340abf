/*
 * Serves built-in resources by path and type, and holds the process-wide state behind that:
 * loaders, override and start-up hooks. Resources::Load<T> registers a loader for T, then asks the
 * current API. The default API ends in LoadBuiltIn, which finds the file, wraps it in an
 * AssetEntry and hands that to the loader. Results, misses included, are kept in the
 * BuiltInResources of the current FrameLoop, so they go with the loop while the registry stays.
 */
#include "platform/assets/resources.h"

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "platform/assets/asset_path.h"
#include "platform/console.h"
#include "platform/exception.h"
#include "platform/frame_loop.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

struct Registry {
    std::map<std::type_index, std::function<std::shared_ptr<const void>(const AssetEntry&)>> loaders;
    std::shared_ptr<ResourcesAPI> override;
    std::vector<std::function<void()>> initializers;
    bool initialized = false;
};

Registry& State() {
    // Built on first use, so registration works even from another file's static initializers.
    static Registry registry;
    return registry;
}

// The file of a path without extension, relative to the assets folder; nothing when none exists.
std::optional<std::string> FileOf(const std::string& root, const std::string& path) {
    // Keeps lookups inside the folder. The test is on the raw text, so a name such as "a..b" is
    // refused too.
    if (path.empty() || path.find("..") != std::string::npos || path.front() == '/' ||
        path.find('\\') != std::string::npos)
        return std::nullopt;
    // "UI/Hello" becomes "Resources/UI/Hello": the parent is the folder to list, the last part the
    // stem to match. With the error code, a missing folder lists as empty.
    const fs::path wanted = fs::path(Resources::kFolder) / path;
    std::error_code ec;
    std::vector<std::string> found;
    for (const auto& item : fs::directory_iterator(fs::path(root) / wanted.parent_path(), ec))
        if (item.is_regular_file(ec) && item.path().stem() == wanted.filename())
            found.push_back(item.path().filename());
    if (found.empty()) return std::nullopt;
    // Directory order is unspecified, so sorting makes the choice stable: of Hit.json and Hit.png,
    // Hit.json is taken.
    std::sort(found.begin(), found.end());
    return (wanted.parent_path() / found.front()).generic_string();
}

}  // namespace

std::vector<std::shared_ptr<const void>> ResourcesAPI::FindObjectsOfTypeAll(std::type_index type) {
    std::vector<std::shared_ptr<const void>> found;
    // Sees what this loop has loaded, by exact type. Remembered misses are null and are skipped.
    for (const auto& [key, object] : BuiltInResources::Main().loaded)
        if (key.second == type && object) found.push_back(object);
    return found;
}

std::shared_ptr<const void> ResourcesAPI::FindShaderByName(const std::string&) {
    return nullptr;  // no shaders: drawing is the renderer's own
}

std::shared_ptr<const void> ResourcesAPI::Load(const std::string& path, std::type_index type) {
    return Resources::LoadBuiltIn(path, type);
}

// The path is taken by value so that the coroutine owns it. Load is virtual, so overriding Load
// alone changes this one as well.
Task<std::shared_ptr<const void>> ResourcesAPI::LoadAsync(std::string path, std::type_index type) {
    co_return Load(path, type);
}

BuiltInResources& BuiltInResources::Main() {
    return FrameLoop::Main().Service<BuiltInResources>();
}

ResourcesAPI& Resources::Default() {
    static ResourcesAPI api;
    return api;
}

// Don't keep the reference: SetOverride may drop the last owner of the object behind it.
ResourcesAPI& Resources::Api() {
    auto& state = State();
    return state.override ? *state.override : Default();
}

void Resources::SetOverride(std::shared_ptr<ResourcesAPI> api) {
    State().override = std::move(api);
}

void Resources::AddRuntimeInitializer(std::function<void()> hook) {
    State().initializers.push_back(std::move(hook));
}

void Resources::RunRuntimeInitializers() {
    auto& state = State();
    if (state.initialized) return;
    // Set before the hooks run, so a hook that calls back in here returns at once. Hooks added
    // after this point are not run.
    state.initialized = true;
    for (auto& hook : state.initializers) hook();
}

void Resources::RegisterLoader(std::type_index type,
                               std::function<std::shared_ptr<const void>(const AssetEntry&)> load) {
    State().loaders.emplace(type, std::move(load));
}

#ifndef CLAWRUN_RELEASE
// Leaves the loaders in place: RegisterType<T> registers through a function-local static, once per
// process, so a cleared loader would not come back.
void Resources::ResetForTesting() {
    auto& state = State();
    state.override.reset();
    state.initializers.clear();
    state.initialized = false;
}
#endif

std::shared_ptr<const void> Resources::LoadBuiltIn(const std::string& path, std::type_index type) {
    auto& loaded = BuiltInResources::Main().loaded;
    // A stored null is a hit too, so a known miss doesn't touch the disk again.
    if (auto it = loaded.find({path, type}); it != loaded.end()) return it->second;
    auto& loaders = State().loaders;
    auto loader = loaders.find(type);
    auto& catalogue = AssetCatalogue::Main();
    const auto file = FileOf(catalogue.root(), path);
    if (!file || loader == loaders.end()) {
        loaded[{path, type}] = nullptr;  // the folder does not change while the game runs
        return nullptr;
    }
    // A stand-alone entry, not one from the catalogue: the requested path serves as its address,
    // and its type is filled in below.
    AssetEntry entry{path, "", *file, nlohmann::json::object()};
    const std::string extension = fs::path(*file).extension().string();
    try {
        if (extension == ".json" || extension == ".asset" || extension == ".mat") {
            nlohmann::json doc = nlohmann::json::parse(catalogue.ReadText(entry), nullptr, false);
            if (doc.is_discarded() || !doc.is_object())
                Throw(ExceptionKind::Format, "The built-in resource " + *file + " is not a JSON object.");
            entry.type =
                doc.contains("type") && doc["type"].is_string() ? doc["type"].get<std::string>() : "layout";
            // For a layout the metadata stays an empty object; other types get the whole document,
            // "type" included.
            if (entry.type != "layout") entry.metadata = std::move(doc);
        } else {
            // "a.png" gives "texture", "a.wav" gives "wav", and a file without an extension gives
            // an empty type.
            entry.type = extension == ".png" ? "texture" : extension.substr(extension.empty() ? 0 : 1);
        }
        // The loader may load other resources in turn: map references and iterators survive
        // insertions.
        auto object = loader->second(entry);
        loaded[{path, type}] = object;
        return object;
    } catch (const std::exception& e) {
        Console::Error("The built-in resource " + path + " did not load: " + e.what());
        loaded[{path, type}] = nullptr;  // reported once
        return nullptr;
    }
}

}  // namespace platform

#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <utility>
#include <vector>

#include "platform/assets/asset_catalogue.h"
#include "platform/tasks/task.h"

namespace platform {

class FrameLoop;

// The engine's synchronous resource loading, which a game may take over. Its four operations, in
// slot order: every loaded object of a type, a shader by name, a load by path and type, and the
// same load as a task. The default serves the built-in folder (Resources below).
class ResourcesAPI {
public:
    virtual ~ResourcesAPI() = default;
    virtual std::vector<std::shared_ptr<const void>> FindObjectsOfTypeAll(std::type_index type);
    virtual std::shared_ptr<const void> FindShaderByName(const std::string& name);
    virtual std::shared_ptr<const void> Load(const std::string& path, std::type_index type);
    virtual Task<std::shared_ptr<const void>> LoadAsync(std::string path, std::type_index type);
};

// The built-in resources: files under <assets>/Resources/, loaded synchronously by their path
// without the extension ("VFX/COMBAT/Hit" is Resources/VFX/COMBAT/Hit.json) and kept once loaded.
// A JSON file names its catalogue type in its "type" member (a file without one is a layout, a
// template); the type's LoadAssetOf builds it from that, as the asset loader does. A path with no
// file gives nothing; a file that does not build is logged and gives nothing.
class Resources {
public:
    static constexpr const char* kFolder = "Resources";

    template <class T>
    static std::shared_ptr<const T> Load(const std::string& path) {
        RegisterType<T>();
        return std::static_pointer_cast<const T>(Api().Load(path, typeid(T)));
    }
    // Makes T loadable by the default through its LoadAssetOf (done by Load<T> itself).
    template <class T>
    static void RegisterType() {
        static const bool registered =
            (RegisterLoader(typeid(T),
                            [](const AssetEntry& entry) -> std::shared_ptr<const void> {
                                return LoadAssetOf(std::type_identity<T>{}, entry);
                            }),
             true);
        (void)registered;
    }

    // The installed override, else the default.
    static ResourcesAPI& Api();
    static ResourcesAPI& Default();
    // Null puts the default back.
    static void SetOverride(std::shared_ptr<ResourcesAPI> api);

    // The earliest start-up step: hooks registered before the first screen is built run once, in
    // registration order, when the app calls RunRuntimeInitializers.
    static void AddRuntimeInitializer(std::function<void()> hook);
    static void RunRuntimeInitializers();

    // The default's own load, for overrides that fall back on it.
    static std::shared_ptr<const void> LoadBuiltIn(const std::string& path, std::type_index type);
#ifndef CLAWRUN_RELEASE
    static void ResetForTesting();
#endif

private:
    static void RegisterLoader(std::type_index type,
                               std::function<std::shared_ptr<const void>(const AssetEntry&)> load);
};

// What the default has loaded, per loop: kept until the loop goes.
class BuiltInResources {
public:
    explicit BuiltInResources(FrameLoop&) {}
    static BuiltInResources& Main();
    std::map<std::pair<std::string, std::type_index>, std::shared_ptr<const void>> loaded;
};

}  // namespace platform

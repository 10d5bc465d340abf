#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <variant>
#include <vector>

#include "platform/assets/assets.h"
#include "platform/assets/resources.h"
#include "platform/ui/text_assets.h"

namespace Quendar::ResourceManagement {

// Takes over the synchronous resource loading so that texts find their settings, font assets,
// font materials and sprite sheets in the asset catalogue (labels "tmp_fonts" and "tmp_sprites")
// instead of the built-in folder. Everything else keeps the default loading. No cache: every
// request starts its own load, whose handle is held as long as the asset it gave out is.
class ObjectResourcesAPI : public platform::ResourcesAPI {
public:
    static constexpr const char* kFontsLabel = "tmp_fonts";
    static constexpr const char* kSpritesLabel = "tmp_sprites";

    static const std::type_index SettingsType;
    static const std::type_index FontAssetType;
    static const std::type_index MaterialType;
    static const std::type_index SpriteAssetType;

    ObjectResourcesAPI();

    std::shared_ptr<const void> Load(const std::string& path, std::type_index systemTypeInstance) override;

    // Releases every held handle (nothing calls it while the game runs).
    void ReleaseOperations();

    // 0, then (hash * 33) ^ each UTF-16 unit, wrapping at 32 bits: the text package's own hash.
    static int32_t GetSimpleHashCode(std::string_view utf8);
    // The part after the last separator, without its last extension.
    static std::string FileNameWithoutExtension(std::string_view path);

    // Registers the locations of exactly type T whose file ends in `requiredExtension` (any case)
    // under the hash of their address's file name; the first registered wins a clash, logged.
    template <class T>
    static void AddLocations(const platform::ResourceLocationList& locations,
                             std::string_view requiredExtension,
                             std::unordered_map<int32_t, platform::ResourceLocation>& lookup) {
        for (const auto& location : locations) {
            if (!platform::LoadsAs<T>(location) || !HasExtension(location.internalId, requiredExtension))
                continue;
            const int32_t hash = GetSimpleHashCode(FileNameWithoutExtension(location.primaryKey));
            if (!lookup.try_emplace(hash, location).second) LogClash(location, typeid(T));
        }
    }

    size_t LocationCount() const noexcept { return _locations.size(); }
    // The handles held now: one for each asset given out that is still in use.
    size_t OperationCount() const noexcept;
    // The loads by address started so far.
    size_t RequestCount() const noexcept { return _requestCount; }

private:
    std::shared_ptr<const void> LoadSettings(const std::string& path);
    template <class T>
    std::shared_ptr<const void> LoadAssetFromLocation(const std::string& path);
    void LoadResourceLocations();
    template <class T>
    std::shared_ptr<const void> LoadAssetByAddress(
        const std::variant<platform::ResourceLocation, std::string>& key);
    // The text package's folder of font assets and their materials.
    std::string DefaultFontAssetPath();

    static bool HasExtension(std::string_view internalId, std::string_view extension);
    static void LogClash(const platform::ResourceLocation& location, std::type_index required);

    // A load's handle and its asset, kept together behind the pointer given out.
    struct Held {
        Held(platform::AssetHandle<void> h, std::shared_ptr<const void> a)
            : handle(std::move(h)), asset(std::move(a)) {}
        ~Held();
        platform::AssetHandle<void> handle;
        std::shared_ptr<const void> asset;
    };

    bool _isLoading = false;
    std::unordered_map<int32_t, platform::ResourceLocation> _locations;
    std::vector<std::weak_ptr<Held>> _operations;
    size_t _requestCount = 0;
};

}  // namespace Quendar::ResourceManagement

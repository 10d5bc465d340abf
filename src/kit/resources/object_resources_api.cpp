#include "kit/resources/object_resources_api.h"

#include <cctype>
#include <utility>

#include <fmt/format.h>

#include "platform/console.h"

namespace Quendar::ResourceManagement {

const std::type_index ObjectResourcesAPI::SettingsType = typeid(platform::TextSettings);
const std::type_index ObjectResourcesAPI::FontAssetType = typeid(platform::FontAsset);
const std::type_index ObjectResourcesAPI::MaterialType = typeid(platform::FontMaterial);
const std::type_index ObjectResourcesAPI::SpriteAssetType = typeid(platform::SpriteAsset);

ObjectResourcesAPI::ObjectResourcesAPI() {
    _operations.reserve(1);
}

std::shared_ptr<const void> ObjectResourcesAPI::Load(const std::string& path,
                                                     std::type_index systemTypeInstance) {
    // A request made while a load by address runs (a sheet asking for its texture) is the default's.
    if (_isLoading) return ResourcesAPI::Load(path, systemTypeInstance);
    if (systemTypeInstance == SettingsType) return LoadSettings(path);
    // Fonts, sheets and font materials come only from the catalogue: never the default.
    if (systemTypeInstance == FontAssetType) return LoadAssetFromLocation<platform::FontAsset>(path);
    if (systemTypeInstance == SpriteAssetType) return LoadAssetFromLocation<platform::SpriteAsset>(path);
    if (systemTypeInstance == MaterialType && path.starts_with(DefaultFontAssetPath()))
        return LoadAssetFromLocation<platform::FontMaterial>(path);
    return ResourcesAPI::Load(path, systemTypeInstance);
}

std::shared_ptr<const void> ObjectResourcesAPI::LoadSettings(const std::string& path) {
    return LoadAssetByAddress<platform::TextSettings>(path);
}

template <class T>
std::shared_ptr<const void> ObjectResourcesAPI::LoadAssetFromLocation(const std::string& path) {
    const int32_t hash = GetSimpleHashCode(FileNameWithoutExtension(path));
    if (_locations.empty()) LoadResourceLocations();
    auto it = _locations.find(hash);
    if (it == _locations.end()) return nullptr;
    return LoadAssetByAddress<T>(it->second);
}

void ObjectResourcesAPI::LoadResourceLocations() {
    auto fonts = platform::Assets::LoadResourceLocationsAsync(kFontsLabel);
    auto sprites = platform::Assets::LoadResourceLocationsAsync(kSpritesLabel);
    auto fontList = fonts.WaitForCompletion();
    auto spriteList = sprites.WaitForCompletion();
    const size_t size = (fontList ? fontList->size() : 0) + (spriteList ? spriteList->size() : 0);
    _locations = std::unordered_map<int32_t, platform::ResourceLocation>();
    _locations.reserve(size);
    if (fontList) {
        AddLocations<platform::FontAsset>(*fontList, ".asset", _locations);
        AddLocations<platform::FontMaterial>(*fontList, ".mat", _locations);
    }
    if (spriteList) AddLocations<platform::SpriteAsset>(*spriteList, ".asset", _locations);
    // The registered locations are copies: they outlive the lookups.
    fonts.Release();
    sprites.Release();
}

template <class T>
std::shared_ptr<const void> ObjectResourcesAPI::LoadAssetByAddress(
    const std::variant<platform::ResourceLocation, std::string>& key) {
    _isLoading = true;
    auto handle = std::holds_alternative<platform::ResourceLocation>(key)
                      ? platform::Assets::LoadAsync<T>(std::get<platform::ResourceLocation>(key))
                      : platform::Assets::LoadAsync<T>(std::get<std::string>(key));
    ++_requestCount;
    std::shared_ptr<const void> result;
    try {
        result = handle.WaitForCompletion();
    } catch (const std::exception& e) {
        // A load that fails gives nothing, as a missing one does; the nested requests must not
        // stay with the default for the rest of the run.
        platform::Console::Error("Text resource " + handle.address() + " did not load: " + e.what());
    }
    _isLoading = false;
    if (!result) {
        handle.Release();
        return nullptr;
    }
    // The handle lives as long as the asset given out: a text that drops its settings, or goes
    // with its sprite sheet, gives the count back, so held handles never grow with the texts made.
    auto held = std::make_shared<Held>(platform::AssetHandle<void>(handle), result);
    std::erase_if(_operations, [](const std::weak_ptr<Held>& h) { return h.expired(); });
    _operations.push_back(held);
    return std::shared_ptr<const void>(held, result.get());
}

ObjectResourcesAPI::Held::~Held() {
    if (handle.IsValid()) handle.Release();
}

size_t ObjectResourcesAPI::OperationCount() const noexcept {
    size_t live = 0;
    for (const auto& h : _operations)
        if (auto held = h.lock(); held && held->handle.IsValid()) ++live;
    return live;
}

std::string ObjectResourcesAPI::DefaultFontAssetPath() {
    // The settings are asked for as the text package asks for them: through the current loading.
    auto settings = platform::Resources::Load<platform::TextSettings>(platform::TextSettings::kPath);
    return settings ? settings->fontAssetPath : platform::TextSettings{}.fontAssetPath;
}

void ObjectResourcesAPI::ReleaseOperations() {
    // The assets given out stay readable: each holder keeps its own pointer to its asset.
    for (auto& h : _operations)
        if (auto held = h.lock(); held && held->handle.IsValid()) held->handle.Release();
    _operations.clear();
}

int32_t ObjectResourcesAPI::GetSimpleHashCode(std::string_view utf8) {
    uint32_t hash = 0;
    auto mix = [&hash](uint32_t unit) { hash = (hash * 33u) ^ unit; };
    for (size_t i = 0; i < utf8.size();) {
        const auto c = static_cast<unsigned char>(utf8[i]);
        uint32_t code = c;
        size_t length = 1;
        if (c >= 0xF0) {
            length = 4;
            code = c & 0x07u;
        } else if (c >= 0xE0) {
            length = 3;
            code = c & 0x0Fu;
        } else if (c >= 0xC0) {
            length = 2;
            code = c & 0x1Fu;
        }
        if (i + length > utf8.size()) {  // a cut sequence counts byte by byte
            length = 1;
            code = c;
        }
        for (size_t k = 1; k < length; ++k)
            code = (code << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3Fu);
        i += length;
        if (code >= 0x10000) {
            code -= 0x10000;
            mix(0xD800u + (code >> 10));
            mix(0xDC00u + (code & 0x3FFu));
        } else {
            mix(code);
        }
    }
    return static_cast<int32_t>(hash);
}

std::string ObjectResourcesAPI::FileNameWithoutExtension(std::string_view path) {
    const size_t slash = path.find_last_of("/\\");
    std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
    const size_t dot = name.rfind('.');
    return std::string(dot == std::string_view::npos ? name : name.substr(0, dot));
}

bool ObjectResourcesAPI::HasExtension(std::string_view internalId, std::string_view extension) {
    const size_t slash = internalId.find_last_of("/\\");
    std::string_view name = slash == std::string_view::npos ? internalId : internalId.substr(slash + 1);
    const size_t dot = name.rfind('.');
    if (dot == std::string_view::npos) return false;  // no extension: nothing to match
    std::string_view own = name.substr(dot);
    if (own.size() != extension.size()) return false;
    for (size_t i = 0; i < own.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(own[i])) !=
            std::tolower(static_cast<unsigned char>(extension[i])))
            return false;
    return true;
}

void ObjectResourcesAPI::LogClash(const platform::ResourceLocation& location, std::type_index required) {
    platform::Console::Error(
        fmt::format("Trying to register multiple font assets: {0} - {1}. Required type: {2}",
                    location.primaryKey, location.resourceType, platform::detail::AssetTypeName(required)));
}

}  // namespace Quendar::ResourceManagement

#pragma once

#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace platform {

// Where one catalogued asset lives: its address (the primary key), its file with the extension
// (the internal id) and its catalogue type ("sprite", "font", "material"...).
struct ResourceLocation {
    std::string primaryKey;
    std::string internalId;
    std::string resourceType;
    friend bool operator==(const ResourceLocation&, const ResourceLocation&) = default;
};

using ResourceLocationList = std::vector<ResourceLocation>;

// Whether entries of a catalogue type load as T: a loadable type declares
// `bool IsAssetTypeOf(std::type_identity<T>, std::string_view entryType)` beside its LoadAssetOf.
template <class T>
bool LoadsAs(std::string_view entryType) {
    return IsAssetTypeOf(std::type_identity<T>{}, entryType);
}
template <class T>
bool LoadsAs(const ResourceLocation& location) {
    return LoadsAs<T>(location.resourceType);
}

}  // namespace platform

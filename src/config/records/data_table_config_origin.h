#pragma once

#include <string>
#include <string_view>

#include "config/records/serializer_type.h"
#include "platform/json/settings.h"

namespace Game::Config {

// The base of every configuration table asset: its text form, its asset path (for messages)
// and the JSON settings that tables and other table-shaped text share.
class DataTableConfigOrigin {
public:
    virtual ~DataTableConfigOrigin() = default;

    // Replaces the content from `text`; answers whether it did.
    virtual bool Import(std::string_view text) = 0;
    virtual std::string Export() = 0;

    SerializerType serializerType = SerializerType::Json;

    // The asset path ("Configuration/Item"), named by whole-file failures; empty until set.
    const std::string& AssetPath() const { return assetPath_; }
    void SetAssetPath(std::string path) { assetPath_ = std::move(path); }

    // Table text: tags named "typeName", strings accepted for numbers, booleans and enums,
    // absent members left out, member errors reported by HandleDeserializationError.
    static const platform::json::JsonSettings& SerializeSetting();        // indented
    static const platform::json::JsonSettings& jsonSerializerSettings();  // compact
    static platform::json::JsonSettings Default();                        // a new indented one

    // One error entry "Error when convert {type}\n" (left out without an object),
    // "Field: {member}\n", "Path: {path}", then the failure itself as an exception entry.
    static void HandleDeserializationError(const platform::json::MemberError& error);

private:
    std::string assetPath_;
};

}  // namespace Game::Config

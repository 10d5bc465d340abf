#pragma once

#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <string_view>

#include "core/result.h"
#include "platform/assets/file_asset_store.h"
#include "platform/enums/enum.h"
#include "platform/exception.h"

namespace Quendar::Navigation {

// The layout address of each view or popup, by index: a JSON object of index name → address,
// read once when its controller starts.
template <platform::NamedEnum TEnum>
class BaseAssetCollection {
public:
    std::map<TEnum, std::string> collection;

    // An unknown index name, a non-text address or unreadable JSON fails naming the file.
    static Core::Result<BaseAssetCollection> Parse(std::string_view text, const std::string& file) {
        using R = Core::Result<BaseAssetCollection>;
        const auto json = nlohmann::json::parse(text, nullptr, false);
        if (json.is_discarded() || !json.is_object())
            return R(BaseAssetCollection(), "Cannot read " + file + ": not a JSON object");
        BaseAssetCollection out;
        for (const auto& [name, address] : json.items()) {
            const TEnum* index = Find(name);
            if (!index)
                return R(BaseAssetCollection(),
                         "Cannot read " + file + ": unknown index name '" + name + "'");
            if (!address.is_string())
                return R(BaseAssetCollection(),
                         "Cannot read " + file + ": the address of " + name + " is not a text");
            out.collection[*index] = address.template get<std::string>();
        }
        return R::Ok(std::move(out));
    }

    static Core::Result<BaseAssetCollection> LoadFile(const std::string& file) {
        std::ifstream in(file, std::ios::binary);
        if (!in) return Core::Result<BaseAssetCollection>(BaseAssetCollection(), "Cannot read " + file);
        std::stringstream text;
        text << in.rdbuf();
        return Parse(text.str(), file);
    }

    // A collection of the authored data ("Navigation/views" is data/Navigation/views.json).
    static Core::Result<BaseAssetCollection> LoadAsset(std::string_view assetPath) {
        try {
            const platform::DataAsset asset = platform::FileAssetStore::Main().Read(assetPath);
            return Parse(asset.text, asset.file.string());
        } catch (const platform::Exception& e) {
            return Core::Result<BaseAssetCollection>(BaseAssetCollection(), e.what());
        }
    }

    // The address of `index`; an index without an entry is the key-not-found error.
    const std::string& Get(TEnum index) const {
        auto it = collection.find(index);
        if (it == collection.end())
            platform::Throw(
                platform::ExceptionKind::KeyNotFound,
                "The given key '" + platform::EnumName(index) + "' was not present in the dictionary.");
        return it->second;
    }

private:
    static const TEnum* Find(std::string_view name) {
        for (const auto& e : platform::EnumEntries<TEnum>())
            if (e.name == name) return &e.value;
        return nullptr;
    }
};

}  // namespace Quendar::Navigation

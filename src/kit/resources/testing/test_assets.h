/*
 * Gives the resource tests small assets built from nothing but their catalogue entry. AddTestAsset
 * registers an entry, and the LoadAssetOf and IsAssetTypeOf overloads, chosen by their
 * type_identity tag, check its type and build it. The counters are function-local statics shared
 * by the whole test program, so a test that compares them needs ResetBuildCounts first.
 */
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>

#include "platform/assets/asset_catalogue.h"
#include "platform/exception.h"

namespace KitTesting {

// A catalogued asset of the tests' own kind: built from its entry, counted per address, failing
// when its entry says "fail".
struct TestAsset {
    std::string address;
};
// A second kind that is neither counted nor able to fail. AddTestAsset registers "test_asset",
// which this kind's type check rejects.
struct OtherAsset {
    std::string address;
};

inline std::map<std::string, int>& BuildCounts() {
    static std::map<std::string, int> counts;
    return counts;
}
inline int& BuildsThisFrame() {
    static int builds = 0;
    return builds;
}

inline std::shared_ptr<const TestAsset> LoadAssetOf(std::type_identity<TestAsset>,
                                                    const platform::AssetEntry& entry) {
    // Counted before the failure check, so a load that throws still adds one to both counters.
    ++BuildCounts()[entry.address];
    ++BuildsThisFrame();
    // value() throws on JSON that is not an object, so that is tested first.
    if (entry.metadata.is_object() && entry.metadata.value("fail", false))
        platform::Throw(platform::ExceptionKind::IO, "The test asset " + entry.address + " is broken.");
    return std::make_shared<TestAsset>(TestAsset{entry.address});
}
inline bool IsAssetTypeOf(std::type_identity<TestAsset>, std::string_view type) {
    return type == "test_asset";
}
inline std::shared_ptr<const OtherAsset> LoadAssetOf(std::type_identity<OtherAsset>,
                                                     const platform::AssetEntry& entry) {
    return std::make_shared<OtherAsset>(OtherAsset{entry.address});
}
inline bool IsAssetTypeOf(std::type_identity<OtherAsset>, std::string_view type) {
    return type == "other_asset";
}

// Registers `address` as a test asset in the current loop's catalogue, optionally under a label.
inline void AddTestAsset(const std::string& address, const std::string& label = {}, bool fail = false) {
    auto& catalogue = platform::AssetCatalogue::Main();
    nlohmann::json metadata = nlohmann::json::object();
    if (fail) metadata["fail"] = true;
    catalogue.Register({address, "test_asset", address + ".json", metadata});
    if (!label.empty()) catalogue.AddLabel(label, address);
}

inline void ResetBuildCounts() {
    BuildCounts().clear();
    BuildsThisFrame() = 0;
}

}  // namespace KitTesting

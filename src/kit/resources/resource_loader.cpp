/*
 * Keeps the one set of tables behind the asset cache and does the bookkeeping that needs no asset
 * type. The templates in the header start and await the loads, then call these functions to count
 * a key, list it under a label or drop its handle. Every function reaches the tables through
 * State, which creates them on first use.
 */
#include "kit/resources/resource_loader.h"

#include "core/singletons/static_disposer.h"

namespace Quendar::ResourceManagement {

ResourceLoader::Tables& ResourceLoader::State() {
    static Tables tables;
    if (!tables.registered) {
        // Set before registering, so a nested call to State would not register twice. Dispose
        // leaves it set.
        tables.registered = true;
        Core::StaticDisposer::Register([](bool) { Dispose(); });
    }
    return tables;
}

void ResourceLoader::Dispose() {
    auto& state = State();
    // Handles are released before the tables are cleared, while they can still be reached. A label
    // released earlier leaves an invalid location handle behind, hence the checks.
    for (auto& [key, handle] : state.assetOperations)
        if (handle.IsValid()) handle.Release();
    for (auto& [label, handle] : state.locationsOperation)
        if (handle.IsValid()) handle.Release();
    state.assetCollection.clear();
    state.assetOperations.clear();
    state.labelDictionary.clear();
    state.referenceCount.clear();
    state.locationsOperation.clear();
}

void ResourceLoader::RemoveAndRelease(const std::string& key) {
    auto& operations = State().assetOperations;
    auto it = operations.find(key);
    if (it == operations.end()) return;
    // The copy outlives the erased entry, so the key is already gone from the table when Release
    // runs.
    auto handle = it->second;
    operations.erase(it);
    if (handle.IsValid()) handle.Release();
}

void ResourceLoader::AddLabel(const std::string& label, const std::string& key) {
    auto& keys = State().labelDictionary[label];
    // A key is listed once however often it is requested, because releasing the label takes one
    // count per listed key.
    if (std::find(keys.begin(), keys.end(), key) == keys.end()) keys.push_back(key);
}

void ResourceLoader::IncreaseRefCount(const std::string& key) {
    State().referenceCount[key] += 1;
}

// With a count of 2, the first call gives 1, the second gives 0 and erases the entry, and a third
// is an error.
Core::Result<int32_t> ResourceLoader::DecreaseRefCount(const std::string& key) {
    auto& counts = State().referenceCount;
    auto it = counts.find(key);
    if (it == counts.end()) return Core::Result<int32_t>::Err(std::string("Key not found"));
    const int32_t count = it->second - 1;
    if (count > 0) {
        it->second = count;
        return Core::Result<int32_t>::Ok(count);
    }
    counts.erase(it);
    return Core::Result<int32_t>::Ok(0);
}

int32_t ResourceLoader::ReferenceCountOf(const std::string& key) {
    auto& counts = State().referenceCount;
    auto it = counts.find(key);
    return it == counts.end() ? 0 : it->second;
}

std::vector<std::string> ResourceLoader::KeysOfLabel(const std::string& label) {
    auto& labels = State().labelDictionary;
    auto it = labels.find(label);
    return it == labels.end() ? std::vector<std::string>{} : it->second;
}

bool ResourceLoader::HasLabel(const std::string& label) {
    return State().labelDictionary.count(label) > 0;
}

bool ResourceLoader::HasOperation(const std::string& key) {
    // True for a failed load too, as long as its handle is still stored.
    return State().assetOperations.count(key) > 0;
}

bool ResourceLoader::HasLocations(const std::string& label) {
    auto& operations = State().locationsOperation;
    auto it = operations.find(label);
    return it != operations.end() && it->second.IsValid();
}

#ifndef CLAWRUN_RELEASE
void ResourceLoader::ResetForTesting() {
    auto& state = State();
    state = Tables{};
}
#endif

}  // namespace Quendar::ResourceManagement

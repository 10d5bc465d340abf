/*
 * Reads the pool's largest and smallest item size from JSON text, checking everything on local
 * values before the table's members change. Each failure, including a parser exception, comes back
 * as an error result prefixed with its source.
 */
#include "config/tables/battle/item_physic_config.h"

#include <cmath>
#include <exception>

#include "platform/json/json.h"

namespace Game::Config {

Quendar::Core::Result<> ItemPhysicConfig::TryImportSizes(std::string_view json) {
    // Errors name the asset path, or the table name when there is no path, followed by the suffix.
    const std::string source = (AssetPath().empty() ? TableName() : AssetPath()) + std::string(kSizesSuffix);
    auto fail = [&](const std::string& reason) {
        return Quendar::Core::Result<>::Err(source + ": " + reason);
    };
    platform::json::Json root;
    try {
        root = platform::json::ParseText(json, false);
    } catch (const std::exception& e) {
        return fail(e.what());
    }
    if (!root.is_object()) return fail("the sizes are not a JSON object");
    float sizes[2] = {0, 0};
    const char* names[2] = {"LargestSize", "SmallestSize"};
    for (int i = 0; i < 2; ++i) {
        auto it = root.find(names[i]);
        if (it == root.end() || !it->is_number()) return fail(std::string(names[i]) + " is not a number");
        sizes[i] = it->get<float>();
        // Checked after the conversion to float, because a positive number such as 1e-60 becomes 0
        // there and must be refused.
        if (!std::isfinite(sizes[i]) || sizes[i] <= 0)
            return fail(std::string(names[i]) + " is not positive");
    }
    // Equal sizes pass, so a pool with a single item size is valid.
    if (sizes[1] > sizes[0]) return fail("SmallestSize is larger than LargestSize");
    LargestSize = sizes[0];
    SmallestSize = sizes[1];
    return Quendar::Core::Result<>::Ok();
}

}  // namespace Game::Config

/*
 * Reads the gesture thresholds from a catalogued JSON text and returns either a complete
 * configuration or an error message. Load fetches the text and Parse checks it, so neither a
 * failed read nor malformed JSON reaches the caller as an exception.
 */
#include "kit/input/input_settings.h"

#include <cmath>
#include <exception>
#include <nlohmann/json.hpp>
#include <string>

#include "platform/assets/asset_catalogue.h"

namespace Quendar::Core {

Result<InputConfiguration> InputSettings::Parse(std::string_view json) {
    // The false argument turns off parse exceptions; bad input yields a discarded value instead.
    auto doc = nlohmann::json::parse(json, nullptr, false);
    if (doc.is_discarded() || !doc.is_object())
        return Result<InputConfiguration>::Err(std::string(kAddress) + ": not a JSON object");
    InputConfiguration config;
    const std::pair<const char*, float*> fields[] = {
        {"MaxTapDistance", &config.MaxTapDistance},     {"MaxTapTime", &config.MaxTapTime},
        {"MinSwipeDistance", &config.MinSwipeDistance}, {"MaxSwipeTime", &config.MaxSwipeTime},
        {"MoveThreshold", &config.MoveThreshold},
    };
    // Stops at the first bad field in table order. Zero is accepted, and unknown extra keys are
    // ignored.
    for (const auto& [name, field] : fields) {
        auto it = doc.find(name);
        // The type check must precede get<double>(), which throws for a value that is not a
        // number.
        if (it == doc.end() || !it->is_number() || !std::isfinite(it->get<double>()) || it->get<double>() < 0)
            return Result<InputConfiguration>::Err(std::string(kAddress) + ": \"" + name +
                                                   "\" must be a number of at least 0");
        *field = it->get<float>();
    }
    return Result<InputConfiguration>::Ok(config);
}

Result<InputConfiguration> InputSettings::Load() {
    std::string text;
    try {
        text = platform::AssetCatalogue::Main().ReadText(kAddress);
    } catch (const std::exception& e) {
        return Result<InputConfiguration>::Err(std::string(e.what()));
    }
    return Parse(text);
}

}  // namespace Quendar::Core

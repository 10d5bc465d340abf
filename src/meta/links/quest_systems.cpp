/*
 * Gives a quest event a hash over the same three fields that its equality compares, so equal
 * events hash alike, and a one-line text form.
 */
#include "meta/links/quest_systems.h"

#include <fmt/format.h>

namespace Game::RetentionLayer::QuestSystems {

size_t QuestUpdateFilter::Hash() const noexcept {
    size_t h = std::hash<int32_t>()(static_cast<int32_t>(questType));
    // Multiplying before each addition makes the order of parameters count: {3, 4} and {4, 3} give
    // different sums.
    h = h * 31 + std::hash<float>()(amount);
    for (int32_t p : parameters) h = h * 31 + std::hash<int32_t>()(p);
    return h;
}

std::string QuestUpdateFilter::ToString() const {
    std::string joined;
    for (size_t i = 0; i < parameters.size(); ++i) {
        if (i > 0) joined += ';';
        joined += std::to_string(parameters[i]);
    }
    return fmt::format("{}: {}, {}: {}, {}: {}", "questType", platform::EnumName(questType), "amount", amount,
                       "parameters", joined);
}

}  // namespace Game::RetentionLayer::QuestSystems

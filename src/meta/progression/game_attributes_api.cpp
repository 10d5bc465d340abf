/*
 * Passes writes to the shared attribute manager and turns its yes or no into a result that callers
 * can test.
 */
#include "meta/progression/game_attributes_api.h"

namespace Game::RetentionLayer::GameAttributes {

Quendar::Core::Result<> API::Set(AttributeType type, int32_t value) {
    // A float holds whole numbers exactly up to 16777216; larger values may be rounded.
    manager_.SetAttribute({type, static_cast<float>(value)});
    return Quendar::Core::Result<>::Ok();
}

Quendar::Core::Result<> API::AddModifier(AttributeType type, const Modifier& modifier) {
    if (!manager_.TryAddAttributeModifier(type, modifier))
        return Quendar::Core::Result<>::Err("Cannot add modifier");
    return Quendar::Core::Result<>::Ok();
}

}  // namespace Game::RetentionLayer::GameAttributes

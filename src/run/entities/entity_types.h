#pragma once

#include <cstdint>

#include "platform/enums/enum.h"

namespace Game {

// The kinds of entity; the entity aliases it as Entity::Type.
enum class EntityType : uint8_t { None = 0, Item = 1, Player = 2, Enemy = 3, Resource = 4 };
ENUM_NAMES(EntityType, None, Item, Player, Enemy, Resource)

// Tags an entity can carry; aliased as Entity::Tag.
enum class EntityTag : int32_t { None = 0, Taunt = 1 };
ENUM_FLAGS(EntityTag, None, Taunt)

struct TagExtensions {
    static constexpr bool HasFlagFast(EntityTag value, EntityTag flag) {
        return (static_cast<int32_t>(value) & static_cast<int32_t>(flag)) != 0;
    }
};

// Anything ordered by a priority, lowest first.
class IHasPriority {
public:
    virtual ~IHasPriority() = default;
    virtual int32_t Priority() const { return 0; }
};

}  // namespace Game

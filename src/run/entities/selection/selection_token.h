#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "config/tables/battle/item_config.h"
#include "config/tables/battle/passive_config.h"
#include "config/types/item_entity_types.h"
#include "config/values/id.h"
#include "core/json/string_enum_converter.h"
#include "platform/enums/enum.h"
#include "platform/json/fields.h"
#include "run/entities/entity_id.h"
#include "run/entities/entity_json.h"

namespace Game {

class ItemEntity;

// What a token offers; aliased as SelectionToken::Type.
enum class SelectionTokenType : int32_t { Item = 0, Perk = 1, Curse = 2 };
ENUM_NAMES(SelectionTokenType, Item, Perk, Curse)

// One item, perk or curse a choice popup offers, with how many. Two tokens are the same offer
// when everything but the stack agrees (tags in any order); merging adds their stacks.
struct SelectionToken {
    using Type = SelectionTokenType;
    using Tags = std::optional<std::vector<std::string>>;

    Type type = Type::Item;
    EntityId guid = EntityId::Empty;  // -1: a configuration entry, no run entity
    Id configId = Id::Invalid;
    int32_t rank = -1;
    int32_t stack = 0;
    ItemEntityMaterial material = ItemEntityMaterial::None;
    Tags tags;  // absent (perks, curses, Empty) is not the same as empty
    bool isSelectable = true;

    // Empty: an item token of the invalid id, rank -1, stack 0, no tags (absent), selectable.
    SelectionToken() = default;
    SelectionToken(Type type_, EntityId guid_, Id configId_, int32_t rank_, int32_t stack_,
                   ItemEntityMaterial material_, Tags tags_, bool isSelectable_);
    SelectionToken(Type type_, Id configId_, int32_t rank_, int32_t stack_, ItemEntityMaterial material_,
                   Tags tags_, bool isSelectable_);

    static const SelectionToken Empty;

    // None of the factories names a run entity: guid is always -1.
    static SelectionToken FromItemConfig(const Config::ItemRecord& record, int32_t rank, int32_t stack,
                                         bool isSelectable);
    // A missing record was logged by the table and raises a KeyNotFound error here.
    static SelectionToken FromItemConfigId(const Id& configId, int32_t rank, int32_t stack,
                                           bool isSelectable);
    // The entity's current (run-time) tags, rank and stack 1.
    static SelectionToken FromItemEntity(const ItemEntity& entity, bool isSelectable);
    static SelectionToken FromPerk(const Config::PassiveRecord& record, int32_t rank, int32_t stack,
                                   bool isSelectable);
    static SelectionToken FromCurse(const Config::PassiveRecord& record, int32_t stack, bool isSelectable);
    static SelectionToken WithStack(const SelectionToken& token, int32_t stack);

    // Everything but the stack; tags as a multiset.
    friend bool operator==(const SelectionToken& a, const SelectionToken& b);
    size_t Hash() const;

    // Only for equal tokens (an argument error "Invalid selection token" otherwise): a's fields
    // with the stacks added or subtracted, and b's isSelectable.
    friend SelectionToken operator+(const SelectionToken& a, const SelectionToken& b);
    friend SelectionToken operator-(const SelectionToken& a, const SelectionToken& b);
};
RECORD_FIELDS(SelectionToken, FIELD_WITH(type, Quendar::Core::StringEnumConverter), FIELD(guid),
              FIELD(configId), FIELD(rank), FIELD(stack),
              FIELD_WITH(material, Quendar::Core::StringEnumConverter), FIELD(tags), FIELD(isSelectable))

inline const SelectionToken SelectionToken::Empty{};

}  // namespace Game

template <>
struct std::hash<Game::SelectionToken> {
    size_t operator()(const Game::SelectionToken& token) const { return token.Hash(); }
};

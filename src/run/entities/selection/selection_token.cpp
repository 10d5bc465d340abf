/*
 * Builds the tokens a choice offers and decides when two of them are the same offer. The factories
 * take the id from a configuration record, looked up first when only an id is given, and fill the
 * rest from the record, the entity or the caller. Equality, Hash and the two operators follow one
 * rule, that every field but the stack counts. Hash may therefore read only what operator==
 * compares, or equal tokens could hash differently and split into separate map entries.
 */
#include "run/entities/selection/selection_token.h"

#include <algorithm>
#include <utility>

#include "platform/exception.h"
#include "run/entities/item_entity.h"

namespace Game {
namespace {

// The shifted seed enters each step, so the order of the calls matters: rank 1 with stack-free
// neighbours swapped would mix differently.
void Mix(size_t& seed, size_t value) {
    seed ^= value + 0x9e3779b97f4a7c15ULL + (seed << 6) + (seed >> 2);
}

bool SameTags(const SelectionToken::Tags& a, const SelectionToken::Tags& b) {
    // Past this line both lists exist and can be dereferenced.
    if (!a || !b) return !a && !b;
    if (a->size() != b->size()) return false;
    // Sorting copies leaves the tokens' own order alone and keeps repeats: {A, B, A} equals {B, A,
    // A} but not {A, B, B}, though all have three tags.
    std::vector<std::string> left = *a;
    std::vector<std::string> right = *b;
    std::sort(left.begin(), left.end());
    std::sort(right.begin(), right.end());
    return left == right;
}

// Turns a missing record into an exception, so callers use the result without a null check.
const Config::ItemRecord& RecordOf(const Id& configId) {
    auto record = FindItemRecord(configId);
    if (!record)
        platform::Throw(platform::ExceptionKind::KeyNotFound,
                        "No item record for a selection token of " + configId.ToString());
    return *record;
}

}  // namespace

SelectionToken::SelectionToken(Type type_, EntityId guid_, Id configId_, int32_t rank_, int32_t stack_,
                               ItemEntityMaterial material_, Tags tags_, bool isSelectable_)
    : type(type_),
      guid(guid_),
      configId(std::move(configId_)),
      rank(rank_),
      stack(stack_),
      material(material_),
      tags(std::move(tags_)),
      isSelectable(isSelectable_) {}

SelectionToken::SelectionToken(Type type_, Id configId_, int32_t rank_, int32_t stack_,
                               ItemEntityMaterial material_, Tags tags_, bool isSelectable_)
    : SelectionToken(type_, EntityId::Empty, std::move(configId_), rank_, stack_, material_, std::move(tags_),
                     isSelectable_) {}

SelectionToken SelectionToken::FromItemConfig(const Config::ItemRecord& record, int32_t rank, int32_t stack,
                                              bool isSelectable) {
    // From the tags themselves: the same names as Tags(), also for a table filled without import.
    return SelectionToken(Type::Item, record.id, rank, stack, record.material,
                          Config::ItemRecord::TagNames(record.tags), isSelectable);
}

SelectionToken SelectionToken::FromItemConfigId(const Id& configId, int32_t rank, int32_t stack,
                                                bool isSelectable) {
    return FromItemConfig(RecordOf(configId), rank, stack, isSelectable);
}

SelectionToken SelectionToken::FromItemEntity(const ItemEntity& entity, bool isSelectable) {
    // The token's id comes from the record chosen here; an entity without one goes through the
    // lookup, which can throw.
    const auto& record = entity.Config() ? *entity.Config() : RecordOf(entity.configId);
    // Temporary data, when present, replaces the record's tags completely instead of adding to
    // them.
    const ItemEntityTag current = entity.temporaryData ? entity.temporaryData->tags : entity.RecordTags();
    return SelectionToken(Type::Item, record.id, entity.rank, 1, record.material,
                          Config::ItemRecord::TagNames(current), isSelectable);
}

SelectionToken SelectionToken::FromPerk(const Config::PassiveRecord& record, int32_t rank, int32_t stack,
                                        bool isSelectable) {
    // The tags stay absent rather than empty, which matters because equality tells the two apart.
    return SelectionToken(Type::Perk, Id(record.id), rank, stack, ItemEntityMaterial::None, std::nullopt,
                          isSelectable);
}

SelectionToken SelectionToken::FromCurse(const Config::PassiveRecord& record, int32_t stack,
                                         bool isSelectable) {
    // The rank is fixed at -1, so tokens of one curse cannot differ by rank and their stacks can
    // be merged.
    return SelectionToken(Type::Curse, Id(record.id), -1, stack, ItemEntityMaterial::None, std::nullopt,
                          isSelectable);
}

// The result still equals the given token, since the stack is no part of equality.
SelectionToken SelectionToken::WithStack(const SelectionToken& token, int32_t stack) {
    SelectionToken copy = token;
    copy.stack = stack;
    return copy;
}

bool operator==(const SelectionToken& a, const SelectionToken& b) {
    return a.type == b.type && a.guid == b.guid && a.configId == b.configId && a.rank == b.rank &&
           a.material == b.material && a.isSelectable == b.isSelectable && SameTags(a.tags, b.tags);
}

size_t SelectionToken::Hash() const {
    size_t seed = 0;
    Mix(seed, static_cast<size_t>(type));
    Mix(seed, std::hash<int64_t>{}(static_cast<int64_t>(guid.value)));
    Mix(seed, configId.Hash());
    Mix(seed, std::hash<int32_t>{}(rank));
    Mix(seed, static_cast<size_t>(material));
    Mix(seed, isSelectable ? 1 : 0);
    // An absent list mixes in nothing, while an empty one mixes in a sum of 0 and a count of 1, so
    // the two follow different paths as they do in SameTags.
    if (tags) {
        // Order-insensitive: a sum of the tag hashes, and the count.
        size_t sum = 0;
        for (const auto& tag : *tags) sum += std::hash<std::string>{}(tag);
        Mix(seed, sum);
        Mix(seed, tags->size() + 1);
    }
    return seed;
}

namespace {

// Serves both operators, with sign 1 to add and -1 to subtract, so they share the equality check
// and its error.
SelectionToken Combine(const SelectionToken& a, const SelectionToken& b, int32_t sign) {
    if (!(a == b)) platform::Throw(platform::ExceptionKind::Argument, "Invalid selection token");
    SelectionToken result = a;
    // There is no lower bound: a stack of 2 minus one of 3 gives -1, and a caller that needs a
    // floor applies it.
    result.stack = a.stack + sign * b.stack;
    result.isSelectable = b.isSelectable;
    return result;
}

}  // namespace

SelectionToken operator+(const SelectionToken& a, const SelectionToken& b) {
    return Combine(a, b, 1);
}

SelectionToken operator-(const SelectionToken& a, const SelectionToken& b) {
    return Combine(a, b, -1);
}

}  // namespace Game

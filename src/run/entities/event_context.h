/*
 * Defines the value that describes one game event: its type, the entities, item and passive
 * involved, and extra data for particular kinds of event. The constructors fill in the type and
 * the participants; the other fields keep their defaults until they are assigned directly. The
 * optional fields tell absent from zero, while the upgrade and currency parts exist in each
 * context, so their presence alone says nothing about the event. CombineHash folds one more value
 * into a running hash.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "config/types/currency_type.h"
#include "config/types/stage_event_type.h"
#include "run/entities/damage.h"
#include "run/entities/event_type.h"
#include "run/entities/stat.h"

namespace Game {

class Entity;
class ItemEntity;
class Passive;

struct ItemUpgradingContext {
    float SuccessRate = 0;
    bool IsSuccess = false;
    StageEventType EventType = StageEventType::BeginRun;

    friend bool operator==(const ItemUpgradingContext&, const ItemUpgradingContext&) = default;
    int32_t GetHashCode() const;
    std::string ToString() const;
};

struct CurrencyChangedContext {
    Game::CurrencyType CurrencyType = Game::CurrencyType::Coin;
    int32_t Amount = 0;

    friend bool operator==(const CurrencyChangedContext&, const CurrencyChangedContext&) = default;
    int32_t GetHashCode() const;
    std::string ToString() const;
};

// The record every game event carries. It shares ownership of what it names, so a queued event
// still reaches an entity that has since left the board.
struct EventContext {
    using ItemUpgradingContext = ::Game::ItemUpgradingContext;
    using CurrencyChangedContext = ::Game::CurrencyChangedContext;

    // Several members here have the same name as their type, so the types are written with their
    // namespace to keep them reachable.
    Game::EventType EventType = Game::EventType::None;
    std::shared_ptr<Entity> Source;
    std::shared_ptr<ItemEntity> Item;
    std::shared_ptr<Entity> Target;
    std::optional<Game::Damage> Damage;
    std::optional<std::pair<StatType, ::Game::StatModifier>> StatModifier;
    std::shared_ptr<Game::Passive> Passive;
    ItemUpgradingContext ItemUpgrading;
    CurrencyChangedContext CurrencyChanged;

    EventContext() = default;
    EventContext(Game::EventType type, std::shared_ptr<Entity> source, std::shared_ptr<Entity> target)
        : EventType(type), Source(std::move(source)), Target(std::move(target)) {}
    EventContext(Game::EventType type, std::shared_ptr<Entity> source, std::shared_ptr<ItemEntity> item,
                 std::shared_ptr<Entity> target)
        : EventType(type), Source(std::move(source)), Item(std::move(item)), Target(std::move(target)) {}

    static const EventContext Empty;

    // Shared pointers compare by address: contexts naming two distinct entities with equal
    // contents are not equal.
    friend bool operator==(const EventContext&, const EventContext&) = default;
    int32_t GetHashCode() const;
    std::string ToString() const;
};

// Defined after the struct because the type is still incomplete inside its own body; inline allows
// the header in many translation units.
inline const EventContext EventContext::Empty{};

// h × −1521134295 + next, in 32-bit arithmetic with wrap-around.
constexpr int32_t CombineHash(int32_t h, int32_t next) noexcept {
    // The arithmetic is unsigned because signed overflow is undefined. CombineHash(1, 5) gives
    // -1521134290.
    return static_cast<int32_t>(static_cast<uint32_t>(h) * static_cast<uint32_t>(-1521134295) +
                                static_cast<uint32_t>(next));
}

}  // namespace Game

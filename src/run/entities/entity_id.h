/*
 * Wraps a 64-bit id in its own type, so that a plain integer does not turn into an id unasked,
 * while ids still compare, sort and hash by their value.
 */
#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace Game {

// A run-wide entity id: kind × 100000000 + serial.
struct EntityId {
    int64_t value = -1;

    constexpr EntityId() = default;
    constexpr explicit EntityId(int64_t v) : value(v) {}
    constexpr explicit operator int64_t() const noexcept { return value; }
    constexpr int64_t AsPrimitive() const noexcept { return value; }

    static const EntityId Empty;

    friend constexpr bool operator==(EntityId a, EntityId b) noexcept { return a.value == b.value; }
    // Untyped equality: a plain 64-bit integer with the same value.
    friend constexpr bool operator==(EntityId a, int64_t b) noexcept { return a.value == b; }
    friend constexpr auto operator<=>(EntityId a, EntityId b) noexcept { return a.value <=> b.value; }
    bool Equals(int64_t other) const noexcept { return value == other; }

    std::string ToString() const { return std::to_string(value); }
};

// Defined after the struct because EntityId is still incomplete inside its own body. A
// default-made id also holds -1 and so equals Empty.
inline constexpr EntityId EntityId::Empty{-1};

}  // namespace Game

template <>
struct std::hash<Game::EntityId> {
    // Hashes the bare value, in step with operator==, so ids can key unordered containers.
    size_t operator()(Game::EntityId id) const noexcept { return std::hash<int64_t>{}(id.value); }
};

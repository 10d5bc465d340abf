#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>

#include "core/exception.h"

namespace Quendar::Core::NestedEnum {

// A hierarchical trigger id in one integer: each nesting level takes 8 bits, so a child index
// runs from 0 to 255 (a larger one runs into the parent's bits).
class ID {
public:
    static const ID None;

    // A top-level id is any non-zero integer.
    constexpr ID(int32_t value) : _mID(value) {  // NOLINT: implicit by design
        if (value == 0) throw Exception("top level id cannot be 0", ExceptionKind::InvalidCast);
    }

    constexpr operator int32_t() const noexcept { return _mID; }  // NOLINT: implicit by design

    // The child id `childID` below this one.
    constexpr ID operator[](int32_t childID) const noexcept {
        return ID(Raw{},
                  static_cast<int32_t>(static_cast<uint32_t>(childID) | (static_cast<uint32_t>(_mID) << 8)));
    }
    constexpr ID Super() const noexcept { return ID(Raw{}, _mID >> 8); }

    // A descendant of its parent, grandparent, ... and of None; never of itself.
    constexpr bool IsA(ID super) const noexcept {
        // A negative id is its own parent from -1 on; stop there instead of looping forever.
        for (ID id = *this; id._mID != 0 && id.Super()._mID != id._mID; id = id.Super())
            if (id.Super()._mID == super._mID) return true;
        return false;
    }

    constexpr bool Equals(const ID& other) const noexcept { return _mID == other._mID; }
    friend constexpr bool operator==(ID a, ID b) noexcept { return a._mID == b._mID; }
    friend constexpr bool operator==(ID a, int32_t b) noexcept { return a._mID == b; }

private:
    struct Raw {};
    constexpr ID(Raw, int32_t value) noexcept : _mID(value) {}

    int32_t _mID;
};

inline constexpr ID ID::None = ID(ID::Raw{}, 0);

}  // namespace Quendar::Core::NestedEnum

template <>
struct std::hash<Quendar::Core::NestedEnum::ID> {
    size_t operator()(Quendar::Core::NestedEnum::ID id) const noexcept {
        return std::hash<int32_t>{}(static_cast<int32_t>(id));
    }
};

#pragma once

#include <cmath>
#include <cstdint>
#include <span>
#include <string_view>
#include <type_traits>
#include <utility>

#include "platform/exception.h"

namespace Quendar::Core {

// Markers for a hasher built over a record: FnvHasherAttribute on the record type (a
// `static constexpr FnvHasherAttribute kFnvHasher{true}` member), HashElement on the fields to
// hash, as an attribute value in the field list (FIELD_FULL(member, key, NoConverter,
// HashElement{})). Nothing reads them yet.
struct FnvHasherAttribute {
    bool IsRoot = false;
    constexpr explicit FnvHasherAttribute(bool isRoot) : IsRoot(isRoot) {}
};
struct HashElement {};

// The 32-bit FNV-1a hash, byte by byte.
struct FnvHash {
    static constexpr int32_t Offset = -2128831035;  // 2166136261
    static constexpr int32_t Prime = 16777619;

    int32_t HashCode = 0;

    static constexpr FnvHash Create() { return FnvHash{Offset}; }

    constexpr void Append(uint8_t data) {
        HashCode =
            static_cast<int32_t>((static_cast<uint32_t>(HashCode) ^ data) * static_cast<uint32_t>(Prime));
    }
    constexpr void Append(std::span<const uint8_t> data) {
        for (uint8_t b : data) Append(b);
    }
    // The UTF-8 bytes in order; nothing for the empty text.
    constexpr void Append(std::string_view str) {
        for (char c : str) Append(static_cast<uint8_t>(c));
    }
    constexpr void Append(const char* str) { Append(std::string_view(str)); }
    // Least significant byte first.
    constexpr void Append(int32_t data) {
        const auto u = static_cast<uint32_t>(data);
        for (int shift = 0; shift < 32; shift += 8) Append(static_cast<uint8_t>(u >> shift));
    }
    constexpr void Append(bool data) { Append(static_cast<uint8_t>(data ? 1 : 0)); }

    // Enumerations and other numbers go in as a 32-bit integer; one that does not fit fails.
    template <class T>
    requires(std::is_enum_v<T> ||
             (std::is_arithmetic_v<T> && !std::is_same_v<T, bool> && !std::is_same_v<T, int32_t> &&
              !std::is_same_v<T, uint8_t>)) void Append(T data) {
        if constexpr (std::is_enum_v<T>) {
            AppendChecked(static_cast<std::underlying_type_t<T>>(data));
        } else {
            AppendChecked(data);
        }
    }

    static constexpr int32_t ToHashCode(std::string_view data) {
        if (data.empty()) return 0;
        FnvHash h = Create();
        h.Append(data);
        return h.HashCode;
    }

private:
    template <class N>
    void AppendChecked(N n) {
        if constexpr (std::is_floating_point_v<N>) {
            if (!(n >= -2147483648.5 && n < 2147483647.5))
                throw platform::Exception("Value was either too large or too small for an Int32.");
            Append(static_cast<int32_t>(std::nearbyint(n)));  // to nearest, ties to even
        } else {
            if (!std::in_range<int32_t>(n))
                throw platform::Exception("Value was either too large or too small for an Int32.");
            Append(static_cast<int32_t>(n));
        }
    }
};

// 64-bit FNV-1a over the bytes of `text`, continued from `hash` (the offset basis by default), so
// several texts hash as one: Fnv1a64(b, Fnv1a64(a)) is the hash of a then b.
constexpr uint64_t Fnv1a64(std::string_view text, uint64_t hash = 14695981039346656037ull) {
    for (char c : text) {
        hash ^= static_cast<uint8_t>(c);
        hash *= 1099511628211ull;
    }
    return hash;
}

}  // namespace Quendar::Core

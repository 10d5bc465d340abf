#pragma once

#include <compare>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "config/cells/cell_traits.h"

namespace Game {

// The composite identifier of every configured thing: a main id, then refinements (a sub id, a
// rarity, a chest kind). Ids are copied constantly, so up to three elements live inline.
class Id {
public:
    Id() noexcept : size_(0) {}
    explicit Id(int32_t mainId) noexcept : size_(1) { inline_[0] = mainId; }
    Id(int32_t mainId, int32_t subId) noexcept : size_(2) {
        inline_[0] = mainId;
        inline_[1] = subId;
    }
    Id(std::initializer_list<int32_t> ints) : Id(std::span<const int32_t>(ints.begin(), ints.size())) {}
    explicit Id(std::span<const int32_t> ints);

    Id(const Id& other) : Id(other.Ints()) {}
    Id(Id&& other) noexcept;
    Id& operator=(const Id& other);
    Id& operator=(Id&& other) noexcept;
    ~Id() { Release(); }

    // [-1].
    static const Id Invalid;

    // The first element; an id with no elements raises an IndexOutOfRange error.
    int32_t MainId() const;

    std::span<const int32_t> Ints() const noexcept { return {Data(), size_}; }
    size_t size() const noexcept { return size_; }
    bool empty() const noexcept { return size_ == 0; }
    int32_t operator[](size_t i) const noexcept { return Data()[i]; }
    const int32_t* begin() const noexcept { return Data(); }
    const int32_t* end() const noexcept { return Data() + size_; }

    // Splits at every "~", keeping empty parts, each part a decimal 32-bit integer (sign and
    // blanks allowed). A part that is not raises a Format error, one out of range its own.
    static Id Parse(std::string_view text);

    // The elements joined by "~"; the empty text for no elements.
    std::string ToString() const;

    // Fewer elements first; then element by element. -1, 0 or +1; an absent id sorts first.
    int CompareTo(const Id& other) const noexcept;
    int CompareTo(const Id* other) const noexcept { return other ? CompareTo(*other) : 1; }

    friend bool operator==(const Id& a, const Id& b) noexcept;
    friend std::strong_ordering operator<=>(const Id& a, const Id& b) noexcept {
        return a.CompareTo(b) <=> 0;
    }

    size_t Hash() const noexcept;

private:
    static constexpr uint32_t kInline = 3;

    const int32_t* Data() const noexcept { return size_ > kInline ? heap_ : inline_; }
    void Release() noexcept {
        if (size_ > kInline) delete[] heap_;
    }

    uint32_t size_;
    union {
        int32_t inline_[kInline];
        int32_t* heap_;
    };
};

inline const Id Id::Invalid{-1};

}  // namespace Game

template <>
struct std::hash<Game::Id> {
    std::size_t operator()(const Game::Id& id) const noexcept { return id.Hash(); }
};

// Every Id in tables and records is the cell text "1001~2"; a number token is a one-element id.
template <>
struct Game::Config::CellTraits<Game::Id> {
    static void ReadCell(std::string_view cell, Game::Id& value, platform::json::ReadContext& ctx);
    static std::optional<std::string> WriteCell(const Game::Id& value) { return value.ToString(); }
    static void ReadToken(const platform::json::Json& j, Game::Id& value, platform::json::ReadContext& ctx);
};
template <>
struct platform::json::JsonTraits<Game::Id> : Game::Config::CellJson<Game::Id> {};

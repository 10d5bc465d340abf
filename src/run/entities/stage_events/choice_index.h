#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace Game::Gameplay::StageEvents {

// The index of a dialogue choice as the view reports it; -1 is the choice that ends the day.
// It is its integer in every respect: conversion, comparison, hash and text.
struct ChoiceIndex {
    int32_t value = 0;

    constexpr ChoiceIndex() = default;
    constexpr ChoiceIndex(int32_t v) : value(v) {}  // NOLINT: converts from its integer on purpose
    constexpr operator int32_t() const { return value; }

    constexpr int32_t AsPrimitive() const { return value; }
    std::string ToString() const { return std::to_string(value); }

    friend constexpr bool operator==(ChoiceIndex a, ChoiceIndex b) { return a.value == b.value; }
    friend constexpr bool operator==(ChoiceIndex a, int32_t b) { return a.value == b; }
};

inline std::string ToString(ChoiceIndex index) {
    return index.ToString();
}

}  // namespace Game::Gameplay::StageEvents

template <>
struct std::hash<Game::Gameplay::StageEvents::ChoiceIndex> {
    size_t operator()(Game::Gameplay::StageEvents::ChoiceIndex index) const noexcept {
        return std::hash<int32_t>{}(index.value);
    }
};

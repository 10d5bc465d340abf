#pragma once

#include <cstdint>
#include <functional>
#include <ranges>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/exception.h"

namespace Game::Config {

// A table's records: a map from key to record that enumerates in row order. Built whole and
// then only read; records are handed out by reference, never copied.
template <class K, class T>
class RecordMap {
public:
    using value_type = std::pair<K, T>;
    using const_iterator = typename std::vector<value_type>::const_iterator;

    RecordMap() = default;
    // `entries` in row order, keys unique (the caller checked).
    explicit RecordMap(std::vector<value_type> entries) : entries_(std::move(entries)) {
        index_.reserve(entries_.size());
        for (size_t i = 0; i < entries_.size(); ++i)
            index_.emplace(entries_[i].first, static_cast<uint32_t>(i));
    }

    const_iterator begin() const noexcept { return entries_.begin(); }
    const_iterator end() const noexcept { return entries_.end(); }
    size_t size() const noexcept { return entries_.size(); }
    int32_t Count() const noexcept { return static_cast<int32_t>(entries_.size()); }
    bool empty() const noexcept { return entries_.empty(); }

    auto Keys() const { return entries_ | std::views::keys; }
    auto Values() const { return entries_ | std::views::values; }

    // The record of `key`, or null.
    const T* Find(const K& key) const {
        auto it = index_.find(key);
        return it == index_.end() ? nullptr : &entries_[it->second].second;
    }
    bool ContainsKey(const K& key) const { return index_.find(key) != index_.end(); }

    // The record of `key`; a missing key raises KeyNotFound and logs nothing.
    const T& at(const K& key) const {
        if (const T* record = Find(key)) return *record;
        platform::Throw(platform::ExceptionKind::KeyNotFound,
                        "The given key was not present in the dictionary.");
    }
    const T& operator[](const K& key) const { return at(key); }

private:
    std::vector<value_type> entries_;
    std::unordered_map<K, uint32_t> index_;
};

}  // namespace Game::Config

#pragma once

#include <algorithm>
#include <cstddef>
#include <initializer_list>
#include <utility>
#include <vector>

#include "platform/exception.h"

namespace platform {

// The project's one map that enumerates in insertion order. Entries live in a vector, looked up
// by a linear scan: the maps that need the order (an inventory, a chain of modifiers, groups of
// passives) hold a few dozen entries at most, where a scan beats hashing and keeps the entries
// in one block. Erasing keeps the order of the others.
template <class K, class V>
class OrderedMap {
public:
    using key_type = K;
    using mapped_type = V;
    using value_type = std::pair<K, V>;
    using iterator = typename std::vector<value_type>::iterator;
    using const_iterator = typename std::vector<value_type>::const_iterator;

    OrderedMap() = default;
    OrderedMap(std::initializer_list<value_type> entries) {
        for (const auto& e : entries) insert_or_assign(e.first, e.second);
    }

    iterator begin() noexcept { return entries_.begin(); }
    iterator end() noexcept { return entries_.end(); }
    const_iterator begin() const noexcept { return entries_.begin(); }
    const_iterator end() const noexcept { return entries_.end(); }
    size_t size() const noexcept { return entries_.size(); }
    bool empty() const noexcept { return entries_.empty(); }
    void clear() noexcept { entries_.clear(); }
    void reserve(size_t n) { entries_.reserve(n); }

    iterator find(const K& key) {
        return std::find_if(entries_.begin(), entries_.end(),
                            [&](const value_type& e) { return e.first == key; });
    }
    const_iterator find(const K& key) const {
        return std::find_if(entries_.begin(), entries_.end(),
                            [&](const value_type& e) { return e.first == key; });
    }
    bool contains(const K& key) const { return find(key) != end(); }

    // The value of a key; a missing key raises KeyNotFound.
    V& at(const K& key) {
        auto it = find(key);
        if (it == end())
            Throw(ExceptionKind::KeyNotFound, "The given key was not present in the dictionary.");
        return it->second;
    }
    const V& at(const K& key) const {
        auto it = find(key);
        if (it == end())
            Throw(ExceptionKind::KeyNotFound, "The given key was not present in the dictionary.");
        return it->second;
    }
    // The value of a key, appended with a default value when missing.
    V& operator[](const K& key) {
        auto it = find(key);
        if (it != end()) return it->second;
        entries_.emplace_back(key, V{});
        return entries_.back().second;
    }

    // Appends the entry unless the key is present; answers whether it was added.
    template <class U>
    std::pair<iterator, bool> try_emplace(const K& key, U&& value) {
        auto it = find(key);
        if (it != end()) return {it, false};
        entries_.emplace_back(key, std::forward<U>(value));
        return {std::prev(entries_.end()), true};
    }
    bool insert(const K& key, V value) { return try_emplace(key, std::move(value)).second; }
    // Appends without looking the key up: for a caller that keeps its own index of the keys and
    // knows this one is new (a look-up per append makes filling a large map quadratic).
    template <class U>
    void append_new(const K& key, U&& value) {
        entries_.emplace_back(key, std::forward<U>(value));
    }
    // Replaces the value in place (the key keeps its position), or appends it.
    template <class U>
    void insert_or_assign(const K& key, U&& value) {
        auto it = find(key);
        if (it != end())
            it->second = std::forward<U>(value);
        else
            entries_.emplace_back(key, std::forward<U>(value));
    }

    bool erase(const K& key) {
        auto it = find(key);
        if (it == end()) return false;
        entries_.erase(it);
        return true;
    }
    iterator erase(const_iterator it) { return entries_.erase(it); }
    template <class Pred>
    size_t erase_if(Pred pred) {
        auto it = std::remove_if(entries_.begin(), entries_.end(), pred);
        const auto n = static_cast<size_t>(entries_.end() - it);
        entries_.erase(it, entries_.end());
        return n;
    }

    friend bool operator==(const OrderedMap& a, const OrderedMap& b) { return a.entries_ == b.entries_; }

private:
    std::vector<value_type> entries_;
};

}  // namespace platform

#pragma once

#include <cstddef>
#include <functional>

#include "config/types/currency_type.h"
#include "config/types/meta_resource_kinds.h"
#include "config/types/resource_type.h"
#include "config/values/id.h"

namespace Game::RetentionLayer::Economy::Inventories {

// The key of one of the wallet's live counters: a resource type and an id, equal when both are.
struct ObservableKey {
    ResourceType type = ResourceType::Currency;
    Id id;

    ObservableKey() = default;
    ObservableKey(ResourceType t, Id i) : type(t), id(std::move(i)) {}

    static ObservableKey Currency(CurrencyType currency) {
        return {ResourceType::Currency, Id(static_cast<int32_t>(currency))};
    }
    // An in-run currency's counter; it is kept under the Currency type all the same.
    static ObservableKey GameCurrency(Game::CurrencyType currency) {
        return {ResourceType::Currency, Id(static_cast<int32_t>(currency))};
    }

    friend bool operator==(const ObservableKey& a, const ObservableKey& b) noexcept {
        return a.type == b.type && a.id == b.id;
    }
    size_t Hash() const noexcept { return id.Hash() * 31 + static_cast<size_t>(type); }
};

}  // namespace Game::RetentionLayer::Economy::Inventories

template <>
struct std::hash<Game::RetentionLayer::Economy::Inventories::ObservableKey> {
    size_t operator()(const Game::RetentionLayer::Economy::Inventories::ObservableKey& k) const noexcept {
        return k.Hash();
    }
};

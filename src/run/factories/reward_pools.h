#pragma once

#include <memory>
#include <string>

#include "config/binding/binded.h"
#include "config/binding/bound_interfaces.h"
#include "config/loader/loader.h"
#include "platform/exception.h"
#include "run/entities/passive.h"
#include "run/item_usage.h"

namespace Game::Factories::detail {

// Whether content names a logic that exists: a key the registry resolves.
inline bool HasItemUsage(const std::string& key) {
    return Quendar::Core::TypeBinder::Binded<IItemUsage>::Get(key) != nullptr;
}
inline bool HasPassiveLogic(const std::string& key) {
    return Quendar::Core::TypeBinder::Binded<IPassiveLogic>::Get(key) != nullptr;
}

template <class Table>
std::shared_ptr<const Table> Require(std::shared_ptr<const Table> table, const char* name) {
    if (!table)
        platform::Throw(platform::ExceptionKind::InvalidOperation,
                        std::string("The ") + name + " is not loaded");
    return table;
}

// A record the indexer must find: a miss logs its line, then fails here.
template <class Table, class Key>
const auto& Lookup(const Table& table, const Key& key) {
    const auto* record = table[key];
    if (record == nullptr)
        platform::Throw(platform::ExceptionKind::KeyNotFound,
                        "The given key was not present in the dictionary.");
    return *record;
}

}  // namespace Game::Factories::detail

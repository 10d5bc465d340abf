/*
 * Declares the interfaces through which text becomes a shared, polymorphic record that can be
 * asked to check itself.
 */
#pragma once

#include <memory>
#include <string_view>

namespace Quendar::Core {

class BaseData {
public:
    virtual ~BaseData() = default;
    // Answers false unless a derived type overrides it.
    virtual bool CheckData() { return false; }
};

class IDatabase {
public:
    virtual ~IDatabase() = default;
    virtual std::shared_ptr<BaseData> DeserializeData(std::string_view s) = 0;
};

}  // namespace Quendar::Core

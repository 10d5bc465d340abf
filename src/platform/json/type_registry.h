#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/exception.h"
#include "platform/json/context.h"
#include "platform/json/writer.h"

namespace platform::json {

using Json = nlohmann::json;

template <class T>
void ReadValue(const Json& j, T& out, ReadContext& ctx);
template <class T>
void WriteMembers(JsonWriter& w, const T& value, WriteContext& ctx);

// The closed set of concrete types a member declared as `Base` may hold, each under a stable
// name written as its type tag. Reading creates only registered types: a tag from outside (a
// save that came back from the server) never names an arbitrary class. Register at start-up,
// before any read; afterwards the registry is only read (also from workers).
template <class Base>
class TypeRegistry {
public:
    struct Entry {
        std::string name;
        std::type_index type;
        std::unique_ptr<Base> (*create)();
        void (*read)(const Json&, Base&, ReadContext&);
        void (*writeMembers)(JsonWriter&, const Base&, WriteContext&);
    };

    // Registers `Derived` under `name`. The same pair again is a no-op; a name or type already
    // taken by another registration raises InvalidOperation.
    template <class Derived>
    requires std::derived_from<Derived, Base> &&
        (!std::is_abstract_v<Derived>)static void Register(std::string name) {
        std::type_index type(typeid(Derived));
        for (const auto& e : entries_) {
            if (e.name == name && e.type == type) return;
            if (e.name == name || e.type == type)
                Throw(ExceptionKind::InvalidOperation, "Type name " + name + " is registered twice.");
        }
        entries_.push_back(Entry{
            std::move(name), type, []() -> std::unique_ptr<Base> { return std::make_unique<Derived>(); },
            [](const Json& j, Base& b, ReadContext& ctx) { ReadValue(j, static_cast<Derived&>(b), ctx); },
            [](JsonWriter& w, const Base& b, WriteContext& ctx) {
                WriteMembers(w, static_cast<const Derived&>(b), ctx);
            }});
    }

    static const Entry* FindByName(std::string_view name) {
        for (const auto& e : entries_)
            if (e.name == name) return &e;
        return nullptr;
    }
    static const Entry* FindByType(std::type_index type) {
        for (const auto& e : entries_)
            if (e.type == type) return &e;
        return nullptr;
    }
#ifndef CLAWRUN_RELEASE
    static void ResetForTesting() {
        entries_.clear();
    }
#endif

private:
    inline static std::vector<Entry> entries_;
};

}  // namespace platform::json

#pragma once

#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>

#include "platform/json/codec.h"
#include "platform/json/document_order.h"
#include "platform/json/identity_scope.h"
#include "platform/json/ordered_map_json.h"
#include "platform/json/record_json.h"
#include "run/entities/enemy_entity.h"
#include "run/entities/entity.h"
#include "run/entities/item_entity.h"
#include "run/entities/player_entity.h"

// The save forms of entities and their containers. Entities are shared: while one root is
// written an entity met again is written as {"$ref": guid}, and references are filled in after
// the whole root is read (ReadRunRecord), from entities of that root only.
namespace Game {
// The interfaces carry no members of their own; their concrete types are written through their
// registries.
RECORD_FIELDS(IUpdateStatRequestModifier)
RECORD_FIELDS(IDamageModifier)
RECORD_FIELDS(IAddingPassiveModifier)
}  // namespace Game

namespace Game::EntityRecords {

using platform::json::Json;
using platform::json::JsonWriter;
using platform::json::ReadContext;
using platform::json::WriteContext;
using Identities = platform::json::ReadIdentities<Entity>;

// Fills the closed registries (entities, damage modifiers) before the first read or write.
// Idempotent; the readers and writers here call it themselves.
void RegisterTypes();

// Reads one member of an object in place; a failure is a member error of `type` and forgets the
// references registered while it was read.
template <class Fn>
void ReadMember(const Json& object, std::string_view key, std::string_view type, ReadContext& ctx,
                Fn&& read) {
    const auto& members = *object.get_ptr<const Json::object_t*>();
    auto it = members.find(std::string(key));
    if (it == members.end()) return;
    if (it->second.is_null() && ctx.settings.ignoreNullOnRead) return;
    const size_t depth = ctx.path.size();
    ctx.path.push_back({key});
    Identities* ids = Identities::Current();
    const auto mark = ids ? ids->Save() : Identities::Mark{};
    try {
        read(it->second);
    } catch (const std::exception& e) {
        if (!ctx.settings.recoverMemberErrors) throw;
        if (ids) ids->Rollback(mark);
        ctx.path.resize(depth + 1);
        ctx.ReportMemberError(type, key, e.what());
    }
    ctx.path.resize(depth);
}

// A plain member through the codec, read into a fresh value first.
template <class T>
void ReadPlain(const Json& object, std::string_view key, std::string_view type, ReadContext& ctx, T& target) {
    ReadMember(object, key, type, ctx, [&](const Json& v) {
        T value{};
        platform::json::ReadValue(v, value, ctx);
        target = std::move(value);
    });
}

void ExpectObject(const Json& j, std::string_view type, ReadContext& ctx);

// An entity pointer: null, {"$ref": guid}, or the entity (tagged when `declared` is the base).
void WriteEntity(JsonWriter& w, const Entity* entity, bool tagged, WriteContext& ctx);
// Reads into `slot`, which must stay where it is until the root is resolved. Never throws: an
// entity that cannot be read is a member error and leaves the slot null. `kind` limits what a
// reference or tag may name (None: any).
void ReadEntity(const Json& j, std::shared_ptr<Entity>& slot, EntityType kind, ReadContext& ctx);

// A list of entities; entries that cannot be read or resolved are dropped once the root is
// resolved. `list` must stay where it is until then.
template <class E>
void ReadEntityList(const Json& j, std::vector<std::shared_ptr<E>>& list, ReadContext& ctx);
template <class E>
void WriteEntityList(JsonWriter& w, const std::vector<std::shared_ptr<E>>& list, WriteContext& ctx) {
    w.BeginArray();
    for (const auto& e : list) WriteEntity(w, e.get(), std::is_same_v<E, Entity>, ctx);
    w.EndArray();
}

template <class E>
constexpr EntityType KindOf() {
    if constexpr (std::is_same_v<E, ItemEntity>)
        return EntityType::Item;
    else if constexpr (std::is_same_v<E, PlayerEntity>)
        return EntityType::Player;
    else if constexpr (std::is_same_v<E, EnemyEntity>)
        return EntityType::Enemy;
    else
        return EntityType::None;
}

template <class E>
void ReadEntityList(const Json& j, std::vector<std::shared_ptr<E>>& list, ReadContext& ctx) {
    if (!j.is_array()) platform::json::FailRead(ctx, "Cannot read a list of entities: an array is expected.");
    const auto& array = *j.get_ptr<const Json::array_t*>();
    // Read as base pointers into a list that lives until resolution, then typed into `list`.
    auto raw = std::make_shared<std::vector<std::shared_ptr<Entity>>>(array.size());
    const size_t depth = ctx.path.size();
    for (size_t i = 0; i < array.size(); ++i) {
        ctx.path.push_back({{}, static_cast<int64_t>(i)});
        // The game never writes a hole into a list; one is dropped, not taken silently.
        if (array[i].is_null())
            ctx.ReportMemberError("Entity", {}, "A null entry in a list of entities; dropped.");
        else
            ReadEntity(array[i], (*raw)[i], KindOf<E>(), ctx);
        ctx.path.resize(depth);
    }
    list.clear();
    auto fill = [raw, &list] {
        list.clear();
        for (auto& e : *raw)
            if (auto typed = std::dynamic_pointer_cast<E>(e)) list.push_back(std::move(typed));
    };
    if (Identities* ids = Identities::Current())
        ids->AfterResolve(0, fill);
    else
        fill();
}

// Writes one root value with entity identity (each entity once, then references).
template <class T>
std::string WriteRunRecord(const T& value, const platform::json::JsonSettings& settings) {
    RegisterTypes();
    platform::json::WriteIdentities<Entity>::Scope scope;
    return platform::json::ToJson(value, settings);
}

// Parses a saved record in document order. What follows the root value (garbage, a second
// root, the rest of a record a stray '}' ended early) is not read, but it is no longer taken
// without a word: `trailing` says so. Fails as ParseKeepingOrder does.
Json ParseSavedRecord(std::string_view text, platform::json::DocumentOrder& order, bool& trailing);

// Reads one root value in document order, then fills the references and runs what needs them
// (category counts, duplicate drops, formation masks). The record is one the game wrote itself,
// so anything no such record holds (text after the root, a member twice or unknown, numbers out
// of their field's range) is a member error with its fallback.
template <class T>
bool ReadRunRecord(std::string_view text, T& out, const platform::json::JsonSettings& given,
                   platform::json::ReadReport* report = nullptr) {
    RegisterTypes();
    platform::json::JsonSettings settings = given;
    settings.strictMembers = true;
    ReadContext ctx(settings);
    auto finish = [&](bool ok) {
        if (report) report->memberErrors = ctx.memberErrors;
        return ok;
    };
    platform::json::DocumentOrder order;
    Identities::Scope identities;
    try {
        bool trailing = false;
        Json root = ParseSavedRecord(text, order, trailing);
        if (trailing)
            ctx.ReportMemberError({}, {},
                                  "The text goes on after the record's root value; the rest was not read.");
        for (const auto& name : order.Duplicates())
            ctx.ReportMemberError({}, name,
                                  "Member " + name + " appears twice in one object; the first is kept.");
        if (root.is_null()) return finish(false);
        platform::json::DocumentOrderScope scope(&order);
        platform::json::ReadValue(root, out, ctx);
        identities.Table().Resolve(ctx);
    } catch (const std::exception& e) {
        if (!settings.recoverMemberErrors) throw;
        ctx.path.clear();
        ctx.ReportMemberError({}, {}, e.what());
        return finish(false);
    }
    return finish(true);
}

// Under strictMembers: each member of `j` that `known` does not list (type tags aside) is a
// member error of `type`, dropped.
void CheckMembers(const Json& j, std::string_view type, std::initializer_list<std::string_view> known,
                  ReadContext& ctx);

}  // namespace Game::EntityRecords

namespace platform::json {

template <>
struct JsonTraits<Game::EntityId> {
    static void Write(JsonWriter& w, const Game::EntityId& id, WriteContext&) { w.Int(id.value); }
    static void Read(const Json& j, Game::EntityId& id, ReadContext& ctx) { ReadInteger(j, id.value, ctx); }
};

template <>
struct JsonTraits<Game::StatManager> {
    static void Write(JsonWriter& w, const Game::StatManager& m, WriteContext& ctx);
    static void Read(const Json& j, Game::StatManager& m, ReadContext& ctx);
};
template <>
struct JsonTraits<Game::DamageManager> {
    static void Write(JsonWriter& w, const Game::DamageManager& m, WriteContext& ctx);
    static void Read(const Json& j, Game::DamageManager& m, ReadContext& ctx);
};
template <>
struct JsonTraits<Game::StackManager> {
    static void Write(JsonWriter& w, const Game::StackManager& m, WriteContext& ctx);
    static void Read(const Json& j, Game::StackManager& m, ReadContext& ctx);
};
template <>
struct JsonTraits<Game::PassiveManager> {
    static void Write(JsonWriter& w, const Game::PassiveManager& m, WriteContext& ctx);
    static void Read(const Json& j, Game::PassiveManager& m, ReadContext& ctx);
};
template <>
struct JsonTraits<Game::Inventory> {
    static void Write(JsonWriter& w, const Game::Inventory& m, WriteContext& ctx);
    static void Read(const Json& j, Game::Inventory& m, ReadContext& ctx);
};

// Entity pointers of any entity type, with references.
template <class E>
requires std::derived_from<E, Game::Entity>
struct JsonTraits<std::shared_ptr<E>> {
    static void Write(JsonWriter& w, const std::shared_ptr<E>& e, WriteContext& ctx) {
        Game::EntityRecords::RegisterTypes();
        Game::EntityRecords::WriteEntity(w, e.get(), std::is_same_v<E, Game::Entity>, ctx);
    }
    static void Read(const Json& j, std::shared_ptr<E>& out, ReadContext& ctx) {
        Game::EntityRecords::RegisterTypes();
        if constexpr (std::is_same_v<E, Game::Entity>) {
            Game::EntityRecords::ReadEntity(j, out, Game::EntityType::None, ctx);
        } else {
            // Typed slots are filled through a base slot that lives until resolution.
            auto base = std::make_shared<std::shared_ptr<Game::Entity>>();
            Game::EntityRecords::ReadEntity(j, *base, Game::EntityRecords::KindOf<E>(), ctx);
            // An entity read in full (or one already read) is there at once; only a reference to
            // one read later waits, and then `out` must stay where it is until the root resolves.
            if (*base || !j.is_object() || !j.contains(kRefKey)) {
                out = std::dynamic_pointer_cast<E>(*base);
                return;
            }
            auto fill = [base, &out] { out = std::dynamic_pointer_cast<E>(*base); };
            if (auto* ids = Game::EntityRecords::Identities::Current())
                ids->AfterResolve(0, fill);
            else
                fill();
        }
    }
};

}  // namespace platform::json

namespace platform::json {

template <>
struct JsonTraits<Game::ItemTemporaryData> {
    static void Write(JsonWriter& w, const Game::ItemTemporaryData& t, WriteContext& ctx);
    static void Read(const Json& j, Game::ItemTemporaryData& t, ReadContext& ctx);
};
template <>
struct JsonTraits<Game::ClawManager> {
    static void Write(JsonWriter& w, const Game::ClawManager& c, WriteContext& ctx);
    static void Read(const Json& j, Game::ClawManager& c, ReadContext& ctx);
};
template <>
struct JsonTraits<Game::SpellManager> {
    static void Write(JsonWriter& w, const Game::SpellManager& s, WriteContext& ctx);
    static void Read(const Json& j, Game::SpellManager& s, ReadContext& ctx);
};
template <>
struct JsonTraits<Game::IntentManager> {
    static void Write(JsonWriter& w, const Game::IntentManager& m, WriteContext& ctx);
    static void Read(const Json& j, Game::IntentManager& m, ReadContext& ctx);
};

}  // namespace platform::json

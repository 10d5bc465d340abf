/*
 * Writes entities and their managers as JSON and reads them back, saving what it can of a damaged
 * record. RegisterTypes has to run first, because writing and reading both look entity classes up
 * in the registry. ReadEntity picks the class, fills the object, checks it against the config
 * tables and then publishes it under its guid in the current Identities, through which references
 * to it are filled at once or later. The *Json structs do the same work for the managers, and the
 * JsonTraits functions lead into them. Failures are thrown, then caught around an entity or a map
 * entry, where they are reported and the piece dropped if recoverMemberErrors is set, or thrown on
 * if not.
 */
#include "run/entities/entity_json.h"

#include <algorithm>
#include <typeinfo>

#include "config/loader/loader.h"
#include "config/tables/battle/grabber_config.h"
#include "config/tables/meta/class_config.h"
#include "config/tables/stage_events/alchemist_config.h"
#include "platform/json/type_registry.h"
#include "run/entities/damage_modifiers.h"
#include "run/entities/guid_provider.h"
#include "run/entities/inventory.h"
#include "run/entities/passive_manager.h"

namespace Game::EntityRecords {

using platform::json::FailRead;
using platform::json::ReadValue;
using platform::json::TypeRegistry;
using platform::json::WriteValue;

// Each registry is probed with one of its own names, so a second call registers nothing twice.
// WriteEntity writes the entity texts as type tags and EntryOf looks them up again, so a changed
// text no longer matches records already saved.
void RegisterTypes() {
    if (!TypeRegistry<Entity>::FindByName("PlayerEntity")) {
        TypeRegistry<Entity>::Register<PlayerEntity>("PlayerEntity");
        TypeRegistry<Entity>::Register<ItemEntity>("ItemEntity");
        TypeRegistry<Entity>::Register<EnemyEntity>("EnemyEntity");
    }
    // One name stands for the whole group: once it is found the block is skipped, so a new damage
    // modifier belongs inside the block, next to the others.
    if (!TypeRegistry<IDamageModifier>::FindByName("NullifyDamageModifier")) {
        using R = TypeRegistry<IDamageModifier>;
        R::Register<AttackItemAlwaysDealPiercingDamageModifier>("AttackItemAlwaysDealPiercingDamageModifier");
        R::Register<CriticalDamageDealPiercingDamageModifier>("CriticalDamageDealPiercingDamageModifier");
        R::Register<DamageTakenFromBossPercentageReduction>("DamageTakenFromBossPercentageReduction");
        R::Register<DamageTakenFromNonBossPercentageReduction>("DamageTakenFromNonBossPercentageReduction");
        R::Register<DamageTakenReduction>("DamageTakenReduction");
        R::Register<DamageToBossPercentageIncreasement>("DamageToBossPercentageIncreasement");
        R::Register<NullifyDamageModifier>("NullifyDamageModifier");
        R::Register<OwnerDealCriticalDamageModifier>("OwnerDealCriticalDamageModifier");
        R::Register<OwnerTriggerCriticalChanceModifier>("OwnerTriggerCriticalChanceModifier");
        R::Register<SwordDealCriticalDamageModifier>("SwordDealCriticalDamageModifier");
    }
    if (!TypeRegistry<IAddingPassiveModifier>::FindByName("MultiplyStackModifier"))
        TypeRegistry<IAddingPassiveModifier>::Register<MultiplyStackModifier>("MultiplyStackModifier");
}

// Parses strictly first and a second time without the end check if that throws. For {"a":1}xyz the
// first parse fails, the second returns the object and trailing becomes true; for a text cut off
// inside the object the second parse throws too and the caller gets that error with trailing still
// false.
Json ParseSavedRecord(std::string_view text, platform::json::DocumentOrder& order, bool& trailing) {
    trailing = false;
    try {
        return platform::json::ParseKeepingOrder(text, true, order);
    } catch (const std::exception&) {
        // Only a text whose root reads without the strict end check has something after it; any
        // other fault raises from this second parse as it would have from the first.
        order.Clear();
        // The order is cleared before this parse because the failed one may already have noted
        // members in it, which would then stand there beside the ones noted now.
        Json root = platform::json::ParseKeepingOrder(text, false, order);
        trailing = true;
        return root;
    }
}

// Reports members outside `known`, and only under strictMembers. A value that is no object is
// passed over in silence here, because refusing it is the work of ExpectObject, which the readers
// call first.
void CheckMembers(const Json& j, std::string_view type, std::initializer_list<std::string_view> known,
                  ReadContext& ctx) {
    if (!ctx.settings.strictMembers || !j.is_object()) return;
    for (const auto& [key, value] : *j.get_ptr<const Json::object_t*>()) {
        const std::string_view name(key);
        // The type tag belongs to the format and not to the type, so it is never reported as
        // unknown.
        if (platform::json::IsTypeTagKey(name)) continue;
        if (std::find(known.begin(), known.end(), name) == known.end())
            platform::json::ReportUnknownMember(ctx, type, name);
    }
}

// Throws for anything but an object, null included. Callers rely on this when they go on to take
// the object's member map without testing the pointer.
void ExpectObject(const Json& j, std::string_view type, ReadContext& ctx) {
    if (!j.is_object())
        FailRead(ctx, std::string("Cannot read ") + platform::json::detail::TokenName(j) + " into " +
                          std::string(type) + ": an object is expected.");
}

// The first time an entity is met it is written in full; later ones become a small object holding
// its guid under the reference key, which ReadEntity resolves. `tagged` decides whether the class
// name is written: without it the reader goes by the kind its slot expects or by the entity's own
// "type" member.
void WriteEntity(JsonWriter& w, const Entity* entity, bool tagged, WriteContext& ctx) {
    if (!entity) {
        w.Null();
        return;
    }
    // Sharing is tracked only while a WriteIdentities is current. Without one nothing is
    // remembered, and an entity held in two places is written in full twice.
    auto* written = platform::json::WriteIdentities<Entity>::Current();
    if (written && written->SeenBefore(entity)) {
        w.BeginObject();
        w.Key(platform::json::kRefKey);
        w.Int(entity->guid.value);
        w.EndObject();
        return;
    }
    // Looked up by the runtime class of the object, not by Entity, so a further derived class
    // needs a registration of its own before it can be written.
    const auto* entry = TypeRegistry<Entity>::FindByType(typeid(*entity));
    if (!entry) platform::Throw(platform::ExceptionKind::InvalidOperation, "Entity type is not registered.");
    w.BeginObject();
    if (tagged) {
        w.Key(ctx.settings.typeTagName);
        w.String(entry->name);
    }
    entry->writeMembers(w, *entity, ctx);
    w.EndObject();
}

namespace {

// These texts must equal the ones in RegisterTypes, because EntryOf passes them straight to
// FindByName. A kind without a class of its own gives null, which EntryOf turns into a read error.
const char* RegisteredName(EntityType kind) {
    switch (kind) {
        case EntityType::Player:
            return "PlayerEntity";
        case EntityType::Item:
            return "ItemEntity";
        case EntityType::Enemy:
            return "EnemyEntity";
        default:
            return nullptr;
    }
}

// Finds the class to create, in this order: the "$type" tag, the kind the slot expects, the
// entity's own "type" member. The value must already be known to be an object. A tag naming a
// class that does not suit the slot is not refused here; ReadEntity compares the kinds once the
// entity is read.
const TypeRegistry<Entity>::Entry* EntryOf(const Json& j, EntityType kind, ReadContext& ctx) {
    const auto& members = *j.get_ptr<const Json::object_t*>();
    auto tag = members.find("$type");
    if (tag != members.end()) {
        if (!tag->second.is_string()) FailRead(ctx, "The type name of Entity is not a text.");
        const auto& name = tag->second.get_ref<const std::string&>();
        const auto* entry = TypeRegistry<Entity>::FindByName(name);
        if (!entry) FailRead(ctx, "Type " + name + " is not a known type of Entity.");
        return entry;
    }
    // The "type" member is asked only when the slot takes any kind. If it is absent, not a text or
    // not a known name, declared stays None, no class name is found and the read fails below.
    EntityType declared = kind;
    if (declared == EntityType::None) {
        auto type = members.find("type");
        if (type != members.end() && type->second.is_string())
            if (auto parsed = platform::EnumTryParse<EntityType>(type->second.get_ref<const std::string&>()))
                declared = *parsed;
    }
    const char* name = RegisteredName(declared);
    if (!name) FailRead(ctx, "The entity names no type it can be read as.");
    return TypeRegistry<Entity>::FindByName(name);
}

// Why an entity found by reference cannot fill a slot of `kind`, or an empty text.
std::string WrongKind(const Entity& found, EntityType kind, int64_t id) {
    // None marks a slot that takes any kind, so nothing is wrong for it.
    if (kind == EntityType::None || found.type == kind) return {};
    return "Reference " + std::to_string(id) + " names " + platform::EnumName(found.type) + " " +
           std::to_string(found.guid.value) + " where " + platform::EnumName(kind) + " is expected; dropped.";
}

// Reports a member error at `member` of the entity being read.
void ReportAt(ReadContext& ctx, std::string_view type, std::string_view member, const std::string& message) {
    // The member is on the path just while the report is made, so the report can tell the place
    // and the caller finds its path as it was.
    ctx.path.push_back({member});
    ctx.ReportMemberError(type, member, message);
    ctx.path.pop_back();
}

// The kind an id was made for (its kind times GuidProvider::MAX_GID plus a serial below it);
// None for an id no kind makes.
EntityType IdKind(EntityId id) {
    // Negative ids must be stopped before the division: -1 divided by the step truncates to 0 and
    // would pass as a real kind. With the step of 100000000 given in entity_id.h, 200000005 yields
    // kind 2 with serial 5.
    if (id.value < 0) return EntityType::None;
    const int64_t kind = id.value / GuidProvider::MAX_GID;
    // Resource is taken as the highest kind, so a kind numbered above it would come out as None
    // until this bound moves with it.
    if (kind > static_cast<int64_t>(EntityType::Resource)) return EntityType::None;
    return static_cast<EntityType>(kind);
}

// The categories of a flags list the game has no name for; the list reader skips them unsaid.
void NameUnknownCategories(const Json& j, std::string_view member, ReadContext& ctx) {
    // Only reports; the list itself is read elsewhere and is not changed here. A missing member or
    // one that is no array is passed over, and so are elements that are not texts.
    auto list = j.find(member);
    if (list == j.end() || !list->is_array()) return;
    for (const auto& element : *list) {
        if (!element.is_string()) continue;
        const std::string& text = element.get_ref<const std::string&>();
        // An element may be one name or several joined by ", ".
        for (size_t start = 0; start <= text.size();) {
            // For "A, B" the first pass finds the cut at 1, takes "A" and sets start to 3; the
            // second finds no cut, takes "B" and stops. cut + 2 never exceeds the size, so the
            // loop's <= lets a text ending in ", " give a last empty name instead of leaving it
            // out.
            const size_t cut = text.find(", ", start);
            const std::string name =
                text.substr(start, cut == std::string::npos ? std::string::npos : cut - start);
            // A number is read as the flags it holds.
            const bool number = !name.empty() && std::all_of(name.begin(), name.end(), [](char c) {
                return (c >= '0' && c <= '9') || c == '-';
            });
            if (!number && !platform::EnumTryParse<Categories>(name))
                ReportAt(ctx, "PlayerEntity", member,
                         "Category " + name + " is not one of the game's; it is skipped.");
            if (cut == std::string::npos) break;
            start = cut + 2;
        }
    }
}

// The hero's own values a save of the game never holds: each named, with its fallback.
void ReadHero(const Json& j, PlayerEntity& hero, ReadContext& ctx) {
    // The hero's fields are already filled by now, but the skipped names are gone from them, so
    // they are looked for in the JSON itself.
    NameUnknownCategories(j, "itemCategories", ctx);
    NameUnknownCategories(j, "perkCategories", ctx);
    // Without a loaded alchemist table there is nothing to check against, and the indices stay as
    // read. With one, the known indices keep their order and their repeats.
    if (const auto recipes = Config::Loader::AlchemistConfig()) {
        std::vector<int32_t> known;
        for (const int32_t id : hero.recipeIndices) {
            if (recipes->HasRecord(id)) {
                known.push_back(id);
                continue;
            }
            ReportAt(ctx, "PlayerEntity", "recipeIndices",
                     "Recipe " + std::to_string(id) + " has no alchemist row; dropped.");
        }
        hero.recipeIndices = std::move(known);
    }
}

}  // namespace

// Ends in one of three ways: the slot is filled, it stays null, or it waits for a reference to be
// resolved. `kind` is what the slot accepts, None meaning any kind. A waiting slot is remembered
// by its address, so the caller must keep it alive and in place until the references are resolved.
void ReadEntity(const Json& j, std::shared_ptr<Entity>& slot, EntityType kind, ReadContext& ctx) {
    Identities* ids = Identities::Current();
    // Taken before anything is read, so that a failure can take back what this entity and those
    // nested in it have noted in the identities since.
    const auto mark = ids ? ids->Save() : Identities::Mark{};
    // Emptied first, so that a null value, or an error thrown on to the caller, leaves no earlier
    // entity in the slot.
    slot = nullptr;
    try {
        if (j.is_null()) return;
        ExpectObject(j, "Entity", ctx);
        const auto& members = *j.get_ptr<const Json::object_t*>();
        if (auto ref = members.find(platform::json::kRefKey); ref != members.end()) {
            int64_t id = 0;
            ReadValue(ref->second, id, ctx);
            // An id can be looked up only among the entities of a current Identities, so without
            // one a reference is an error instead of an empty slot.
            if (!ids) FailRead(ctx, "Reference " + std::to_string(id) + " outside a record.");
            // Already read: filled now, so a slot that is moved after this read still gets it.
            if (auto found = ids->Find(id)) {
                if (auto why = WrongKind(*found, kind, id); !why.empty()) FailRead(ctx, why);
                slot = found;
                return;
            }
            // The target has not been read yet, so the callback fills the slot once the id is
            // resolved. The kind is checked again there, as nothing is known of the target now;
            // the returned text tells why it was refused and is empty if it was not. A target that
            // is never found leaves the slot null.
            ids->Refer(id, ctx.PathText(), [&slot, kind, id](const std::shared_ptr<Entity>& found) {
                std::string why = found ? WrongKind(*found, kind, id) : std::string();
                slot = why.empty() ? found : nullptr;
                return why;
            });
            return;
        }
        const auto* entry = EntryOf(j, kind, ctx);
        std::unique_ptr<Entity> created = entry->create();
        entry->read(j, *created, ctx);
        // The class may have come from a "$type" tag and the type from the text, so both can
        // differ from what the slot wants. An enemy tagged as such in a slot for items is read in
        // full and then refused here.
        if (kind != EntityType::None && created->type != kind)
            FailRead(ctx, "The entity is of another kind.");
        if (auto* item = dynamic_cast<ItemEntity*>(created.get())) {
            // A bad rank costs the rank, not the item: -3 becomes 0, and 9 with a maxRank of 5
            // becomes 5. The upper limit comes from the config row and so has to wait for
            // RefreshConfig.
            if (item->rank < 0) {
                ctx.path.push_back({"rank"});
                ctx.ReportMemberError("ItemEntity", "rank",
                                      "Rank " + std::to_string(item->rank) + " is below 0; 0 is kept.");
                ctx.path.pop_back();
                item->rank = 0;
            }
            // configId has just been read from the text, so the row is refreshed before Config()
            // is asked. An item without a row cannot be used and is refused as a whole.
            item->RefreshConfig();
            // Stands before FailRead because that throws, and the guid would then go unnoted.
            if (!item->Config() && ids) ids->Dropped(item->guid.value);
            if (!item->Config()) FailRead(ctx, "Item " + item->configId.ToString() + " has no record.");
            if (item->rank > item->Config()->maxRank) {
                // A maxRank of -1 in the table gives 0 here, so this repair cannot bring back a
                // rank below the floor set above.
                const int32_t highest = std::max(item->Config()->maxRank, 0);
                ReportAt(ctx, "ItemEntity", "rank",
                         "Rank " + std::to_string(item->rank) + " is above the item's highest rank " +
                             std::to_string(highest) + "; " + std::to_string(highest) + " is kept.");
                item->rank = highest;
            }
            // An item is held by the hero or by an enemy (or by no one); another owner's passives
            // would look for an entity that cannot be there.
            if (item->ownerGuid != EntityId::Empty) {
                const EntityType owner = IdKind(item->ownerGuid);
                if (owner != EntityType::Player && owner != EntityType::Enemy) {
                    ReportAt(ctx, "ItemEntity", "ownerGuid",
                             "Owner " + std::to_string(item->ownerGuid.value) +
                                 " is no id of a hero or an enemy; no owner is kept.");
                    item->ownerGuid = EntityId::Empty;
                }
            }
        } else if (auto* enemy = dynamic_cast<EnemyEntity*>(created.get())) {
            // The same order as for items: refresh the row, note the guid, then fail.
            enemy->RefreshConfig();
            if (!enemy->Config() && ids) ids->Dropped(enemy->guid.value);
            if (!enemy->Config()) FailRead(ctx, "Enemy " + enemy->configId.ToString() + " has no record.");
        } else if (created->type == EntityType::Player) {
            // As for items and enemies: a hero of no class cannot be played.
            if (const auto classes = Config::Loader::Class::Config()) {
                // Reached only with a class table loaded; without one the class goes unchecked. An
                // empty configId counts as unknown without a lookup, and a lookup has to succeed
                // and also hold a row, since the two are tested apart.
                bool known = false;
                if (!created->configId.empty()) {
                    const auto record = classes->Get(created->configId.MainId());
                    known = !record.IsErr() && record.Value;
                }
                if (!known) {
                    if (ids) ids->Dropped(created->guid.value);
                    FailRead(ctx, "Class " + created->configId.ToString() + " has no record.");
                }
            }
            // Every reference to the hero names its id; one outside the heroes' ids is no hero's.
            if (IdKind(created->guid) != EntityType::Player) {
                if (ids) ids->Dropped(created->guid.value);
                FailRead(ctx,
                         "The hero's guid " + std::to_string(created->guid.value) + " is no id of a hero.");
            }
            // The branches above have already taken items and enemies, so of the three registered
            // classes only PlayerEntity is left, which is what makes the static_cast hold.
            ReadHero(j, static_cast<PlayerEntity&>(*created), ctx);
        }
        std::shared_ptr<Entity> shared(std::move(created));
        // Published last, after the checks, so that a reference is never given an entity that was
        // refused. The guid must have been read by now, as it is the key.
        if (ids) ids->Define(shared->guid.value, shared);
        slot = std::move(shared);
    } catch (const std::exception& e) {
        // With recovery on, the error ends here: the identities go back to the mark, the slot is
        // null and the caller goes on with the rest of the record. With it off the exception
        // passes through unchanged.
        if (!ctx.settings.recoverMemberErrors) throw;
        if (ids) ids->Rollback(mark);
        slot = nullptr;
        ctx.ReportMemberError("Entity", {}, e.what());
    }
}

// A map member read entry by entry: an entry whose key or value cannot be read is a member
// error of its own and is dropped.
template <class Map, class ReadEntry>
void ReadEntries(const Json& j, ReadContext& ctx, std::string_view type, ReadEntry&& readEntry) {
    ExpectObject(j, type, ctx);
    // Remembered because a nested read that throws can leave its own steps on the path. Cutting
    // back to this depth after an entry removes those together with the entry's key, which a
    // single pop_back would not.
    const size_t depth = ctx.path.size();
    platform::json::ForEachMember(j, [&](const std::string& key, const Json& value) {
        ctx.path.push_back({key});
        Identities* ids = Identities::Current();
        // Each entry has its own mark, so a failing one takes back what it noted and leaves the
        // identities of the entries before it alone.
        const auto mark = ids ? ids->Save() : Identities::Mark{};
        try {
            readEntry(key, value);
        } catch (const std::exception& e) {
            if (!ctx.settings.recoverMemberErrors) throw;
            if (ids) ids->Rollback(mark);
            // Reported before the path is cut back, so the report still points into the entry that
            // failed.
            ctx.ReportMemberError(type, key, e.what());
        }
        ctx.path.resize(depth);
    });
}

// Fills a local map and moves it over `out` at the end, so the old content is replaced as a whole,
// and an error that is thrown on leaves `out` untouched. One bad entry among three leaves the
// other two. If two texts parse to the same key, the later one wins.
template <class K, class V>
void ReadMapLeniently(const Json& j, std::map<K, V>& out, ReadContext& ctx, std::string_view type) {
    std::map<K, V> read;
    ReadEntries<std::map<K, V>>(j, ctx, type, [&](const std::string& key, const Json& value) {
        K k = platform::json::ParseKey<K>(key, ctx);
        V v{};
        ReadValue(value, v, ctx);
        read.insert_or_assign(k, std::move(v));
    });
    out = std::move(read);
}

// Works like ReadMapLeniently, but for containers keyed by an int32 priority whose value type is
// taken from the container itself, so the stat and the damage chains can share it. If reading the
// value throws, the whole priority is lost.
template <class Chain>
void ReadChain(const Json& j, Chain& out, ReadContext& ctx, std::string_view type) {
    Chain read;
    ReadEntries<Chain>(j, ctx, type, [&](const std::string& key, const Json& value) {
        const int32_t priority = platform::json::ParseKey<int32_t>(key, ctx);
        typename Chain::mapped_type links;
        ReadValue(value, links, ctx);
        read.insert_or_assign(priority, std::move(links));
    });
    out = std::move(read);
}

}  // namespace Game::EntityRecords

namespace platform::json {

using namespace Game::EntityRecords;

// Writes through the public accessors, so it can stand before StatManagerJson; the matching Read
// needs that struct and follows it. The key texts here must stay the same as the ones
// StatManagerJson::Read asks for.
void JsonTraits<Game::StatManager>::Write(JsonWriter& w, const Game::StatManager& m, WriteContext& ctx) {
    w.BeginObject();
    w.Key("_stats");
    WriteValue(w, m.Stats(), ctx);
    w.Key("_updateStatRequestModifiers");
    WriteValue(w, m.UpdateStatRequestModifiers(), ctx);
    w.EndObject();
}

}  // namespace platform::json

namespace Game {

using platform::json::FailRead;
using platform::json::Json;
using platform::json::JsonWriter;
using platform::json::ReadContext;
using platform::json::ReadValue;
using platform::json::WriteContext;
using platform::json::WriteValue;

// The members behind the containers' accessors.
struct StatManagerJson {
    // The stats are read first and then cleared of repeated modifier keys; the request modifiers
    // are a separate member and are read after them whatever became of the stats' entries.
    static void Read(const Json& j, StatManager& m, ReadContext& ctx) {
        EntityRecords::ExpectObject(j, "StatManager", ctx);
        EntityRecords::CheckMembers(j, "StatManager", {"_stats", "_updateStatRequestModifiers"}, ctx);
        EntityRecords::ReadMember(j, "_stats", "StatManager", ctx, [&](const Json& v) {
            EntityRecords::ReadMapLeniently(v, m._stats, ctx, "StatManager");
            // Modifiers are removed by key, so a key holds one modifier: the first is kept.
            for (auto& [statType, stat] : m._stats) {
                // Holds the keys in the order they are first met, which later gives the surviving
                // modifiers their order.
                std::vector<std::string> keys;
                for (const auto& modifier : stat.Modifiers()) {
                    if (std::find(keys.begin(), keys.end(), modifier.Key) == keys.end()) {
                        keys.push_back(modifier.Key);
                        continue;
                    }
                    ctx.ReportMemberError(
                        "Stat", platform::EnumName(statType),
                        "Two modifiers under the key " + modifier.Key + "; the first is kept.");
                }
                // As many keys as modifiers means nothing is repeated, and the stat is left as it
                // was read.
                if (keys.size() == stat.Modifiers().size()) continue;
                // The survivors are copied out before anything is removed, because removal goes by
                // key and would take them too. With modifiers under a, b, a the keys are a, b; the
                // first a and the b are copied, both keys are emptied and the two copies are added
                // back.
                std::vector<StatModifier> first;
                for (const auto& key : keys)
                    for (const auto& modifier : stat.Modifiers())
                        if (modifier.Key == key) {
                            first.push_back(modifier);
                            break;
                        }
                for (const auto& key : keys) stat.RemoveModifiersFromKey(key);
                for (const auto& modifier : first) stat.TryAddModifier(modifier);
            }
        });
        EntityRecords::ReadMember(j, "_updateStatRequestModifiers", "StatManager", ctx, [&](const Json& v) {
            EntityRecords::ReadChain(v, m._updateStatRequestModifiers, ctx, "StatManager");
        });
    }
};
struct DamageManagerJson {
    // The chain is the one member of this manager that is saved; ReadChain drops a priority it
    // cannot read and keeps the others.
    static void Read(const Json& j, DamageManager& m, ReadContext& ctx) {
        EntityRecords::ExpectObject(j, "DamageManager", ctx);
        EntityRecords::CheckMembers(j, "DamageManager", {"_damageModifiers"}, ctx);
        EntityRecords::ReadMember(j, "_damageModifiers", "DamageManager", ctx, [&](const Json& v) {
            EntityRecords::ReadChain(v, m._damageModifiers, ctx, "DamageManager");
        });
    }
};
struct StackManagerJson {
    // Shared by the StackManager trait and by WritePassive, so a stack manager looks the same
    // alone and inside a passive.
    static void Write(JsonWriter& w, const StackManager& m, WriteContext& ctx) {
        w.BeginObject();
        w.Key("Stacks");
        WriteValue(w, m.stacks_, ctx);
        w.Key("CurrentStack");
        w.Int(m.CurrentStack);
        w.Key("_selfStack");
        w.Int(m._selfStack);
        w.Key("_targetStack");
        w.Int(m._targetStack);
        w.EndObject();
    }
    static void Read(const Json& j, StackManager& m, ReadContext& ctx) {
        EntityRecords::ExpectObject(j, "StackManager", ctx);
        // The totals are written for readers of the text; they are recalculated, never read.
        EntityRecords::CheckMembers(j, "StackManager",
                                    {"Stacks", "CurrentStack", "_selfStack", "_targetStack"}, ctx);
        EntityRecords::ReadPlain(j, "Stacks", "StackManager", ctx, m.stacks_);
        const size_t before = m.stacks_.size();
        // Only counts below 0 go: of 3, 0, -2 the 3 and the 0 stay. The sizes are compared
        // afterwards, so there is a single report however many entries were dropped.
        std::erase_if(m.stacks_, [](const StackData& s) { return s.count < 0; });
        if (m.stacks_.size() != before) {
            ctx.path.push_back({"Stacks"});
            ctx.ReportMemberError("StackManager", "Stacks", "A stack count below 0; the entry was dropped.");
            ctx.path.pop_back();
        }
        // The totals always follow the entries, whatever the text says.
        m.RecalculateState();
    }
};
struct PassiveManagerJson {
    static void WritePassive(JsonWriter& w, const Passive& p, WriteContext& ctx) {
        w.BeginObject();
        w.Key("stackManager");
        StackManagerJson::Write(w, p.stackManager, ctx);
        w.Key("triggeredTimes");
        w.Int(p.triggeredTimes);
        w.Key("configId");
        w.Int(p.configId);
        w.Key("type");
        // The type is a number here, while the passiveByTypes map around the passive names it by
        // text.
        w.Int(static_cast<int32_t>(p.type));
        w.Key("logic");
        w.String(p.logic);
        w.EndObject();
    }
    static std::shared_ptr<Passive> ReadPassive(const Json& j, ReadContext& ctx) {
        EntityRecords::ExpectObject(j, "Passive", ctx);
        EntityRecords::CheckMembers(j, "Passive",
                                    {"stackManager", "triggeredTimes", "configId", "type", "logic"}, ctx);
        // The values are gathered in locals because a Passive is made in one step by its
        // constructor. The ones set here, such as a configId of -1 and the type Buff, stand for
        // members the text does not give.
        StackManager stacks;
        int32_t triggeredTimes = 0, configId = -1;
        PassiveType type = PassiveType::Buff;
        std::string logic;
        EntityRecords::ReadMember(j, "stackManager", "Passive", ctx,
                                  [&](const Json& v) { StackManagerJson::Read(v, stacks, ctx); });
        EntityRecords::ReadPlain(j, "triggeredTimes", "Passive", ctx, triggeredTimes);
        EntityRecords::ReadPlain(j, "configId", "Passive", ctx, configId);
        EntityRecords::ReadPlain(j, "type", "Passive", ctx, type);
        EntityRecords::ReadPlain(j, "logic", "Passive", ctx, logic);
        return std::make_shared<Passive>(std::move(stacks), triggeredTimes, type, configId, std::move(logic));
    }

    // Nests three levels: type name, priority as a text, then the passive's key. ReadTypeMap walks
    // the same three, so a change to one needs the same change in the other.
    static void Write(JsonWriter& w, const PassiveManager& m, WriteContext& ctx) {
        w.BeginObject();
        w.Key("addingOutputManager");
        w.BeginObject();
        w.Key("_modifiers");
        WriteValue(w, m.addingOutputManager._modifiers, ctx);
        w.EndObject();
        w.Key("passiveByTypes");
        w.BeginObject();
        for (const auto& [type, groups] : m.passiveByTypes) {
            w.Key(platform::EnumName(type));
            w.BeginObject();
            for (const auto& [priority, group] : groups) {
                w.Key(std::to_string(priority));
                w.BeginObject();
                for (const auto& [key, passive] : group) {
                    w.Key(key);
                    if (passive)
                        WritePassive(w, *passive, ctx);
                    else
                        w.Null();
                }
                w.EndObject();
            }
            w.EndObject();
        }
        w.EndObject();
        w.Key("passiveStrengthModifiers");
        WriteValue(w, m.passiveStrengthModifiers, ctx);
        w.EndObject();
    }

    // Builds the whole map aside and assigns it at the end, so a failure leaves `out` as it was.
    // Errors at the level of the types leave the function; a bad priority or passive further in is
    // caught by the ReadEntries around it and costs just that entry when recovery is on.
    static void ReadTypeMap(const Json& j, PassiveManager::TypeMap& out, ReadContext& ctx) {
        if (!j.is_object()) FailRead(ctx, "Expected StartObject token.");
        PassiveManager::TypeMap read;
        // Puts an empty entry in for each type first, so that types the text leaves out still have
        // their key. This counts on the types being numbered without gaps from 0 and on
        // ClassPassive being the last.
        for (int32_t t = 0; t <= static_cast<int32_t>(PassiveType::ClassPassive); ++t)
            read.emplace(static_cast<PassiveType>(t), PassiveManager::Groups{});
        // A name that is not a passive type fails the whole map, as the form requires.
        platform::json::ForEachMember(j, [&](const std::string& name, const Json& groupsJson) {
            auto type = platform::EnumTryParse<PassiveType>(name);
            if (!type) FailRead(ctx, "Unknown PassiveType: " + name);
            if (!groupsJson.is_object()) FailRead(ctx, "Expected StartObject token.");
            PassiveManager::Groups groups;
            EntityRecords::ReadEntries<PassiveManager::Groups>(
                groupsJson, ctx, "PassiveManager", [&](const std::string& key, const Json& groupJson) {
                    const int32_t priority = platform::json::ParseKey<int32_t>(key, ctx);
                    PassiveManager::Group group;
                    EntityRecords::ReadEntries<PassiveManager::Group>(
                        groupJson, ctx, "PassiveManager", [&](const std::string& logic, const Json& passive) {
                            // The key is taken from the text as it stands and is not compared with
                            // the "logic" member inside the passive.
                            group.insert_or_assign(logic, ReadPassive(passive, ctx));
                        });
                    groups.insert_or_assign(priority, std::move(group));
                });
            // Replaces the empty groups put in above for this type.
            read[*type] = std::move(groups);
        });
        out = std::move(read);
    }

    // Strict checking goes level by level: the outer member names are checked here and the one
    // inside addingOutputManager separately, as CheckMembers does not look into nested objects.
    static void Read(const Json& j, PassiveManager& m, ReadContext& ctx) {
        EntityRecords::ExpectObject(j, "PassiveManager", ctx);
        EntityRecords::CheckMembers(
            j, "PassiveManager", {"addingOutputManager", "passiveByTypes", "passiveStrengthModifiers"}, ctx);
        EntityRecords::ReadMember(j, "addingOutputManager", "PassiveManager", ctx, [&](const Json& v) {
            EntityRecords::ExpectObject(v, "AddingOutputManager", ctx);
            EntityRecords::CheckMembers(v, "AddingOutputManager", {"_modifiers"}, ctx);
            EntityRecords::ReadMember(v, "_modifiers", "AddingOutputManager", ctx, [&](const Json& mods) {
                // Read aside like the other maps: an id whose key or value fails is dropped by
                // itself, and the manager gets the result in one move.
                AddingOutputManager::Modifiers read;
                EntityRecords::ReadEntries<AddingOutputManager::Modifiers>(
                    mods, ctx, "AddingOutputManager", [&](const std::string& key, const Json& value) {
                        const int32_t id = platform::json::ParseKey<int32_t>(key, ctx);
                        AddingOutputManager::Modifiers::mapped_type byKey;
                        ReadValue(value, byKey, ctx);
                        read.insert_or_assign(id, std::move(byKey));
                    });
                m.addingOutputManager._modifiers = std::move(read);
            });
        });
        EntityRecords::ReadMember(j, "passiveByTypes", "PassiveManager", ctx,
                                  [&](const Json& v) { ReadTypeMap(v, m.passiveByTypes, ctx); });
        EntityRecords::ReadMember(j, "passiveStrengthModifiers", "PassiveManager", ctx, [&](const Json& v) {
            EntityRecords::ReadMapLeniently(v, m.passiveStrengthModifiers, ctx, "PassiveManager");
        });
    }
};

struct InventoryJson {
    static void Write(JsonWriter& w, const Inventory& m, WriteContext& ctx) {
        w.BeginObject();
        w.Key("_items");
        w.BeginArray();
        // The map's guid keys are not written, because each item carries its own guid and AddItem
        // files it again on reading. An item already written elsewhere in the record shows up here
        // as a reference.
        for (const auto& [guid, item] : m._items) EntityRecords::WriteEntity(w, item.get(), false, ctx);
        w.EndArray();
        w.Key("Currencies");
        WriteValue(w, m.currencies_, ctx);
        w.Key("maxDebts");
        WriteValue(w, m.maxDebts, ctx);
        w.EndObject();
    }
    static void Read(const Json& j, Inventory& m, ReadContext& ctx) {
        EntityRecords::ExpectObject(j, "Inventory", ctx);
        EntityRecords::CheckMembers(j, "Inventory", {"_items", "Currencies", "maxDebts"}, ctx);
        // The three containers are emptied together, since AddItem files the items anew and guids
        // or category entries left from before would no longer match the items.
        m._items.clear();
        m.guids_.clear();
        m._itemPerCategory.clear();
        EntityRecords::ReadMember(j, "_items", "Inventory", ctx, [&](const Json& v) {
            // On the heap because the list has to outlive this function: references still waiting
            // hold the addresses of its slots, and `add` may run much later. The inventory and the
            // context are captured by reference and must live as long.
            auto items = std::make_shared<ItemList>();
            EntityRecords::ReadEntityList(v, *items, ctx);
            // Items may be references filled in later: add them (and count them) once they are.
            auto add = [items, &m, &ctx] {
                for (auto& item : *items) {
                    // A reference may name the inventory's own owner, or an entity that holds it:
                    // taken, every copy of the entity would recurse for ever.
                    if (item && item->Inventory().Reaches(m)) {
                        ctx.ReportMemberError("Inventory", "_items",
                                              "Item " + std::to_string(item->guid.value) +
                                                  " would hold itself through this inventory; dropped.");
                        continue;
                    }
                    // An item the inventory refuses is reported with the inventory's own message,
                    // and the loop goes on with the next one.
                    auto added = m.AddItem(item);
                    if (added.IsErr()) ctx.ReportMemberError("Inventory", "_items", *added.Message);
                }
            };
            // With identities the adding waits until the references are filled, as a waiting slot
            // is still null now. Without them ReadEntity refuses references, so there is nothing
            // to wait for and the items go in at once.
            if (auto* ids = EntityRecords::Identities::Current())
                ids->AfterResolve(1, add);
            else
                add();
        });
        EntityRecords::ReadMember(j, "Currencies", "Inventory", ctx, [&](const Json& v) {
            std::map<CurrencyType, int32_t> currencies;
            EntityRecords::ReadMapLeniently(v, currencies, ctx, "Inventory");
            // The amounts go in through AddCurrency while maxDebts is still unread, which is why
            // the debt limits are applied only after both members.
            for (const auto& [type, amount] : currencies) m.AddCurrency(type, amount);
        });
        EntityRecords::ReadMember(j, "maxDebts", "Inventory", ctx, [&](const Json& v) {
            EntityRecords::ReadMapLeniently(v, m.maxDebts, ctx, "Inventory");
        });
        // A purchase may go into debt down to the limit, and no further.
        for (auto& [currency, amount] : m.currencies_) {
            // With a limit of 50 the lowest amount is -50: -50 stays, while -51 is set to 0 and
            // not to -50. The widening comes before the minus sign, because the lowest int32 value
            // has no positive counterpart in 32 bits.
            const int64_t lowest = -static_cast<int64_t>(m.GetMaxDebt(currency));
            if (amount >= lowest) continue;
            const std::string name = platform::EnumName(currency);
            ctx.path.push_back({"Currencies"});
            ctx.path.push_back({name});
            ctx.ReportMemberError("Inventory", name,
                                  name + " " + std::to_string(amount) + " is below its debt limit of " +
                                      std::to_string(lowest) + "; 0 is kept.");
            // Takes off the two steps pushed above, the member and the currency.
            ctx.path.resize(ctx.path.size() - 2);
            amount = 0;
        }
    }
};

}  // namespace Game

namespace platform::json {

// The traits from here to the inventory's Read mostly just forward. Access to the managers' own
// fields stays in the *Json structs, which had to be defined first.
void JsonTraits<Game::StatManager>::Read(const Json& j, Game::StatManager& m, ReadContext& ctx) {
    Game::StatManagerJson::Read(j, m, ctx);
}
void JsonTraits<Game::DamageManager>::Write(JsonWriter& w, const Game::DamageManager& m, WriteContext& ctx) {
    w.BeginObject();
    w.Key("_damageModifiers");
    WriteValue(w, m.DamageModifiers(), ctx);
    w.EndObject();
}
void JsonTraits<Game::DamageManager>::Read(const Json& j, Game::DamageManager& m, ReadContext& ctx) {
    Game::DamageManagerJson::Read(j, m, ctx);
}
void JsonTraits<Game::StackManager>::Write(JsonWriter& w, const Game::StackManager& m, WriteContext& ctx) {
    Game::StackManagerJson::Write(w, m, ctx);
}
void JsonTraits<Game::StackManager>::Read(const Json& j, Game::StackManager& m, ReadContext& ctx) {
    Game::StackManagerJson::Read(j, m, ctx);
}
void JsonTraits<Game::PassiveManager>::Write(JsonWriter& w, const Game::PassiveManager& m,
                                             WriteContext& ctx) {
    Game::PassiveManagerJson::Write(w, m, ctx);
}
void JsonTraits<Game::PassiveManager>::Read(const Json& j, Game::PassiveManager& m, ReadContext& ctx) {
    Game::PassiveManagerJson::Read(j, m, ctx);
}
void JsonTraits<Game::Inventory>::Write(JsonWriter& w, const Game::Inventory& m, WriteContext& ctx) {
    Game::InventoryJson::Write(w, m, ctx);
}
void JsonTraits<Game::Inventory>::Read(const Json& j, Game::Inventory& m, ReadContext& ctx) {
    Game::InventoryJson::Read(j, m, ctx);
}

namespace {
// None is spelled out by hand instead of being left to EnumName, and ParseDamageType accepts the
// same text before it tries anything else, so the two must change together.
std::string DamageTypeName(Game::DamageType t) {
    return t == Game::DamageType::None ? std::string("None") : platform::EnumName(t);
}
// Anything but the text "None" goes to the general enum reader, whose errors pass on to the
// caller.
Game::DamageType ParseDamageType(const Json& j, ReadContext& ctx) {
    if (j.is_string() && j.get_ref<const std::string&>() == "None") return Game::DamageType::None;
    Game::DamageType t{};
    ReadValue(j, t, ctx);
    return t;
}
}  // namespace

// tags go out as a number, while consumeType and damageType go out as names, so renaming a value
// of those two changes the saved text and renumbering a tag changes the saved number.
void JsonTraits<Game::ItemTemporaryData>::Write(JsonWriter& w, const Game::ItemTemporaryData& t,
                                                WriteContext& ctx) {
    w.BeginObject();
    w.Key("position");
    w.BeginObject();
    w.Key("x");
    w.Float(t.position.x);
    w.Key("y");
    w.Float(t.position.y);
    w.EndObject();
    w.Key("tags");
    w.Int(static_cast<int32_t>(t.tags));
    w.Key("consumeType");
    w.String(platform::EnumName(t.consumeType));
    w.Key("triggerTimes");
    // Saves the bare count and not the property around it; the pointer must be set, as it is
    // followed without a test.
    w.Int(t.triggerTimes->Value());
    w.Key("damageType");
    w.String(DamageTypeName(t.damageType));
    w.Key("spriteKey");
    w.String(t.spriteKey);
    w.Key("lastingRound");
    w.Int(t.lastingRound);
    w.Key("auraAppliedItems");
    w.BeginObject();
    for (const auto& [key, list] : t.auraAppliedItems) {
        w.Key(key);
        if (list)
            WriteEntityList(w, *list, ctx);
        else
            w.Null();
    }
    w.EndObject();
    w.EndObject();
}

void JsonTraits<Game::ItemTemporaryData>::Read(const Json& j, Game::ItemTemporaryData& t, ReadContext& ctx) {
    constexpr std::string_view type = "TemporaryData";
    ExpectObject(j, type, ctx);
    CheckMembers(j, type,
                 {"position", "tags", "consumeType", "triggerTimes", "damageType", "spriteKey",
                  "lastingRound", "auraAppliedItems"},
                 ctx);
    ReadMember(j, "position", type, ctx, [&](const Json& v) {
        ExpectObject(v, "Vector2", ctx);
        CheckMembers(v, "Vector2", {"x", "y"}, ctx);
        // Read into a local and stored as a pair, so an error thrown between x and y does not
        // leave half of a new position.
        platform::Vector2 p;
        ReadPlain(v, "x", "Vector2", ctx, p.x);
        ReadPlain(v, "y", "Vector2", ctx, p.y);
        t.position = p;
    });
    ReadPlain(j, "tags", type, ctx, t.tags);
    ReadPlain(j, "consumeType", type, ctx, t.consumeType);
    ReadMember(j, "triggerTimes", type, ctx, [&](const Json& v) {
        int32_t n = 1;
        ReadValue(v, n, ctx);
        // Makes a new property instead of setting the old one, so whoever still holds the earlier
        // pointer does not see the value read here.
        t.triggerTimes = std::make_shared<platform::ReactiveProperty<int32_t>>(n);
    });
    ReadMember(j, "damageType", type, ctx, [&](const Json& v) { t.damageType = ParseDamageType(v, ctx); });
    ReadPlain(j, "spriteKey", type, ctx, t.spriteKey);
    ReadPlain(j, "lastingRound", type, ctx, t.lastingRound);
    ReadMember(j, "auraAppliedItems", type, ctx, [&](const Json& v) {
        platform::OrderedMap<std::string, std::shared_ptr<Game::ItemList>> aura;
        Game::EntityRecords::ReadEntries<decltype(aura)>(v, ctx, type,
                                                         [&](const std::string& key, const Json& list) {
                                                             // References still waiting in this list hold the
                                                             // addresses of its slots. Keeping it behind a
                                                             // shared_ptr means that moving the pointer into the
                                                             // map, and the map into the item data, leaves those
                                                             // slots where they are.
                                                             auto items = std::make_shared<Game::ItemList>();
                                                             ReadEntityList(list, *items, ctx);
                                                             aura.insert_or_assign(key, std::move(items));
                                                         });
        t.auraAppliedItems = std::move(aura);
    });
}

void JsonTraits<Game::ClawManager>::Write(JsonWriter& w, const Game::ClawManager& c, WriteContext&) {
    w.BeginObject();
    w.Key("ClawIndices");
    w.BeginArray();
    for (int32_t id : c.ClawIndices) w.Int(id);
    w.EndArray();
    w.EndObject();
}
// Reads into a local list, filters it and only then replaces the manager's indices.
void JsonTraits<Game::ClawManager>::Read(const Json& j, Game::ClawManager& c, ReadContext& ctx) {
    ExpectObject(j, "ClawManager", ctx);
    CheckMembers(j, "ClawManager", {"ClawIndices"}, ctx);
    std::vector<int32_t> ids;
    ReadPlain(j, "ClawIndices", "ClawManager", ctx, ids);
    // A claw naming no claw row could never be built in the machine.
    if (const auto claws = Game::Config::Loader::GrabberConfig()) {
        // If 7 has no row, 1, 7, 1 becomes 1, 1: order and repeats stay, and one report covers all
        // the ids dropped. Without a loaded claw table the ids are kept unchecked.
        const size_t before = ids.size();
        std::erase_if(ids, [&](int32_t id) {
            const auto row = claws->Get(id);
            return row.IsErr() || !row.Value;
        });
        if (ids.size() != before)
            ctx.ReportMemberError("ClawManager", "ClawIndices",
                                  "A claw id names no claw row; it was dropped.");
    }
    c.ClawIndices.assign(ids.begin(), ids.end());
}

void JsonTraits<Game::SpellManager>::Write(JsonWriter& w, const Game::SpellManager& s, WriteContext&) {
    w.BeginObject();
    w.Key("spells");
    w.BeginObject();
    for (const auto& [slot, spell] : s.spells) {
        w.Key(std::to_string(slot));
        // An empty slot is written as null so that its key is kept; Read takes null back as an
        // empty slot.
        if (!spell) {
            w.Null();
            continue;
        }
        w.BeginObject();
        w.Key("configId");
        w.Int(spell->configId);
        w.Key("cooldown");
        w.Int(spell->cooldown);
        w.EndObject();
    }
    w.EndObject();
    w.EndObject();
}
// The slots are gathered in a local map that replaces the manager's own at the end. An error in
// one slot is caught by ReadEntries and, with recovery on, costs that slot alone.
void JsonTraits<Game::SpellManager>::Read(const Json& j, Game::SpellManager& s, ReadContext& ctx) {
    ExpectObject(j, "SpellManager", ctx);
    CheckMembers(j, "SpellManager", {"spells"}, ctx);
    ReadMember(j, "spells", "SpellManager", ctx, [&](const Json& v) {
        std::map<int32_t, std::shared_ptr<Game::Spell>> spells;
        Game::EntityRecords::ReadEntries<decltype(spells)>(
            v, ctx, "SpellManager", [&](const std::string& key, const Json& spell) {
                const int32_t slot = ParseKey<int32_t>(key, ctx);
                // The hero has the slots a new manager makes; no other is ever shown or cast.
                if (!Game::SpellManager().spells.contains(slot))
                    FailRead(ctx, "Spell slot " + key + " is not one of the hero's; dropped.");
                // Null is a proper value here: the slot keeps its key and has no spell. A refused
                // entry, in contrast, leaves no key, since the map is written only after the
                // checks.
                if (spell.is_null()) {
                    spells[slot] = nullptr;
                    return;
                }
                ExpectObject(spell, "Spell", ctx);
                CheckMembers(spell, "Spell", {"configId", "cooldown"}, ctx);
                int32_t configId = 0, cooldown = 0;
                ReadPlain(spell, "configId", "Spell", ctx, configId);
                ReadPlain(spell, "cooldown", "Spell", ctx, cooldown);
                // Made before the check because the row is asked for through the spell's own
                // Config(). A spell without a row is refused, while a cooldown below 0 costs just
                // the cooldown: -2 becomes 0 and the spell stays.
                auto read = std::make_shared<Game::Spell>(configId, cooldown);
                if (!read->Config())
                    FailRead(ctx, "Spell " + std::to_string(configId) + " has no record; dropped.");
                if (cooldown < 0) {
                    ctx.path.push_back({"cooldown"});
                    ctx.ReportMemberError("Spell", "cooldown",
                                          "Cooldown " + std::to_string(cooldown) + " is below 0; 0 is kept.");
                    ctx.path.pop_back();
                    read->cooldown = 0;
                }
                spells[slot] = std::move(read);
            });
        s.spells = std::move(spells);
    });
}

// CurrentLoopIndex is the one value that passes through the text, and under strictMembers Read
// reports any other member it finds.
void JsonTraits<Game::IntentManager>::Write(JsonWriter& w, const Game::IntentManager& m, WriteContext&) {
    w.BeginObject();
    w.Key("CurrentLoopIndex");
    w.Int(m.CurrentLoopIndex);
    w.EndObject();
}
void JsonTraits<Game::IntentManager>::Read(const Json& j, Game::IntentManager& m, ReadContext& ctx) {
    ExpectObject(j, "IntentManager", ctx);
    CheckMembers(j, "IntentManager", {"CurrentLoopIndex"}, ctx);
    ReadPlain(j, "CurrentLoopIndex", "IntentManager", ctx, m.CurrentLoopIndex);
}

}  // namespace platform::json

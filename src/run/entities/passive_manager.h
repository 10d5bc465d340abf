/*
 * Declares the add request, the modifiers that may rewrite it and the manager that turns it into
 * stacks on an entity. Modifiers return a new request and leave the one they were given alone, so
 * they can be chained. The manager owns the modifier store, the passives and the strength stats,
 * and its add path uses all three.
 */
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "config/tables/battle/passive_config.h"
#include "config/types/passive_type.h"
#include "platform/collections/ordered_map.h"
#include "run/entities/entity_id.h"
#include "run/entities/passive.h"
#include "run/entities/stat.h"

namespace Game {

// A request to add stacks of a passive, as it passes the adding modifiers.
struct AddingPassiveRequest {
    // The type picks both the configuration table for an id and the group the passive is filed in.
    PassiveType passiveType = PassiveType::Buff;
    // Null for a request made from a logic key alone; adding modifiers are then passed over.
    std::shared_ptr<const Config::PassiveRecord> config;
    std::string logic;
    int32_t stack = 0;
    // Handed to the stack manager with the added stacks; it is not the key a passive is filed
    // under, which is logic.
    std::string key;

    AddingPassiveRequest() = default;
    // From a record: the logic is the record's key.
    AddingPassiveRequest(PassiveType type, std::shared_ptr<const Config::PassiveRecord> record, int32_t stack,
                         std::string key);
    // From a record id of the type's table (none when absent).
    AddingPassiveRequest(PassiveType type, int32_t id, int32_t stack, std::string key);
    // From a logic key alone.
    AddingPassiveRequest(PassiveType type, std::string logic, int32_t stack, std::string key);

    // Records compare by pointer, so requests for the same id are unequal if their records come
    // from different loaded tables.
    friend bool operator==(const AddingPassiveRequest&, const AddingPassiveRequest&) = default;
};

template <class T>
class IModifier {
public:
    virtual ~IModifier() = default;
    virtual bool IsModifiable(const T& state) const = 0;
    virtual T Modify(const T& state) const = 0;
};

// The priority places a modifier among others under the same config id and key; lower values run
// first, as the inner map is sorted.
class IAddingPassiveModifier : public IModifier<AddingPassiveRequest>, public IHasPriority {};

// Rewrites add requests by passive config id, then key (in filing order), then priority.
class AddingOutputManager {
public:
    using IAddingPassiveModifier = ::Game::IAddingPassiveModifier;
    using Modifiers =
        std::map<int32_t, platform::OrderedMap<std::string,
                                               std::map<int32_t, std::shared_ptr<IAddingPassiveModifier>>>>;

    // False for a null modifier, or when the id, key and priority together are already taken. The
    // same key may hold several modifiers of different priorities.
    bool TryAddModifier(int32_t passiveConfigId, const std::string& key,
                        std::shared_ptr<IAddingPassiveModifier> modifier);
    // Drops the modifiers of every priority under the key; an unknown id or key changes nothing.
    void RemoveModifier(int32_t passiveConfigId, const std::string& key);
    AddingPassiveRequest GetModifiedRequest(AddingPassiveRequest request) const;
    const Modifiers& Entries() const noexcept { return _modifiers; }

private:
    friend struct PassiveManagerJson;
    Modifiers _modifiers;
};

class MultiplyStackModifier final : public IAddingPassiveModifier {
public:
    MultiplyStackModifier() = default;
    explicit MultiplyStackModifier(int32_t multiplier, int32_t priority = 0)
        : priority_(priority), _multiplier(multiplier) {}
    int32_t Priority() const override { return priority_; }
    bool IsModifiable(const AddingPassiveRequest&) const override { return true; }
    AddingPassiveRequest Modify(const AddingPassiveRequest& request) const override;

private:
    RECORD_FIELDS_FRIEND(MultiplyStackModifier, FIELD_AS(priority_, "Priority"), FIELD(_multiplier))
    int32_t priority_ = 0;
    // The default of 1 leaves the stack count as it is.
    int32_t _multiplier = 1;
};

class PassiveManager {
public:
    using AddingPassiveRequest = ::Game::AddingPassiveRequest;
    using Group = platform::OrderedMap<std::string, std::shared_ptr<Passive>>;
    using Groups = platform::OrderedMap<int32_t, Group>;
    using TypeMap = std::map<PassiveType, Groups>;

    PassiveManager();
    PassiveManager(const PassiveManager& other);  // a deep copy: new passives
    PassiveManager& operator=(const PassiveManager&) = delete;

    // False when the logic is not registered or the stack manager takes nothing, as when the
    // passive is full.
    bool TryAddPassive(const AddingPassiveRequest& request, EntityId sourceId);
    void RemovePassive(const std::string& logic, int32_t stack);
    // Matches by config id across all types and priorities, whatever the stack count;
    // RemovePassive goes by logic key and amount.
    void RemoveAllPassives(int32_t configId);
    int32_t GetPassiveStack(int32_t configId) const;
    bool TryAddPassiveStrengthModifier(int32_t configId, const StatModifier& modifier);
    bool TryRemovePassiveStrengthModifier(int32_t configId, const std::string& key);
    float GetPassiveStrength(int32_t configId);

    AddingOutputManager addingOutputManager;
    // Type, then priority, then logic key. Slots are shared pointers so that a caller can hold a
    // passive past its removal; a null slot is skipped when reading.
    TypeMap passiveByTypes;
    std::map<int32_t, Stat> passiveStrengthModifiers;
};

}  // namespace Game

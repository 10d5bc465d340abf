/*
 * Files an entity's passives by type, priority and logic key, and lets modifiers rewrite each add
 * request before its stacks are counted. An add goes from the request to the bound logic, then to
 * its slot, through the modifiers and last to the slot's stack manager, which decides whether
 * anything is taken. Strength is held apart, by config id, and stays when the passives themselves
 * are removed.
 */
#include "run/entities/passive_manager.h"

#include "config/binding/binded.h"
#include "config/binding/bound_interfaces.h"
#include "run/entities/passive_tables.h"

namespace Game {

using Quendar::Core::TypeBinder::Binded;

AddingPassiveRequest::AddingPassiveRequest(PassiveType type,
                                           std::shared_ptr<const Config::PassiveRecord> record,
                                           int32_t stack_, std::string key_)
    : passiveType(type), config(std::move(record)), stack(stack_), key(std::move(key_)) {
    if (config) logic = config->logic;
}

// An id without a record is not reported here: config stays null and logic is left unset.
AddingPassiveRequest::AddingPassiveRequest(PassiveType type, int32_t id, int32_t stack_, std::string key_)
    : AddingPassiveRequest(type, PassiveTables::Find(type, id), stack_, std::move(key_)) {}

AddingPassiveRequest::AddingPassiveRequest(PassiveType type, std::string logic_, int32_t stack_,
                                           std::string key_)
    : passiveType(type), logic(std::move(logic_)), stack(stack_), key(std::move(key_)) {}

bool AddingOutputManager::TryAddModifier(int32_t passiveConfigId, const std::string& key,
                                         std::shared_ptr<IAddingPassiveModifier> modifier) {
    if (!modifier) return false;
    // The null check comes first because these lookups create the id and key entries; a rejected
    // null leaves no empty entry behind.
    auto& byPriority = _modifiers[passiveConfigId][key];
    // Priority() is read before the pointer moves, since the move happens inside try_emplace. A
    // taken priority keeps its first modifier and answers false.
    return byPriority.try_emplace(modifier->Priority(), std::move(modifier)).second;
}

void AddingOutputManager::RemoveModifier(int32_t passiveConfigId, const std::string& key) {
    auto it = _modifiers.find(passiveConfigId);
    if (it == _modifiers.end()) return;
    it->second.erase(key);
    // Dropping the id with its last key lets GetModifiedRequest stop at its find for ids without
    // modifiers.
    if (it->second.empty()) _modifiers.erase(it);
}

AddingPassiveRequest AddingOutputManager::GetModifiedRequest(AddingPassiveRequest request) const {
    // Modifiers are filed by record id, so a request made from a logic key alone passes unchanged.
    if (!request.config) return request;
    auto it = _modifiers.find(request.config->id);
    if (it == _modifiers.end()) return request;
    // Each modifier receives the result of the one before, so effects add up: multipliers 2 and 3
    // turn 1 stack into 6.
    for (const auto& [key, byPriority] : it->second)
        for (const auto& [priority, modifier] : byPriority) request = modifier->Modify(request);
    return request;
}

AddingPassiveRequest MultiplyStackModifier::Modify(const AddingPassiveRequest& request) const {
    // The record constructor sets logic again from the record. That fits here because
    // GetModifiedRequest only passes on requests that have one.
    return AddingPassiveRequest(request.passiveType, request.config, request.stack * _multiplier,
                                request.key);
}

PassiveManager::PassiveManager() {
    // Relies on the enum running without gaps from 0 to ClassPassive; a type added after it needs
    // a new bound to get its group up front.
    for (int32_t t = 0; t <= static_cast<int32_t>(PassiveType::ClassPassive); ++t)
        passiveByTypes.emplace(static_cast<PassiveType>(t), Groups{});
}

PassiveManager::PassiveManager(const PassiveManager& other)
    : addingOutputManager(other.addingOutputManager),
      passiveByTypes(other.passiveByTypes),
      passiveStrengthModifiers(other.passiveStrengthModifiers) {
    // The member copy above shares the passives by pointer. Cloning each one keeps stack changes
    // in one manager out of the other; the adding modifiers stay shared.
    for (auto& [type, groups] : passiveByTypes)
        for (auto& [priority, group] : groups)
            for (auto& [key, passive] : group)
                if (passive) passive = std::make_shared<Passive>(*passive);
}

bool PassiveManager::TryAddPassive(const AddingPassiveRequest& incoming, EntityId sourceId) {
    auto logic = Binded<IPassiveLogic>::Get(incoming.logic);
    if (!logic) return false;
    // The record's priority wins over the logic's own, so one logic key can sit in different
    // priority groups.
    const int32_t priority = incoming.config ? incoming.config->priority : logic->Priority();
    auto& group = passiveByTypes[incoming.passiveType][priority];
    auto& slot = group[incoming.logic];
    if (!slot)
        slot = std::make_shared<Passive>(incoming.passiveType, incoming.config,
                                         incoming.config ? incoming.config->id : -1, incoming.logic);
    const std::shared_ptr<Passive> passive = slot;
    // The slot was chosen from the incoming request, so a modifier can change only the stack count
    // and the stack key, not which passive receives them.
    const AddingPassiveRequest request = addingOutputManager.GetModifiedRequest(incoming);
    if (!passive->stackManager.TryAdd(request.stack, true, request.key, sourceId)) return false;
    // Reached only when stacks were taken, so a refused add leaves the trigger count as it was.
    passive->triggeredTimes = 0;
    // Existing strength is kept. Passives without a record share the entry of id -1.
    passiveStrengthModifiers.try_emplace(passive->configId, Stat(1.0f));
    return true;
}

void PassiveManager::RemovePassive(const std::string& logic, int32_t stack) {
    for (auto& [type, groups] : passiveByTypes) {
        // The amount is counted afresh for each type: removing 2 can take 2 from a buff and 2 from
        // a debuff with the same logic key.
        int32_t remaining = stack;
        for (auto& [priority, group] : groups) {
            auto it = group.find(logic);
            if (it == group.end() || !it->second) continue;
            auto& stacks = it->second->stackManager;
            // An exact match goes to the other branch: with 2 stacks and 2 to remove, the entry is
            // erased and not left at 0.
            if (stacks.CurrentStack > remaining) {
                stacks.RemoveStack(remaining);
            } else {
                remaining -= stacks.CurrentStack;
                group.erase(it);
            }
        }
    }
}

void PassiveManager::RemoveAllPassives(int32_t configId) {
    for (auto& [type, groups] : passiveByTypes)
        for (auto& [priority, group] : groups)
            group.erase_if([&](const auto& e) { return e.second && e.second->configId == configId; });
}

int32_t PassiveManager::GetPassiveStack(int32_t configId) const {
    int32_t sum = 0;
    for (const auto& [type, groups] : passiveByTypes)
        for (const auto& [priority, group] : groups)
            for (const auto& [key, passive] : group)
                if (passive && passive->configId == configId) sum += passive->stackManager.CurrentStack;
    return sum;
}

bool PassiveManager::TryAddPassiveStrengthModifier(int32_t configId, const StatModifier& modifier) {
    // Works before the passive is added: the Stat is created at 1 here, and a later add leaves it
    // untouched.
    return passiveStrengthModifiers.try_emplace(configId, Stat(1.0f)).first->second.TryAddModifier(modifier);
}

bool PassiveManager::TryRemovePassiveStrengthModifier(int32_t configId, const std::string& key) {
    auto it = passiveStrengthModifiers.find(configId);
    return it != passiveStrengthModifiers.end() && it->second.RemoveModifiersFromKey(key);
}

float PassiveManager::GetPassiveStrength(int32_t configId) {
    // Reading an unknown id stores a Stat of 1 for it, which is why this method is not const.
    return passiveStrengthModifiers.try_emplace(configId, Stat(1.0f)).first->second.Value();
}

}  // namespace Game

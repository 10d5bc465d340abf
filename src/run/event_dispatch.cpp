/*
 * Dispatches gameplay events to the passives of entities and resolves what follows from them. An
 * event is offered to its source, then to the source's side, then to the opposite side; the first
 * passive that reacts opens a trigger scope. If one was opened, the queued events, the deaths and
 * the delayed triggers are worked off in that order, each able to dispatch again, and the scope is
 * dropped. The entity and passive lists come from buffers reused per nesting depth. The damage
 * calculation for a normal attack is also here.
 */
#include <cmath>
#include <string>
#include <utility>

#include "core/logging/log_manager.h"
#include "platform/enums/enum.h"
#include "platform/exception.h"
#include "run/base_gameplay_mode.h"
#include "run/entities/inventory.h"
#include "run/entities/item_entity.h"
#include "run/entities/saturating_cast.h"

namespace Game {

// Takes the buffer of the current nesting depth and gives it back on the way out.
struct DispatchDepth {
    template <class Buffer>
    static Buffer& Take(std::vector<std::unique_ptr<Buffer>>& buffers, size_t& depth) {
        // The buffers sit behind unique_ptr, so growing this vector in a nested dispatch does not
        // move those that outer dispatches still refer to.
        if (depth == buffers.size()) buffers.push_back(std::make_unique<Buffer>());
        return *buffers[depth++];
    }
    template <class Buffer>
    struct Hold {
        Buffer& buffer;
        size_t& depth;
        // Take raises the caller's counter and the destructor lowers it, so holds must end in the
        // reverse order of their start, as local variables do.
        Hold(std::vector<std::unique_ptr<Buffer>>& buffers, size_t& depth_)
            : buffer(Take(buffers, depth_)), depth(depth_) {}
        ~Hold() {
            buffer.clear();  // let go of the entities and passives, keep the capacity
            --depth;
        }
        // A copy would lower the depth twice for one Take.
        Hold(const Hold&) = delete;
        Hold& operator=(const Hold&) = delete;
    };
};

namespace {

using Quendar::Core::LogLevel;
using Quendar::Core::LogManager;

// One run of a passive's logic: the trigger clip joins the current group, the logic gets a copy
// of the event naming the passive.
void TriggerOnce(BaseGameplayModeData& data, const std::shared_ptr<Entity>& owner,
                 const std::shared_ptr<Passive>& passive, int32_t stack, float strength,
                 const EventContext& event) {
    // Joined before the logic runs, so the clip is there even if TryInvoke returns false.
    data.triggerScope->current().JoinAnimationClip(
        data.animationClipFactory().CreateTriggerPassive(owner, passive->configId));
    // The logic may change its event; on a copy, neither that nor the passive's name reaches the
    // next passive offered.
    EventContext copy = event;
    copy.Passive = passive;
    if (passive->Logic()->TryInvoke(data, *owner, stack, strength, copy)) ++passive->triggeredTimes;
}

void TriggerPassive(BaseGameplayModeData& data, const std::shared_ptr<Entity>& owner,
                    const std::shared_ptr<Passive>& passive, float strength, const EventContext& event) {
    // Read once, so a logic that changes its own stack does not alter the runs under way. A stack
    // of 3 means three runs with stack 3 for a multiple-instance passive, otherwise one run with
    // stack 3.
    const int32_t stack = passive->stackManager.CurrentStack;
    const int32_t times = passive->HasMultipleInstance() ? stack : 1;
    for (int32_t i = 0; i < times; ++i) TriggerOnce(data, owner, passive, stack, strength, event);
}

EventContext WithType(const EventContext& event, EventType type) {
    EventContext copy = event;
    copy.EventType = type;
    return copy;
}

// The same event seen from the other side: if A strikes B, the copy has B as source and A as
// target.
EventContext Reversed(const EventContext& event, EventType type) {
    EventContext copy = WithType(event, type);
    std::swap(copy.Source, copy.Target);
    return copy;
}

}  // namespace

void BaseGameplayModeData::TriggerEvent(Scope<TriggerScope>& scope, BaseGameplayModeData& data,
                                        EventContext& eventContext) {
    // An owning copy, which keeps the source alive through everything the event sets off.
    const std::shared_ptr<Entity> source = eventContext.Source;
    if (!source) {
        // Nobody can be offered an event that names no source.
        LogManager::Logger().Log(LogLevel::Error,
                                 "An event without source was not dispatched: " +
                                     std::string(platform::EnumName(eventContext.EventType)));
        return;
    }
    // True means that a scope still has to be opened. It is handed from offer to offer and turns
    // false at the first passive that triggers, so all reactions to this event share one scope.
    bool flag = TriggerCombatEventOnEntity(data, source, true, eventContext);
    {
        DispatchDepth::Hold<EntityBuffer> side(data.entityBuffers_, data.entityDepth_);
        // The source has had its offer, so its index is excepted: an enemy's own slot in the
        // formation comes back as null.
        data.FillEntitiesOfType(source->type, source->index, side.buffer);
        flag = data.TriggerCombatEventOnEntities(side.buffer, flag, eventContext);
    }
    {
        DispatchDepth::Hold<EntityBuffer> opposite(data.entityBuffers_, data.entityDepth_);
        // Slots count from 0, so -1 excepts nobody, and on the player's side it is the value that
        // includes the player.
        data.FillEntitiesOfType(GetOppositeEntityType(source->type), -1, opposite.buffer);
        flag = data.TriggerCombatEventOnEntities(opposite.buffer, flag, eventContext);
    }
    // Nobody reacted, so no scope was opened. Dropping one here would take away the caller's, and
    // whatever is queued stays for the caller to work off.
    if (flag) return;
    // Scopes are opened through data.triggerScope but dropped through this parameter, so both must
    // be the same object.
    TriggerAllActionInScope(scope, data);
    scope.DropCurrentScope();
}

bool BaseGameplayModeData::TriggerCombatEventOnEntity(BaseGameplayModeData& data,
                                                      const std::shared_ptr<Entity>& source,
                                                      bool isNeedToOpenScope, EventContext& eventContext) {
    // The passives as they are when the offer begins; a nested offer takes a buffer of its own.
    DispatchDepth::Hold<PassiveBuffer> snapshot(data.passiveBuffers_, data.passiveDepth_);
    source->CollectPassives(snapshot.buffer);
    for (const auto& passive : snapshot.buffer) {
        // Checked when its turn comes and not when the snapshot is taken, so an earlier passive's
        // effects can still allow or prevent this one.
        if (!passive->IsAllowToTrigger(data, *source, eventContext)) continue;
        if (isNeedToOpenScope) {
            // Opened only now, so events without any reaction leave no scope behind.
            data.triggerScope->New(platform::EnumName(eventContext.EventType), EventContext::Empty);
            isNeedToOpenScope = false;
        }
        const float strength = source->PassiveManager().GetPassiveStrength(passive->configId);
        TriggerPassive(data, source, passive, strength, eventContext);
    }
    return isNeedToOpenScope;
}

bool BaseGameplayModeData::TriggerCombatEventOnEntities(const std::vector<std::shared_ptr<Entity>>& entities,
                                                        bool isNeedToOpenScope, EventContext& eventContext) {
    // By index: a passive may add to a list while it is offered.
    for (size_t i = 0; i < entities.size(); ++i) {
        // An owning copy: if the list grows during the offer, a reference into it could dangle.
        const std::shared_ptr<Entity> entity = entities[i];
        // Empty and excepted slots arrive as null.
        if (entity)
            isNeedToOpenScope = TriggerCombatEventOnEntity(*this, entity, isNeedToOpenScope, eventContext);
    }
    return isNeedToOpenScope;
}

void BaseGameplayModeData::TriggerAllActionInScope(Scope<TriggerScope>& scope, BaseGameplayModeData& data) {
    // Each dequeued event is dispatched in full, including what it queues itself if a passive
    // reacts, before the next one is taken.
    EventContext event;
    while (scope.scopeContexts.TryDequeue(event)) TriggerEvent(scope, data, event);
    // Comes after the queue and before the delayed triggers: Slaying and BeingSlay are offered
    // before this scope's dead are cleared from the formation, Slain and BeenSlain after.
    data.ResolveDeathEvent();
    // A copy, because dispatching may add triggers to the scope's own list while this loop runs.
    const std::vector<EventContext> pending = scope.CurrentData().passiveTrigger;
    for (EventContext trigger : pending) {
        if (trigger.EventType != EventType::None) TriggerEvent(scope, data, trigger);
    }
}

void BaseGameplayModeData::ResolveDeathEvent() {
    auto& dead = triggerScope->current().deadEntitiesInScope;
    if (dead.empty()) return;
    // Outside a battle (a stage event's damage) there is no board: the deaths stay recorded
    // and their events queued.
    if (!combatData) return;
    std::vector<EntityId> ids;
    for (const auto& entity : dead) {
        // All the dead are recorded, but only those that ClearAt reports as cleared from the
        // formation get into the death clip.
        if (combatData->enemyFormation.ClearAt(entity->index, entity->guid)) ids.push_back(entity->guid);
        combatData->deadEntities.push_back(entity);
    }
    // One clip for all of them, so enemies that die together are shown together.
    if (!ids.empty()) triggerScope->current().AppendAnimationClip(animationClipFactory().CreateDead(ids));
    auto& formationDead = combatData->enemyFormation.deadEntities;
    formationDead.insert(formationDead.end(), combatData->deadEntities.begin(),
                         combatData->deadEntities.end());
}

void BaseGameplayModeData::AddPassiveTrigger(Scope<TriggerScope>& scope, const EventContext& eventContext) {
    if (eventContext.EventType != EventType::None) scope.CurrentData().AddPassiveTrigger(eventContext);
}

// Not symmetric: the player and the other non-enemy types all face Enemy, while Enemy faces
// Player.
EntityType BaseGameplayModeData::GetOppositeEntityType(EntityType type) {
    switch (type) {
        case EntityType::None:
            return EntityType::None;
        case EntityType::Enemy:
            return EntityType::Player;
        default:
            return EntityType::Enemy;
    }
}

void BaseGameplayModeData::FillEntitiesOfType(EntityType entityType, int32_t exceptIndex,
                                              EntityBuffer& out) const {
    out.clear();
    switch (entityType) {
        case EntityType::None:
            return;
        case EntityType::Enemy:
            if (!combatData) return;
            // Empty and excepted slots stay in as null, so entry i of the result is slot i of the
            // formation.
            for (int32_t i = 0; i < Formation::MAX_SIZE; ++i)
                out.push_back(i == exceptIndex ? nullptr
                                               : combatData->enemyFormation.entities[static_cast<size_t>(i)]);
            // Dead enemies follow the slots, so their passives can still react after they have
            // left the formation.
            for (const auto& entity : combatData->deadEntities)
                if (entity && entity->type == EntityType::Enemy) out.push_back(entity);
            return;
        default: {
            // Any other index leaves the player out and keeps only the items.
            if (exceptIndex == -1) out.push_back(player);
            // A battle's hand exists as long as the battle does: an empty pool brings no items,
            // never the whole inventory (an aura item outside the machine must not react).
            if (combatData) {
                out.insert(out.end(), combatData->hand.begin(), combatData->hand.end());
            } else if (player) {
                for (const auto& item : player->Inventory().Items()) out.push_back(item);
            }
            return;
        }
    }
}

// The same selection in a vector of the caller's own, in place of a reused buffer.
std::vector<std::shared_ptr<Entity>> BaseGameplayModeData::GetAllEntitiesOfType(EntityType entityType,
                                                                                int32_t exceptIndex) const {
    EntityBuffer out;
    FillEntitiesOfType(entityType, exceptIndex, out);
    return out;
}

// Takes the items from the caller instead of from the hand or the inventory.
std::vector<std::shared_ptr<Entity>> BaseGameplayModeData::GetPlayerSideEntities(const ItemList& items,
                                                                                 int32_t exceptIndex) const {
    std::vector<std::shared_ptr<Entity>> out;
    if (exceptIndex == -1) out.push_back(player);
    out.insert(out.end(), items.begin(), items.end());
    return out;
}

// Works out the numbers of a hit and returns them as a clip with its receiver; it does not itself
// write health or block. The damage is taken by value, so the caller's stays as it was.
std::pair<AttackClip, std::shared_ptr<Entity>> BaseGameplayModeData::CalculateNormalAttackOn(
    Damage damage, const EventContext&) {
    if (!damage.Owner || !damage.Receiver)
        platform::Throw(platform::ExceptionKind::Argument, "A normal attack needs an owner and a receiver.");
    // Kept apart because damage is replaced by each ModifyDamage below.
    const std::shared_ptr<Entity> receiver = damage.Receiver;
    StatManager& stats = receiver->StatManager();
    // A plain factor: strength 20 at 1.5 becomes 30. A missing stat reads as 0 and would cancel
    // the hit, so a receiver needs it at 1 to take damage unchanged.
    damage.Strength *= stats.GetStatValue(StatType::AdditionalDamageTakenPercentage);
    // Merged in before the flag checks below, so an item can add Execute or Pierce to its own hit.
    // A missing attacker simply fails the cast.
    if (auto* item = dynamic_cast<ItemEntity*>(damage.Attacker.get()); item && item->temporaryData)
        damage.Type = static_cast<DamageType>(static_cast<uint8_t>(damage.Type) |
                                              static_cast<uint8_t>(item->temporaryData->damageType));
    const float hp = stats.GetStatValue(StatType::CurrentHealth);
    if (platform::EnumHasFlag(damage.Type, DamageType::Execute)) {
        // Takes all the health whatever the strength, past modifiers and block. Rounded up, so
        // 12.3 health is met by 13 and no fraction survives.
        const int32_t amount = SaturatingToInt32(std::ceil(hp));
        return {AttackClip(receiver->guid, amount, amount, 0, hp, damage.Type), receiver};
    }
    damage = damage.Owner->OutputDamageManager().ModifyDamage(damage);
    // An owner that attacks in its own name has its output counted once, not twice.
    if (damage.Attacker && damage.Attacker != damage.Owner)
        damage = damage.Attacker->OutputDamageManager().ModifyDamage(damage);
    // The receiver's modifiers come last and see the damage as the owner and the attacker left it.
    damage = receiver->InputDamageManager().ModifyDamage(damage);
    // A hit below 0 (a damage-taken multiplier under 0) deals nothing; it must not count as
    // blocked either, or it would raise the block it is taken from.
    if (!(damage.Strength > 0)) damage.Strength = 0;
    // Strength is 0 or more here: the negated test above also turns NaN into 0. The fraction is
    // dropped, so 12.9 hits for 12.
    const int32_t trueAmount = SaturatingToInt32(std::floor(damage.Strength));
    const float block = stats.GetStatValue(StatType::Block);
    // Pierce ignores the block, and without block there is nothing to subtract: the full amount
    // goes through with 0 blocked.
    if (platform::EnumHasFlag(damage.Type, DamageType::Pierce) || block <= 0)
        return {AttackClip(receiver->guid, trueAmount, trueAmount, 0, hp, damage.Type), receiver};
    // Strength 12.5 against block 5 gives 12 in total, 7 dealt and 5 blocked. Strength 4.8 against
    // block 5 deals 0 and blocks 4.
    const float diff = damage.Strength - block;
    const int32_t output = diff > 0 ? SaturatingToInt32(std::floor(diff)) : 0;
    const int32_t blocked = diff > 0 ? SaturatingToInt32(std::floor(block)) : trueAmount;
    return {AttackClip(receiver->guid, trueAmount, output, blocked, hp, damage.Type), receiver};
}

// Records a death once per scope and announces it in two stages. The queued pair is dispatched
// before the dead are resolved, the pair of passive triggers afterwards, each once from the
// killer's side and once from the victim's.
template <>
bool ScopeData<TriggerScope>::TryAddDeadEntity(BaseGameplayModeData& data, const EventContext& eventContext) {
    if (!eventContext.Target) return false;
    // Compared by identity, so a second lethal hit on the same entity in this scope returns false
    // and announces nothing again.
    for (const auto& dead : deadEntitiesInScope)
        if (dead == eventContext.Target) return false;
    deadEntitiesInScope.push_back(eventContext.Target);
    auto& stack = *data.triggerScope;
    stack.scopeContexts.Enqueue(WithType(eventContext, EventType::Slaying));
    stack.scopeContexts.Enqueue(Reversed(eventContext, EventType::BeingSlay));
    stack.CurrentData().AddPassiveTrigger(WithType(eventContext, EventType::Slain));
    stack.CurrentData().AddPassiveTrigger(Reversed(eventContext, EventType::BeenSlain));
    return true;
}

}  // namespace Game

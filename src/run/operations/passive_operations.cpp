/*
 * Gives passives to an entity and takes them away, together with the companion passive that a
 * record names. Adding goes from the manager's verdict to the companion, then the trigger, then
 * the clips, and a refusal stops all of that. Removing updates the stacks first, then lets the
 * bound logic undo its effects for the stacks that remain, and shows the change last. Both end in
 * clips on the current trigger scope, but only adding leaves a trigger.
 */
#include "run/operations/passive_operations.h"

#include "config/binding/binded.h"
#include "config/binding/bound_interfaces.h"
#include "run/entities/passive_tables.h"
#include "run/operations/operation_helpers.h"

namespace Game::Gameplay::Operations {

void PassiveOperations::Add(BaseGameplayModeData& data, const AddingPassiveRequest& request,
                            const EventContext& context) {
    Entity& target = Detail::TargetOf(context);
    PassiveManager& passives = target.PassiveManager();
    // Without a source entity the passive is still given, under the empty id.
    const EntityId sourceId = context.Source ? context.Source->guid : EntityId::Empty;
    if (!passives.TryAddPassive(request, sourceId)) return;
    if (request.config) {
        // The clean-up passive comes once, with the first stacks.
        const int32_t companionId = request.config->RemovePassiveLogicId();
        auto companion = PassiveTables::Find(PassiveType::Passive, companionId);
        // The companion is added only while none is held. Adding 2 stacks and then 3 leaves the
        // main passive at 5 and the companion at 2.
        if (companion && passives.GetPassiveStack(companionId) < 1) {
            // Copied before the call below moves the companion away; arguments are evaluated in no
            // fixed order, so reading the key there could hit an emptied pointer.
            const std::string key = companion->logic;
            passives.TryAddPassive(
                AddingPassiveRequest(PassiveType::Passive, std::move(companion), request.stack, key),
                sourceId);
        }
    }
    data.AddPassiveTrigger(Detail::WithType(context, EventType::PassiveAdded));
    // A request made from a logic key alone has no record and so no id to show; it still left its
    // trigger above.
    if (!request.config) return;

    auto& scope = data.triggerScope->current();
    auto& factory = data.animationClipFactory();
    switch (request.passiveType) {
        case PassiveType::Buff:
        case PassiveType::Debuff: {
            const int32_t id = request.config->id;
            // Passes both the stacks just added and the total now held, so it must come after
            // TryAddPassive.
            scope.AppendAnimationClip(factory.CreateAddPassive(context.Target, id, request.stack,
                                                               passives.GetPassiveStack(id), context));
            // Buff and Debuff share this branch: the trail depends on an item being the cause and
            // an enemy the target.
            if (context.Item && target.type == EntityType::Enemy)
                scope.AppendAnimationClip(
                    factory.PlayTrailEffect(context.Item, context.Target, kItemDebuffTrail, context));
            break;
        }
        // Shown as an effect on the target, without stack numbers. Types that fall to the default,
        // such as Perk, get no clip.
        case PassiveType::ItemEffect:
            scope.AppendAnimationClip(factory.CreateAddItemEffect(target, context));
            break;
        default:
            break;
    }
}

void PassiveOperations::Remove(BaseGameplayModeData& data, PassiveType type, int32_t configId, int32_t stack,
                               const EventContext& context) {
    Entity& target = Detail::TargetOf(context);
    const auto record = GetPassiveConfig(type, configId);
    // An id missing from its table ends the call with no change and no clip.
    if (!record) return;
    PassiveManager& passives = target.PassiveManager();
    passives.RemovePassive(record->logic, stack);
    const int32_t companionId = record->RemovePassiveLogicId();
    // Tests what is left, not what was asked for: taking 1 of 4 keeps the companion, taking the
    // other 3 removes all its stacks at once, however many it has.
    if (passives.GetPassiveStack(configId) < 1 && passives.GetPassiveStack(companionId) >= 1)
        passives.RemoveAllPassives(companionId);
    std::shared_ptr<IPassiveLogic> logic;
    if (Quendar::Core::TypeBinder::Binded<IPassiveLogic>::TryGet(record->logic, logic) && logic) {
        // The logic undoes its effects down to the stack that remains.
        EventContext copy = context;
        // Runs after the stacks went down, so the logic receives the remaining count, 0 when the
        // last is gone. It gets a copy because the caller's context is const.
        logic->Remove(data, target, passives.GetPassiveStack(configId), passives.GetPassiveStrength(configId),
                      copy);
    }
    auto clip = data.animationClipFactory().CreateRemovePassive(
        context.Target, record->id, stack, passives.GetPassiveStack(record->id), context);
    // Joined and marked with Forget, so the sequence does not wait for the removal to finish.
    data.triggerScope->current().JoinAnimationClip(AnimationClipExtension::Forget(clip));
}

std::shared_ptr<const Config::PassiveRecord> PassiveOperations::GetPassiveConfig(PassiveType type,
                                                                                 int32_t configId) {
    // A cast can carry a number outside the enum, so the range is checked from Buff to
    // ClassPassive, both included.
    if (static_cast<int32_t>(type) < static_cast<int32_t>(PassiveType::Buff) ||
        static_cast<int32_t>(type) > static_cast<int32_t>(PassiveType::ClassPassive))
        platform::Throw(platform::ExceptionKind::ArgumentOutOfRange,
                        "Specified argument was out of the range of valid values. (Parameter 'passiveType')");
    return PassiveTables::Find(type, configId);
}

PassiveType PassiveOperations::ToEnemyPassiveType(int32_t passiveId) {
    // Tables may be absent, hence the null test before each lookup. Buff is asked first and wins
    // if both tables hold the id.
    if (auto buffs = PassiveTables::TableOf(PassiveType::Buff); buffs && buffs->HasRecord(passiveId))
        return PassiveType::Buff;
    if (auto debuffs = PassiveTables::TableOf(PassiveType::Debuff); debuffs && debuffs->HasRecord(passiveId))
        return PassiveType::Debuff;
    return PassiveType::Buff;
}

}  // namespace Game::Gameplay::Operations

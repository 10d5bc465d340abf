/*
 * Decides when a clean-up fires and how many parent stacks go with it. IsValidContext lets through
 * the holder's own trigger event, then TryInvoke hands the parent's type, id and count to
 * Detail::CleanUp, which removes through PassiveOperations. The resting clean-up instead calls the
 * holder's passive manager directly. No logic here keeps state between events.
 */
#include "content/passives/shared/clean_up_passives.h"

#include "content/passives/logic_helpers.h"
#include "run/entities/passive_manager.h"
#include "run/operations/passive_operations.h"

namespace Game::Passives {

namespace Ops = Gameplay::Operations;

bool Detail::CleanUpIsValid(const Entity& owner, const EventContext& context, EventType trigger) {
    return IsOwnEvent(owner, context, trigger);
}

bool Detail::CleanUp(BaseGameplayModeData& data, Entity& owner, const EventContext& context, PassiveType type,
                     int32_t parentId, CleanUpCount count) {
    const int32_t held = owner.PassiveManager().GetPassiveStack(parentId);
    // Stays 1 for CleanUpCount::One whatever is held; the other two counts come out as 0 when held
    // is 0.
    int32_t taken = 1;
    if (count == CleanUpCount::All) taken = held;
    // Rounding up lets the last stack go: 5 held loses 3, the remaining 2 loses 1, and the final 1
    // loses 1. Rounding down would take 0 from a single stack and never end it.
    if (count == CleanUpCount::HalfRoundedUp) taken = (held + 1) / 2;
    Ops::PassiveOperations::Remove(data, type, parentId, taken, Triggered(context, OwnerIn(context, owner)));
    return true;
}

bool Passive_RemoveDebuff307_OnEndTurn::IsValidContext(BaseGameplayModeData&, Entity& owner,
                                                       const EventContext& context) {
    return Detail::CleanUpIsValid(owner, context, EventType::EndingTurn);
}
bool Passive_RemoveDebuff307_OnEndTurn::TryInvoke(BaseGameplayModeData& data, Entity& owner, int32_t, float,
                                                  EventContext& context) {
    return Detail::CleanUp(data, owner, context, PassiveType::Debuff, DEBUFF_ID, CleanUpCount::HalfRoundedUp);
}

bool Passive_RemoveDebuff311_OnUseItem::IsValidContext(BaseGameplayModeData&, Entity& owner,
                                                       const EventContext& context) {
    return Detail::CleanUpIsValid(owner, context, EventType::ItemTriggered);
}
bool Passive_RemoveDebuff311_OnUseItem::TryInvoke(BaseGameplayModeData& data, Entity& owner, int32_t, float,
                                                  EventContext& context) {
    return Detail::CleanUp(data, owner, context, PassiveType::Debuff, DEBUFF_ID, CleanUpCount::One);
}

bool Passive_RemoveRestingBuffs_OnBeingAttacked::IsValidContext(BaseGameplayModeData&, Entity& owner,
                                                                const EventContext& context) {
    return Detail::IsOwnEvent(owner, context, EventType::EndingTurn);
}
bool Passive_RemoveRestingBuffs_OnBeingAttacked::TryInvoke(BaseGameplayModeData&, Entity& owner, int32_t,
                                                           float, EventContext&) {
    // Removes by id alone, with neither a count nor the event context.
    owner.PassiveManager().RemoveAllPassives(220);
    return true;
}

}  // namespace Game::Passives

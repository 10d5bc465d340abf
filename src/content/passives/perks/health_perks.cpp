// The perks that heal, give block, grant or reshape buffs and queue claws.
#include <algorithm>
#include <cmath>
#include <memory>

#include "content/passives/perks/perk_helpers.h"
#include "content/passives/perks/perks.h"
#include "core/utilities/approximately.h"
#include "run/operations/claw_machine_operations.h"
#include "run/operations/heal_operations.h"
#include "run/operations/item_operations.h"
#include "run/operations/passive_operations.h"
#include "run/operations/stat_operations.h"

namespace Game::Passives::Perks {

namespace {

using namespace Detail;
using Gameplay::Operations::ClawMachineOperations;
using Gameplay::Operations::HealOperations;
using Gameplay::Operations::ItemOperations;
using Gameplay::Operations::PassiveOperations;
using Gameplay::Operations::StatOperations;

constexpr int32_t kBuff201 = 201;
// Five perks meet on this id: Perk_1024 grants it, Perk_1050 trades half of it away, Perk_1023 and
// Perk_1051 change its strength, and Perk_1052 reacts to health changes it causes. A different
// value here moves them all together.
constexpr int32_t kBuff202 = 202;
constexpr int32_t kBuff207 = 207;
constexpr int32_t kBuff213 = 213;

// A floored count of 0 grants nothing.
void GrantBuff(BaseGameplayModeData& data, int32_t buffId, int32_t count, const char* key,
               const EventContext& context) {
    if (count <= 0) return;
    PassiveOperations::Add(data, AddingPassiveRequest(PassiveType::Buff, buffId, count, key), context);
}

int32_t Floor(float count) {
    // Turning a non-finite float into an integer has no defined result, so it is caught before
    // rounding. The 0 returned makes GrantBuff do nothing.
    if (!std::isfinite(count)) return 0;  // a ratio over a maximum of 0
    return StackManager::RoundStackCount(count);
}

float Stack(int32_t stack) {
    return static_cast<float>(stack);
}

// Retypes the event as PassiveTriggered and aims it at the owner, leaving the caller's record as
// it was. The target is null if the event names the owner neither as Source nor as Target, so the
// perks that use this check one of the two in IsValidContext.
EventContext OnOwner(const EventContext& context, const Entity& owner) {
    return Triggered(context, OwnerIn(context, owner));
}

bool KillOfAnother(const Entity& owner, const EventContext& context) {
    // An owner that kills itself does not count. The damage record is tested before its receiver
    // is read, and a record without a receiver passes as a kill of another.
    return IsOwnEvent(owner, context, EventType::Slaying) && context.Damage &&
           !Is(context.Damage->Receiver, owner);
}

bool OwnHealthChange(const Entity& owner, const EventContext& context) {
    // Callers dereference context.StatModifier right after this returns true, so the
    // HasHealthChange test has to stay part of it.
    return context.EventType == EventType::ChangingStat && Is(context.Target, owner) &&
           HasHealthChange(context);
}

}  // namespace

bool Perk_1010::IsValidContext(BaseGameplayModeData&, Entity& owner, const EventContext& context) {
    return KillOfAnother(owner, context);
}

bool Perk_1010::TryInvoke(BaseGameplayModeData& data, Entity& owner, int32_t stack, float strength,
                          EventContext& context) {
    // The heal is a share of maximum health, so the amount does not depend on how hurt the owner
    // is. It grows linearly with both stacks and strength.
    HealOperations::Execute(data,
                            StatOf(owner, StatType::MaxHealth) * ADDITIONAL_HEALTH * Stack(stack) * strength,
                            OnOwner(context, owner));
    return true;
}

bool Perk_1016::IsValidContext(BaseGameplayModeData&, Entity& owner, const EventContext& context) {
    return OwnHealthChange(owner, context) && context.StatModifier->second.Value < 0;
}

bool Perk_1016::TryInvoke(BaseGameplayModeData& data, Entity& owner, int32_t stack, float strength,
                          EventContext& context) {
    GrantBuff(data, kBuff201, Floor(Stack(stack) * strength), KEY, OnOwner(context, owner));
    return true;
}

bool Perk_1017::IsValidContext(BaseGameplayModeData&, Entity& owner, const EventContext& context) {
    return IsOwnEvent(owner, context, EventType::StartingCombat);
}

bool Perk_1017::TryInvoke(BaseGameplayModeData& data, Entity& owner, int32_t stack, float strength,
                          EventContext& context) {
    // Two per stack before strength: 3 stacks at strength 1 give 6. The product is rounded once,
    // at the end, so a fractional strength acts on the whole amount.
    GrantBuff(data, kBuff201, Floor((2 * Stack(stack)) * strength), KEY, OnOwner(context, owner));
    return true;
}

bool Perk_1018::IsValidContext(BaseGameplayModeData&, Entity& owner, const EventContext& context) {
    return IsOwnAddition(owner, context);
}

bool Perk_1018::TryInvoke(BaseGameplayModeData&, Entity& owner, int32_t stack, float strength,
                          EventContext&) {
    auto& adding = owner.PassiveManager().addingOutputManager;
    // Losing the last stack takes out the multiplier filed under KEY. A later addition can then
    // file a new one, computed from its own stack count.
    if (stack < 1) {
        adding.RemoveModifier(kBuff201, KEY);
        return false;
    }
    // A second stack finds the first multiplier filed under the key; it stays.
    return adding.TryAddModifier(
        kBuff201, KEY, std::make_shared<MultiplyStackModifier>(Floor((2 * Stack(stack)) * strength)));
}

bool Perk_1019::IsValidContext(BaseGameplayModeData&, Entity& owner, const EventContext& context) {
    // Only gains count, and not while current health equals the maximum. The comparison is
    // approximate because both values are floats that may differ by a rounding error.
    return OwnHealthChange(owner, context) && context.StatModifier->second.Value > 0 &&
           !Quendar::Core::Approximately(StatOf(owner, StatType::CurrentHealth),
                                         StatOf(owner, StatType::MaxHealth));
}

bool Perk_1019::TryInvoke(BaseGameplayModeData& data, Entity&, int32_t stack, float strength,
                          EventContext& context) {
    // The heal's own record, not a triggered copy.
    GrantBuff(data, kBuff201, Floor(Stack(stack) * strength), KEY, context);
    return true;
}

bool Perk_1020::IsValidContext(BaseGameplayModeData&, Entity& owner, const EventContext& context) {
    return IsOwnEvent(owner, context, EventType::Attacking) && context.Damage &&
           (context.Damage->Type & DamageType::Pierce) != DamageType::Normal;
}

bool Perk_1020::TryInvoke(BaseGameplayModeData& data, Entity& owner, int32_t stack, float strength,
                          EventContext& context) {
    GrantBuff(data, kBuff201, Floor(Stack(stack) * strength), KEY, OnOwner(context, owner));
    return true;
}

bool Perk_1023::IsValidContext(BaseGameplayModeData&, Entity& owner, const EventContext& context) {
    return IsOwnAddition(owner, context);
}

bool Perk_1023::TryInvoke(BaseGameplayModeData&, Entity& owner, int32_t stack, float strength,
                          EventContext&) {
    // Stateless, so a fresh instance serves as the request modifier (and a read-back one too).
    owner.StatManager().AddUpdateStatRequestModifier(KEY, std::make_shared<Perk_1023>());
    // The second half of the trade: healing items stop restoring health, while the strength of
    // this buff is raised by stack × strength. Both modifiers are filed under KEY.
    owner.PassiveManager().TryAddPassiveStrengthModifier(
        kBuff202,
        StatModifier(Stack(stack) * strength, StatModifierType::BaseMultiplicative, LifeTimeType::None, KEY));
    return true;
}

bool Perk_1023::IsModifiable(const UpdateStatRequest& request) const {
    const auto& item = request.EventContext.Item;
    // Losses pass untouched because the amount must be positive, and gains that no item caused
    // pass because the item is null. That null test must come before HasTag, which takes the item
    // by reference.
    return request.StatType == StatType::CurrentHealth && request.Amount > 0 && item &&
           HasTag(*item, ItemEntityTag::Healing);
}

UpdateStatRequest Perk_1023::Modify(const UpdateStatRequest& request) const {
    UpdateStatRequest changed = request;
    // Zeroes the amount in a copy and keeps every other field. Nothing is tested here, so it must
    // run only on requests that IsModifiable has accepted.
    changed.Amount = 0;
    return changed;
}

bool Perk_1024::IsValidContext(BaseGameplayModeData&, Entity& owner, const EventContext& context) {
    return IsOwnEvent(owner, context, EventType::StartingTurn);
}

bool Perk_1024::TryInvoke(BaseGameplayModeData& data, Entity& owner, int32_t stack, float strength,
                          EventContext& context) {
    const auto copy = OnOwner(context, owner);
    const float loss = StatOf(owner, StatType::MaxHealth) * 0.05f * Stack(stack) * strength;
    // The price is 5% of maximum health per stack, capped at what the owner has left. With 80
    // maximum health, 2 stacks and strength 1 the loss is 8, but an owner at 5 loses 5 and ends at
    // 0. The buff that follows is not reduced by the cap: it is 4 in both cases.
    StatOperations::Update(data, StatType::CurrentHealth,
                           -std::min(loss, StatOf(owner, StatType::CurrentHealth)), copy, true);
    GrantBuff(data, kBuff202, Floor((2 * Stack(stack)) * strength), KEY, copy);
    return true;
}

bool Perk_1026::IsValidContext(BaseGameplayModeData& data, Entity& owner, const EventContext& context) {
    // The health limit is inclusive, and the combat data test keeps losses outside a combat from
    // counting.
    return OwnHealthChange(owner, context) && context.StatModifier->second.Value < 0 && data.combatData &&
           HealthRatio(owner) <= 0.4f;
}

bool Perk_1026::TryInvoke(BaseGameplayModeData& data, Entity& owner, int32_t stack, float strength,
                          EventContext& context) {
    // Ten per stack before strength, so 2 stacks at strength 1 grant 20.
    GrantBuff(data, kBuff201, Floor(Stack(stack) * 10 * strength), KEY, OnOwner(context, owner));
    return true;
}

bool Perk_1027::IsValidContext(BaseGameplayModeData& data, Entity& owner, const EventContext& context) {
    if (!data.combatData) return false;
    if (context.EventType != EventType::DamageTaken) {
        if (context.EventType != EventType::ChangingStat || !HasHealthChange(context)) return false;
        const auto& change = context.StatModifier->second;
        // For a Set modifier the value is the new health, so setting it to 0 or below counts as a
        // loss. For the other types it is a difference, and a difference of 0 is no loss.
        const bool loss = change.Type == StatModifierType::Set
                              ? change.Value < 0 || Quendar::Core::Approximately(change.Value, 0)
                              : change.Value < 0;
        if (!loss) return false;
    }
    // Runs for both kinds of event. The perk fires once the owner's health is gone, whether damage
    // or a plain stat change took it.
    return Is(context.Target, owner) && HealthRatio(owner) <= 0;
}

bool Perk_1027::TryInvoke(BaseGameplayModeData& data, Entity& owner, int32_t stack, float strength,
                          EventContext& context) {
    const auto copy = OnOwner(context, owner);
    // A hit past zero leaves the health below it; the heal covers that too, so the hero always
    // comes back with its share of maximum health instead of staying dead out of the dead list.
    const float overkill = std::max(0.0f, -StatOf(owner, StatType::CurrentHealth));
    // At 100 maximum health, 1 stack, strength 1 and a current health of -12, the heal asks for 50
    // + 12 = 62, which lands on 50. The overkill is added after the scaling, so stacks and
    // strength do not multiply it.
    HealOperations::Execute(
        data, StatOf(owner, StatType::MaxHealth) * 0.5f * Stack(stack) * strength + overkill, copy);
    const auto isOwner = [&](const std::shared_ptr<Entity>& entity) { return Is(entity, owner); };
    auto& dead = data.combatData->deadEntities;
    // remove_if moves the remaining entries forward and erase cuts off the tail; a list without
    // the owner stays as it is. The match is by id, so another handle to the same entity goes too.
    // IsValidContext has already made sure that combatData exists.
    dead.erase(std::remove_if(dead.begin(), dead.end(), isOwner), dead.end());
    // The hit's scopes may not have resolved the death yet; they would list the hero again.
    if (data.triggerScope)
        for (auto* scope = &data.triggerScope->current(); scope; scope = scope->parent) {
            auto& inScope = scope->deadEntitiesInScope;
            inScope.erase(std::remove_if(inScope.begin(), inScope.end(), isOwner), inScope.end());
        }
    // One stack, however many stacks of the perk are held.
    GrantBuff(data, kBuff207, 1, KEY, copy);
    return true;
}

bool Perk_1028::IsValidContext(BaseGameplayModeData& data, Entity& owner, const EventContext& context) {
    return context.EventType == EventType::StartingTurn && data.combatData && Is(context.Source, owner) &&
           HealthRatio(owner) <= 0.4f;
}

bool Perk_1028::TryInvoke(BaseGameplayModeData& data, Entity&, int32_t, float, EventContext&) {
    // Neither stack nor strength enters: a turn start at or below 40% health queues one token.
    ClawMachineOperations::EnqueueGrabberToken(data, 1, false, false, AnimationClip::QueueMode::Append);
    return true;
}

bool Perk_1036::IsValidContext(BaseGameplayModeData& data, Entity& owner, const EventContext& context) {
    return IsOwnEvent(owner, context, EventType::StartingTurn) && data.combatData;
}

bool Perk_1036::TryInvoke(BaseGameplayModeData& data, Entity& owner, int32_t stack, float strength,
                          EventContext& context) {
    // The stack is multiplied by the gain as integers first; strength and rounding come
    // afterwards.
    GrantBuff(data, kBuff213, Floor(Stack(stack * SUSTAIN_GAIN_STACK) * strength), KEY,
              OnOwner(context, owner));
    return true;
}

bool Perk_1038::IsValidContext(BaseGameplayModeData&, Entity& owner, const EventContext& context) {
    // The null test on the item guards both calls that follow, so the order matters.
    return IsOwnEvent(owner, context, EventType::ItemUsed) && context.Item &&
           HasTag(*context.Item, ItemEntityTag::Sword) && ItemOperations::IsUsableItem(context.Item.get());
}

bool Perk_1038::TryInvoke(BaseGameplayModeData& data, Entity& owner, int32_t stack, float strength,
                          EventContext& context) {
    // Defense is read, not spent: 10 defense with 2 stacks at strength 1 adds 16 to STAT_TYPE. The
    // result is not rounded.
    StatOperations::Update(data, STAT_TYPE, StatOf(owner, StatType::Defense) * 0.8f * Stack(stack) * strength,
                           OnOwner(context, owner), true);
    return true;
}

bool Perk_1043::IsValidContext(BaseGameplayModeData&, Entity& owner, const EventContext& context) {
    return KillOfAnother(owner, context);
}

bool Perk_1043::TryInvoke(BaseGameplayModeData& data, Entity& owner, int32_t stack, float strength,
                          EventContext& context) {
    // Fires on the same kills as Perk_1010, but the stat and its share come from this perk's own
    // constants.
    HealOperations::Execute(data, StatOf(owner, STAT_TYPE) * STAT_PERCENT * Stack(stack) * strength,
                            OnOwner(context, owner));
    return true;
}

bool Perk_1050::IsValidContext(BaseGameplayModeData&, Entity& owner, const EventContext& context) {
    return IsOwnEvent(owner, context, EventType::StartingTurn);
}

bool Perk_1050::TryInvoke(BaseGameplayModeData& data, Entity& owner, int32_t, float, EventContext& context) {
    const int32_t held = owner.PassiveManager().GetPassiveStack(kBuff202);
    // With 0 or 1 held, half is 0 in integer division and there is nothing to trade, so the call
    // reports that it did not act.
    if (held <= 1) return false;
    const auto copy = OnOwner(context, owner);
    // The count was read before the removal, so both lines use the same half. Holding 5 removes 2,
    // grants 2 and leaves 3. Stacks and strength of the perk play no part.
    PassiveOperations::Remove(data, PassiveType::Buff, kBuff202, held / 2, copy);
    GrantBuff(data, kBuff201, held / 2, KEY, copy);
    return true;
}

bool Perk_1051::IsValidContext(BaseGameplayModeData&, Entity& owner, const EventContext& context) {
    // The owner object itself, not an entity of the same id.
    return context.EventType == EventType::ChangingStat && context.Source.get() == &owner &&
           HealthRatio(owner) < 0.5f;
}

bool Perk_1051::TryInvoke(BaseGameplayModeData&, Entity& owner, int32_t stack, float strength,
                          EventContext& context) {
    auto& passives = owner.PassiveManager();
    passives.TryAddPassiveStrengthModifier(
        kBuff202,
        StatModifier(Stack(stack) * strength, StatModifierType::BaseMultiplicative, LifeTimeType::None, KEY));
    // Its clean-up takes the modifier away once the owner is back above half health.
    passives.TryAddPassive(
        AddingPassiveRequest(
            PassiveType::Passive,
            std::string("passive_remove_passive_strength_modifier_of_key_when_above_half_health"), 1, KEY),
        context.Source ? context.Source->guid : owner.guid);
    return true;
}

bool Perk_1052::IsValidContext(BaseGameplayModeData&, Entity& owner, const EventContext& context) {
    // The stat modifier may be read only after HasHealthChange, and the passive's id only after
    // its null test. The perk asks for a heal from this one buff that meets an owner already at
    // full health.
    return context.EventType == EventType::ChangingStat && Is(context.Source, owner) && context.Passive &&
           context.Passive->configId == kBuff202 && HasHealthChange(context) &&
           context.StatModifier->second.Value > 0 &&
           StatOf(owner, StatType::CurrentHealth) >= StatOf(owner, StatType::MaxHealth);
}

bool Perk_1052::TryInvoke(BaseGameplayModeData& data, Entity& owner, int32_t, float, EventContext& context) {
    // The whole healing value becomes block, so a heal of 6 adds 6. Stacks and strength are not
    // applied again.
    StatOperations::Update(data, StatType::Block, context.StatModifier->second.Value, OnOwner(context, owner),
                           true);
    return true;
}

bool Perk_1056::IsValidContext(BaseGameplayModeData&, Entity& owner, const EventContext& context) {
    return IsOwnEvent(owner, context, EventType::StartingTurn);
}

bool Perk_1056::TryInvoke(BaseGameplayModeData& data, Entity& owner, int32_t stack, float strength,
                          EventContext& context) {
    // Block is only measured here, not used up: 20 block with 2 stacks at strength 1 heals 10 and
    // this call leaves the block in place.
    HealOperations::Execute(data, StatOf(owner, StatType::Block) * 0.25f * Stack(stack) * strength,
                            OnOwner(context, owner));
    return true;
}

bool Perk_1064::IsValidContext(BaseGameplayModeData&, Entity& owner, const EventContext& context) {
    return IsOwnEvent(owner, context, EventType::EndingTurn);
}

bool Perk_1064::TryInvoke(BaseGameplayModeData& data, Entity& owner, int32_t, float, EventContext& context) {
    // Keeps its EndingTurn type; the block goes to the run's player.
    EventContext copy = context;
    // The missing health is measured on the owner while the block goes to the player, with the
    // owner as fallback when the run has no player.
    copy.Target = data.player ? std::static_pointer_cast<Entity>(data.player) : OwnerIn(context, owner);
    const float missing = StatOf(owner, StatType::MaxHealth) - StatOf(owner, StatType::CurrentHealth);
    // A quarter of the missing health, unrounded and independent of stacks: 50 of 80 health gives
    // 30 × 0.25 = 7.5.
    StatOperations::Update(data, StatType::Block, missing * 0.25f, copy, true);
    return true;
}

bool Perk_1065::IsValidContext(BaseGameplayModeData&, Entity& owner, const EventContext& context) {
    return IsOwnEvent(owner, context, EventType::StartingTurn);
}

bool Perk_1065::TryInvoke(BaseGameplayModeData& data, Entity& owner, int32_t stack, float strength,
                          EventContext& context) {
    const float max = StatOf(owner, StatType::MaxHealth);
    const float missing = max - StatOf(owner, StatType::CurrentHealth);
    // Counts how many fifths of maximum health are missing. At 50 of 100 that is 50 / 20 = 2.5,
    // and 2 stacks at strength 1 make it 5; rounding before the multiplication would lose the
    // half. A maximum of 0 makes the division non-finite, which Floor turns into 0, so nothing is
    // granted.
    GrantBuff(data, kBuff201, Floor(missing / (max * 0.2f) * Stack(stack) * strength), KEY,
              OnOwner(context, owner));
    return true;
}

}  // namespace Game::Passives::Perks

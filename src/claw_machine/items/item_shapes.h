#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "config/types/passive_type.h"
#include "config/types/stat_type.h"
#include "run/entities/damage.h"
#include "run/entities/event_context.h"
#include "run/find_target.h"

namespace Game {
struct BaseGameplayModeData;
class ItemEntity;
}  // namespace Game

namespace Game::ClawMachine {

using Targets = FindTarget::Targets;

// What every item logic shares. The usage context is only read: each step works on copies.

// The living targets of `targetType` seen from the context's source (its type and board slot);
// empty without a source or without a battle.
Targets FindTargets(const BaseGameplayModeData& data, const EventContext& context, TargetType targetType);

// A stat of an entity; 0 for none.
float StatOf(const std::shared_ptr<Entity>& entity, StatType stat);
float StatOf(const std::shared_ptr<ItemEntity>& item, StatType stat);
int32_t StacksOf(const std::shared_ptr<Entity>& entity, int32_t passiveId);
// Current health over maximum health; 0 for an entity without maximum health.
float HealthRatio(const std::shared_ptr<Entity>& entity);

// One record per target, and its context: a copy of the usage context naming that target and
// carrying that record, at the target's position.
struct AttackRecords {
    std::vector<Damage> damages;
    std::vector<EventContext> contexts;

    bool empty() const noexcept { return damages.empty(); }
};

// Strength for one target.
using StrengthOf = std::function<float(const std::shared_ptr<Entity>& target)>;
// Called for each target right after its record is built, with that target's context (the place
// for effects laid before the hit).
using OnRecord = std::function<void(const std::shared_ptr<Entity>& target, EventContext& targetContext)>;

// Records with the source as owner and the used item as attacker, source `Attack`.
AttackRecords BuildAttack(const EventContext& context, const Targets& targets, TargetType targetType,
                          DamageType damageType, const StrengthOf& strength, const OnRecord& onRecord = {});
// The same records resolved `times` times in a row (a later hit still hits a receiver an earlier
// one killed).
void Hit(BaseGameplayModeData& data, AttackRecords& records, int32_t times = 1);

// (base + the item's AttackConversionRate) x the source's Attack, both read now.
float StrengthFormula(const EventContext& context, float base);

// The common attack: targets, one strength for all, one hit. Returns the targets (empty: nothing
// was done).
Targets CommonAttack(BaseGameplayModeData& data, const EventContext& context, TargetType targetType,
                     DamageType damageType, float base, int32_t times = 1);

// Stacks of a passive to one entity, keyed by the item's key, with a copy of `context` whose
// Target is that entity.
void Grant(BaseGameplayModeData& data, const EventContext& context, const std::shared_ptr<Entity>& target,
           PassiveType type, int32_t passiveId, int32_t stacks, std::string_view key);
void GrantEach(BaseGameplayModeData& data, const EventContext& context, const Targets& targets,
               PassiveType type, int32_t passiveId, int32_t stacks, std::string_view key);
// The same grant laid on a target's own context (it carries that target's record).
void GrantOn(BaseGameplayModeData& data, EventContext& targetContext, PassiveType type, int32_t passiveId,
             int32_t stacks, std::string_view key);

// A hit on the user (Self): owner and receiver the user, the used item as attacker or none. A
// record without attacker takes no item damage type.
void SelfHarm(BaseGameplayModeData& data, const EventContext& context, DamageType damageType,
              bool itemIsAttacker, const std::function<float(const std::shared_ptr<Entity>& user)>& strength);

// A stat change of the entity, with a copy of `context` whose Target is that entity.
void UpdateStat(BaseGameplayModeData& data, const EventContext& context,
                const std::shared_ptr<Entity>& target, StatType stat, float amount, bool playAnimation);

// Whether exactly one item of the current grab can be used.
bool IsOnlyOneItemUsedThisGrab(BaseGameplayModeData& data);

// Grabbed items of the current use pass, and hand items tagged Sword (0 without a battle).
int32_t GrabbedItemCount(const BaseGameplayModeData& data);
int32_t SwordCountInHand(const BaseGameplayModeData& data);

// A usage context item logic can act on: it names a user and an item. Anything else does nothing.
inline bool IsReady(const EventContext& context) {
    return context.Source && context.Item;
}

// The rank the used item's tuning is read at.
int32_t UsedRank(const EventContext& context);

}  // namespace Game::ClawMachine

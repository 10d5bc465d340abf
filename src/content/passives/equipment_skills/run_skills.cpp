// The equipment skills that act on the run rather than on the hero's stats: currencies, the
// stage events' run-long records, extra claws and items that run more times.
#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "config/binding/binded.h"
#include "config/binding/binder_keys.h"
#include "config/binding/bound_interfaces.h"
#include "config/values/resource.h"
#include "content/passives/equipment_skills/equipment_skills.h"
#include "content/passives/logic_helpers.h"
#include "platform/enums/enum.h"
#include "run/chance_based_stage_event.h"
#include "run/entities/guid_provider.h"
#include "run/entities/item_entity.h"
#include "run/factories/stage_event_type_extensions.h"
#include "run/operations/claw_machine_operations.h"
#include "run/operations/currency_operations.h"
#include "run/operations/heal_operations.h"
#include "run/operations/item_operations.h"
#include "run/stage_event_state_data.h"

namespace Game::Passives::EquipmentSkills {

namespace {

using Detail::Floored;
using Detail::Is;
using Detail::IsOwnAddition;
using Detail::OwnerIn;
using Detail::Triggered;
using Gameplay::Operations::ClawMachineOperations;
using Gameplay::Operations::CurrencyOperations;
using Gameplay::Operations::HealOperations;
using Gameplay::Operations::ItemOperations;

// Many events carry both a Source and a Target, so each skill has to pick the side on which its
// owner stands. Using the wrong one of these two helpers makes a skill silent or lets it answer
// for another entity.
bool IsOwnSourceEvent(const Entity& owner, const EventContext& context, EventType type) {
    return context.EventType == type && Is(context.Source, owner);
}

bool IsOwnTargetEvent(const Entity& owner, const EventContext& context, EventType type) {
    return context.EventType == type && Is(context.Target, owner);
}

// A gain of one currency through the rules, which queue CurrencyChanged for the passives.
bool Gain(BaseGameplayModeData& data, CurrencyType currency, int32_t amount, const EventContext& copy) {
    return CurrencyOperations::UpdateQuantity(data, {Resource::GameCurrency(currency, amount)}, copy);
}

// Passes on a triggered copy of the event instead of the event itself. The result tells whether
// the currency rules accepted the gain, but the callers below drop it and report success either
// way.
bool GainFor(BaseGameplayModeData& data, Entity& owner, CurrencyType currency, int32_t amount,
             const EventContext& context) {
    return Gain(data, currency, amount, Triggered(context, OwnerIn(context, owner)));
}

// The fraction is dropped after the multiplication: 3 stacks at strength 1.5 give 4.5, so 4. A
// product below 1 gives 0.
int32_t StackTimesStrength(int32_t stack, float strength) {
    return Floored(static_cast<float>(stack) * strength);
}

// Appended to the queue, so tokens already waiting keep their place ahead of it.
void ExtraClaw(BaseGameplayModeData& data) {
    ClawMachineOperations::EnqueueGrabberToken(data, 1, false, false, AnimationClip::QueueMode::Append);
}

// Null when the run has no stage event data or no event is current, so callers check before
// reading. The pointer is borrowed from the run data and should not be kept beyond the call.
const Gameplay::StageEvents::Data* CurrentStageEvent(const BaseGameplayModeData& data) {
    return data.stageEventData ? data.stageEventData->currentStageEventData.get() : nullptr;
}

// Adds to the item's current count instead of setting it, so several skills can raise the same
// item: 1 run plus 2 stacks at strength 1 makes 3. An item without temporary data is left alone
// and reported as false.
bool AddTriggerTimes(ItemEntity& item, int32_t stack, float strength) {
    if (!item.temporaryData) return false;
    auto& times = item.temporaryData->triggerTimes;
    times->SetValue(times->Value() + StackTimesStrength(stack, strength));
    return true;
}

// The empty id is ruled out before its type is asked for, so an item or stack with no origin never
// counts as an enemy's.
bool IsEnemyId(EntityId id) {
    return id != EntityId::Empty && GuidProvider::ToEntityType(id) == EntityType::Enemy;
}

// Put into the pool by an enemy, or marked by one through a passive it gave the item.
bool IsEnemyItem(const ItemEntity& item) {
    if (IsEnemyId(item.ownerGuid)) return true;
    for (const auto& passive : item.Passives())
        for (const auto& stack : passive->stackManager.Stacks())
            if (IsEnemyId(stack.sourceId)) return true;
    return false;
}

}  // namespace

// The skills below share a split: IsValidContext decides whether the event concerns the skill, and
// TryInvoke acts, often relying on pointers checked there. Here combatData is tested before the
// difficulty is read, and boss fights are excluded.
bool EquipmentSkill_3010::IsValidContext(BaseGameplayModeData& data, Entity& owner,
                                         const EventContext& context) {
    return IsOwnSourceEvent(owner, context, EventType::LosingCombat) && data.combatData &&
           data.combatData->battleDifficulty != BattleDifficulty::Boss;
}
// Stack and strength are ignored. Because health is reset first, what was left before does not
// matter: with a maximum of 250 the heal is 50.
bool EquipmentSkill_3010::TryInvoke(BaseGameplayModeData& data, Entity& owner, int32_t, float,
                                    EventContext& context) {
    const auto copy = Triggered(context, OwnerIn(context, owner));
    // Straight to 0 first (no event, no clip), so the heal brings it to a fifth of the maximum.
    owner.StatManager().SetStat(UpdateStatRequest{StatType::CurrentHealth, 0, copy});
    HealOperations::Execute(data, Detail::StatOf(owner, StatType::MaxHealth) * 0.2f, copy);
    return true;
}

bool EquipmentSkill_3012::IsValidContext(BaseGameplayModeData&, Entity& owner, const EventContext& context) {
    return IsOwnTargetEvent(owner, context, EventType::StartingStage);
}
// The heal is a share of one of the owner's stats, and the share grows with stacks and strength.
// It is kept as a float, unlike the currency gains, which are floored to whole units.
bool EquipmentSkill_3012::TryInvoke(BaseGameplayModeData& data, Entity& owner, int32_t stack, float strength,
                                    EventContext& context) {
    const float amount =
        static_cast<float>(stack) * strength * MODIFIER_PERCENTAGE * Detail::StatOf(owner, STAT_MODIFIER);
    HealOperations::Execute(data, amount, Triggered(context, OwnerIn(context, owner)));
    return true;
}

bool EquipmentSkill_3014::IsValidContext(BaseGameplayModeData&, Entity& owner, const EventContext& context) {
    return IsOwnSourceEvent(owner, context, EventType::StartingAdventure);
}
bool EquipmentSkill_3014::TryInvoke(BaseGameplayModeData& data, Entity& owner, int32_t stack, float strength,
                                    EventContext& context) {
    GainFor(data, owner, CurrencyType::PerkGem, StackTimesStrength(stack, strength), context);
    return true;
}

bool EquipmentSkill_3017::IsValidContext(BaseGameplayModeData&, Entity& owner, const EventContext& context) {
    return IsOwnSourceEvent(owner, context, EventType::StartingAdventure);
}
bool EquipmentSkill_3017::TryInvoke(BaseGameplayModeData& data, Entity& owner, int32_t stack, float strength,
                                    EventContext& context) {
    GainFor(data, owner, CurrencyType::CraftGem, StackTimesStrength(stack, strength), context);
    return true;
}

bool EquipmentSkill_3018::IsValidContext(BaseGameplayModeData&, Entity& owner, const EventContext& context) {
    return IsOwnSourceEvent(owner, context, EventType::StartingAdventure);
}
bool EquipmentSkill_3018::TryInvoke(BaseGameplayModeData& data, Entity& owner, int32_t stack, float strength,
                                    EventContext& context) {
    // The 50 is multiplied in before flooring, so a fractional strength still counts: 1 stack at
    // 1.5 gives 75 coins. Flooring first would give 50.
    GainFor(data, owner, CurrencyType::Coin, Floored(strength * 50 * static_cast<float>(stack)), context);
    return true;
}

// Only usable items count toward the limit, so a grab that brought other items, or nothing at all,
// still earns the extra claw.
bool EquipmentSkill_3019::IsValidContext(BaseGameplayModeData& data, Entity& owner,
                                         const EventContext& context) {
    if (!IsOwnSourceEvent(owner, context, EventType::GrabEnded) || !data.combatData) return false;
    const auto& used = data.combatData->itemUsedThisGrab;
    const auto usable = std::count_if(
        used.begin(), used.end(), [](const auto& item) { return ItemOperations::IsUsableItem(item.get()); });
    return usable <= 1;
}
bool EquipmentSkill_3019::TryInvoke(BaseGameplayModeData& data, Entity&, int32_t, float, EventContext&) {
    ExtraClaw(data);
    return true;
}

namespace {

// The merchant's membership feature, null when the run's merchant entry lacks it.
StageEventFeatureData* GoldMembership(BaseGameplayModeData& data) {
    // Returns a pointer into the stored feature list, so a write through it changes the run's
    // data. It should not be held while that list may change.
    if (!data.stageEventData) return nullptr;
    auto& features = data.stageEventData->stageEventFeatures;
    const auto entry = features.find(StageEventType::Merchant);
    if (entry == features.end()) return nullptr;
    // Picks the feature by its position in the key table. Reordering kFeatureKeys would make this
    // skill act on a different feature.
    const std::string_view logic = Config::kFeatureKeys[0].key;
    for (auto& feature : entry->second)
        if (feature.logic == logic) return &feature;
    return nullptr;
}

}  // namespace

bool EquipmentSkill_3022::IsValidContext(BaseGameplayModeData& data, Entity& owner,
                                         const EventContext& context) {
    return IsOwnAddition(owner, context) && GoldMembership(data);
}
// Dereferences the lookup without a check, since IsValidContext accepts the event only when the
// feature exists.
bool EquipmentSkill_3022::TryInvoke(BaseGameplayModeData& data, Entity&, int32_t, float, EventContext&) {
    GoldMembership(data)->canBeUnlocked = true;
    return true;
}

// The ItemUpgrading payload is read only after the event type has matched. The remainder test
// passes on every multiple of UPGRADE_COUNT, and also on a count of 0.
bool EquipmentSkill_3030::IsValidContext(BaseGameplayModeData& data, Entity& owner,
                                         const EventContext& context) {
    return IsOwnTargetEvent(owner, context, EventType::ItemUpgrading) &&
           context.ItemUpgrading.EventType == StageEventType::Blacksmith &&
           data.blacksmithData.upgradeCount % UPGRADE_COUNT == 0;
}
bool EquipmentSkill_3030::TryInvoke(BaseGameplayModeData& data, Entity&, int32_t, float, EventContext&) {
    data.blacksmithData.isGuaranteedSuccess = true;
    return true;
}

// Reacts to bad and lucky events alike, while 3032 takes only bad ones. An owner with both skills
// is paid by each on a bad event.
bool EquipmentSkill_3031::IsValidContext(BaseGameplayModeData& data, Entity& owner,
                                         const EventContext& context) {
    if (!IsOwnTargetEvent(owner, context, EventType::StageEventEntered)) return false;
    const auto* current = CurrentStageEvent(data);
    if (!current) return false;
    const FortuneType fortune = StageEventTypeExtensions::ToFortuneType(current->eventEventType);
    return fortune == FortuneType::Bad || fortune == FortuneType::Lucky;
}
bool EquipmentSkill_3031::TryInvoke(BaseGameplayModeData& data, Entity& owner, int32_t stack, float strength,
                                    EventContext& context) {
    // Stacks times strength is floored before the coin amount multiplies it, so the gain is a
    // whole multiple of COIN_AMOUNT: 1 stack at strength 1.5 pays one COIN_AMOUNT, not one and a
    // half.
    GainFor(data, owner, CURRENCY_TYPE, StackTimesStrength(stack, strength) * COIN_AMOUNT, context);
    return true;
}

bool EquipmentSkill_3032::IsValidContext(BaseGameplayModeData& data, Entity& owner,
                                         const EventContext& context) {
    if (!IsOwnTargetEvent(owner, context, EventType::StageEventEntered)) return false;
    const auto* current = CurrentStageEvent(data);
    return current && StageEventTypeExtensions::ToFortuneType(current->eventEventType) == FortuneType::Bad;
}
bool EquipmentSkill_3032::TryInvoke(BaseGameplayModeData& data, Entity& owner, int32_t stack, float strength,
                                    EventContext& context) {
    GainFor(data, owner, CURRENCY_TYPE, StackTimesStrength(stack, strength) * COIN_AMOUNT, context);
    return true;
}

bool EquipmentSkill_3033::IsValidContext(BaseGameplayModeData&, Entity& owner, const EventContext& context) {
    return IsOwnAddition(owner, context);
}
// The flag is OR-ed in, so features already switched on stay on, and running this twice changes
// nothing.
bool EquipmentSkill_3033::TryInvoke(BaseGameplayModeData& data, Entity&, int32_t, float, EventContext&) {
    data.alchemistData.features = static_cast<AlchemistData::Features>(
        static_cast<int32_t>(data.alchemistData.features) |
        static_cast<int32_t>(AlchemistData::Features::GoldMaterialSubstitution));
    return true;
}

// Fires for the item that will be number ITEM_TRIGGERED_AT this turn: one fewer must already be
// recorded, and this item must not be among them. The comparison is by pointer, so another item
// with the same config counts separately.
bool EquipmentSkill_3041::IsValidContext(BaseGameplayModeData& data, Entity& owner,
                                         const EventContext& context) {
    if (!IsOwnSourceEvent(owner, context, EventType::UsingItem) || !data.combatData || !context.Item)
        return false;
    const auto& used = data.combatData->itemUsedThisTurn;
    return used.size() == static_cast<size_t>(ITEM_TRIGGERED_AT - 1) &&
           std::find(used.begin(), used.end(), context.Item) == used.end();
}
bool EquipmentSkill_3041::TryInvoke(BaseGameplayModeData&, Entity&, int32_t stack, float strength,
                                    EventContext& context) {
    // Reports false without touching the item when there are no stacks, so a spent skill is not
    // counted as having acted.
    if (stack <= 0 || !context.Item) return false;
    return AddTriggerTimes(*context.Item, stack, strength);
}

bool EquipmentSkill_3042::IsValidContext(BaseGameplayModeData&, Entity& owner, const EventContext& context) {
    return IsOwnSourceEvent(owner, context, EventType::PassiveAdded);
}
// A Set modifier under the skill's own KEY with no lifetime limit: it fixes the campfire
// multiplier to a value rather than scaling it, and neither stacks nor strength change that value.
bool EquipmentSkill_3042::TryInvoke(BaseGameplayModeData& data, Entity&, int32_t, float, EventContext&) {
    data.campfire.effectMultiplier.TryAddModifier(
        StatModifier(MODIFIER_PERCENTAGE, StatModifierType::Set, LifeTimeType::None, KEY));
    return true;
}

bool EquipmentSkill_3043::IsValidContext(BaseGameplayModeData&, Entity& owner, const EventContext& context) {
    return IsOwnSourceEvent(owner, context, EventType::PassiveAdded);
}
bool EquipmentSkill_3043::TryInvoke(BaseGameplayModeData& data, Entity&, int32_t, float, EventContext&) {
    data.campfire.effectMultiplier.TryAddModifier(
        StatModifier(MODIFIER_PERCENTAGE, StatModifierType::Set, LifeTimeType::None, KEY));
    return true;
}

// stageEventData is required here because TryInvoke writes its success rates without checking
// again.
bool EquipmentSkill_3044::IsValidContext(BaseGameplayModeData& data, Entity& owner,
                                         const EventContext& context) {
    return IsOwnSourceEvent(owner, context, EventType::PassiveAdded) && data.stageEventData;
}
// Walks all stage event types instead of keeping a list, so a new chance-based event is picked up
// once it is bound under its enum name. Types without a binding are skipped, as are events that do
// not implement IChanceBasedStageEvent. Each call adds the bonus again on top of the stored rate.
bool EquipmentSkill_3044::TryInvoke(BaseGameplayModeData& data, Entity&, int32_t, float, EventContext&) {
    auto& rates = data.stageEventData->additionalSuccessRate;
    for (const auto& entry : platform::EnumEntries<StageEventType>()) {
        std::shared_ptr<IStageEvent> event;
        if (!Quendar::Core::TypeBinder::Binded<IStageEvent>::TryGet(entry.name, event)) continue;
        if (!dynamic_cast<const IChanceBasedStageEvent*>(event.get())) continue;
        rates[entry.value] += MODIFIER_PERCENTAGE;  // an absent entry starts at 0
    }
    return true;
}

// Here the owner is matched as Source of StageEventEntered, whereas 3031 and 3032 match it as
// Target of the same event type.
bool EquipmentSkill_3045::IsValidContext(BaseGameplayModeData& data, Entity& owner,
                                         const EventContext& context) {
    // The stage counts from 0, so the fifteenth stage is 14.
    return IsOwnSourceEvent(owner, context, EventType::StageEventEntered) &&
           data.stage == TRIGGER_AT_STAGE - 1;
}
bool EquipmentSkill_3045::TryInvoke(BaseGameplayModeData& data, Entity& owner, int32_t stack, float strength,
                                    EventContext& context) {
    const int32_t amount =
        Floored(static_cast<float>(stack) * strength * static_cast<float>(CURRENCY_AMOUNT));
    GainFor(data, owner, CURRENCY_TYPE, amount, context);
    return true;
}

bool EquipmentSkill_3050::IsValidContext(BaseGameplayModeData& data, Entity& owner,
                                         const EventContext& context) {
    if (!IsOwnSourceEvent(owner, context, EventType::GrabEnded) || !data.combatData) return false;
    // A set, so repeated materials count once: two items of one material and one of another make
    // 2. Missing items and items without a config add nothing.
    std::set<ItemEntityMaterial> materials;
    for (const auto& item : data.combatData->itemUsedThisGrab)
        if (item && item->Config()) materials.insert(item->Config()->material);
    return materials.size() >= static_cast<size_t>(ITEM_AMOUNT);
}
bool EquipmentSkill_3050::TryInvoke(BaseGameplayModeData& data, Entity&, int32_t, float, EventContext&) {
    ClawMachineOperations::EnqueueGrabberToken(data, GRABBER_GAINED_ID, false, false,
                                               AnimationClip::QueueMode::Append);
    return true;
}

bool EquipmentSkill_3051::IsValidContext(BaseGameplayModeData&, Entity& owner, const EventContext& context) {
    return IsOwnSourceEvent(owner, context, EventType::PassiveAdded);
}
// Adds to the rerolls already granted, so other sources are kept. The amount is floored, so 1
// stack at strength 1.5 gives 1 reroll.
bool EquipmentSkill_3051::TryInvoke(BaseGameplayModeData& data, Entity&, int32_t stack, float strength,
                                    EventContext&) {
    data.merchant.extraReroll += StackTimesStrength(stack, strength);
    return true;
}

bool EquipmentSkill_3052::IsValidContext(BaseGameplayModeData&, Entity& owner, const EventContext& context) {
    return IsOwnSourceEvent(owner, context, EventType::ItemGrabbed) && context.Item &&
           IsEnemyItem(*context.Item);
}
bool EquipmentSkill_3052::TryInvoke(BaseGameplayModeData& data, Entity& owner, int32_t stack, float strength,
                                    EventContext& context) {
    const int32_t amount =
        Floored(static_cast<float>(stack) * strength * static_cast<float>(CURRENCY_AMOUNT));
    auto copy = Triggered(context, OwnerIn(context, owner));
    // The gain is reported with the same entity on both sides, so Source no longer names whoever
    // the triggered copy carried.
    copy.Source = copy.Target;
    // Unlike the other gains here, the result of the currency rules is passed on, so a refused
    // gain makes the skill report false.
    return Gain(data, CURRENCY_TYPE, amount, copy);
}

bool EquipmentSkill_3053::IsValidContext(BaseGameplayModeData& data, Entity& owner,
                                         const EventContext& context) {
    return IsOwnSourceEvent(owner, context, EventType::StartingTurn) && data.combatData;
}
// Stack and strength play no part: every item with main id 1010 in the hand is converted to 1009
// at the start of the turn, however many there are. Empty entries are skipped.
bool EquipmentSkill_3053::TryInvoke(BaseGameplayModeData& data, Entity&, int32_t, float, EventContext&) {
    // A copy: converting may replace the pool's entries.
    const ItemList pool = data.combatData->hand;
    for (const auto& item : pool)
        if (item && item->configId.MainId() == 1010) ClawMachineOperations::ConvertItem(data, item, Id(1009));
    return true;
}

// Applies to each usable item used while the turn's token index equals GRAB_INDEX, not just to the
// first. The null check on the item comes before the usability test and also covers the
// dereference in TryInvoke.
bool EquipmentSkill_3061::IsValidContext(BaseGameplayModeData& data, Entity& owner,
                                         const EventContext& context) {
    return IsOwnSourceEvent(owner, context, EventType::UsingItem) && data.combatData &&
           data.combatData->currentTokenIndexThisTurn == GRAB_INDEX && context.Item &&
           ItemOperations::IsUsableItem(context.Item.get());
}
bool EquipmentSkill_3061::TryInvoke(BaseGameplayModeData&, Entity&, int32_t stack, float strength,
                                    EventContext& context) {
    return AddTriggerTimes(*context.Item, stack, strength);
}

// Pays only for leaving a merchant, blacksmith or collector without acting. The type is taken from
// the current stage event, so nothing happens when there is none.
bool EquipmentSkill_3062::IsValidContext(BaseGameplayModeData& data, Entity& owner,
                                         const EventContext& context) {
    if (!IsOwnSourceEvent(owner, context, EventType::DoneNothingInStageEvent)) return false;
    const auto* current = CurrentStageEvent(data);
    if (!current) return false;
    const StageEventType type = current->eventEventType;
    return type == StageEventType::Merchant || type == StageEventType::Blacksmith ||
           type == StageEventType::Collector;
}
bool EquipmentSkill_3062::TryInvoke(BaseGameplayModeData& data, Entity& owner, int32_t stack, float strength,
                                    EventContext& context) {
    auto copy = Triggered(context, OwnerIn(context, owner));
    // The event type is changed on the copy alone, so the currency rules see StageEventTriggered
    // while the event passed in keeps its own type.
    copy.EventType = EventType::StageEventTriggered;
    // Floored before the 50 is applied, so coins come in steps of 50: 1 stack at strength 1.5
    // gives 50, where 3018 would give 75.
    Gain(data, CurrencyType::Coin, StackTimesStrength(stack, strength) * 50, copy);
    return true;
}

}  // namespace Game::Passives::EquipmentSkills

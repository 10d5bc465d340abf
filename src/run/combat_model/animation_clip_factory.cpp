/*
 * Turns each request of the rules into a clip: the arguments go into a typed Clips object, ToData
 * packs them, and Plain or WithContext joins the result with its Type. Plain is for clips that
 * keep no event, while WithContext also stores a source guid and the event. Nothing is queued or
 * played here, and no state is kept between calls. When a method changes its Type or the order of
 * its arguments, the handler for that Type is affected as well.
 */
#include "run/combat_model/animation_clip_factory.h"

#include <utility>

namespace Game {
namespace {

using Type = AnimationClip::Type;
using Clip = IAnimationClipFactory::Clip;

// Leaves sourceGuid at 0 and the event at its default. The payload is taken by value and moved in,
// so its lists are not copied again; nullopt makes a clip without data.
Clip Plain(Type type, std::optional<AnimationClip::Data> data) {
    auto clip = std::make_shared<AnimationClip>(type);
    clip->data = std::move(data);
    return clip;
}

// The caller chooses the source because it is not always the event's: stat clips use the event's
// source, attacks the attacker, passive changes their entity, and a trail 0.
Clip WithContext(Type type, EntityId source, const EventContext& context,
                 std::optional<AnimationClip::Data> data) {
    auto clip = std::make_shared<AnimationClip>(type, source, context);
    clip->data = std::move(data);
    return clip;
}

// An event may have no source; the clip then gets 0, the same mark Plain leaves.
EntityId SourceOf(const EventContext& context) {
    return context.Source ? context.Source->guid : EntityId(0);
}
// Takes a raw pointer, so a shared pointer to Entity or to a class derived from it can be passed
// through get(). Null gives 0.
EntityId GuidOf(const Entity* entity) {
    return entity ? entity->guid : EntityId(0);
}

}  // namespace

Clip AnimationClipFactory::CreateIntervalClip(float duration) {
    return Plain(Type::Interval, Clips::IntervalClip(duration).ToData());
}
// Two ids are involved: guid, whose stat changes, goes into the payload, and the event's source
// becomes sourceGuid. If entity 5 changes a stat of entity 9, sourceGuid is 5 and the payload is
// built with 9.
Clip AnimationClipFactory::CreateAddStatClip(EntityId guid, StatType type, float amount, float initialValue,
                                             bool isAddingStat, const EventContext& eventContext,
                                             bool playAnimation) {
    return WithContext(Type::ChangeStat, SourceOf(eventContext), eventContext,
                       Clips::ChangeStat(AnimationClip::ChangeType::Add, guid, type, amount, initialValue,
                                         isAddingStat, playAnimation)
                           .ToData());
}
// Shares Type::ChangeStat with CreateAddStatClip, so a handler must look at the change type to
// tell them apart. The arguments not given here keep the defaults of Clips::ChangeStat.
Clip AnimationClipFactory::CreateSetStatClip(EntityId guid, StatType type, float amount,
                                             const EventContext& eventContext) {
    return WithContext(Type::ChangeStat, SourceOf(eventContext), eventContext,
                       Clips::ChangeStat(AnimationClip::ChangeType::Set, guid, type, amount).ToData());
}
Clip AnimationClipFactory::CreateChangeItemsScaleClip(const ItemList& items, float scale) {
    return Plain(Type::ScaleItems, Clips::ScaleItems(items, scale).ToData());
}
Clip AnimationClipFactory::AddWaterToPool(int32_t waterLevel) {
    return Plain(Type::AddWaterToPool, Clips::AddWaterToPool(waterLevel).ToData());
}
Clip AnimationClipFactory::ChangePoolWaterType(WaterType waterType) {
    return Plain(Type::ChangePoolWaterType, Clips::ChangePoolWaterType(waterType).ToData());
}
Clip AnimationClipFactory::CreateTriggerPassive(const EntityPtr& entity, int32_t configId) {
    return Plain(Type::TriggerPassive, Clips::TriggerPassiveClip(entity, configId).ToData());
}
// The typed clip takes the transform last, unlike this method, so mind the order when changing the
// arguments.
Clip AnimationClipFactory::PlayItemEffect(const AttackClip& data, platform::Transform* transform,
                                          platform::Vector3 position, const std::string& spriteId) {
    return Plain(Type::ItemEffect, Clips::ItemEffectClip(data, position, spriteId, transform).ToData());
}
// sourceGuid stays 0 although the event is kept. A handler finds the start of the trail among the
// payload's entities, not in sourceGuid.
Clip AnimationClipFactory::PlayTrailEffect(const EntityPtr& sourceEntity, const EntityPtr& endEntity,
                                           const std::string& spriteId, const EventContext& eventContext) {
    return WithContext(Type::TrailEffect, EntityId(0), eventContext,
                       Clips::TrailEffectClip(sourceEntity, endEntity, spriteId).ToData());
}
// The source is the attacker and not eventContext.Source, which may be someone else. The payload
// is built just as in CreateAttack, so only the Type tells the two apart.
Clip AnimationClipFactory::CreateBeforeAttack(const NormalAttack& data, const EventContext& eventContext) {
    return WithContext(Type::BeforeAttack, GuidOf(data.attacker.get()), eventContext,
                       Clips::Attack(data).ToData());
}
Clip AnimationClipFactory::CreateAttack(const NormalAttack& data, const EventContext& eventContext) {
    return WithContext(Type::Attack, GuidOf(data.attacker.get()), eventContext, Clips::Attack(data).ToData());
}
// Built from ids alone, so this clip does not keep the dead entities alive.
Clip AnimationClipFactory::CreateDead(const std::vector<EntityId>& guids) {
    return Plain(Type::Dead, Clips::Dead(guids).ToData());
}
// Passes the shared wrapper on, so the handler can draw from the rules' own stream.
// CreateSpawnItemsInPool is given no stream.
Clip AnimationClipFactory::CreateDropItemsToPool(const ItemList& items,
                                                 const AnimationClip::RandomWrapper& random) {
    return Plain(Type::DropItemToPool, Clips::DropItemToPool(items, random).ToData());
}
Clip AnimationClipFactory::CreateSpawnItemsInPool(const ItemList& items) {
    return Plain(Type::SpawnItemsInPool, Clips::SpawnItemsToPool(items).ToData());
}
Clip AnimationClipFactory::CreateSummonEnemyEntity(const EntityPtr& entity) {
    return Plain(Type::SummonEnemy, Clips::SummonEnemyEntity(entity).ToData());
}
Clip AnimationClipFactory::CreateShowUIOnEnemy(Clips::ShowEnemyUIType uiType) {
    return Plain(Type::ShowUIOnEnemy, Clips::ShowEnemyEntity(uiType).ToData());
}
// The source is the entity that holds the passive; whoever caused the change is found through the
// event.
Clip AnimationClipFactory::CreateAddPassive(const EntityPtr& entity, int32_t configId, int32_t stack,
                                            int32_t finalValue, const EventContext& eventContext) {
    return WithContext(Type::ChangePassive, GuidOf(entity.get()), eventContext,
                       Clips::ChangePassive(entity, configId, stack, finalValue).ToData());
}
// Removing 2 stacks with 3 left sends -2 and 3: the stack is negated, finalValue is not. A stack
// of 0 has no sign and looks the same as adding 0.
Clip AnimationClipFactory::CreateRemovePassive(const EntityPtr& entity, int32_t configId, int32_t stack,
                                               int32_t finalValue, const EventContext& eventContext) {
    // The handler tells removal from addition by the sign.
    return WithContext(Type::ChangePassive, GuidOf(entity.get()), eventContext,
                       Clips::ChangePassive(entity, configId, -stack, finalValue).ToData());
}
// The Type says it all, so data stays absent and a handler must not read it.
Clip AnimationClipFactory::CreateLostGrabberTokens() {
    return Plain(Type::LostGrabberTokens, std::nullopt);
}
Clip AnimationClipFactory::CreatePushGrabberTokens(int32_t tokenIndex, bool isOpenPortal, bool isHidePortal) {
    return Plain(Type::PushGrabberTokens,
                 Clips::PushGrabberTokens(tokenIndex, isOpenPortal, isHidePortal).ToData());
}
Clip AnimationClipFactory::CreatePrepareGrabber(int32_t grabberId, float scale) {
    return Plain(Type::PrepareGrabber, Clips::PrepareGrabber(grabberId, scale).ToData());
}
// Despite the name of the Type, StartControlGrabber goes out for both switching on and switching
// off; the flag in the payload decides.
Clip AnimationClipFactory::CreateActiveControlGrabber(bool isActive) {
    return Plain(Type::StartControlGrabber, Clips::ActiveControlGrabber(isActive).ToData());
}
Clip AnimationClipFactory::CreateSetupPlayerInformation(const std::shared_ptr<PlayerEntity>& entity) {
    return Plain(Type::SetupPlayerInformation, Clips::SetupPlayerInformationClip(entity).ToData());
}
Clip AnimationClipFactory::UpdateCurrencyQuantity(CurrencyType currencyType, int32_t quantity,
                                                  bool isAutoHide, const EventContext& eventContext) {
    // The event's source rides in the payload; the clip itself keeps no event.
    return Plain(
        Type::UpdateCurrency,
        Clips::UpdateCurrencyQuantityClip(currencyType, quantity, eventContext.Source, isAutoHide).ToData());
}
// Keeps the configId and not the guid, so two items with the same config give the same payload.
Clip AnimationClipFactory::CreateUseItem(const ItemEntity& item) {
    return Plain(Type::UseItem, Clips::UseItem(item.configId).ToData());
}
Clip AnimationClipFactory::CreateShowUIChestAfterCombat(bool isShow) {
    return Plain(Type::ShowChestAfterCombat, Clips::ShowChestAfterCombatClip(isShow).ToData());
}
Clip AnimationClipFactory::CreateUpdateNextDayUI(const std::vector<std::string>& eventTypes,
                                                 int32_t currentStage, int32_t goalStage) {
    return Plain(Type::UpdateNextDayUI,
                 Clips::UpdateIconDayStageEventClip(eventTypes, currentStage, goalStage).ToData());
}
Clip AnimationClipFactory::CreateShowWarningEnemy(BattleDifficulty battleDifficulty) {
    return Plain(Type::ActiveWarningEnemy, Clips::WarningEnemyClip(battleDifficulty).ToData());
}
// The item is named by sourceGuid alone, as there is no payload. Who caused the effect has to be
// taken from the event.
Clip AnimationClipFactory::CreateAddItemEffect(const Entity& item, const EventContext& eventContext) {
    return WithContext(Type::AddItemEffect, item.guid, eventContext, std::nullopt);
}
// Takes no arguments, yet its data is present, unlike that of CreateLostGrabberTokens.
Clip AnimationClipFactory::CreateDisposeCurrentEnemyInBoard() {
    return Plain(Type::DisposeCurrentEnemyInBoard, Clips::DisposeCurrentEnemyInBoardClip().ToData());
}
// Uses the guid, so the right item is meant even when several share a config.
Clip AnimationClipFactory::CreateRemoveItemFromPool(const ItemEntity& itemEntity, bool isSteal) {
    return Plain(Type::RemoveItemFromPool, Clips::RemoveItemFromPool(itemEntity.guid, isSteal).ToData());
}
// An index of -1 is taken: CreateEnemyStopPlayIntent sends it under the same Type to stop the
// intent.
Clip AnimationClipFactory::CreateEnemyPlayIntent(const EntityPtr& entity, int32_t intentIndex) {
    return Plain(Type::EnemyIntent, Clips::EnemyPlayIntent(entity, intentIndex).ToData());
}
Clip AnimationClipFactory::CreateEnemyStopPlayIntent(const EntityPtr& entity) {
    return Plain(Type::EnemyIntent, Clips::EnemyPlayIntent(entity, -1).ToData());
}
// Borrows the payload of CreateEnemyLeave, as both need just the entity. A change to
// Clips::EnemyLeaving therefore reaches this clip too, and only the Type separates casting from
// leaving.
Clip AnimationClipFactory::CreateEnemyCastSpell(const EntityPtr& entity) {
    return Plain(Type::EnemyCastSpell, Clips::EnemyLeaving(entity).ToData());
}
// Adding and removing a tag share one Type, and isAdded tells them apart.
Clip AnimationClipFactory::CreateEnemyChangeTag(const EntityPtr& entity, EntityTag tag, bool isAdded) {
    return Plain(Type::EnemyTag, Clips::EnemyTag(entity, tag, isAdded).ToData());
}
Clip AnimationClipFactory::CreateEnemyLeave(const EntityPtr& entity) {
    return Plain(Type::EnemyLeave, Clips::EnemyLeaving(entity).ToData());
}
Clip AnimationClipFactory::CreateSetupRecruitPhase(EntityType type) {
    return Plain(Type::SetupRecruitPhase, Clips::SetupRecruitPhaseClip(type).ToData());
}
// The new config id travels beside the item, so a handler need not depend on whether the item
// itself has changed by the time the clip plays.
Clip AnimationClipFactory::TransformItemInPool(const std::shared_ptr<ItemEntity>& itemEntity,
                                               const Id& newConfigId) {
    return Plain(Type::TransformItemInPool, Clips::TransformItemInPool(itemEntity, newConfigId).ToData());
}
Clip AnimationClipFactory::CreateTriggerSpellClip(int32_t configId) {
    return Plain(Type::TriggerSpell, Clips::TriggerSpell(configId).ToData());
}
Clip AnimationClipFactory::CreateAddSpellClip(int32_t slot, int32_t configId) {
    return Plain(Type::AddSpell, Clips::AddSpell(slot, configId).ToData());
}
// A spell without a config gives a maximum of 0. With a configured cooldown of 3 and a running one
// of 1, the payload is built with 3 and then 1.
Clip AnimationClipFactory::CreateUpdateSpellClip(const Spell& spell) {
    // The pair is read now: the configured cooldown as the maximum, the running one as current.
    const int32_t maxCooldown = spell.Config() ? spell.Config()->cooldown : 0;
    return Plain(Type::UpdateSpell, Clips::UpdateSpell(spell.configId, maxCooldown, spell.cooldown).ToData());
}
// Fills Data by hand, with the item as the one entry of itemEntities, instead of going through a
// typed clip. A handler reads that slot at index 0.
Clip AnimationClipFactory::UpdateItemSprite(const std::shared_ptr<ItemEntity>& itemEntity) {
    AnimationClip::Data data;
    data.itemEntities = ItemList{itemEntity};
    return Plain(Type::UpdateItemSprite, std::move(data));
}

}  // namespace Game

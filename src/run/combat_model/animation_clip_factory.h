/*
 * Declares the interface through which the rules ask for clips, and the class that builds them. A
 * method only creates and returns a clip: nothing is shown until the caller queues it, and until
 * then the caller may still adjust it, for example with AnimationClipExtension::Forget. Methods
 * that are given an EventContext keep it in the clip, except UpdateCurrencyQuantity, which passes
 * on its source alone. Each new kind of clip needs a value in AnimationClip::Type, a method in
 * both classes and a handler that reads its payload.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "run/combat_model/animation_clip.h"
#include "run/combat_model/clips.h"
#include "run/entities/spell.h"

namespace Game {

// The one way the rules make clips. Every clip comes back appended, awaited and without delay;
// the caller queues it in the current scope.
class IAnimationClipFactory {
public:
    using Clip = AnimationClipPtr;
    using EntityPtr = std::shared_ptr<Entity>;

    // Virtual, so an implementation can be destroyed through a pointer to the interface.
    virtual ~IAnimationClipFactory() = default;

    virtual Clip CreateIntervalClip(float duration) = 0;
    // amount is a difference here and the new value itself in CreateSetStatClip: going from 10 to
    // 15 is 5 for this method and 15 for that one. amount and initialValue are both floats, so
    // swapping them compiles without a warning.
    virtual Clip CreateAddStatClip(EntityId guid, StatType type, float amount, float initialValue,
                                   bool isAddingStat, const EventContext& eventContext,
                                   bool playAnimation) = 0;
    virtual Clip CreateSetStatClip(EntityId guid, StatType type, float amount,
                                   const EventContext& eventContext) = 0;
    // One scale serves the whole list; items that need different scales need separate clips.
    virtual Clip CreateChangeItemsScaleClip(const ItemList& items, float scale) = 0;
    virtual Clip AddWaterToPool(int32_t waterLevel) = 0;
    virtual Clip ChangePoolWaterType(WaterType waterType) = 0;
    // Takes no event, so the clip's sourceGuid is 0 and the entity is found in the payload.
    virtual Clip CreateTriggerPassive(const EntityPtr& entity, int32_t configId) = 0;
    // The transform is handed on as a raw pointer, so it must still exist when the clip plays,
    // which may be well after this call.
    virtual Clip PlayItemEffect(const AttackClip& data, platform::Transform* transform,
                                platform::Vector3 position, const std::string& spriteId) = 0;
    // Both ends are entities and not positions, so where they stand can be settled when the clip
    // plays.
    virtual Clip PlayTrailEffect(const EntityPtr& sourceEntity, const EntityPtr& endEntity,
                                 const std::string& spriteId, const EventContext& eventContext) = 0;
    // The attacker in data may be null; the clip then has 0 as its source. The same holds for
    // CreateAttack.
    virtual Clip CreateBeforeAttack(const NormalAttack& data, const EventContext& eventContext) = 0;
    virtual Clip CreateAttack(const NormalAttack& data, const EventContext& eventContext) = 0;
    // One clip covers the whole list, so these deaths form a single step of the sequence.
    virtual Clip CreateDead(const std::vector<EntityId>& guids) = 0;
    // Pass the wrapper that holds the live stream. With a new wrapper around a copy, draws made
    // for the clip would leave the original stream where it was.
    virtual Clip CreateDropItemsToPool(const ItemList& items, const AnimationClip::RandomWrapper& random) = 0;
    virtual Clip CreateSpawnItemsInPool(const ItemList& items) = 0;
    virtual Clip CreateSummonEnemyEntity(const EntityPtr& entity) = 0;
    virtual Clip CreateShowUIOnEnemy(Clips::ShowEnemyUIType uiType) = 0;
    // Pass a positive stack here and to CreateRemovePassive alike. The two share a Type, and the
    // sign marks the direction, so a negative count would turn one into the other.
    virtual Clip CreateAddPassive(const EntityPtr& entity, int32_t configId, int32_t stack,
                                  int32_t finalValue, const EventContext& eventContext) = 0;
    virtual Clip CreateRemovePassive(const EntityPtr& entity, int32_t configId, int32_t stack,
                                     int32_t finalValue, const EventContext& eventContext) = 0;
    virtual Clip CreateLostGrabberTokens() = 0;
    // The two flags sit side by side with the same type, so a swapped pair goes unnoticed by the
    // compiler.
    virtual Clip CreatePushGrabberTokens(int32_t tokenIndex, bool isOpenPortal, bool isHidePortal) = 0;
    virtual Clip CreatePrepareGrabber(int32_t grabberId, float scale) = 0;
    virtual Clip CreateActiveControlGrabber(bool isActive) = 0;
    virtual Clip CreateSetupPlayerInformation(const std::shared_ptr<PlayerEntity>& entity) = 0;
    virtual Clip UpdateCurrencyQuantity(CurrencyType currencyType, int32_t quantity, bool isAutoHide,
                                        const EventContext& eventContext) = 0;
    // A plain reference is enough, since the config id is read during the call and the item need
    // not live on for the clip.
    virtual Clip CreateUseItem(const ItemEntity& item) = 0;
    virtual Clip CreateShowUIChestAfterCombat(bool isShow) = 0;
    // currentStage comes before goalStage; both are plain integers, so the order is for the caller
    // to keep.
    virtual Clip CreateUpdateNextDayUI(const std::vector<std::string>& eventTypes, int32_t currentStage,
                                       int32_t goalStage) = 0;
    virtual Clip CreateShowWarningEnemy(BattleDifficulty battleDifficulty) = 0;
    // Accepts any Entity, because only its guid is used.
    virtual Clip CreateAddItemEffect(const Entity& item, const EventContext& eventContext) = 0;
    virtual Clip CreateDisposeCurrentEnemyInBoard() = 0;
    // Takes the item as const and leaves it unchanged. Removing it from the rules' own pool is up
    // to the caller.
    virtual Clip CreateRemoveItemFromPool(const ItemEntity& itemEntity, bool isSteal) = 0;
    virtual Clip CreateEnemyPlayIntent(const EntityPtr& entity, int32_t intentIndex) = 0;
    // Does not stop anything at once: like the others it returns a clip, and the intent ends when
    // that clip has its turn.
    virtual Clip CreateEnemyStopPlayIntent(const EntityPtr& entity) = 0;
    virtual Clip CreateEnemyCastSpell(const EntityPtr& entity) = 0;
    virtual Clip CreateEnemyChangeTag(const EntityPtr& entity, EntityTag tag, bool isAdded) = 0;
    virtual Clip CreateEnemyLeave(const EntityPtr& entity) = 0;
    virtual Clip CreateSetupRecruitPhase(EntityType type) = 0;
    virtual Clip TransformItemInPool(const std::shared_ptr<ItemEntity>& itemEntity,
                                     const Id& newConfigId) = 0;
    // Names the spell by config id alone, without a slot, unlike CreateAddSpellClip.
    virtual Clip CreateTriggerSpellClip(int32_t configId) = 0;
    // The slot comes first and the config id second. Both are int32_t, so a swapped call still
    // compiles.
    virtual Clip CreateAddSpellClip(int32_t slot, int32_t configId) = 0;
    // Takes a snapshot of the cooldowns. Call it after the rules have changed the spell, since a
    // later change does not reach a clip already made.
    virtual Clip CreateUpdateSpellClip(const Spell& spell) = 0;
    // Carries the item itself and no sprite id, so a handler works out the sprite from the item as
    // it is when the clip plays.
    virtual Clip UpdateItemSprite(const std::shared_ptr<ItemEntity>& itemEntity) = 0;
};

// Stateless: anyone who needs clips may make one.
class AnimationClipFactory : public IAnimationClipFactory {
public:
    // The overrides repeat the interface's signatures exactly; with override in place, a change
    // made to just one of the two classes fails to compile.
    Clip CreateIntervalClip(float duration) override;
    Clip CreateAddStatClip(EntityId guid, StatType type, float amount, float initialValue, bool isAddingStat,
                           const EventContext& eventContext, bool playAnimation) override;
    // Sent under the same Type as CreateAddStatClip, so a change to the payload of one has to be
    // handled for both.
    Clip CreateSetStatClip(EntityId guid, StatType type, float amount,
                           const EventContext& eventContext) override;
    Clip CreateChangeItemsScaleClip(const ItemList& items, float scale) override;
    Clip AddWaterToPool(int32_t waterLevel) override;
    Clip ChangePoolWaterType(WaterType waterType) override;
    Clip CreateTriggerPassive(const EntityPtr& entity, int32_t configId) override;
    Clip PlayItemEffect(const AttackClip& data, platform::Transform* transform, platform::Vector3 position,
                        const std::string& spriteId) override;
    Clip PlayTrailEffect(const EntityPtr& sourceEntity, const EntityPtr& endEntity,
                         const std::string& spriteId, const EventContext& eventContext) override;
    Clip CreateBeforeAttack(const NormalAttack& data, const EventContext& eventContext) override;
    Clip CreateAttack(const NormalAttack& data, const EventContext& eventContext) override;
    Clip CreateDead(const std::vector<EntityId>& guids) override;
    Clip CreateDropItemsToPool(const ItemList& items, const AnimationClip::RandomWrapper& random) override;
    Clip CreateSpawnItemsInPool(const ItemList& items) override;
    Clip CreateSummonEnemyEntity(const EntityPtr& entity) override;
    Clip CreateShowUIOnEnemy(Clips::ShowEnemyUIType uiType) override;
    Clip CreateAddPassive(const EntityPtr& entity, int32_t configId, int32_t stack, int32_t finalValue,
                          const EventContext& eventContext) override;
    Clip CreateRemovePassive(const EntityPtr& entity, int32_t configId, int32_t stack, int32_t finalValue,
                             const EventContext& eventContext) override;
    // Returns a clip without data, as CreateAddItemEffect does.
    Clip CreateLostGrabberTokens() override;
    Clip CreatePushGrabberTokens(int32_t tokenIndex, bool isOpenPortal, bool isHidePortal) override;
    Clip CreatePrepareGrabber(int32_t grabberId, float scale) override;
    Clip CreateActiveControlGrabber(bool isActive) override;
    Clip CreateSetupPlayerInformation(const std::shared_ptr<PlayerEntity>& entity) override;
    Clip UpdateCurrencyQuantity(CurrencyType currencyType, int32_t quantity, bool isAutoHide,
                                const EventContext& eventContext) override;
    Clip CreateUseItem(const ItemEntity& item) override;
    Clip CreateShowUIChestAfterCombat(bool isShow) override;
    Clip CreateUpdateNextDayUI(const std::vector<std::string>& eventTypes, int32_t currentStage,
                               int32_t goalStage) override;
    Clip CreateShowWarningEnemy(BattleDifficulty battleDifficulty) override;
    Clip CreateAddItemEffect(const Entity& item, const EventContext& eventContext) override;
    Clip CreateDisposeCurrentEnemyInBoard() override;
    Clip CreateRemoveItemFromPool(const ItemEntity& itemEntity, bool isSteal) override;
    Clip CreateEnemyPlayIntent(const EntityPtr& entity, int32_t intentIndex) override;
    // Needs no index, as it sends the reserved -1 itself.
    Clip CreateEnemyStopPlayIntent(const EntityPtr& entity) override;
    Clip CreateEnemyCastSpell(const EntityPtr& entity) override;
    Clip CreateEnemyChangeTag(const EntityPtr& entity, EntityTag tag, bool isAdded) override;
    Clip CreateEnemyLeave(const EntityPtr& entity) override;
    Clip CreateSetupRecruitPhase(EntityType type) override;
    Clip TransformItemInPool(const std::shared_ptr<ItemEntity>& itemEntity, const Id& newConfigId) override;
    Clip CreateTriggerSpellClip(int32_t configId) override;
    Clip CreateAddSpellClip(int32_t slot, int32_t configId) override;
    // Copes with a spell that has no config, so callers need not check for one.
    Clip CreateUpdateSpellClip(const Spell& spell) override;
    // The item is put in the list unchecked, so pass one that is not null.
    Clip UpdateItemSprite(const std::shared_ptr<ItemEntity>& itemEntity) override;
};

}  // namespace Game

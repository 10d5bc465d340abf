/*
 * Gives rules under test a working AnimationClipFactory and afterwards shows which clips they
 * asked for, in which order and with which values. A rule calls the factory through the interface
 * and gets its clip back; the test then reads the log through Calls, or through Names when only
 * the sequence matters. The log is the object's one piece of state and keeps growing over its
 * lifetime, so a test that checks two phases separately calls Clear between them.
 */
#pragma once

#include <string>
#include <vector>

#include "run/combat_model/animation_clip_factory.h"

namespace Game {

// A factory that makes the real clips and keeps every call with its arguments, in order, for the
// tests of the rules that produce clips.
class RecordingAnimationClipFactory final : public AnimationClipFactory {
public:
    // One logged request. Floats, ids, lists and entity pointers are all kept as text, so one
    // entry type fits every signature below and a test compares strings, not typed values.
    struct Call {
        std::string name;
        std::vector<std::string> arguments;
        AnimationClipPtr clip;
    };

    // Hands out the live log, not a snapshot. A further factory call can reallocate the vector and
    // Clear empties it, so a reference to a single entry must not be held across either; copy the
    // vector to compare before and after.
    const std::vector<Call>& Calls() const noexcept { return calls_; }
    void Clear() { calls_.clear(); }
    // The names of the calls, in order.
    std::vector<std::string> Names() const;

    // The override on this and the methods below ties each signature to the interface: if a
    // parameter changes there, this class stops compiling instead of quietly no longer receiving
    // the call.
    Clip CreateIntervalClip(float duration) override;
    Clip CreateAddStatClip(EntityId guid, StatType type, float amount, float initialValue, bool isAddingStat,
                           const EventContext& eventContext, bool playAnimation) override;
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
    // Takes a list, so several deaths passed together make one entry in the log, not one per
    // entity. A test that counts deaths has to look at the arguments, not at the number of calls.
    Clip CreateDead(const std::vector<EntityId>& guids) override;
    Clip CreateDropItemsToPool(const ItemList& items, const AnimationClip::RandomWrapper& random) override;
    Clip CreateSpawnItemsInPool(const ItemList& items) override;
    Clip CreateSummonEnemyEntity(const EntityPtr& entity) override;
    Clip CreateShowUIOnEnemy(Clips::ShowEnemyUIType uiType) override;
    Clip CreateAddPassive(const EntityPtr& entity, int32_t configId, int32_t stack, int32_t finalValue,
                          const EventContext& eventContext) override;
    // Has the same parameter list as CreateAddPassive, so equal arguments alone don't tell an
    // added passive from a removed one; check the name of the entry as well.
    Clip CreateRemovePassive(const EntityPtr& entity, int32_t configId, int32_t stack, int32_t finalValue,
                             const EventContext& eventContext) override;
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
    Clip CreateEnemyStopPlayIntent(const EntityPtr& entity) override;
    Clip CreateEnemyCastSpell(const EntityPtr& entity) override;
    Clip CreateEnemyChangeTag(const EntityPtr& entity, EntityTag tag, bool isAdded) override;
    Clip CreateEnemyLeave(const EntityPtr& entity) override;
    Clip CreateSetupRecruitPhase(EntityType type) override;
    Clip TransformItemInPool(const std::shared_ptr<ItemEntity>& itemEntity, const Id& newConfigId) override;
    Clip CreateTriggerSpellClip(int32_t configId) override;
    Clip CreateAddSpellClip(int32_t slot, int32_t configId) override;
    Clip CreateUpdateSpellClip(const Spell& spell) override;
    Clip UpdateItemSprite(const std::shared_ptr<ItemEntity>& itemEntity) override;

private:
    // Kept in call order, which is what lets a test assert that one clip was requested before
    // another.
    std::vector<Call> calls_;
};

}  // namespace Game

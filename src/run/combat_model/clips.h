/*
 * Holds the parameters of combat animations as small types that convert to one common Data record
 * and back. A payload is built from plain arguments, packed with ToData, and rebuilt by the
 * constructor that takes Data. The reader must choose the class that matches the clip kind,
 * because several classes fill the same slots: a packed SummonEnemyEntity and a packed
 * EnemyLeaving look alike. Most types implement IClip and can be packed through that interface.
 * Entities are held by shared_ptr, so a waiting payload keeps them alive.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "config/types/currency_type.h"
#include "config/types/stage_event_type.h"
#include "platform/enums/enum.h"
#include "run/combat_model/animation_clip.h"
#include "run/combat_model/combat_state_data.h"
#include "run/entities/entity.h"
#include "run/entities/player_entity.h"

// The typed payloads of the clip kinds. Each packs its fields into AnimationClip::Data and reads
// them back; reading is strict (a missing or short slot raises an argument error) unless a class
// says otherwise. They live in their own namespace: Attack and Dead would clash with the rules.
namespace Game::Clips {

using Data = AnimationClip::Data;
using EntityPtr = std::shared_ptr<Entity>;

// Does not derive from IClip, so ToData is not virtual here and has to be called on the concrete
// type. The duration is packed as floats[0].
class IntervalClip {
public:
    explicit IntervalClip(float duration_) : duration(duration_) {}
    explicit IntervalClip(const Data& data);
    Data ToData() const;
    float duration = 0;
};

// A change of one stat, described by both its size and the resulting value, so a reader need not
// look up the stat to know where it ends. The argument constructors name one entity; a longer guid
// list comes from Data or from setting the field.
struct ChangeStat final : IClip {
    ChangeStat(AnimationClip::ChangeType type, EntityId guid, StatType stat, float amount);
    ChangeStat(AnimationClip::ChangeType type, EntityId guid, StatType stat, float amount, float initialValue,
               bool isAdding, bool playAnimation);
    explicit ChangeStat(const Data& data);
    Data ToData() const override;

    std::vector<EntityId> guids;
    // Not the size of the stat change, which is statAmount. This integer travels in the length
    // slot, and both argument constructors set it to 1.
    int32_t amount = 0;
    int32_t side = 0;
    AnimationClip::ChangeType changeType = AnimationClip::ChangeType::Add;
    bool isAddingStat = true;
    float statAmount = 0;
    StatType statType{};
    // Equals statAmount after the short constructor, and statAmount plus the initial value after
    // the long one. Changing statAmount later does not update it.
    float statFinalValue = 0;
    bool playAnimation = false;
};

// One scale for the whole list. The list may be empty, but its slot must be present when read.
struct ScaleItems final : IClip {
    ScaleItems(ItemList items_, float scale_) : items(std::move(items_)), scale(scale_) {}
    explicit ScaleItems(const Data& data);
    Data ToData() const override;
    ItemList items;
    float scale = 0;
};

struct AddWaterToPool final : IClip {
    explicit AddWaterToPool(int32_t level) : waterLevel(level) {}
    explicit AddWaterToPool(const Data& data);
    Data ToData() const override;
    int32_t waterLevel = 0;
};

// The water type is packed as integers[0], the same place AddWaterToPool uses for its level, so
// the two payloads cannot be told apart by their Data.
struct ChangePoolWaterType final : IClip {
    explicit ChangePoolWaterType(Game::WaterType type) : waterType(type) {}
    explicit ChangePoolWaterType(const Data& data);
    Data ToData() const override;
    Game::WaterType waterType = Game::WaterType::Pure;
};

// The entity and the config id are both required when read, though the entity pointer itself may
// be null, as neither constructor tests it.
struct TriggerPassiveClip final : IClip {
    TriggerPassiveClip(EntityPtr entity_, int32_t configId_)
        : entity(std::move(entity_)), configId(configId_) {}
    explicit TriggerPassiveClip(const Data& data);
    Data ToData() const override;
    EntityPtr entity;
    int32_t configId = 0;
};

// The handler reads its two slots directly: no reading constructor.
struct SetupEnemyFormationClip final : IClip {
    SetupEnemyFormationClip(std::vector<EntityPtr> entities_, Game::FormationType type)
        : entities(std::move(entities_)), formationType(type) {}
    // Fills the entities array and the separate formationType slot, so the formation is not among
    // the integers as other enums are.
    Data ToData() const override;
    std::vector<EntityPtr> entities;
    Game::FormationType formationType{};
};

// An image placed at a position, optionally tied to a hit. All four values are required on
// reading, including the hit, which is why the shorter constructor supplies a placeholder instead
// of leaving the slot out.
struct ItemEffectClip final : IClip {
    ItemEffectClip(platform::Vector3 position_, std::string spriteId_, platform::Transform* transform_)
        : ItemEffectClip(AttackClip::Empty(), position_, std::move(spriteId_), transform_) {}
    // The first constructor delegates here with AttackClip::Empty(), so a payload without a real
    // hit still packs a one-element list and can be read back.
    ItemEffectClip(AttackClip attackClip_, platform::Vector3 position_, std::string spriteId_,
                   platform::Transform* transform_)
        : attackClip(attackClip_),
          transform(transform_),
          position(position_),
          spriteId(std::move(spriteId_)) {}
    explicit ItemEffectClip(const Data& data);
    Data ToData() const override;
    AttackClip attackClip;
    // A plain pointer that this type neither owns nor frees. The transform has to outlive the clip
    // and any Data packed from it.
    platform::Transform* transform = nullptr;
    platform::Vector3 position;
    std::string spriteId;
};

// Source and end are not interchangeable: they are packed in this order and read back by position.
struct TrailEffectClip final : IClip {
    TrailEffectClip(EntityPtr source, EntityPtr end, std::string spriteId_)
        : sourceEntity(std::move(source)), endEntity(std::move(end)), spriteId(std::move(spriteId_)) {}
    explicit TrailEffectClip(const Data& data);
    Data ToData() const override;
    EntityPtr sourceEntity;
    EntityPtr endEntity;
    std::string spriteId;
};

// BeforeAttack and Attack: only the attack's hit is kept.
struct Attack final : IClip {
    explicit Attack(const NormalAttack& attack) : attackClip(attack.attackClip) {}
    explicit Attack(const Data& data);
    Data ToData() const override;
    AttackClip attackClip;
};

// Can name several entities at once. An empty list is accepted, while an absent one is an error
// when read.
struct Dead final : IClip {
    explicit Dead(std::vector<EntityId> guids_) : guids(std::move(guids_)) {}
    explicit Dead(const Data& data);
    Data ToData() const override;
    std::vector<EntityId> guids;
};

// Holds the hits through a shared pointer to a const list, so packing and reading pass the same
// list along without copying it, and no holder can alter it through this pointer.
struct ReceiveDamage final : IClip {
    explicit ReceiveDamage(std::shared_ptr<const std::vector<AttackClip>> clips_)
        : clips(std::move(clips_)) {}
    // Throws on a null list. The constructor above does not check, so a null passed there shows up
    // only when the Data is read.
    explicit ReceiveDamage(const Data& data);
    Data ToData() const override;
    std::shared_ptr<const std::vector<AttackClip>> clips;
};

// The random source goes with the items, and a payload without one is refused when read.
struct DropItemToPool final : IClip {
    DropItemToPool(ItemList items_, AnimationClip::RandomWrapper random_)
        : items(std::move(items_)), random(std::move(random_)) {}
    explicit DropItemToPool(const Data& data);
    Data ToData() const override;
    ItemList items;
    AnimationClip::RandomWrapper random;
};

struct SummonEnemyEntity final : IClip {
    explicit SummonEnemyEntity(EntityPtr entity_) : entity(std::move(entity_)) {}
    explicit SummonEnemyEntity(const Data& data);
    Data ToData() const override;
    EntityPtr entity;
};

// The values are bits that can be combined: Intent 1 and Stat 2 together make 3, which is All. A
// new member should take the next free bit, 4, and All would then have to grow to 7.
enum class ShowEnemyUIType : uint8_t { None = 0, Intent = 1, Stat = 2, All = 3 };
ENUM_FLAGS(ShowEnemyUIType, None, Intent, Stat, All)

struct ShowEnemyEntity final : IClip {
    explicit ShowEnemyEntity(ShowEnemyUIType type) : uiType(type) {}
    explicit ShowEnemyEntity(const Data& data);
    Data ToData() const override;
    ShowEnemyUIType uiType = ShowEnemyUIType::None;
};

struct ChangePassive final : IClip {
    ChangePassive(EntityPtr entity_, int32_t configId_, int32_t stack_, int32_t finalValue_)
        : entity(std::move(entity_)), configId(configId_), stack(stack_), finalValue(finalValue_) {}
    explicit ChangePassive(const Data& data);
    Data ToData() const override;
    EntityPtr entity;
    int32_t configId = 0;
    int32_t stack = 0;  // negative when stacks are removed
    // Given by the sender along with stack; nothing here keeps the two in step.
    int32_t finalValue = 0;
};

struct PrepareGrabber final : IClip {
    PrepareGrabber(int32_t configId_, float scale_) : configId(configId_), scale(scale_) {}
    explicit PrepareGrabber(const Data& data);
    Data ToData() const override;
    int32_t configId = 0;
    float scale = 0;
};

struct ActiveControlGrabber final : IClip {
    explicit ActiveControlGrabber(bool active) : isActive(active) {}
    explicit ActiveControlGrabber(const Data& data);
    Data ToData() const override;
    bool isActive = false;
};

// Two separate flags of the same type follow the index. They are packed with show at bools[0] and
// hide at bools[1], so swapping them would go unnoticed by the compiler.
struct PushGrabberTokens final : IClip {
    PushGrabberTokens(int32_t index, bool showPortal, bool hidePortal)
        : configIndex(index), isShowPortal(showPortal), isHidePortal(hidePortal) {}
    explicit PushGrabberTokens(const Data& data);
    Data ToData() const override;
    int32_t configIndex = 0;
    bool isShowPortal = false;
    bool isHidePortal = false;
};

// Takes the whole strings slot as the intent list, so no other string can be added to this payload
// without changing how it is read. An entity with no intents is a valid payload.
struct ShowEnemiesIntents final : IClip {
    ShowEnemiesIntents(EntityPtr entity_, std::vector<std::string> intents_)
        : entity(std::move(entity_)), intents(std::move(intents_)) {}
    explicit ShowEnemiesIntents(const Data& data);
    Data ToData() const override;
    EntityPtr entity;
    std::vector<std::string> intents;
};

// Keeps the derived pointer so that users need no cast of their own. Reading fails if the packed
// entity is not a player, and also if it is null.
struct SetupPlayerInformationClip final : IClip {
    explicit SetupPlayerInformationClip(std::shared_ptr<PlayerEntity> player)
        : playerEntity(std::move(player)) {}
    explicit SetupPlayerInformationClip(const Data& data);
    Data ToData() const override;
    std::shared_ptr<PlayerEntity> playerEntity;
};

// Uses three arrays: the integers hold the currency type and then the quantity, and the entity and
// the auto-hide flag have one slot each. Coin is only the field default; reading never falls back
// to it.
struct UpdateCurrencyQuantityClip final : IClip {
    UpdateCurrencyQuantityClip(Game::CurrencyType type, int32_t quantity_, EntityPtr entity_, bool autoHide)
        : currencyType(type), quantity(quantity_), entity(std::move(entity_)), isAutoHide(autoHide) {}
    explicit UpdateCurrencyQuantityClip(const Data& data);
    Data ToData() const override;
    Game::CurrencyType currencyType = Game::CurrencyType::Coin;
    int32_t quantity = 0;
    EntityPtr entity;
    bool isAutoHide = false;
};

// Packs the main id only: a composite id comes back as its main id alone.
struct UseItem final : IClip {
    explicit UseItem(Id configId_) : configId(std::move(configId_)) {}
    explicit UseItem(const Data& data);
    Data ToData() const override;
    Id configId;
};

// Tolerant: no flag reads as hidden.
struct ShowChestAfterCombatClip final : IClip {
    explicit ShowChestAfterCombatClip(bool show) : isShow(show) {}
    explicit ShowChestAfterCombatClip(const Data& data);
    Data ToData() const override;
    bool isShow = false;
};

// Built from arguments it keeps the names; read back it keeps the parsed types instead.
struct UpdateIconDayStageEventClip final : IClip {
    UpdateIconDayStageEventClip(std::vector<std::string> names, int32_t current, int32_t goal)
        : currentStage(current), goalStage(goal), eventTypeNames(std::move(names)) {}
    explicit UpdateIconDayStageEventClip(const Data& data);
    Data ToData() const override;
    // Filled only by the reading constructor. Empty names are skipped there, so this can be
    // shorter than the packed list.
    std::vector<StageEventType> stageEventType;
    int32_t currentStage = 0;
    int32_t goalStage = 0;
    std::vector<std::string> eventTypeNames;
};

// Tolerant: no value reads as Normal.
struct WarningEnemyClip final : IClip {
    explicit WarningEnemyClip(Game::BattleDifficulty difficulty) : battleDifficulty(difficulty) {}
    explicit WarningEnemyClip(const Data& data);
    Data ToData() const override;
    Game::BattleDifficulty battleDifficulty = Game::BattleDifficulty::Normal;
};

// The kind alone is the message. The argument of the reading constructor is ignored and the packed
// Data has no slots filled, so reading cannot fail for lack of one.
struct DisposeCurrentEnemyInBoardClip final : IClip {
    DisposeCurrentEnemyInBoardClip() = default;
    explicit DisposeCurrentEnemyInBoardClip(const Data&) {}
    Data ToData() const override { return {}; }
};

struct RemoveItemFromPool final : IClip {
    // The default for steal applies to this constructor only. ToData writes the flag in every
    // case, and reading requires it.
    explicit RemoveItemFromPool(EntityId guid_, bool steal = false) : guid(guid_), isSteal(steal) {}
    explicit RemoveItemFromPool(const Data& data);
    Data ToData() const override;
    EntityId guid;
    bool isSteal = false;
};

// Intent index -1 stops the intent animation.
class EnemyPlayIntent {
public:
    EnemyPlayIntent(EntityPtr entity_, int32_t index) : entity(std::move(entity_)), intentIndex(index) {}
    // Like IntervalClip, this class stands outside IClip, so it cannot be handed over as one. Any
    // integer is accepted as the index, -1 included, so test for -1 before using it to look up an
    // intent.
    explicit EnemyPlayIntent(const Data& data);
    Data ToData() const;
    EntityPtr entity;
    int32_t intentIndex = 0;
};

// Shared by the cast-spell and leave kinds.
struct EnemyLeaving final : IClip {
    explicit EnemyLeaving(EntityPtr entity_) : entity(std::move(entity_)) {}
    explicit EnemyLeaving(const Data& data);
    Data ToData() const override;
    EntityPtr entity;
};

// Tag and flag are both required when read, so a payload without a tag has to carry
// EntityTag::None explicitly.
struct EnemyTag final : IClip {
    EnemyTag(EntityPtr entity_, EntityTag tag_, bool added)
        : entity(std::move(entity_)), tag(tag_), isAdded(added) {}
    explicit EnemyTag(const Data& data);
    Data ToData() const override;
    EntityPtr entity;
    EntityTag tag = EntityTag::None;
    bool isAdded = false;
};

// Tolerant: no value leaves the type None.
class SetupRecruitPhaseClip final : public IClip {
public:
    explicit SetupRecruitPhaseClip(EntityType type) : type_(type) {}
    explicit SetupRecruitPhaseClip(const Data& data);
    Data ToData() const override;
    // The only way to the value: unlike the public fields of the other payloads, the type cannot
    // be changed through a member after construction.
    EntityType Type() const noexcept { return type_; }

private:
    EntityType type_ = EntityType::None;
};

// Holds the item itself but only the id of what it is to become. The single item is packed as a
// one-element list, and later elements are ignored on reading.
struct TransformItemInPool final : IClip {
    TransformItemInPool(std::shared_ptr<ItemEntity> item, Id newConfigId_)
        : itemEntity(std::move(item)), newConfigId(std::move(newConfigId_)) {}
    explicit TransformItemInPool(const Data& data);
    Data ToData() const override;
    std::shared_ptr<ItemEntity> itemEntity;
    Id newConfigId;
};

struct SpawnItemsToPool final : IClip {
    explicit SpawnItemsToPool(ItemList items_) : items(std::move(items_)) {}
    explicit SpawnItemsToPool(const Data& data);
    Data ToData() const override;
    ItemList items;
};

struct TriggerSpell final : IClip {
    explicit TriggerSpell(int32_t configId_) : configId(configId_) {}
    explicit TriggerSpell(const Data& data);
    Data ToData() const override;
    int32_t configId = 0;
};

// Two plain integers side by side: the compiler accepts them in either order, so keep to slot
// first, then config id.
struct AddSpell final : IClip {
    AddSpell(int32_t slot_, int32_t configId_) : slot(slot_), configId(configId_) {}
    explicit AddSpell(const Data& data);
    Data ToData() const override;
    int32_t slot = 0;
    int32_t configId = 0;
};

// Not final, because UnlockSpell derives from it. The packed order is config id, maximum, current:
// spell 7 with 3 of 5 turns left over would be {7, 5, 3}.
struct UpdateSpell : IClip {
    UpdateSpell(int32_t configId_, int32_t max, int32_t current)
        : configId(configId_), maxCooldown(max), currentCooldown(current) {}
    explicit UpdateSpell(const Data& data);
    Data ToData() const override;
    int32_t configId = 0;
    int32_t maxCooldown = 0;
    int32_t currentCooldown = 0;
};

// Adds no data: the inherited constructors, including the one that reads Data, and ToData are
// those of UpdateSpell. The packed result is the same for both, so only the clip kind tells an
// unlock from an update.
struct UnlockSpell final : UpdateSpell {
    using UpdateSpell::UpdateSpell;
};

// Both the string id and the stack count are needed on reading; a missing count is an error and is
// not taken as all stacks.
struct RemovePassive final : IClip {
    RemovePassive(EntityPtr entity_, std::string passiveId_, int32_t stack_)
        : entity(std::move(entity_)), passiveId(std::move(passiveId_)), stack(stack_) {}
    explicit RemovePassive(const Data& data);
    Data ToData() const override;
    EntityPtr entity;
    std::string passiveId;
    int32_t stack = 0;
};

// The rewards offered after a battle, the popup's answer and what skipping gives. Tolerant: no
// token array reads as none offered.
struct ShowRewardAfterBattle final : IClip {
    ShowRewardAfterBattle(std::vector<SelectionToken> tokens_,
                          std::shared_ptr<ISelectorAsync<int32_t>> selector,
                          std::optional<Game::Resource> skipReward_)
        : tokens(std::move(tokens_)),
          selectorAsync(std::move(selector)),
          skipReward(std::move(skipReward_)) {}
    explicit ShowRewardAfterBattle(const Data& data);
    Data ToData() const override;
    std::vector<SelectionToken> tokens;
    // Shared with whoever created it and passed through Data as the same object, so an answer
    // given through the clip reaches the code waiting on that selector. May be null, as neither
    // constructor checks it.
    std::shared_ptr<ISelectorAsync<int32_t>> selectorAsync;
    std::optional<Game::Resource> skipReward;
};

// Tolerant: no flag reads as active.
struct ActiveIllustrationClip final : IClip {
    explicit ActiveIllustrationClip(bool active) : isActive(active) {}
    explicit ActiveIllustrationClip(const Data& data);
    Data ToData() const override;
    bool isActive = true;
};

// Tolerant: no flag reads as inactive.
struct ActiveNextDayUI final : IClip {
    explicit ActiveNextDayUI(bool active) : isActive(active) {}
    explicit ActiveNextDayUI(const Data& data);
    Data ToData() const override;
    bool isActive = false;
};

}  // namespace Game::Clips

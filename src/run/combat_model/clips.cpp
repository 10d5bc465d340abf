/*
 * Converts the typed clip payloads into the loosely typed slots of AnimationClip::Data and builds
 * them back. Writing starts from a fresh Data and fills the slots the payload needs. Reading
 * mostly goes through the helpers at the top, which either throw an argument exception naming the
 * slot and index or fall back to a default. Inside an array a value is known by its position
 * alone, so the indexes ToData writes must match those the reading constructor asks for. Change
 * both together: two swapped integers still compile and read back as wrong values.
 */
#include "run/combat_model/clips.h"

#include <string>
#include <utility>

#include "platform/enums/enum.h"
#include "platform/exception.h"

namespace Game::Clips {
namespace {

// The clip reading these slots fails: the handler reports it and skips the clip.
[[noreturn]] void Missing(const char* slot, size_t index) {
    // Slot "bools" with index 1 gives "Clip data has no bools[1]". Because this never returns, the
    // helpers can use the array right after their check.
    platform::Throw(platform::ExceptionKind::Argument,
                    "Clip data has no " + std::string(slot) + "[" + std::to_string(index) + "]");
}

// Strict read of one element: an absent array and a short one both throw, so index 1 of a
// one-element array is an error. Only presence is checked, so a null pointer stored in the slot is
// returned as it is. The element comes back by value, which also suits std::vector<bool>, whose
// packed bits cannot be bound to a bool reference.
template <class T>
T At(const std::optional<std::vector<T>>& array, size_t index, const char* slot) {
    // The presence test must come first, since size() dereferences the optional.
    if (!array || array->size() <= index) Missing(slot, index);
    return (*array)[index];
}

// Strict read of a whole array. Only its absence is an error; an empty array is a valid value and
// is returned. The reference points into the caller's Data, so the constructors copy it into their
// own field at once. The index in the message is a plain 0, as no single element is to blame.
template <class T>
const std::vector<T>& All(const std::optional<std::vector<T>>& array, const char* slot) {
    if (!array) Missing(slot, 0);
    return *array;
}

// Tolerant read of the first element: an absent array and an empty one both give the fallback, and
// later elements are ignored. T is deduced from both arguments, so the fallback must have exactly
// the element type: 0 fits int32_t, while 0.0 would not compile.
template <class T>
T Or(const std::optional<std::vector<T>>& array, T fallback) {
    return array && !array->empty() ? (*array)[0] : fallback;
}

// Here the slot is a pointer to a list rather than an optional array, so At does not fit. Null and
// empty are both refused, because front() on an empty vector is undefined. Hits after the first
// are ignored.
AttackClip FirstAttack(const Data& data) {
    if (!data.attackClips || data.attackClips->empty()) Missing("attackClips", 0);
    return data.attackClips->front();
}

// Starts a Data whose entities slot holds one pointer; callers then add their other slots to the
// result. A null entity still makes a one-element array, which At accepts on reading. The stored
// shared_ptr keeps the entity alive as long as the Data exists.
Data WithEntity(const EntityPtr& entity) {
    Data data;
    data.entities = std::vector<EntityPtr>{entity};
    return data;
}

}  // namespace

IntervalClip::IntervalClip(const Data& data) : duration(At(data.floats, 0, "floats")) {}
Data IntervalClip::ToData() const {
    Data data;
    data.floats = std::vector<float>{duration};
    return data;
}

// The change is treated as starting from zero, so the final value equals the amount, and it is
// marked as adding with no animation. Use the longer constructor when the starting value matters.
ChangeStat::ChangeStat(AnimationClip::ChangeType type, EntityId guid, StatType stat, float amount_)
    : guids{guid},
      amount(1),
      changeType(type),
      isAddingStat(true),
      statAmount(amount_),
      statType(stat),
      statFinalValue(amount_),
      playAnimation(false) {}
ChangeStat::ChangeStat(AnimationClip::ChangeType type, EntityId guid, StatType stat, float amount_,
                       float initialValue, bool isAdding, bool play)
    : ChangeStat(type, guid, stat, amount_) {
    isAddingStat = isAdding;
    playAnimation = play;
    // The delegated constructor has set the final value to the amount alone, so it is replaced
    // here. With amount 5 and initial value 20 it goes from 5 to 25. The sum does not look at
    // isAdding: amount -3 on 10 gives 7.
    statFinalValue = amount_ + initialValue;
}
// The flags are packed with playAnimation at 0 and isAddingStat at 1, the reverse of their order
// as fields. Members are initialised in declaration order, so when the bools array is absent the
// error names bools[1], not bools[0]. The length, changeType and statType slots are taken as they
// are, without a presence check.
ChangeStat::ChangeStat(const Data& data)
    : guids(All(data.guids, "guids")),
      amount(data.length),
      changeType(data.changeType),
      isAddingStat(At(data.bools, 1, "bools")),
      statAmount(At(data.floats, 0, "floats")),
      statType(data.statType),
      statFinalValue(At(data.floats, 1, "floats")),
      playAnimation(At(data.bools, 0, "bools")) {}
Data ChangeStat::ToData() const {
    Data data;
    data.guids = guids;
    data.length = amount;
    data.changeType = changeType;
    data.statType = statType;
    data.floats = std::vector<float>{statAmount, statFinalValue};
    data.bools = std::vector<bool>{playAnimation, isAddingStat};
    return data;
}

ScaleItems::ScaleItems(const Data& data)
    : items(All(data.itemEntities, "itemEntities")), scale(At(data.floats, 0, "floats")) {}
Data ScaleItems::ToData() const {
    Data data;
    data.itemEntities = items;
    data.floats = std::vector<float>{scale};
    return data;
}

AddWaterToPool::AddWaterToPool(const Data& data) : waterLevel(At(data.integers, 0, "integers")) {}
Data AddWaterToPool::ToData() const {
    Data data;
    // The braces matter: level 3 packs as the single element {3}, while parentheses would make
    // three zeros. The same holds for the other one-integer arrays below.
    data.integers = std::vector<int32_t>{waterLevel};
    return data;
}

ChangePoolWaterType::ChangePoolWaterType(const Data& data)
    : waterType(static_cast<Game::WaterType>(At(data.integers, 0, "integers"))) {}
Data ChangePoolWaterType::ToData() const {
    Data data;
    // The enum travels as its number, so renumbering WaterType changes the meaning of any Data
    // packed before.
    data.integers = std::vector<int32_t>{static_cast<int32_t>(waterType)};
    return data;
}

TriggerPassiveClip::TriggerPassiveClip(const Data& data)
    : entity(At(data.entities, 0, "entities")), configId(At(data.integers, 0, "integers")) {}
Data TriggerPassiveClip::ToData() const {
    Data data = WithEntity(entity);
    data.integers = std::vector<int32_t>{configId};
    return data;
}

Data SetupEnemyFormationClip::ToData() const {
    Data data;
    data.entities = entities;
    data.formationType = formationType;
    return data;
}

ItemEffectClip::ItemEffectClip(const Data& data)
    : attackClip(FirstAttack(data)),
      transform(At(data.transforms, 0, "transforms")),
      position(At(data.positions, 0, "positions")),
      spriteId(At(data.strings, 0, "strings")) {}
Data ItemEffectClip::ToData() const {
    Data data;
    data.positions = std::vector<platform::Vector3>{position};
    data.strings = std::vector<std::string>{spriteId};
    // make_shared passes its arguments in parentheses, so this is the count form of the vector
    // constructor: a list with one copy of attackClip, which is what FirstAttack needs on the way
    // back.
    data.attackClips = std::make_shared<const std::vector<AttackClip>>(1, attackClip);
    data.transforms = std::vector<platform::Transform*>{transform};
    return data;
}

// Both ends share one array and have the same type, so only the order tells them apart: source at
// 0, end at 1. A single entity is not enough and fails on entities[1].
TrailEffectClip::TrailEffectClip(const Data& data)
    : sourceEntity(At(data.entities, 0, "entities")),
      endEntity(At(data.entities, 1, "entities")),
      spriteId(At(data.strings, 0, "strings")) {}
Data TrailEffectClip::ToData() const {
    Data data;
    data.entities = std::vector<EntityPtr>{sourceEntity, endEntity};
    data.strings = std::vector<std::string>{spriteId};
    return data;
}

Attack::Attack(const Data& data) : attackClip(FirstAttack(data)) {}
Data Attack::ToData() const {
    Data data;
    data.attackClips = std::make_shared<const std::vector<AttackClip>>(1, attackClip);
    return data;
}

Dead::Dead(const Data& data) : guids(All(data.guids, "guids")) {}
Data Dead::ToData() const {
    Data data;
    data.guids = guids;
    return data;
}

// Takes the shared list itself instead of copying the hits. Only a null pointer is refused, so
// unlike Attack this accepts an empty list.
ReceiveDamage::ReceiveDamage(const Data& data) : clips(data.attackClips) {
    if (!clips) Missing("attackClips", 0);
}
Data ReceiveDamage::ToData() const {
    Data data;
    data.attackClips = clips;
    return data;
}

DropItemToPool::DropItemToPool(const Data& data)
    : items(All(data.itemEntities, "itemEntities")), random(data.random) {
    // Runs after the items were read, so when both slots are missing the error names itemEntities.
    if (!random) Missing("random", 0);
}
Data DropItemToPool::ToData() const {
    Data data;
    data.itemEntities = items;
    data.random = random;
    return data;
}

SummonEnemyEntity::SummonEnemyEntity(const Data& data) : entity(At(data.entities, 0, "entities")) {}
Data SummonEnemyEntity::ToData() const {
    return WithEntity(entity);
}

ShowEnemyEntity::ShowEnemyEntity(const Data& data)
    : uiType(static_cast<ShowEnemyUIType>(At(data.integers, 0, "integers"))) {}
Data ShowEnemyEntity::ToData() const {
    Data data;
    data.integers = std::vector<int32_t>{static_cast<int32_t>(uiType)};
    return data;
}

// The three integers are configId, stack and finalValue, in that order. The final value is stored
// as given and not worked out from the stack here, so the sender has to supply a matching pair.
ChangePassive::ChangePassive(const Data& data)
    : entity(At(data.entities, 0, "entities")),
      configId(At(data.integers, 0, "integers")),
      stack(At(data.integers, 1, "integers")),
      finalValue(At(data.integers, 2, "integers")) {}
Data ChangePassive::ToData() const {
    Data data = WithEntity(entity);
    data.integers = std::vector<int32_t>{configId, stack, finalValue};
    return data;
}

PrepareGrabber::PrepareGrabber(const Data& data)
    : configId(At(data.integers, 0, "integers")), scale(At(data.floats, 0, "floats")) {}
Data PrepareGrabber::ToData() const {
    Data data;
    data.integers = std::vector<int32_t>{configId};
    data.floats = std::vector<float>{scale};
    return data;
}

ActiveControlGrabber::ActiveControlGrabber(const Data& data) : isActive(At(data.bools, 0, "bools")) {}
Data ActiveControlGrabber::ToData() const {
    Data data;
    data.bools = std::vector<bool>{isActive};
    return data;
}

PushGrabberTokens::PushGrabberTokens(const Data& data)
    : configIndex(At(data.integers, 0, "integers")),
      isShowPortal(At(data.bools, 0, "bools")),
      isHidePortal(At(data.bools, 1, "bools")) {}
Data PushGrabberTokens::ToData() const {
    Data data;
    data.integers = std::vector<int32_t>{configIndex};
    data.bools = std::vector<bool>{isShowPortal, isHidePortal};
    return data;
}

ShowEnemiesIntents::ShowEnemiesIntents(const Data& data)
    : entity(At(data.entities, 0, "entities")), intents(All(data.strings, "strings")) {}
Data ShowEnemiesIntents::ToData() const {
    Data data = WithEntity(entity);
    data.strings = intents;
    return data;
}

// The entities slot holds base pointers, so the player has to be recovered with a runtime cast.
// The result shares ownership with the pointer in the slot.
SetupPlayerInformationClip::SetupPlayerInformationClip(const Data& data)
    : playerEntity(std::dynamic_pointer_cast<PlayerEntity>(At(data.entities, 0, "entities"))) {
    // The cast gives null both for an entity of another type and for a null pointer in the slot,
    // so this one test covers the two cases that At lets through.
    if (!playerEntity)
        platform::Throw(platform::ExceptionKind::Argument, "Clip data entities[0] is not a player");
}
Data SetupPlayerInformationClip::ToData() const {
    // The player pointer converts to a temporary base pointer for the call; WithEntity copies it,
    // so nothing refers to the temporary afterwards.
    return WithEntity(playerEntity);
}

UpdateCurrencyQuantityClip::UpdateCurrencyQuantityClip(const Data& data)
    : currencyType(static_cast<Game::CurrencyType>(At(data.integers, 0, "integers"))),
      quantity(At(data.integers, 1, "integers")),
      entity(At(data.entities, 0, "entities")),
      isAutoHide(At(data.bools, 0, "bools")) {}
Data UpdateCurrencyQuantityClip::ToData() const {
    Data data = WithEntity(entity);
    data.integers = std::vector<int32_t>{static_cast<int32_t>(currencyType), quantity};
    data.bools = std::vector<bool>{isAutoHide};
    return data;
}

UseItem::UseItem(const Data& data) : configId(At(data.integers, 0, "integers")) {}
Data UseItem::ToData() const {
    Data data;
    data.integers = std::vector<int32_t>{configId.MainId()};
    return data;
}

ShowChestAfterCombatClip::ShowChestAfterCombatClip(const Data& data) : isShow(Or(data.bools, false)) {}
Data ShowChestAfterCombatClip::ToData() const {
    Data data;
    data.bools = std::vector<bool>{isShow};
    return data;
}

// A missing strings array means no event types, while the two stage numbers are required. The
// names are parsed first, so an unknown name is reported before a missing integer.
UpdateIconDayStageEventClip::UpdateIconDayStageEventClip(const Data& data) {
    if (data.strings) {
        for (const std::string& name : *data.strings) {
            // Empty names are dropped and leave no gap, so positions in the result can differ from
            // those in the array: of three names with an empty middle one, the third ends up at
            // index 1.
            if (name.empty()) continue;
            // Exact case: "normalbattle" names nothing.
            const auto type = platform::EnumTryParse<StageEventType>(name);
            if (!type)
                platform::Throw(platform::ExceptionKind::Argument, "Unknown stage event type '" + name + "'");
            stageEventType.push_back(*type);
        }
    }
    currentStage = At(data.integers, 0, "integers");
    goalStage = At(data.integers, 1, "integers");
}
Data UpdateIconDayStageEventClip::ToData() const {
    Data data;
    data.integers = std::vector<int32_t>{currentStage, goalStage};
    // The names are packed unchecked; a wrong one raises its error only when the Data is read.
    data.strings = eventTypeNames;
    return data;
}

WarningEnemyClip::WarningEnemyClip(const Data& data)
    : battleDifficulty(static_cast<Game::BattleDifficulty>(Or(data.integers, 0))) {}
Data WarningEnemyClip::ToData() const {
    Data data;
    data.integers = std::vector<int32_t>{static_cast<int32_t>(battleDifficulty)};
    return data;
}

RemoveItemFromPool::RemoveItemFromPool(const Data& data)
    : guid(At(data.guids, 0, "guids")), isSteal(At(data.bools, 0, "bools")) {}
Data RemoveItemFromPool::ToData() const {
    Data data;
    data.guids = std::vector<EntityId>{guid};
    data.bools = std::vector<bool>{isSteal};
    return data;
}

EnemyPlayIntent::EnemyPlayIntent(const Data& data)
    : entity(At(data.entities, 0, "entities")), intentIndex(At(data.integers, 0, "integers")) {}
Data EnemyPlayIntent::ToData() const {
    Data data = WithEntity(entity);
    data.integers = std::vector<int32_t>{intentIndex};
    return data;
}

EnemyLeaving::EnemyLeaving(const Data& data) : entity(At(data.entities, 0, "entities")) {}
Data EnemyLeaving::ToData() const {
    return WithEntity(entity);
}

EnemyTag::EnemyTag(const Data& data)
    : entity(At(data.entities, 0, "entities")),
      tag(static_cast<EntityTag>(At(data.integers, 0, "integers"))),
      isAdded(At(data.bools, 0, "bools")) {}
Data EnemyTag::ToData() const {
    Data data = WithEntity(entity);
    data.integers = std::vector<int32_t>{static_cast<int32_t>(tag)};
    data.bools = std::vector<bool>{isAdded};
    return data;
}

SetupRecruitPhaseClip::SetupRecruitPhaseClip(const Data& data)
    : type_(static_cast<EntityType>(Or(data.integers, 0))) {}
Data SetupRecruitPhaseClip::ToData() const {
    Data data;
    data.integers = std::vector<int32_t>{static_cast<int32_t>(type_)};
    return data;
}

// The new id travels whole in the ids slot, unlike UseItem, which reduces its id to an integer.
TransformItemInPool::TransformItemInPool(const Data& data)
    : itemEntity(At(data.itemEntities, 0, "itemEntities")), newConfigId(At(data.ids, 0, "ids")) {}
Data TransformItemInPool::ToData() const {
    Data data;
    data.itemEntities = ItemList{itemEntity};
    data.ids = std::vector<Id>{newConfigId};
    return data;
}

SpawnItemsToPool::SpawnItemsToPool(const Data& data) : items(All(data.itemEntities, "itemEntities")) {}
Data SpawnItemsToPool::ToData() const {
    Data data;
    data.itemEntities = items;
    return data;
}

TriggerSpell::TriggerSpell(const Data& data) : configId(At(data.integers, 0, "integers")) {}
Data TriggerSpell::ToData() const {
    Data data;
    data.integers = std::vector<int32_t>{configId};
    return data;
}

// The slot comes first and the config id second, whereas the other spell clips have the config id
// at index 0. Slot 2 with config 7 packs as {2, 7}.
AddSpell::AddSpell(const Data& data)
    : slot(At(data.integers, 0, "integers")), configId(At(data.integers, 1, "integers")) {}
Data AddSpell::ToData() const {
    Data data;
    data.integers = std::vector<int32_t>{slot, configId};
    return data;
}

UpdateSpell::UpdateSpell(const Data& data)
    : configId(At(data.integers, 0, "integers")),
      maxCooldown(At(data.integers, 1, "integers")),
      currentCooldown(At(data.integers, 2, "integers")) {}
Data UpdateSpell::ToData() const {
    Data data;
    data.integers = std::vector<int32_t>{configId, maxCooldown, currentCooldown};
    return data;
}

// The passive is named by a string here, so integers[0] is the stack count; in ChangePassive the
// same position holds the config id.
RemovePassive::RemovePassive(const Data& data)
    : entity(At(data.entities, 0, "entities")),
      passiveId(At(data.strings, 0, "strings")),
      stack(At(data.integers, 0, "integers")) {}
Data RemovePassive::ToData() const {
    Data data = WithEntity(entity);
    data.strings = std::vector<std::string>{passiveId};
    data.integers = std::vector<int32_t>{stack};
    return data;
}

// The selector and the skip reward are copied without a check, so either may be unset and the
// reader has to test them before use.
ShowRewardAfterBattle::ShowRewardAfterBattle(const Data& data)
    : tokens(data.selectionTokens ? *data.selectionTokens : std::vector<SelectionToken>{}),
      selectorAsync(data.integerSelector),
      skipReward(data.resource) {}
Data ShowRewardAfterBattle::ToData() const {
    Data data;
    // An empty list is written as a present, empty array. It reads back the same as an absent one.
    data.selectionTokens = tokens;
    data.integerSelector = selectorAsync;
    data.resource = skipReward;
    return data;
}

// The fallback is true here, the opposite of ActiveNextDayUI, so leaving out the flag has
// different effects in the two.
ActiveIllustrationClip::ActiveIllustrationClip(const Data& data) : isActive(Or(data.bools, true)) {}
Data ActiveIllustrationClip::ToData() const {
    Data data;
    data.bools = std::vector<bool>{isActive};
    return data;
}

ActiveNextDayUI::ActiveNextDayUI(const Data& data) : isActive(Or(data.bools, false)) {}
Data ActiveNextDayUI::ToData() const {
    Data data;
    data.bools = std::vector<bool>{isActive};
    return data;
}

}  // namespace Game::Clips

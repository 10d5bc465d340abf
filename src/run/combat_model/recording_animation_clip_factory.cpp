/*
 * Makes animation clips through the ordinary factory and keeps a log of the calls. Each factory
 * method forwards its arguments to the base class, appends the method's name, its arguments as
 * text and the resulting clip to calls_, and returns that same clip, so the caller gets what the
 * base class made. The Text overloads turn arguments into strings, mostly by identity and not by
 * full contents. The log is in order of completed calls, and Names gives a short view of it for
 * comparing sequences.
 */
#include "run/combat_model/recording_animation_clip_factory.h"

#include <type_traits>
#include <utility>

#include "platform/enums/enum.h"

namespace Game {
namespace {

// Pointers convert to bool more readily than to std::string, so a string literal passed to Text
// would land here and give "true"; pass a std::string instead.
std::string Text(bool v) {
    return v ? "true" : "false";
}
// Wider integers such as size_t match no overload exactly and are ambiguous between this one, bool
// and float, so they need a cast first.
std::string Text(int32_t v) {
    return std::to_string(v);
}
// std::to_string prints six decimals: 0.5 gives "0.500000", and 0.0000001 gives "0.000000". Values
// that differ only beyond the sixth decimal read the same in the log.
std::string Text(float v) {
    return std::to_string(v);
}
// The text is taken without quotes or escapes, so a string "null" looks the same as a null
// pointer.
std::string Text(const std::string& v) {
    return v;
}
std::string Text(EntityId v) {
    return v.ToString();
}
std::string Text(const Id& v) {
    return v.ToString();
}
// Only the guid is shown, so a log tells which entity was passed but not its stats at that moment.
// Items and the player also arrive here, through their base class.
std::string Text(const Entity& v) {
    return v.guid.ToString();
}
// Two spells with the same configId give the same text, whatever their other fields hold.
std::string Text(const Spell& v) {
    return std::to_string(v.configId);
}
std::string Text(const EventContext& v) {
    return v.ToString();
}
// Shows the target and the outgoing damage only; other fields of the clip do not appear in the
// log.
std::string Text(const AttackClip& v) {
    return "{" + v.targetGuid.ToString() + ", " + std::to_string(v.outputDamageAmount) + "}";
}
// The attacker may be null and is then written as "null". The attack clip is nested, which gives
// the form "{attacker, {target, damage}}".
std::string Text(const NormalAttack& v) {
    return "{" + (v.attacker ? v.attacker->guid.ToString() : std::string("null")) + ", " +
           Text(v.attackClip) + "}";
}
std::string Text(platform::Vector3 v) {
    return "(" + std::to_string(v.x) + ", " + std::to_string(v.y) + ", " + std::to_string(v.z) + ")";
}
// Tells only whether a transform was given, since an address would change from run to run. Without
// this overload the pointer would convert to bool and print "true" or "false".
std::string Text(platform::Transform* v) {
    return v ? "transform" : "null";
}
// Shows the stream's state number, so two logs agree here only if their streams had reached the
// same point. An absent stream gives "null".
std::string Text(const AnimationClip::RandomWrapper& v) {
    return v ? std::to_string(v->value.state) : std::string("null");
}
// Being an exact match, this wins over the int32_t overload even for an unscoped enum, so enums
// are logged by name and not by number.
template <class E>
requires std::is_enum_v<E> std::string Text(E v) {
    return platform::EnumName(v);
}
// The Text call inside depends on T and finds only overloads declared above this point, because
// argument-dependent lookup does not search the unnamed namespace. An overload for a new type
// therefore belongs above these templates.
template <class T>
std::string Text(const std::shared_ptr<T>& v) {
    return v ? Text(*v) : std::string("null");
}
// A list becomes one string: "boss" and "shop" give "[boss, shop]", and an empty list gives "[]".
// It stands after the shared_ptr template so that lists of pointers can use it, with null elements
// shown as "null".
template <class T>
std::string Text(const std::vector<T>& v) {
    std::string text = "[";
    for (size_t i = 0; i < v.size(); ++i) text += (i ? ", " : "") + Text(v[i]);
    return text + "]";
}

}  // namespace

// Returns copies in call order, one for each call, so a method called twice appears twice.
std::vector<std::string> RecordingAnimationClipFactory::Names() const {
    std::vector<std::string> names;
    names.reserve(calls_.size());
    for (const Call& call : calls_) names.push_back(call.name);
    return names;
}

IAnimationClipFactory::Clip RecordingAnimationClipFactory::CreateIntervalClip(float duration) {
    // The class name in front of the call is essential: it picks the base version without virtual
    // dispatch. A bare CreateIntervalClip would call this override again without end. The same
    // holds for the methods below.
    auto clip = AnimationClipFactory::CreateIntervalClip(duration);
    // Logged after the base call for two reasons: the entry needs the clip, and a call that throws
    // leaves no entry. It also means the arguments are turned into text in the state the base call
    // left them. A duration of 0.25 is logged as "0.250000".
    calls_.push_back({"CreateIntervalClip", {Text(duration)}, clip});
    return clip;
}
IAnimationClipFactory::Clip RecordingAnimationClipFactory::CreateAddStatClip(EntityId guid, StatType type,
                                                                             float amount, float initialValue,
                                                                             bool isAddingStat,
                                                                             const EventContext& eventContext,
                                                                             bool playAnimation) {
    auto clip = AnimationClipFactory::CreateAddStatClip(guid, type, amount, initialValue, isAddingStat,
                                                        eventContext, playAnimation);
    // The texts follow the parameter order, so a reader of the log can pick them by position: here
    // the fifth is isAddingStat and the last is playAnimation.
    calls_.push_back({"CreateAddStatClip",
                      {Text(guid), Text(type), Text(amount), Text(initialValue), Text(isAddingStat),
                       Text(eventContext), Text(playAnimation)},
                      clip});
    return clip;
}
IAnimationClipFactory::Clip RecordingAnimationClipFactory::CreateSetStatClip(
    EntityId guid, StatType type, float amount, const EventContext& eventContext) {
    auto clip = AnimationClipFactory::CreateSetStatClip(guid, type, amount, eventContext);
    // The fourth text is the event context here, while in CreateAddStatClip it is the initial
    // value; check the name before reading by position.
    calls_.push_back({"CreateSetStatClip", {Text(guid), Text(type), Text(amount), Text(eventContext)}, clip});
    return clip;
}
IAnimationClipFactory::Clip RecordingAnimationClipFactory::CreateChangeItemsScaleClip(const ItemList& items,
                                                                                      float scale) {
    auto clip = AnimationClipFactory::CreateChangeItemsScaleClip(items, scale);
    // The whole list counts as one argument, so there are two texts however many items are passed.
    calls_.push_back({"CreateChangeItemsScaleClip", {Text(items), Text(scale)}, clip});
    return clip;
}
IAnimationClipFactory::Clip RecordingAnimationClipFactory::AddWaterToPool(int32_t waterLevel) {
    auto clip = AnimationClipFactory::AddWaterToPool(waterLevel);
    calls_.push_back({"AddWaterToPool", {Text(waterLevel)}, clip});
    return clip;
}
IAnimationClipFactory::Clip RecordingAnimationClipFactory::ChangePoolWaterType(WaterType waterType) {
    auto clip = AnimationClipFactory::ChangePoolWaterType(waterType);
    // Logged by name: WaterType::Toxic gives "Toxic", not "2".
    calls_.push_back({"ChangePoolWaterType", {Text(waterType)}, clip});
    return clip;
}
IAnimationClipFactory::Clip RecordingAnimationClipFactory::CreateTriggerPassive(const EntityPtr& entity,
                                                                                int32_t configId) {
    auto clip = AnimationClipFactory::CreateTriggerPassive(entity, configId);
    // A null entity is logged as "null", but only after the base call has received it and
    // returned.
    calls_.push_back({"CreateTriggerPassive", {Text(entity), Text(configId)}, clip});
    return clip;
}
IAnimationClipFactory::Clip RecordingAnimationClipFactory::PlayItemEffect(const AttackClip& data,
                                                                          platform::Transform* transform,
                                                                          platform::Vector3 position,
                                                                          const std::string& spriteId) {
    auto clip = AnimationClipFactory::PlayItemEffect(data, transform, position, spriteId);
    // Calls that differ only in which non-null transform they were given have equal texts here.
    calls_.push_back({"PlayItemEffect", {Text(data), Text(transform), Text(position), Text(spriteId)}, clip});
    return clip;
}
IAnimationClipFactory::Clip RecordingAnimationClipFactory::PlayTrailEffect(const EntityPtr& sourceEntity,
                                                                           const EntityPtr& endEntity,
                                                                           const std::string& spriteId,
                                                                           const EventContext& eventContext) {
    auto clip = AnimationClipFactory::PlayTrailEffect(sourceEntity, endEntity, spriteId, eventContext);
    // Source comes before end, and either may read "null", so the direction of the trail can be
    // told from the log.
    calls_.push_back(
        {"PlayTrailEffect", {Text(sourceEntity), Text(endEntity), Text(spriteId), Text(eventContext)}, clip});
    return clip;
}
IAnimationClipFactory::Clip RecordingAnimationClipFactory::CreateBeforeAttack(
    const NormalAttack& data, const EventContext& eventContext) {
    auto clip = AnimationClipFactory::CreateBeforeAttack(data, eventContext);
    // The arguments have the same form as those of CreateAttack; only the name separates the two
    // entries.
    calls_.push_back({"CreateBeforeAttack", {Text(data), Text(eventContext)}, clip});
    return clip;
}
IAnimationClipFactory::Clip RecordingAnimationClipFactory::CreateAttack(const NormalAttack& data,
                                                                        const EventContext& eventContext) {
    auto clip = AnimationClipFactory::CreateAttack(data, eventContext);
    calls_.push_back({"CreateAttack", {Text(data), Text(eventContext)}, clip});
    return clip;
}
IAnimationClipFactory::Clip RecordingAnimationClipFactory::CreateDead(const std::vector<EntityId>& guids) {
    auto clip = AnimationClipFactory::CreateDead(guids);
    // Several deaths passed together make one entry with one bracketed list, so counting entries
    // does not count the dead.
    calls_.push_back({"CreateDead", {Text(guids)}, clip});
    return clip;
}
IAnimationClipFactory::Clip RecordingAnimationClipFactory::CreateDropItemsToPool(
    const ItemList& items, const AnimationClip::RandomWrapper& random) {
    auto clip = AnimationClipFactory::CreateDropItemsToPool(items, random);
    // The second text is the stream's state after the base call; if that call draws from the
    // stream, the advanced state is what is logged.
    calls_.push_back({"CreateDropItemsToPool", {Text(items), Text(random)}, clip});
    return clip;
}
IAnimationClipFactory::Clip RecordingAnimationClipFactory::CreateSpawnItemsInPool(const ItemList& items) {
    auto clip = AnimationClipFactory::CreateSpawnItemsInPool(items);
    calls_.push_back({"CreateSpawnItemsInPool", {Text(items)}, clip});
    return clip;
}
IAnimationClipFactory::Clip RecordingAnimationClipFactory::CreateSummonEnemyEntity(const EntityPtr& entity) {
    auto clip = AnimationClipFactory::CreateSummonEnemyEntity(entity);
    calls_.push_back({"CreateSummonEnemyEntity", {Text(entity)}, clip});
    return clip;
}
IAnimationClipFactory::Clip RecordingAnimationClipFactory::CreateShowUIOnEnemy(
    Clips::ShowEnemyUIType uiType) {
    auto clip = AnimationClipFactory::CreateShowUIOnEnemy(uiType);
    calls_.push_back({"CreateShowUIOnEnemy", {Text(uiType)}, clip});
    return clip;
}
IAnimationClipFactory::Clip RecordingAnimationClipFactory::CreateAddPassive(
    const EntityPtr& entity, int32_t configId, int32_t stack, int32_t finalValue,
    const EventContext& eventContext) {
    auto clip = AnimationClipFactory::CreateAddPassive(entity, configId, stack, finalValue, eventContext);
    // Stack and finalValue are logged exactly as passed; nothing here checks that one follows from
    // the other.
    calls_.push_back({"CreateAddPassive",
                      {Text(entity), Text(configId), Text(stack), Text(finalValue), Text(eventContext)},
                      clip});
    return clip;
}
IAnimationClipFactory::Clip RecordingAnimationClipFactory::CreateRemovePassive(
    const EntityPtr& entity, int32_t configId, int32_t stack, int32_t finalValue,
    const EventContext& eventContext) {
    auto clip = AnimationClipFactory::CreateRemovePassive(entity, configId, stack, finalValue, eventContext);
    // Has the same five texts as CreateAddPassive, so adding and removing are told apart by the
    // name alone.
    calls_.push_back({"CreateRemovePassive",
                      {Text(entity), Text(configId), Text(stack), Text(finalValue), Text(eventContext)},
                      clip});
    return clip;
}
IAnimationClipFactory::Clip RecordingAnimationClipFactory::CreateLostGrabberTokens() {
    auto clip = AnimationClipFactory::CreateLostGrabberTokens();
    // The empty braces mean no argument texts at all, which differs from one empty list, logged as
    // the single text "[]".
    calls_.push_back({"CreateLostGrabberTokens", {}, clip});
    return clip;
}
IAnimationClipFactory::Clip RecordingAnimationClipFactory::CreatePushGrabberTokens(int32_t tokenIndex,
                                                                                   bool isOpenPortal,
                                                                                   bool isHidePortal) {
    auto clip = AnimationClipFactory::CreatePushGrabberTokens(tokenIndex, isOpenPortal, isHidePortal);
    // The two flags are both plain "true" or "false", so only their position tells opening from
    // hiding.
    calls_.push_back(
        {"CreatePushGrabberTokens", {Text(tokenIndex), Text(isOpenPortal), Text(isHidePortal)}, clip});
    return clip;
}
IAnimationClipFactory::Clip RecordingAnimationClipFactory::CreatePrepareGrabber(int32_t grabberId,
                                                                                float scale) {
    auto clip = AnimationClipFactory::CreatePrepareGrabber(grabberId, scale);
    calls_.push_back({"CreatePrepareGrabber", {Text(grabberId), Text(scale)}, clip});
    return clip;
}
IAnimationClipFactory::Clip RecordingAnimationClipFactory::CreateActiveControlGrabber(bool isActive) {
    auto clip = AnimationClipFactory::CreateActiveControlGrabber(isActive);
    calls_.push_back({"CreateActiveControlGrabber", {Text(isActive)}, clip});
    return clip;
}
IAnimationClipFactory::Clip RecordingAnimationClipFactory::CreateSetupPlayerInformation(
    const std::shared_ptr<PlayerEntity>& entity) {
    auto clip = AnimationClipFactory::CreateSetupPlayerInformation(entity);
    calls_.push_back({"CreateSetupPlayerInformation", {Text(entity)}, clip});
    return clip;
}
IAnimationClipFactory::Clip RecordingAnimationClipFactory::UpdateCurrencyQuantity(
    CurrencyType currencyType, int32_t quantity, bool isAutoHide, const EventContext& eventContext) {
    auto clip =
        AnimationClipFactory::UpdateCurrencyQuantity(currencyType, quantity, isAutoHide, eventContext);
    calls_.push_back({"UpdateCurrencyQuantity",
                      {Text(currencyType), Text(quantity), Text(isAutoHide), Text(eventContext)},
                      clip});
    return clip;
}
IAnimationClipFactory::Clip RecordingAnimationClipFactory::CreateUseItem(const ItemEntity& item) {
    auto clip = AnimationClipFactory::CreateUseItem(item);
    // The item is identified by guid only; its config id is not part of the text.
    calls_.push_back({"CreateUseItem", {Text(item)}, clip});
    return clip;
}
IAnimationClipFactory::Clip RecordingAnimationClipFactory::CreateShowUIChestAfterCombat(bool isShow) {
    auto clip = AnimationClipFactory::CreateShowUIChestAfterCombat(isShow);
    calls_.push_back({"CreateShowUIChestAfterCombat", {Text(isShow)}, clip});
    return clip;
}
IAnimationClipFactory::Clip RecordingAnimationClipFactory::CreateUpdateNextDayUI(
    const std::vector<std::string>& eventTypes, int32_t currentStage, int32_t goalStage) {
    auto clip = AnimationClipFactory::CreateUpdateNextDayUI(eventTypes, currentStage, goalStage);
    // The event types are joined into one text without quotes, so a single type "a, b" reads the
    // same as the two types "a" and "b".
    calls_.push_back(
        {"CreateUpdateNextDayUI", {Text(eventTypes), Text(currentStage), Text(goalStage)}, clip});
    return clip;
}
IAnimationClipFactory::Clip RecordingAnimationClipFactory::CreateShowWarningEnemy(
    BattleDifficulty battleDifficulty) {
    auto clip = AnimationClipFactory::CreateShowWarningEnemy(battleDifficulty);
    calls_.push_back({"CreateShowWarningEnemy", {Text(battleDifficulty)}, clip});
    return clip;
}
IAnimationClipFactory::Clip RecordingAnimationClipFactory::CreateAddItemEffect(
    const Entity& item, const EventContext& eventContext) {
    auto clip = AnimationClipFactory::CreateAddItemEffect(item, eventContext);
    calls_.push_back({"CreateAddItemEffect", {Text(item), Text(eventContext)}, clip});
    return clip;
}
IAnimationClipFactory::Clip RecordingAnimationClipFactory::CreateDisposeCurrentEnemyInBoard() {
    auto clip = AnimationClipFactory::CreateDisposeCurrentEnemyInBoard();
    calls_.push_back({"CreateDisposeCurrentEnemyInBoard", {}, clip});
    return clip;
}
IAnimationClipFactory::Clip RecordingAnimationClipFactory::CreateRemoveItemFromPool(
    const ItemEntity& itemEntity, bool isSteal) {
    auto clip = AnimationClipFactory::CreateRemoveItemFromPool(itemEntity, isSteal);
    // The item comes by reference and so cannot be logged as "null", unlike the pointer arguments
    // of other methods.
    calls_.push_back({"CreateRemoveItemFromPool", {Text(itemEntity), Text(isSteal)}, clip});
    return clip;
}
IAnimationClipFactory::Clip RecordingAnimationClipFactory::CreateEnemyPlayIntent(const EntityPtr& entity,
                                                                                 int32_t intentIndex) {
    auto clip = AnimationClipFactory::CreateEnemyPlayIntent(entity, intentIndex);
    calls_.push_back({"CreateEnemyPlayIntent", {Text(entity), Text(intentIndex)}, clip});
    return clip;
}
IAnimationClipFactory::Clip RecordingAnimationClipFactory::CreateEnemyStopPlayIntent(
    const EntityPtr& entity) {
    auto clip = AnimationClipFactory::CreateEnemyStopPlayIntent(entity);
    calls_.push_back({"CreateEnemyStopPlayIntent", {Text(entity)}, clip});
    return clip;
}
IAnimationClipFactory::Clip RecordingAnimationClipFactory::CreateEnemyCastSpell(const EntityPtr& entity) {
    auto clip = AnimationClipFactory::CreateEnemyCastSpell(entity);
    calls_.push_back({"CreateEnemyCastSpell", {Text(entity)}, clip});
    return clip;
}
IAnimationClipFactory::Clip RecordingAnimationClipFactory::CreateEnemyChangeTag(const EntityPtr& entity,
                                                                                EntityTag tag, bool isAdded) {
    auto clip = AnimationClipFactory::CreateEnemyChangeTag(entity, tag, isAdded);
    // A tag gained and the same tag lost differ only in the last text, "true" or "false".
    calls_.push_back({"CreateEnemyChangeTag", {Text(entity), Text(tag), Text(isAdded)}, clip});
    return clip;
}
IAnimationClipFactory::Clip RecordingAnimationClipFactory::CreateEnemyLeave(const EntityPtr& entity) {
    auto clip = AnimationClipFactory::CreateEnemyLeave(entity);
    calls_.push_back({"CreateEnemyLeave", {Text(entity)}, clip});
    return clip;
}
IAnimationClipFactory::Clip RecordingAnimationClipFactory::CreateSetupRecruitPhase(EntityType type) {
    auto clip = AnimationClipFactory::CreateSetupRecruitPhase(type);
    calls_.push_back({"CreateSetupRecruitPhase", {Text(type)}, clip});
    return clip;
}
IAnimationClipFactory::Clip RecordingAnimationClipFactory::TransformItemInPool(
    const std::shared_ptr<ItemEntity>& itemEntity, const Id& newConfigId) {
    auto clip = AnimationClipFactory::TransformItemInPool(itemEntity, newConfigId);
    // The first text is the item's guid, so the entry names the config id it changes to but not
    // the one it had.
    calls_.push_back({"TransformItemInPool", {Text(itemEntity), Text(newConfigId)}, clip});
    return clip;
}
IAnimationClipFactory::Clip RecordingAnimationClipFactory::CreateTriggerSpellClip(int32_t configId) {
    auto clip = AnimationClipFactory::CreateTriggerSpellClip(configId);
    calls_.push_back({"CreateTriggerSpellClip", {Text(configId)}, clip});
    return clip;
}
IAnimationClipFactory::Clip RecordingAnimationClipFactory::CreateAddSpellClip(int32_t slot,
                                                                              int32_t configId) {
    auto clip = AnimationClipFactory::CreateAddSpellClip(slot, configId);
    // Slot and configId are both bare integers, slot first: slot 1 with config 20 gives "1" and
    // "20".
    calls_.push_back({"CreateAddSpellClip", {Text(slot), Text(configId)}, clip});
    return clip;
}
IAnimationClipFactory::Clip RecordingAnimationClipFactory::CreateUpdateSpellClip(const Spell& spell) {
    auto clip = AnimationClipFactory::CreateUpdateSpellClip(spell);
    // Only configId reaches the text, so two updates of one spell look alike in the log even if
    // its other values changed between them.
    calls_.push_back({"CreateUpdateSpellClip", {Text(spell)}, clip});
    return clip;
}
IAnimationClipFactory::Clip RecordingAnimationClipFactory::UpdateItemSprite(
    const std::shared_ptr<ItemEntity>& itemEntity) {
    auto clip = AnimationClipFactory::UpdateItemSprite(itemEntity);
    calls_.push_back({"UpdateItemSprite", {Text(itemEntity)}, clip});
    return clip;
}

}  // namespace Game

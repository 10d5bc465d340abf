/*
 * Packs typed animation clips into the shared Data record, reads them back, and checks that the
 * clip factory fills that record as expected. A typed clip writes itself out with ToData and has a
 * constructor that takes Data, so most checks run both directions back to back. A second group
 * feeds incomplete records to those constructors and separates the clips that fall back to a
 * default from the ones that throw. The last test drives the recording factory through a table
 * whose row order also gives the call indexes used after the loop.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/exception.h"
#include "run/combat_model/animation_clip.h"
#include "run/combat_model/animation_clip_factory.h"
#include "run/combat_model/clips.h"
#include "run/combat_model/recording_animation_clip_factory.h"
#include "run/entities/testing/entity_fixture.h"

namespace Game {
namespace {

using Testing::EntityFixture;
using Type = AnimationClip::Type;
using Data = AnimationClip::Data;

// Gives the clip tests one enemy, one player and one item to refer to. gtest builds a new fixture
// object for each test, so a test may change these entities without affecting the next one.
class ClipTest : public EntityFixture {
protected:
    void SetUp() override {
        // Overriding SetUp hides the inherited version, so it must be called by hand, and before
        // anything is built on top of the fixture.
        EntityFixture::SetUp();
        // The ids are fixed and different from each other, so a clip that picks up the wrong
        // entity shows as a guid mismatch.
        enemy = std::make_shared<EnemyEntity>(EntityId(300000007), Id(10));
        player = std::make_shared<PlayerEntity>(EntityId(200000001), Id(1), Categories::None,
                                                Categories::None, std::vector<int32_t>{});
        item = NewItem(1);
    }
    std::shared_ptr<EnemyEntity> enemy;
    std::shared_ptr<PlayerEntity> player;
    std::shared_ptr<ItemEntity> item;
};

// Runs the callable and reports whether it threw a platform exception of kind Argument. A callable
// that returns normally gives false, and so does a platform exception of another kind. Exceptions
// of unrelated types are not caught here and fail the running test through gtest.
bool IsArgumentError(const std::function<void()>& read) {
    try {
        read();
    } catch (const platform::Exception& e) {
        return e.Kind() == platform::ExceptionKind::Argument;
    }
    return false;
}

TEST_F(ClipTest, PlainClipHasZeroSourceAndEmptyEventAndForgetKeepsTheClip) {
    // A clip built from a type alone shows the baseline: appended, awaited, no delay, source id 0,
    // empty event and no payload. The factory test later expects the same queue mode, await flag
    // and delay from its clips, so a changed default breaks both places.
    auto clip = std::make_shared<AnimationClip>(Type::LostGrabberTokens);
    EXPECT_EQ(clip->queueMode, AnimationClip::QueueMode::Append);
    EXPECT_TRUE(clip->isAwait);
    EXPECT_EQ(clip->delay, 0.0f);
    EXPECT_EQ(clip->sourceGuid, EntityId(0));
    EXPECT_EQ(clip->eventContext, EventContext::Empty);
    EXPECT_FALSE(clip->data.has_value());

    // Forget hands back the clip it was given, so the call can be chained where a clip is
    // expected. It clears isAwait on that same object, which means other holders of the pointer
    // see the change too; the queue mode stays as it was.
    const AnimationClipPtr& same = AnimationClipExtension::Forget(clip);
    EXPECT_EQ(same.get(), clip.get());
    EXPECT_FALSE(clip->isAwait);
    EXPECT_EQ(clip->queueMode, AnimationClip::QueueMode::Append);
}

// Each row packs a typed clip, checks the slots it wrote and reads it back.
TEST_F(ClipTest, EveryTypedClipPacksAndUnpacksItsSlots) {
    using namespace Clips;
    auto random = std::make_shared<Quendar::Core::Wrapper<platform::RandomStream>>(platform::RandomStream(9));
    // A made-up address that the ItemEffectClip row compares as a bare pointer value. Packing and
    // reading must carry it through without dereferencing it, or the test crashes.
    platform::Transform* transform = reinterpret_cast<platform::Transform*>(0x10);
    // The three amounts 4, 3 and 1 all differ, so a swapped slot is visible: later rows read 3
    // back as the output damage and 1 as the blocked damage.
    const AttackClip hit(enemy->guid, 4, 3, 1, 10, DamageType::Normal);
    // The list sits behind a shared pointer to const. The ReceiveDamage row compares the pointer
    // it reads back with this one, and shared pointers compare by address, so an equal copy of the
    // list would fail.
    auto hits = std::make_shared<const std::vector<AttackClip>>(std::vector<AttackClip>{hit, hit});
    // The closures capture the locals by reference and run further down in this same test, so the
    // table must not outlive this scope. A new typed clip needs a row here, since nothing else in
    // the loop discovers clip classes.
    const std::vector<std::pair<std::string, std::function<void()>>> rows = {
        {"IntervalClip",
         [&] {
             const Data d = IntervalClip(0.5f).ToData();
             EXPECT_EQ(d.floats, std::vector<float>{0.5f});
             // Slots are optionals, so this asks whether the list is present at all. A present but
             // empty list would convert to true and fail the check.
             EXPECT_FALSE(d.integers);
             EXPECT_EQ(IntervalClip(d).duration, 0.5f);
         }},
        {"ChangeStat",
         [&] {
             const Data d = ChangeStat(AnimationClip::ChangeType::Add, enemy->guid, StatType::MaxHealth, 5,
                                       10, false, true)
                                .ToData();
             // With Add, the floats hold the change and then the resulting value: a change of 5 on
             // a current 10 gives {5, 10 + 5} = {5, 15}. The extra parentheses are needed because
             // the preprocessor would otherwise split the macro argument at the comma inside the
             // braces.
             EXPECT_EQ(d.floats, (std::vector<float>{5, 15}));
             EXPECT_EQ(d.length, 1);
             // Slot 0 is playAnimation and slot 1 is isAddingStat, as the reads below confirm.
             // Both are bools, so the compiler cannot catch a swap; using two different values
             // does.
             EXPECT_EQ(d.bools, (std::vector<bool>{true, false}));
             const ChangeStat back(d);
             // The constructor took a single id, yet reading yields a list. One target is stored
             // as a list of one, which matches the length of 1 above.
             EXPECT_EQ(back.guids, std::vector<EntityId>{enemy->guid});
             EXPECT_EQ(back.statType, StatType::MaxHealth);
             EXPECT_EQ(back.changeType, AnimationClip::ChangeType::Add);
             EXPECT_EQ(back.statFinalValue, 15);
             EXPECT_TRUE(back.playAnimation);
             EXPECT_FALSE(back.isAddingStat);
         }},
        {"ScaleItems",
         [&] {
             const ScaleItems back(ScaleItems({item}, 2).ToData());
             EXPECT_EQ(back.items, ItemList{item});
             EXPECT_EQ(back.scale, 2);
         }},
        {"AddWaterToPool", [&] { EXPECT_EQ(AddWaterToPool(AddWaterToPool(7).ToData()).waterLevel, 7); }},
        {"ChangePoolWaterType",
         [&] {
             EXPECT_EQ(ChangePoolWaterType(ChangePoolWaterType(WaterType::Toxic).ToData()).waterType,
                       WaterType::Toxic);
         }},
        {"TriggerPassiveClip",
         [&] {
             const TriggerPassiveClip back(TriggerPassiveClip(enemy, 201).ToData());
             EXPECT_EQ(back.entity, enemy);
             EXPECT_EQ(back.configId, 201);
         }},
        {"SetupEnemyFormationClip",
         [&] {
             const Data d = SetupEnemyFormationClip({enemy}, FormationType::TwoFrontOneBack).ToData();
             EXPECT_EQ(d.entities->size(), 1u);
             EXPECT_EQ(d.formationType, FormationType::TwoFrontOneBack);
         }},
        {"ItemEffectClip",
         [&] {
             const Data d = ItemEffectClip(hit, {1, 2, 3}, "fx", transform).ToData();
             // The hit is passed as one clip but travels in the attackClips list, so the reader
             // takes it from a list of one.
             EXPECT_EQ(d.attackClips->size(), 1u);
             const ItemEffectClip back(d);
             EXPECT_EQ(back.attackClip.outputDamageAmount, 3);
             EXPECT_EQ(back.position.z, 3);
             EXPECT_EQ(back.spriteId, "fx");
             EXPECT_EQ(back.transform, transform);
             // The overload without a hit still provides an attack clip, whose damage type is
             // None. Code that reads the clip can test that type instead of checking for a missing
             // hit.
             EXPECT_EQ(ItemEffectClip({0, 0, 0}, "x", nullptr).attackClip.damageType, DamageType::None);
         }},
        {"TrailEffectClip",
         [&] {
             const TrailEffectClip back(TrailEffectClip(player, enemy, "trail").ToData());
             EXPECT_EQ(back.sourceEntity, player);
             EXPECT_EQ(back.endEntity, enemy);
             EXPECT_EQ(back.spriteId, "trail");
         }},
        {"Attack",
         [&] {
             const Attack back(Attack(NormalAttack{enemy, hit, player}).ToData());
             EXPECT_EQ(back.attackClip.targetGuid, enemy->guid);
             EXPECT_EQ(back.attackClip.blockDamageAmount, 1);
         }},
        {"Dead",
         [&] { EXPECT_EQ(Dead(Dead({enemy->guid}).ToData()).guids, std::vector<EntityId>{enemy->guid}); }},
        {"ReceiveDamage", [&] { EXPECT_EQ(ReceiveDamage(ReceiveDamage(hits).ToData()).clips, hits); }},
        {"DropItemToPool",
         [&] {
             const DropItemToPool back(DropItemToPool({item}, random).ToData());
             EXPECT_EQ(back.random, random);  // the same stream, not a copy
             EXPECT_EQ(back.items, ItemList{item});
         }},
        {"SummonEnemyEntity",
         [&] { EXPECT_EQ(SummonEnemyEntity(SummonEnemyEntity(enemy).ToData()).entity, enemy); }},
        {"ShowEnemyEntity",
         [&] {
             EXPECT_EQ(ShowEnemyEntity(ShowEnemyEntity(ShowEnemyUIType::All).ToData()).uiType,
                       ShowEnemyUIType::All);
         }},
        {"ChangePassive",
         [&] {
             const ChangePassive back(ChangePassive(enemy, 201, -2, 4).ToData());
             EXPECT_EQ(back.entity, enemy);
             EXPECT_EQ(back.configId, 201);
             // The stack is a signed change, so a negative value must survive packing. The factory
             // relies on this when it removes passives.
             EXPECT_EQ(back.stack, -2);
             EXPECT_EQ(back.finalValue, 4);
         }},
        {"PrepareGrabber",
         [&] {
             const PrepareGrabber back(PrepareGrabber(3, 1.5f).ToData());
             EXPECT_EQ(back.configId, 3);
             EXPECT_EQ(back.scale, 1.5f);
         }},
        {"ActiveControlGrabber",
         [&] { EXPECT_TRUE(ActiveControlGrabber(ActiveControlGrabber(true).ToData()).isActive); }},
        {"PushGrabberTokens",
         [&] {
             const PushGrabberTokens back(PushGrabberTokens(2, false, true).ToData());
             EXPECT_EQ(back.configIndex, 2);
             EXPECT_FALSE(back.isShowPortal);
             EXPECT_TRUE(back.isHidePortal);
         }},
        {"ShowEnemiesIntents",
         [&] {
             const ShowEnemiesIntents back(ShowEnemiesIntents(enemy, {"101", "102"}).ToData());
             EXPECT_EQ(back.intents, (std::vector<std::string>{"101", "102"}));
         }},
        {"SetupPlayerInformationClip",
         [&] {
             EXPECT_EQ(SetupPlayerInformationClip(SetupPlayerInformationClip(player).ToData()).playerEntity,
                       player);
         }},
        {"UpdateCurrencyQuantityClip",
         [&] {
             const UpdateCurrencyQuantityClip back(
                 UpdateCurrencyQuantityClip(CurrencyType::PerkGem, 12, player, true).ToData());
             EXPECT_EQ(back.currencyType, CurrencyType::PerkGem);
             EXPECT_EQ(back.quantity, 12);
             EXPECT_EQ(back.entity, player);
             EXPECT_TRUE(back.isAutoHide);
         }},
        {"UseItem", [&] { EXPECT_EQ(UseItem(UseItem(Id(1201, 3)).ToData()).configId, Id(1201)); }},
        {"ShowChestAfterCombatClip",
         [&] { EXPECT_TRUE(ShowChestAfterCombatClip(ShowChestAfterCombatClip(true).ToData()).isShow); }},
        {"UpdateIconDayStageEventClip",
         [&] {
             const UpdateIconDayStageEventClip back(
                 UpdateIconDayStageEventClip({"NormalBattle", "", "Merchant"}, 2, 5).ToData());
             // Names are turned into enum values on reading and empty names are dropped:
             // {"NormalBattle", "", "Merchant"} becomes two events, not three. Positions in the
             // result therefore need not match positions in the input list.
             EXPECT_EQ(back.stageEventType,
                       (std::vector<StageEventType>{StageEventType::NormalBattle, StageEventType::Merchant}));
             EXPECT_EQ(back.currentStage, 2);
             EXPECT_EQ(back.goalStage, 5);
             // A clip rebuilt from Data holds the parsed enum values and leaves its name list
             // empty, so code that handles a read clip must use stageEventType.
             EXPECT_TRUE(back.eventTypeNames.empty());
         }},
        {"WarningEnemyClip",
         [&] {
             EXPECT_EQ(WarningEnemyClip(WarningEnemyClip(BattleDifficulty::Boss).ToData()).battleDifficulty,
                       BattleDifficulty::Boss);
         }},
        {"DisposeCurrentEnemyInBoardClip",
         [&] {
             const Data d = DisposeCurrentEnemyInBoardClip().ToData();
             // This clip carries no values, but ToData still returns a record. The factory test
             // depends on the difference, expecting the matching call to have a payload even
             // though these slots are unset.
             EXPECT_FALSE(d.integers || d.entities || d.bools);
         }},
        {"RemoveItemFromPool",
         [&] {
             const RemoveItemFromPool back(RemoveItemFromPool(item->guid, true).ToData());
             EXPECT_EQ(back.guid, item->guid);
             EXPECT_TRUE(back.isSteal);
             // Leaving out the second argument means the item is not stolen.
             EXPECT_FALSE(RemoveItemFromPool(item->guid).isSteal);
         }},
        {"EnemyPlayIntent",
         [&] { EXPECT_EQ(EnemyPlayIntent(EnemyPlayIntent(enemy, -1).ToData()).intentIndex, -1); }},
        {"EnemyLeaving", [&] { EXPECT_EQ(EnemyLeaving(EnemyLeaving(enemy).ToData()).entity, enemy); }},
        {"EnemyTag",
         [&] {
             const EnemyTag back(EnemyTag(enemy, EntityTag::Taunt, true).ToData());
             EXPECT_EQ(back.tag, EntityTag::Taunt);
             EXPECT_TRUE(back.isAdded);
         }},
        {"SetupRecruitPhaseClip",
         [&] {
             EXPECT_EQ(SetupRecruitPhaseClip(SetupRecruitPhaseClip(EntityType::Enemy).ToData()).Type(),
                       EntityType::Enemy);
         }},
        {"TransformItemInPool",
         [&] {
             const TransformItemInPool back(TransformItemInPool(item, Id(4, 1)).ToData());
             EXPECT_EQ(back.itemEntity, item);
             // Both arguments of the Id take part here, whereas the UseItem row above packs
             // Id(1201, 3) and expects the result to equal plain Id(1201).
             EXPECT_EQ(back.newConfigId, Id(4, 1));
         }},
        {"SpawnItemsToPool",
         [&] { EXPECT_EQ(SpawnItemsToPool(SpawnItemsToPool({item}).ToData()).items, ItemList{item}); }},
        {"TriggerSpell", [&] { EXPECT_EQ(TriggerSpell(TriggerSpell(2).ToData()).configId, 2); }},
        {"AddSpell",
         [&] {
             const AddSpell back(AddSpell(1, 2).ToData());
             EXPECT_EQ(back.slot, 1);
             EXPECT_EQ(back.configId, 2);
         }},
        {"UpdateSpell",
         [&] {
             // The record is packed by UnlockSpell and read by UpdateSpell, so the two must keep
             // the same slot layout. Of the values 2, 3 and 1, the second comes back as the
             // maximum cooldown and the third as the current one.
             const UpdateSpell back(UnlockSpell(2, 3, 1).ToData());
             EXPECT_EQ(back.maxCooldown, 3);
             EXPECT_EQ(back.currentCooldown, 1);
         }},
        {"RemovePassive",
         [&] {
             const RemovePassive back(RemovePassive(enemy, "buff_201", 2).ToData());
             EXPECT_EQ(back.passiveId, "buff_201");
             EXPECT_EQ(back.stack, 2);
         }},
        {"ActiveIllustrationClip",
         [&] { EXPECT_FALSE(ActiveIllustrationClip(ActiveIllustrationClip(false).ToData()).isActive); }},
        {"ActiveNextDayUI", [&] { EXPECT_TRUE(ActiveNextDayUI(ActiveNextDayUI(true).ToData()).isActive); }},
    };
    for (const auto& [name, check] : rows) {
        // The trace adds the row name to failures raised inside the closure, which would otherwise
        // show just a line number shared by no name.
        SCOPED_TRACE(name);
        check();
    }
}

TEST_F(ClipTest, ReadingIsStrictExceptForTheTolerantClasses) {
    using namespace Clips;
    // Two kinds of missing input are tried: a record whose lists are unset, and one whose lists
    // exist but have no elements. A tolerant reader has to check both presence and size before it
    // takes element 0.
    const Data none;
    Data emptyLists;
    emptyLists.bools = std::vector<bool>{};
    emptyLists.integers = std::vector<int32_t>{};
    for (const Data* d : std::vector<const Data*>{&none, &emptyLists}) {
        EXPECT_FALSE(ShowChestAfterCombatClip(*d).isShow);
        // The fallback differs between clips. Missing data means active for the illustration but
        // inactive for the next-day UI and hidden for the chest, so these readers cannot share one
        // default for bools.
        EXPECT_TRUE(ActiveIllustrationClip(*d).isActive);
        EXPECT_FALSE(ActiveNextDayUI(*d).isActive);
        EXPECT_EQ(WarningEnemyClip(*d).battleDifficulty, BattleDifficulty::Normal);
        EXPECT_EQ(SetupRecruitPhaseClip(*d).Type(), EntityType::None);
    }

    // Valid records are shortened by one element to reach the edge of the size check.
    // ChangePassive loses one of its three integers (config id, stack, final value), and the trail
    // record keeps its first entity but loses the end entity.
    Data shortPassive = ChangePassive(enemy, 201, 1, 1).ToData();
    shortPassive.integers->pop_back();
    Data noEntity = TrailEffectClip(player, enemy, "t").ToData();
    noEntity.entities->pop_back();
    // Braces matter in these closures: a statement such as IntervalClip(none); would declare a new
    // variable called none instead of building a clip from the record. Where a row also packs its
    // input, that happens inside the closure too, so an exception from either half counts.
    const std::vector<std::pair<std::string, std::function<void()>>> strict = {
        {"interval without floats", [&] { IntervalClip{none}; }},
        {"stat without guids", [&] { ChangeStat{none}; }},
        {"passive with two integers", [&] { ChangePassive{shortPassive}; }},
        {"trail with one entity", [&] { TrailEffectClip{noEntity}; }},
        {"attack without hits", [&] { Attack{none}; }},
        {"drop without random", [&] { DropItemToPool{DropItemToPool({item}, nullptr).ToData()}; }},
        {"player slot holding an enemy", [&] { SetupPlayerInformationClip{EnemyLeaving(enemy).ToData()}; }},
        {"day icons with a lower-case name",
         [&] { UpdateIconDayStageEventClip{UpdateIconDayStageEventClip({"normalbattle"}, 0, 1).ToData()}; }},
        {"day icons without integers", [&] { UpdateIconDayStageEventClip{none}; }},
    };
    for (const auto& [name, read] : strict) EXPECT_TRUE(IsArgumentError(read)) << name;
}

// One row per factory slot: the kind, whether it copies the event, its source id and payload.
TEST_F(ClipTest, FactorySlotsMakeTheirKindWithSourceAndPayload) {
    // Hands out clips and also logs each call with its name, arguments and resulting clip. The
    // checks after the loop read that log.
    RecordingAnimationClipFactory factory;
    // The type is None, the same as in the empty context, so it is the entities and the item that
    // make this event differ from EventContext::Empty. Without them the hasEvent check below would
    // prove nothing.
    EventContext event(EventType::None, player, enemy);
    event.Item = item;
    // The attack runs from enemy to player, opposite to the event, which has the player first.
    // Attack rows expect the enemy as source while stat rows expect the player, so taking the
    // source from the wrong place is noticed.
    const NormalAttack attack{enemy, AttackClip(player->guid, 2, 2, 10, DamageType::Normal), player};
    auto random = std::make_shared<Quendar::Core::Wrapper<platform::RandomStream>>(platform::RandomStream(5));
    Spell spell(2, 1);
    struct Row {
        std::function<AnimationClipPtr()> make;
        Type type;
        bool hasEvent;
        EntityId source;
        // Rows leave this out when the clip has a payload. The two that pass false are the lost
        // grabber tokens and the add-item effect.
        bool hasData = true;
    };
    // Id 0 is what a plain clip carries. A copied event does not imply a source: the trail effect
    // row expects the event together with this id.
    const EntityId none(0);
    const std::vector<Row> rows = {
        {[&] { return factory.CreateIntervalClip(1); }, Type::Interval, false, none},
        {[&] { return factory.CreateAddStatClip(enemy->guid, StatType::MaxHealth, 2, 3, true, event, true); },
         Type::ChangeStat, true, player->guid},
        {[&] { return factory.CreateSetStatClip(enemy->guid, StatType::MaxHealth, 7, event); },
         Type::ChangeStat, true, player->guid},
        {[&] { return factory.CreateChangeItemsScaleClip({item}, 2); }, Type::ScaleItems, false, none},
        {[&] { return factory.AddWaterToPool(3); }, Type::AddWaterToPool, false, none},
        {[&] { return factory.ChangePoolWaterType(WaterType::Hot); }, Type::ChangePoolWaterType, false, none},
        {[&] { return factory.CreateTriggerPassive(enemy, 201); }, Type::TriggerPassive, false, none},
        {[&] {
             return factory.PlayItemEffect(attack.attackClip, nullptr, {1, 1, 0}, "fx");
         },
         Type::ItemEffect, false, none},
        {[&] { return factory.PlayTrailEffect(player, enemy, "t", event); }, Type::TrailEffect, true, none},
        {[&] { return factory.CreateBeforeAttack(attack, event); }, Type::BeforeAttack, true, enemy->guid},
        {[&] { return factory.CreateAttack(attack, event); }, Type::Attack, true, enemy->guid},
        {[&] { return factory.CreateDead({enemy->guid}); }, Type::Dead, false, none},
        {[&] { return factory.CreateDropItemsToPool({item}, random); }, Type::DropItemToPool, false, none},
        {[&] { return factory.CreateSpawnItemsInPool({item}); }, Type::SpawnItemsInPool, false, none},
        {[&] { return factory.CreateSummonEnemyEntity(enemy); }, Type::SummonEnemy, false, none},
        {[&] { return factory.CreateShowUIOnEnemy(Clips::ShowEnemyUIType::Intent); }, Type::ShowUIOnEnemy,
         false, none},
        {[&] { return factory.CreateAddPassive(enemy, 201, 2, 5, event); }, Type::ChangePassive, true,
         enemy->guid},
        {[&] { return factory.CreateRemovePassive(enemy, 201, 2, 5, event); }, Type::ChangePassive, true,
         enemy->guid},
        {[&] { return factory.CreateLostGrabberTokens(); }, Type::LostGrabberTokens, false, none, false},
        {[&] { return factory.CreatePushGrabberTokens(1, true, false); }, Type::PushGrabberTokens, false,
         none},
        {[&] { return factory.CreatePrepareGrabber(1, 1); }, Type::PrepareGrabber, false, none},
        {[&] { return factory.CreateActiveControlGrabber(true); }, Type::StartControlGrabber, false, none},
        {[&] { return factory.CreateSetupPlayerInformation(player); }, Type::SetupPlayerInformation, false,
         none},
        {[&] { return factory.UpdateCurrencyQuantity(CurrencyType::Coin, 5, true, event); },
         Type::UpdateCurrency, false, none},
        {[&] { return factory.CreateUseItem(*item); }, Type::UseItem, false, none},
        {[&] { return factory.CreateShowUIChestAfterCombat(true); }, Type::ShowChestAfterCombat, false, none},
        {[&] { return factory.CreateUpdateNextDayUI({"Campfire"}, 1, 3); }, Type::UpdateNextDayUI, false,
         none},
        {[&] { return factory.CreateShowWarningEnemy(BattleDifficulty::Elite); }, Type::ActiveWarningEnemy,
         false, none},
        {[&] { return factory.CreateAddItemEffect(*item, event); }, Type::AddItemEffect, true, item->guid,
         false},
        {[&] { return factory.CreateDisposeCurrentEnemyInBoard(); }, Type::DisposeCurrentEnemyInBoard, false,
         none},
        {[&] { return factory.CreateRemoveItemFromPool(*item, true); }, Type::RemoveItemFromPool, false,
         none},
        {[&] { return factory.CreateEnemyPlayIntent(enemy, 1); }, Type::EnemyIntent, false, none},
        {[&] { return factory.CreateEnemyStopPlayIntent(enemy); }, Type::EnemyIntent, false, none},
        {[&] { return factory.CreateEnemyCastSpell(enemy); }, Type::EnemyCastSpell, false, none},
        {[&] { return factory.CreateEnemyChangeTag(enemy, EntityTag::Taunt, true); }, Type::EnemyTag, false,
         none},
        {[&] { return factory.CreateEnemyLeave(enemy); }, Type::EnemyLeave, false, none},
        {[&] { return factory.CreateSetupRecruitPhase(EntityType::Enemy); }, Type::SetupRecruitPhase, false,
         none},
        {[&] { return factory.TransformItemInPool(item, Id(2)); }, Type::TransformItemInPool, false, none},
        {[&] { return factory.CreateTriggerSpellClip(2); }, Type::TriggerSpell, false, none},
        {[&] { return factory.CreateAddSpellClip(2, 2); }, Type::AddSpell, false, none},
        {[&] { return factory.CreateUpdateSpellClip(spell); }, Type::UpdateSpell, false, none},
        {[&] { return factory.UpdateItemSprite(item); }, Type::UpdateItemSprite, false, none},
    };
    // Later checks address calls by fixed index, so inserting or moving a row shifts them. Update
    // both counts and the indexes below whenever the table changes.
    ASSERT_EQ(rows.size(), 42u);
    for (size_t slot = 0; slot < rows.size(); ++slot) {
        SCOPED_TRACE("slot " + std::to_string(slot));
        const Row& row = rows[slot];
        // Each row calls the factory exactly once, in table order, which is what makes the slot
        // number equal to the index in the call log.
        const AnimationClipPtr clip = row.make();
        EXPECT_EQ(clip->type(), row.type);
        EXPECT_EQ(clip->sourceGuid, row.source);
        EXPECT_EQ(clip->eventContext, row.hasEvent ? event : EventContext::Empty);
        EXPECT_EQ(clip->data.has_value(), row.hasData);
        EXPECT_EQ(clip->queueMode, AnimationClip::QueueMode::Append);
        EXPECT_TRUE(clip->isAwait);
        EXPECT_EQ(clip->delay, 0.0f);
        // The log must hold the very clip that was returned, compared by pointer, so later changes
        // to the clip are visible through the log.
        EXPECT_EQ(factory.Calls().back().clip, clip);
    }
    // A fatal check, because the lines below index straight into the log. It also shows that no
    // factory method logs a second call through another one.
    ASSERT_EQ(factory.Calls().size(), 42u);
    EXPECT_EQ(factory.Calls()[0].name, "CreateIntervalClip");
    // Arguments are logged as text, so the id is compared in its string form.
    EXPECT_EQ(factory.Calls()[2].arguments[0], enemy->guid.ToString());

    // Values the factory decides.
    const auto& calls = factory.Calls();
    const Clips::ChangeStat set(*calls[2].clip->data);
    // Setting a stat has no separate change amount, so 7 fills both the change and the final
    // value. The flags come out as playAnimation false and isAddingStat true, the reverse of the
    // ChangeStat row in the packing test.
    EXPECT_EQ(calls[2].clip->data->floats, (std::vector<float>{7, 7}));
    EXPECT_EQ(calls[2].clip->data->bools, (std::vector<bool>{false, true}));
    EXPECT_EQ(set.changeType, AnimationClip::ChangeType::Set);
    EXPECT_EQ(Clips::ChangePassive(*calls[16].clip->data).stack, 2);
    // Adding and removing passives share one clip type and differ in the sign of the stack: 2 is
    // packed as 2 when added and as -2 when removed. The final value of 5 is passed through
    // unchanged in the removal.
    EXPECT_EQ(Clips::ChangePassive(*calls[17].clip->data).stack, -2);
    EXPECT_EQ(Clips::ChangePassive(*calls[17].clip->data).finalValue, 5);
    // Stopping an intent reuses the play-intent clip, with index -1 meaning that no intent is
    // playing.
    EXPECT_EQ(Clips::EnemyPlayIntent(*calls[32].clip->data).intentIndex, -1);
    // The currency clip does not copy the event, yet its entity is the player. The event is the
    // one argument that can supply that player, so the factory takes the entity from it.
    EXPECT_EQ(Clips::UpdateCurrencyQuantityClip(*calls[23].clip->data).entity, player);
    const Clips::UpdateSpell cooldowns(*calls[40].clip->data);
    EXPECT_EQ(cooldowns.maxCooldown, 3);  // the configured cooldown of spell 2
    EXPECT_EQ(cooldowns.currentCooldown, 1);
    EXPECT_EQ(calls[12].clip->data->random, random);
    EXPECT_TRUE(calls[29].clip->data.has_value());
}

}  // namespace
}  // namespace Game

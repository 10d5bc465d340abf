/*
 * Drives equipment skills that pay coins, change stage event records, add claws or alter item
 * uses, and checks the run state they leave behind. A test builds a run with NewRun, grants skills
 * by id through Equip, offers events to the situation and then reads the run data, the inventory,
 * a stat or an item. Several skills remember how often they have acted, so the number and order of
 * offers within a test is part of what it checks. The stage events are small classes bound by name
 * in Registration, because the skills tested here need little more than an event's type, fortune
 * and interface.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "config/binding/binded.h"
#include "config/binding/bound_interfaces.h"
#include "content/testing/content_situation.h"
#include "core/json/json_convert_data.h"
#include "platform/tasks/task.h"
#include "run/chance_based_stage_event.h"
#include "run/entities/entity_json.h"
#include "run/entities/guid_provider.h"
#include "run/entities/inventory.h"
#include "run/entities/item_entity.h"
#include "run/item_usage.h"
#include "run/stage_event.h"
#include "run/stage_event_state_data.h"

namespace Game::Passives::EquipmentSkills {
namespace {

using Content::Testing::StatOf;
using Quendar::Core::TypeBinder::Binder;
using Testing::BattleSituation;
using Testing::SituationStats;

// A stage event that only answers its type, group and fortune.
template <StageEventType kType, FortuneType kFortune>
class TestEvent : public virtual IStageEvent {
public:
    // Merchant reports the Fortune group as well, so the test events differ only in type, fortune
    // and whether they are chance-based.
    EventGroup Group() const override { return EventGroup::Fortune; }
    Game::FortuneType FortuneType() const override { return kFortune; }
    StageEventType Type() const override { return kType; }
    void Inject(BaseGameplayModeData&, IStageEventExecuter&, ICombatWorld&) override {}
    platform::Task<> EnterAsync(std::shared_ptr<Data>, platform::CancellationToken) override {
        return platform::CompletedTask();
    }
    platform::Task<> SelectAsync(const std::vector<Gameplay::StageEvents::ChoiceIndex>&,
                                 platform::CancellationToken) override {
        return platform::CompletedTask();
    }
};

// The added interface is what sets this apart from a plain TestEvent. Merchant is bound without
// it, which is why the success rate test expects three rates and not four.
template <StageEventType kType, FortuneType kFortune>
class ChanceEvent final : public TestEvent<kType, kFortune>, public IChanceBasedStageEvent {};

// Makes an item usable; what it does is not looked at here.
class NoUsage final : public IItemUsage {
public:
    void Execute(BaseGameplayModeData&, EventContext&) override {}
};

// Handed to BattleSituation as its registration step. The content bindings go in first and the
// test's own item usages and stage events are added by key after them. Item 1010 is not in the
// list; the small-grab test uses it as the item that does not count as usable.
void Registration() {
    Content::RegisterBindings();
    for (const char* key : {"item_1001", "item_1002", "item_1004", "item_1009"})
        Binder<IItemUsage>::Register<NoUsage>(key);
    Binder<IStageEvent>::Register<ChanceEvent<StageEventType::CursedCoin, FortuneType::Bad>>("CursedCoin");
    Binder<IStageEvent>::Register<ChanceEvent<StageEventType::HiddenStash, FortuneType::Lucky>>(
        "HiddenStash");
    Binder<IStageEvent>::Register<ChanceEvent<StageEventType::SpikeTrap, FortuneType::Normal>>("SpikeTrap");
    Binder<IStageEvent>::Register<TestEvent<StageEventType::Merchant, FortuneType::Normal>>("Merchant");
}

// Puts a new StageEventStateData into the run. EnterEvent and several tests write through that
// pointer without a null check, so a run for them must come from here.
std::unique_ptr<BattleSituation> NewRun(SituationStats stats = {}) {
    auto s = std::make_unique<BattleSituation>(&Registration, stats);
    s->Data().stageEventData = std::make_shared<StageEventStateData>();
    return s;
}

// The grant itself sets off skills that react to being added: StageRecordsOfTheRun offers no event
// after it. Anything such a skill reads has to be in place before this call.
void Equip(BattleSituation& s, int32_t id) {
    s.Grant(s.Player(), PassiveType::EquipmentSkill, id, 1, "");
}

// The player is both source and target, so the event passes as the player's own whichever side a
// skill looks at.
void OfferOwn(BattleSituation& s, EventType type) {
    s.Offer(EventContext(type, s.Player(), s.Player()));
}

// The record is replaced before the event is offered, because the fortune skills judge the current
// record. In the other order they would pay for the previous event.
void EnterEvent(BattleSituation& s, StageEventType type) {
    s.Data().stageEventData->currentStageEventData = std::make_shared<Gameplay::StageEvents::Data>(type);
    OfferOwn(s, EventType::StageEventEntered);
}

int32_t Coins(BattleSituation& s) {
    return s.Player()->Inventory().GetCurrencyAmount(CurrencyType::Coin);
}

TEST(RunSkills, StartOfRunCurrenciesArePaidOnce) {
    auto s = NewRun();
    for (const int32_t id : {3014, 3017, 3018}) Equip(*s, id);
    OfferOwn(*s, EventType::StartingAdventure);
    // A repeat of the same event; without a limit the amounts below would be 2, 2 and 100.
    OfferOwn(*s, EventType::StartingAdventure);
    const auto& inventory = s->Player()->Inventory();
    EXPECT_EQ(inventory.GetCurrencyAmount(CurrencyType::PerkGem), 1);
    EXPECT_EQ(inventory.GetCurrencyAmount(CurrencyType::CraftGem), 1);
    EXPECT_EQ(inventory.GetCurrencyAmount(CurrencyType::Coin), 50);
}

// The lucky event lifts the total from 45 to 60, so 3031 pays 15. With the same 15 for the bad
// event, 3032's share of the first 45 is 30.
TEST(RunSkills, FortuneEventsPayByTheCurrentRecordsFortune) {
    auto s = NewRun();
    Equip(*s, 3031);
    Equip(*s, 3032);
    EnterEvent(*s, StageEventType::CursedCoin);  // bad: both
    EXPECT_EQ(Coins(*s), 45);
    EnterEvent(*s, StageEventType::HiddenStash);  // lucky: 3031 only
    EXPECT_EQ(Coins(*s), 60);
    EnterEvent(*s, StageEventType::SpikeTrap);  // normal: nothing
    EXPECT_EQ(Coins(*s), 60);
    s->Data().stageEventData->currentStageEventData.reset();
    OfferOwn(*s, EventType::StageEventEntered);  // no current record: nothing
    EXPECT_EQ(Coins(*s), 60);
}

TEST(RunSkills, ChanceBasedEventsGainSuccessRate) {
    auto s = NewRun();
    Equip(*s, 3044);
    // A second raise would bring each rate to 0.4.
    OfferOwn(*s, EventType::PassiveAdded);  // once: no second raise
    const auto& rates = s->Data().stageEventData->additionalSuccessRate;
    EXPECT_EQ(rates.size(), 3u);  // the merchant is not chance-based
    for (const StageEventType type :
         {StageEventType::CursedCoin, StageEventType::HiddenStash, StageEventType::SpikeTrap})
        EXPECT_FLOAT_EQ(rates.at(type), 0.2f);
}

TEST(RunSkills, StageRecordsOfTheRun) {
    auto s = NewRun();
    // Filled in before the skills are granted, since the unlock happens during the grant and looks
    // for an entry that is already there.
    s->Data().stageEventData->stageEventFeatures[StageEventType::Merchant] = {
        {StageEventType::Merchant, "feature_gold-membership", false, false}};
    for (const int32_t id : {3022, 3033, 3042, 3051}) Equip(*s, id);
    EXPECT_TRUE(s->Data().stageEventData->stageEventFeatures.at(StageEventType::Merchant)[0].canBeUnlocked);
    EXPECT_TRUE(FeaturesExtensions::HasFlagFast(s->Data().alchemistData.features,
                                                AlchemistData::Features::GoldMaterialSubstitution));
    EXPECT_FLOAT_EQ(s->Data().campfire.effectMultiplier.Value(), 2);
    EXPECT_EQ(s->Data().merchant.extraReroll, 1);
}

// 3022 is granted alone here, and the entry differs from the one in the test above only by its
// feature name, so the name decides the unlock.
TEST(RunSkills, TheMembershipIsLeftAloneWhenTheMerchantLacksIt) {
    auto s = NewRun();
    s->Data().stageEventData->stageEventFeatures[StageEventType::Merchant] = {
        {StageEventType::Merchant, "feature_other", false, false}};
    Equip(*s, 3022);
    EXPECT_FALSE(s->Data().stageEventData->stageEventFeatures.at(StageEventType::Merchant)[0].canBeUnlocked);
}

TEST(RunSkills, TheBlacksmithGuaranteesEveryFourthAttempt) {
    auto s = NewRun();
    Equip(*s, 3030);
    for (int32_t attempt = 1; attempt <= 8; ++attempt) {
        // The flag goes back to false before each offer, so a true seen below was set by that
        // offer. It is expected at attempts 4 and 8.
        s->Data().blacksmithData = {attempt, false};
        EventContext context(EventType::ItemUpgrading, s->Player(), s->Player());
        context.ItemUpgrading.EventType = StageEventType::Blacksmith;
        s->Offer(context);
        EXPECT_EQ(s->Data().blacksmithData.isGuaranteedSuccess, attempt % 4 == 0) << attempt;
    }
}

TEST(RunSkills, TheFifteenthStagePaysOnce) {
    auto s = NewRun();
    Equip(*s, 3045);
    // The stage number counts from zero: 14 is the fifteenth stage. 15 is offered first, while the
    // single payment is still unspent, so a skill matching the wrong number would show up as
    // coins.
    s->Data().stage = 15;
    OfferOwn(*s, EventType::StageEventEntered);
    EXPECT_EQ(Coins(*s), 0);
    s->Data().stage = 14;
    OfferOwn(*s, EventType::StageEventEntered);
    OfferOwn(*s, EventType::StageEventEntered);
    EXPECT_EQ(Coins(*s), 90);
}

TEST(RunSkills, LeavingAShopWithNothingDonePays) {
    auto s = NewRun();
    Equip(*s, 3062);
    // The crossroads come first and pay nothing; the collector then pays 50 for the same event, so
    // the type of the current record makes the difference.
    s->Data().stageEventData->currentStageEventData =
        std::make_shared<Gameplay::StageEvents::Data>(StageEventType::TheCrossRoads);
    OfferOwn(*s, EventType::DoneNothingInStageEvent);
    EXPECT_EQ(Coins(*s), 0);
    s->Data().stageEventData->currentStageEventData =
        std::make_shared<Gameplay::StageEvents::Data>(StageEventType::Collector);
    OfferOwn(*s, EventType::DoneNothingInStageEvent);
    EXPECT_EQ(Coins(*s), 50);
}

TEST(RunSkills, EnemyItemsPayAtMostThreeTimes) {
    auto s = NewRun();
    Equip(*s, 3052);
    auto own = s->AddItem(1001);
    auto dropped = s->AddItem(1001);
    // The owner guid marks the item as an enemy's. It is the only thing the test changes between
    // this item and the player's own.
    dropped->ownerGuid = GuidProvider::NewGid(EntityType::Enemy);
    auto grab = [&](const std::shared_ptr<ItemEntity>& item) {
        s->Offer(EventContext(EventType::ItemGrabbed, s->Player(), item, nullptr));
    };
    grab(own);
    EXPECT_EQ(Coins(*s), 0);
    // Four grabs at 10 coins each stop at 30. The same item is grabbed each time, so the limit
    // counts payments and not distinct items.
    for (int i = 0; i < 4; ++i) grab(dropped);
    EXPECT_EQ(Coins(*s), 30);
}

TEST(RunSkills, ALimitHoldsAcrossASaveAndResume) {
    auto s = NewRun();
    Equip(*s, 3052);
    // Fetches the player and makes a new item on each call, so no entity pointer from before the
    // save is used after the read.
    auto grabEnemyItem = [&] {
        auto item = s->AddItem(1001);
        item->ownerGuid = GuidProvider::NewGid(EntityType::Enemy);
        s->Offer(EventContext(EventType::ItemGrabbed, s->Player(), item, nullptr));
    };
    grabEnemyItem();
    grabEnemyItem();
    const auto& settings = Quendar::Core::JsonConvertData::Settings();
    const std::string record = EntityRecords::WriteRunRecord(s->Data(), settings);
    // The rest of the test means nothing if the read fails, hence the assertion that stops it.
    ASSERT_TRUE(EntityRecords::ReadRunRecord(record, s->Data(), settings));
    s->Data().AfterRead();
    // Two payments were made before the save, so one is left. A count lost in the record would let
    // both grabs pay and end at 40.
    grabEnemyItem();
    grabEnemyItem();
    EXPECT_EQ(Coins(*s), 30);
}

TEST(RunSkills, ASecondChanceAfterTheFirstLostNormalBattle) {
    auto s = NewRun(SituationStats{.currentHealth = 0, .maxHealth = 200});
    Equip(*s, 3010);
    // A lost boss battle neither heals nor uses up the chance, as the heal at the normal battle
    // below shows: 40 is a fifth of the 200 maximum.
    s->Battle().battleDifficulty = BattleDifficulty::Boss;
    OfferOwn(*s, EventType::LosingCombat);
    EXPECT_FLOAT_EQ(StatOf(*s->Player(), StatType::CurrentHealth), 0);
    s->Battle().battleDifficulty = BattleDifficulty::Normal;
    OfferOwn(*s, EventType::LosingCombat);
    EXPECT_FLOAT_EQ(StatOf(*s->Player(), StatType::CurrentHealth), 40);
    // Health is put back to 0 so that a second heal would be visible.
    Testing::BattleSituation::SetStats(*s->Player(), SituationStats{.currentHealth = 0, .maxHealth = 200});
    OfferOwn(*s, EventType::LosingCombat);  // once per run
    EXPECT_FLOAT_EQ(StatOf(*s->Player(), StatType::CurrentHealth), 0);
}

size_t Claws(BattleSituation& s) {
    return s.Player()->ClawManager().ClawIndices.size();
}

// The list of used items is set before the event goes out, because the claw skills judge the grab
// by it.
void EndGrab(BattleSituation& s, ItemList used) {
    s.Battle().itemUsedThisGrab = std::move(used);
    OfferOwn(s, EventType::GrabEnded);
}

TEST(RunSkills, ExtraClawsAfterSmallGrabsAtMostThreeTimes) {
    auto s = NewRun();
    Equip(*s, 3019);
    const size_t before = Claws(*s);
    EndGrab(*s, {s->AddItem(1001), s->AddItem(1001)});  // two usable: none
    EXPECT_EQ(Claws(*s), before);
    // An empty grab counts as small. This one and the next give a claw each; of the two further
    // empty grabs only one still pays, ending at three.
    EndGrab(*s, {});
    EndGrab(*s, {s->AddItem(1001), s->AddItem(1010)});  // one usable and a fluffy one
    EXPECT_EQ(Claws(*s), before + 2);
    EndGrab(*s, {});
    EndGrab(*s, {});
    EXPECT_EQ(Claws(*s), before + 3);
}

TEST(RunSkills, ExtraClawsAfterGrabsOfThreeMaterialsAtMostTwice) {
    auto s = NewRun();
    Equip(*s, 3050);
    const size_t before = Claws(*s);
    // Three items but two materials, so the count is of different materials and not of items.
    EndGrab(*s, {s->AddItem(1002), s->AddItem(1004), s->AddItem(1004)});  // wood and iron
    EXPECT_EQ(Claws(*s), before);
    for (int i = 0; i < 3; ++i) EndGrab(*s, {s->AddItem(1002), s->AddItem(1004), s->AddItem(1009)});
    EXPECT_EQ(Claws(*s), before + 2);
}

// Reads through temporaryData and triggerTimes unchecked, so the item must have both.
float TriggerTimes(const ItemEntity& item) {
    return item.temporaryData->triggerTimes->Value();
}

TEST(RunSkills, TheFifthItemOfATurnAndTheThirdClawsItemRunMoreTimes) {
    auto s = NewRun();
    Equip(*s, 3041);
    Equip(*s, 3061);
    auto use = [&](const std::shared_ptr<ItemEntity>& item) {
        s->Offer(EventContext(EventType::UsingItem, s->Player(), item, nullptr));
    };
    auto fifth = s->AddItem(1001);
    const float base = TriggerTimes(*fifth);
    // Four items already used make the next one the fifth. The item in use is not in the list yet
    // when its event is offered.
    for (int i = 0; i < 4; ++i) s->Battle().itemUsedThisTurn.push_back(s->AddItem(1001));
    use(fifth);
    EXPECT_FLOAT_EQ(TriggerTimes(*fifth), base + 1);
    s->Battle().itemUsedThisTurn.push_back(fifth);
    auto sixth = s->AddItem(1001);
    use(sixth);
    EXPECT_FLOAT_EQ(TriggerTimes(*sixth), base);

    // An empty list keeps 3041 out of the way, so the extra run below can come only from 3061. The
    // token index counts from one here: 2 gives nothing, 3 does.
    s->Battle().itemUsedThisTurn.clear();
    auto third = s->AddItem(1001);
    s->Battle().currentTokenIndexThisTurn = 2;
    use(third);
    EXPECT_FLOAT_EQ(TriggerTimes(*third), base);
    s->Battle().currentTokenIndexThisTurn = 3;
    use(third);
    EXPECT_FLOAT_EQ(TriggerTimes(*third), base + 1);
}

TEST(RunSkills, FluffyItemsTurnToGoldAtEveryTurn) {
    auto s = NewRun();
    Equip(*s, 3053);
    auto fluffy = s->AddItem(1010);
    auto other = s->AddItem(1001);
    OfferOwn(*s, EventType::StartingTurn);
    // The item changes in place: the pointer taken before the turn shows the new id.
    EXPECT_EQ(fluffy->configId.MainId(), 1009);
    EXPECT_EQ(other->configId.MainId(), 1001);
}

}  // namespace
}  // namespace Game::Passives::EquipmentSkills

// The equipment skills that reach into the merchant and the cross-roads, on the real skill classes.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "config/binding/binded.h"
#include "config/binding/binders.h"
#include "config/tables/battle/passive_config.h"
#include "config/tables/stage_events/campaign_chapter_config.h"
#include "config/tables/stage_events/merchant_event_config.h"
#include "content/passives/equipment_skills/equipment_skills.h"
#include "run/operations/passive_operations.h"
#include "run/services/ports/ads_service.h"
#include "run/stage_event_state_data.h"
#include "stage_events/contract/register_stage_event.h"
#include "stage_events/events/event_test_fixture.h"
#include "stage_events/events/merchant.h"
#include "stage_events/events/the_cross_roads.h"

namespace Game::StageEvents {
namespace {

using Passives::EquipmentSkills::EquipmentSkill_3022;
using Passives::EquipmentSkills::EquipmentSkill_3023;
using Passives::EquipmentSkills::EquipmentSkill_3051;
using Passives::EquipmentSkills::EquipmentSkill_3062;
using Quendar::Core::TypeBinder::Binded;
using Quendar::Core::TypeBinder::Binder;
using Quendar::RandomGenerators::WeightElement;

// The merchant on the trading fixture: chapter 1 sells Common to Epic items and one Common perk
// at reward level 1, the shipped price rows, a recording advert service, the four skills bound
// and a new run's merchant records.
class MerchantSkillsTest : public Testing::EventFixture {
protected:
    void SetUp() override {
        EventFixture::SetUp();
        Config::CampaignChapterRecord chapter;
        chapter.id = 1;
        // Both pools name reward level 1, so the single weight rows keyed 1 below serve the item
        // and the perk draws.
        chapter.merchantItemRewardLevelPools = {{1, 1}};
        chapter.merchantPerkRewardLevelPools = {{1, 1}};
        set->Campaigns.ChapterConfig = Table<Config::CampaignChapterConfig>(std::vector{chapter});
        set->ItemRarityWeightConfig =
            Table<Config::RarityWeightConfig>(std::vector{Config::RarityWeightRecord{
                1,
                {WeightElement<Rarity>(Rarity::Common, 1.0f), WeightElement<Rarity>(Rarity::Uncommon, 1.0f),
                 WeightElement<Rarity>(Rarity::Rare, 1.0f), WeightElement<Rarity>(Rarity::Epic, 1.0f)}}});
        set->PerkRarityWeightConfig = Table<Config::RarityWeightConfig>(
            std::vector{Config::RarityWeightRecord{1, {WeightElement<Rarity>(Rarity::Common, 1.0f)}}});
        // Three perk slots are filled from these two rows: 1002 can be stacked twice, and the
        // filler 1000, which may repeat, covers the rest.
        set->Passive.PerkConfig = Table<Config::PassiveConfig>(
            std::vector{Config::PassiveRecord{1000, ClassType::General, Categories::All, 0, false,
                                              Rarity::Common, UsageScope::Permanent, 0, "perk_1002", ""},
                        Config::PassiveRecord{1002, ClassType::General, Categories::Strength, 2, false,
                                              Rarity::Common, UsageScope::Permanent, 0, "perk_1002", ""}});
        set->MerchantEventConfig = Table<Config::MerchantEventConfig>(
            std::vector{Config::MerchantEventRecord{1, {30, 50, 80, 120, 200, 300}},
                        Config::MerchantEventRecord{2, {2, 3, 4, 5, 6, 7}}});
        run->chapterId = 1;

        // The passive bindings are emptied and built again once the four skills are registered,
        // because Equip names a skill by its key alone and the lookup has to know it.
        Binded<IPassiveLogic>::ResetForTesting();
        Binder<IPassiveLogic>::Register<EquipmentSkill_3022>(EquipmentSkill_3022::KEY);
        Binder<IPassiveLogic>::Register<EquipmentSkill_3023>(EquipmentSkill_3023::KEY);
        Binder<IPassiveLogic>::Register<EquipmentSkill_3051>(EquipmentSkill_3051::KEY);
        Binder<IPassiveLogic>::Register<EquipmentSkill_3062>(EquipmentSkill_3062::KEY);
        Binded<IPassiveLogic>::Init(std::make_shared<Config::PassiveLogicBinder>());
        // Both events and the membership are registered before the Init calls that bind them, and
        // the merchant is fetched after that.
        Gameplay::StageEvents::RegisterStageEvent<Merchant>();
        Gameplay::StageEvents::RegisterStageEvent<TheCrossRoads>();
        Binder<IFeature>::Register<Merchant::GoldMemberShip>(Merchant::GoldMemberShip::KEY);
        Binded<IStageEvent>::Init(std::make_shared<Config::StageEventBinder>());
        Binded<IFeature>::Init(std::make_shared<Config::FeatureBinder>());
        // This is the same bound instance that the cross-roads enters, so a test can read through
        // `merchant` the offers of a visit that the fork started.
        merchant = std::dynamic_pointer_cast<Merchant>(Binded<IStageEvent>::Get("Merchant"));
        // New state data already holds the merchant's feature record with both flags down, which
        // is where the membership test starts from.
        run->stageEventData = std::make_shared<StageEventStateData>();
        ads = std::make_shared<GameSystem::RecordingAdsService>();
        GameSystem::Port<GameSystem::IAdsService>::Install(ads);
        SetCoins(300);
    }
    void TearDown() override {
        // The port and the bindings are static and outlive the fixture, so they are cleared to
        // keep this test's recorder and events out of the next one.
        GameSystem::Port<GameSystem::IAdsService>::ResetForTesting();
        Binded<IFeature>::ResetForTesting();
        Binder<IFeature>::ResetForTesting();
        Binded<IStageEvent>::ResetForTesting();
        Binder<IStageEvent>::ResetForTesting();
        EventFixture::TearDown();
    }
    template <class T, class Row>
    static std::shared_ptr<T> Table(std::vector<Row> rows) {
        auto table = std::make_shared<T>();
        // A rejected row is reported with EXPECT because gtest's ASSERT macros need a function
        // that returns void; the table is handed back either way.
        EXPECT_FALSE(table->SetRecords(std::move(rows)).IsErr());
        return table;
    }
    // The hero equips the skill through the rules, which raise its PassiveAdded and resolve it.
    void Equip(const char* key) {
        // The request gets a scope of its own, and its actions are triggered before that scope is
        // dropped. The skill has therefore taken effect when Equip returns, and a test can read
        // extraReroll straight afterwards.
        auto& scope = *run->triggerScope;
        scope.New("equip", EventContext::Empty);
        Gameplay::Operations::PassiveOperations::Add(
            *run, AddingPassiveRequest(PassiveType::EquipmentSkill, std::string(key), 1, key),
            EventContext(EventType::None, run->player, run->player));
        BaseGameplayModeData::TriggerAllActionInScope(scope, *run);
        scope.DropCurrentScope();
    }
    void Enter() {
        // Inject supplies the run, executer and world that the visit works on, so it goes first.
        // EnterAsync gets no record here; a test whose skill looks at the current record sets one
        // with Current.
        merchant->Inject(*run, executer, world);
        Done(merchant->EnterAsync(nullptr, {}));
    }
    // Row 2's chance of a rarity; the tables are read when a visit starts.
    void SetChance(Rarity rarity, float chance) {
        upgrades[1].successRateByRarities[static_cast<size_t>(rarity)] = chance;
        InstallUpgrades();
    }
    // An attempt that may wait for the failure panel: frames are stepped until it ends.
    Quendar::Core::Result<> Attempt() {
        auto task = merchant->Upgrades()->ExchangeAsync(0, {});
        // The wait is bounded at 10 frames, about 0.17 s of stepped time, so an attempt that never
        // ends shows up in the check below instead of looping forever.
        for (int i = 0; i < 10 && !task.IsCompleted(); ++i) platform::FrameLoop::Main().Step(1.0 / 60.0);
        EXPECT_TRUE(task.IsCompleted());
        return task.Result();
    }
    // The day as the executing state opens it: the record is the run's current one.
    std::shared_ptr<Gameplay::StageEvents::Data> Current(StageEventType type) {
        auto record = std::make_shared<Gameplay::StageEvents::Data>(type);
        run->stageEventData->currentStageEventData = record;
        return record;
    }

    std::shared_ptr<Merchant> merchant;
    std::shared_ptr<GameSystem::RecordingAdsService> ads;
};

// With extraReroll 1 the limit is 1 + 1 = 2. At count 0 a free reroll is left (1 - 0 > 0), at
// count 1 none is (1 - 1 = 0) so the advert is shown, and at count 2 the limit is reached and the
// call is refused.
TEST_F(MerchantSkillsTest, TheRerollSkillAddsAFreeRerollBeforeTheAdvert) {
    Equip(EquipmentSkill_3051::KEY);
    EXPECT_EQ(run->merchant.extraReroll, 1);
    Enter();
    EXPECT_EQ(merchant->MaxRerollTimes(), 2);
    ASSERT_FALSE(Done(merchant->RerollAsync({})).IsErr());
    EXPECT_TRUE(ads->shown.empty());  // the skill's reroll is free
    ASSERT_FALSE(Done(merchant->RerollAsync({})).IsErr());
    EXPECT_EQ(ads->shown, (std::vector<std::string>{"watch_ads_to_merchant_store_reroll"}));
    EXPECT_EQ(merchant->CurrentRerollTimes(), 2);
    EXPECT_TRUE(Done(merchant->RerollAsync({})).IsErr());
}

TEST_F(MerchantSkillsTest, TheMembershipSkillPutsTheMembershipOnSale) {
    Enter();
    EXPECT_EQ(merchant->GetGoldMemberShipFeatureState(), GoodsState::OutOfStock);
    // The skill is equipped in the middle of the visit and the state changes without a second
    // Enter, because the membership is judged from the run's record at the time of the call. The
    // price is 50, hence 300 - 50 = 250.
    Equip(EquipmentSkill_3022::KEY);
    EXPECT_EQ(merchant->GetGoldMemberShipFeatureState(), GoodsState::CanBuy);
    ASSERT_FALSE(Done(merchant->PurchaseGoldMemberShipAsync({})).IsErr());
    EXPECT_EQ(Coins(), 250);
    EXPECT_EQ(merchant->GetGoldMemberShipFeatureState(), GoodsState::AlreadyOwned);
}

TEST_F(MerchantSkillsTest, TheUpgradeBonusSkillPaysTenOnASuccessOnly) {
    Give(1100);  // Uncommon: 75 at row 2
    Equip(EquipmentSkill_3023::KEY);
    SetChance(Rarity::Uncommon, 100);
    Enter();
    ASSERT_FALSE(Attempt().IsErr());
    EXPECT_EQ(Coins(), 300 - 75 + 10);
    SetChance(Rarity::Uncommon, 0);
    // A second visit is started so that the changed chance is read. The item is now one rank
    // higher and costs 75 again: 235 - 75 = 160, with no bonus for the failure.
    Enter();
    EXPECT_EQ(Attempt().Message.value_or(""), "Upgrade failed");
    EXPECT_EQ(Coins(), 300 - 75 + 10 - 75);
}

TEST_F(MerchantSkillsTest, TheLeaveEmptyHandedSkillPaysAtAMerchantDayButNotAtTheCrossRoads) {
    Equip(EquipmentSkill_3062::KEY);
    // A merchant day of its own: leaving with nothing done pays 50.
    Current(StageEventType::Merchant);
    Enter();
    Done(merchant->SelectAsync({Gameplay::StageEvents::ChoiceIndex(-1)}, {}));
    EXPECT_EQ(Coins(), 350);

    // The cross-roads' merchant: the current record stays the fork's, so the skill sees 270.
    SetCoins(300);
    // From here the current record belongs to the fork. Entering the merchant through choice 1
    // leaves it in place, so the skill does not see a merchant day and pays nothing on leaving.
    auto record = Current(StageEventType::TheCrossRoads);
    auto fork = std::dynamic_pointer_cast<TheCrossRoads>(Binded<IStageEvent>::Get("TheCrossRoads"));
    fork->Inject(*run, executer, world);
    Done(fork->EnterAsync(record, {}));
    Done(fork->SelectAsync({Gameplay::StageEvents::ChoiceIndex(1)}, {}));
    ASSERT_EQ(merchant->Items()->goods().size(), 6u);
    Done(merchant->SelectAsync({Gameplay::StageEvents::ChoiceIndex(-1)}, {}));
    EXPECT_EQ(executer.Calls().back(), "EndDay");
    EXPECT_EQ(static_cast<int32_t>(run->stageEventData->currentStageEventData->eventEventType), 270);
    // The coins were set back to 300 before the fork, so an unwanted payment would read 350 as in
    // the first half.
    EXPECT_EQ(Coins(), 300);
}

}  // namespace
}  // namespace Game::StageEvents

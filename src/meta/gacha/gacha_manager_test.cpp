/*
 * Rolls banners with a roller that follows the pity protocol, then checks on which rolls the
 * triggers fire, what the stored counters hold and what a batch of rolls costs. A roll passes from
 * the banner to the roller, which asks the pity system what is due and counts the roll there; the
 * counters end up in the record behind API. That record is shared by the banners of a test, so
 * set-up initializes it before a test body runs, and the reload tests rewrite its stored text and
 * initialize it again.
 */
#include "meta/gacha/gacha_manager.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "meta/testing/gacha_fixture.h"

namespace Game::RetentionLayer::GachaSystems {
namespace {

// Follows the roll protocol and answers the fired trigger's key, or -1 for a normal roll.
class ProtocolRoller final : public IGachaResultWeight<int32_t, int32_t> {
public:
    using IGachaResultWeight<int32_t, int32_t>::Gacha;
    // IsPity fills keys with the triggers that are due and index with the winner's place among
    // them. CountPity gets the winner together with that whole list, so a loser's counter can stay
    // where it is; a roll with nothing due goes to Count. A roll has to reach exactly one of the
    // two, or the counters no longer match the rolls made.
    int32_t Gacha(PitySystem<int32_t>& pity, std::span<const Id>) override {
        int32_t index = 0;
        std::vector<int32_t> keys;
        if (pity.IsPity(index, keys)) {
            const int32_t selected = keys.at(static_cast<size_t>(index));
            pity.CountPity(selected, keys, 1);
            return selected;
        }
        pity.Count(1);
        return -1;
    }
};

class PityTest : public Testing::GachaFixture {
protected:
    void SetUp() override {
        GachaFixture::SetUp();
        API::Initialize();
    }
    // The rolls (numbered from 1) on which each trigger fired.
    std::map<int32_t, std::vector<int32_t>> Fired(std::shared_ptr<PitySystem<int32_t>> pity, int32_t rolls) {
        GachaManager<int32_t, int32_t> banner;
        banner.Init(std::make_shared<ProtocolRoller>(), std::move(pity), Resource::Free);
        std::map<int32_t, std::vector<int32_t>> fired;
        // A key of 0 or more counts as a fired trigger, since a normal roll answers -1; triggers
        // tested through this helper need non-negative keys.
        for (int32_t roll = 1; roll <= rolls; ++roll)
            if (const int32_t key = banner.Gacha(); key >= 0) fired[key].push_back(roll);
        return fired;
    }
};

TEST_F(PityTest, TriggersOfTenAndFiftyFireOnTheirRollsAndTheLoserFiresNext) {
    auto pity = std::make_shared<PitySystem<int32_t>>("X", std::map<int32_t, int32_t>{{10, 0}, {50, 1}});
    const auto fired = Fired(pity, 110);
    // Both triggers are due on roll 50, where their counters read 50. The trigger of 50 wins and
    // the other counter stays at 50, so it is due again on roll 51. From there it runs one behind:
    // it reads 60 on roll 61 and 100 on roll 101, which is why roll 100 has a single winner.
    EXPECT_EQ(fired.at(0), (std::vector<int32_t>{10, 20, 30, 40, 51, 61, 71, 81, 91, 101}));
    EXPECT_EQ(fired.at(1), (std::vector<int32_t>{50, 100}));
    EXPECT_EQ(API::GetData()->pityTimes.at("pity_trigger_X_10"), 110);  // it lost once
    EXPECT_EQ(API::GetData()->pityTimes.at("pity_trigger_X_50"), 111);
}

TEST_F(PityTest, ALoneTriggerOfOneOrMinusOneFiresEveryRollAndZeroNever) {
    struct Case {
        int32_t pity;
        size_t fires;
    };
    for (const Case c : {Case{1, 12}, Case{-1, 12}, Case{0, 0}}) {
        SCOPED_TRACE(c.pity);
        // The name includes the trigger, so the three cases count under different keys and don't
        // continue each other's counters.
        const auto fired =
            Fired(std::make_shared<PitySystem<int32_t>>("lone" + std::to_string(c.pity),
                                                        std::map<int32_t, int32_t>{{c.pity, 7}}),
                  12);
        EXPECT_EQ(fired.contains(7) ? fired.at(7).size() : 0u, c.fires);
    }
}

TEST_F(PityTest, NothingDueAndTheBannerWithoutPity) {
    PitySystem<int32_t> pity("Y", std::map<int32_t, int32_t>{{10, 0}});
    // The outputs start with stale values to show that IsPity overwrites them even when it returns
    // false.
    int32_t index = 99;
    std::vector<int32_t> keys{5};
    EXPECT_FALSE(pity.IsPity(index, keys));
    EXPECT_EQ(index, 0);
    EXPECT_TRUE(keys.empty());

    NonPitySystem<int32_t> none;
    keys = {5};
    EXPECT_FALSE(none.IsPity(index, keys));
    EXPECT_EQ(index, -1);
    EXPECT_TRUE(keys.empty());

    GachaManager<int32_t, int32_t> banner;
    // With a null pity the roller is still handed a pity system and calls Count(1) on it, yet no
    // counter may appear in the record.
    banner.Init(std::make_shared<ProtocolRoller>(), nullptr, Resource::Free);
    EXPECT_EQ(banner.GetPityTrigger(3), 0);
    EXPECT_EQ(banner.GetBannerName(), "");
    EXPECT_EQ(banner.Gacha(), -1);
    EXPECT_TRUE(API::GetData()->pityTimes.empty());
}

TEST_F(PityTest, CounterKeysReadingsAndTheConstructorForms) {
    // The first form keeps the input's order for the counter keys; its trigger table is sorted.
    PitySystem<int32_t> listed("Z", std::vector<std::pair<int32_t, int32_t>>{{4, 50}, {2, 10}});
    ASSERT_EQ(listed.PityTriggerCounterKeys().size(), 2u);
    EXPECT_EQ(listed.PityTriggerCounterKeys()[0], (std::pair<int32_t, std::string>{4, "pity_trigger_Z_50"}));
    EXPECT_EQ(listed.PityTriggerCounterKeys()[1], (std::pair<int32_t, std::string>{2, "pity_trigger_Z_10"}));
    EXPECT_EQ(listed.PityTriggers().begin()->first, 10);
    // Two keys on the same trigger would share one counter key, so the constructor raises.
    EXPECT_THROW(PitySystem<int32_t>("Z", std::vector<std::pair<int32_t, int32_t>>{{1, 10}, {2, 10}}),
                 platform::Exception);

    // The counter was absent and reads as 1, so adding 6 stores 7.
    API::IncreasePityCounter("pity_trigger_Z_50", 6);
    EXPECT_EQ(listed.GetPityTimes(2), 1);
    EXPECT_EQ(listed.GetPityTimes(4), 7);
    // A key that is not a trigger reads the first trigger added.
    EXPECT_EQ(listed.GetPityTimes(9), 7);

    PitySystem<int32_t> empty("E", std::map<int32_t, int32_t>{});
    try {
        (void)empty.GetPityTimes(0);
        FAIL() << "a system without triggers has no counter to read";
    } catch (const platform::Exception& e) {
        EXPECT_EQ(e.Kind(), platform::ExceptionKind::InvalidOperation);
    }
}

TEST_F(PityTest, ReArmingAndRenamingKeepTheStoredCounters) {
    GachaManager<int32_t, int32_t> banner;
    auto pity = std::make_shared<PitySystem<int32_t>>("R", std::map<int32_t, int32_t>{{3, 0}});
    banner.Init(std::make_shared<ProtocolRoller>(), pity, Resource::Free);
    (void)banner.Gacha();
    (void)banner.Gacha();
    // Two rolls took the counter from 1 to 3. Arming the banner again must not reset it, so the
    // next roll is the third and fires.
    banner.Init(std::make_shared<ProtocolRoller>(), pity, Resource::Free);
    EXPECT_EQ(banner.GetPityTrigger(0), 3);
    EXPECT_EQ(banner.Gacha(), 0);
    // Renamed: new counters from 1; the old key stays in the record.
    banner.Init(std::make_shared<ProtocolRoller>(),
                std::make_shared<PitySystem<int32_t>>("R2", std::map<int32_t, int32_t>{{3, 0}}),
                Resource::Free);
    EXPECT_EQ(banner.GetPityTrigger(0), 1);
    EXPECT_EQ(banner.GetBannerName(), "R2");
    EXPECT_EQ(API::GetData()->pityTimes.at("pity_trigger_R_3"), 4);
    // Every increment saved the whole record.
    EXPECT_NE(Stored("GachaData")->find("\"pity_trigger_R_3\":4"), std::string::npos);
}

TEST_F(PityTest, CostOfRollsAgainstTheWallet) {
    GachaManager<int32_t, int32_t> banner;
    const Resource gems = Resource::Currency(CurrencyType::Diamond, 10);
    banner.Init(std::make_shared<ProtocolRoller>(), nullptr, gems);
    Inventories::AddResource(Resource::Currency(CurrencyType::Diamond, 25));
    struct Case {
        int32_t rolls;
        GoodsState state;
        int32_t total;
        bool free;
    };
    // At 10 a roll against 25 gems, two rolls cost 20 and fit, while three would cost 30. An
    // unaffordable batch reports the free resource with amount 0 instead of the missing price;
    // zero rolls cost 0 but keep the gem kind.
    for (const Case c : {Case{2, GoodsState::CanBuy, 20, false}, Case{3, GoodsState::CannotAfford, 0, true},
                         Case{0, GoodsState::CanBuy, 0, false}}) {
        SCOPED_TRACE(c.rolls);
        Resource total;
        EXPECT_EQ(banner.GetCost(c.rolls, total), c.state);
        EXPECT_EQ(total.amount, c.total);
        EXPECT_EQ(total.CompareKind(Resource::Free), c.free);
        if (!c.free) {
            EXPECT_TRUE(total.CompareKind(gems));
        }
    }
}

TEST_F(PityTest, ARecordOfAnotherVersionStartsEveryCounterAgain) {
    API::IncreasePityCounter("pity_trigger_V_10", 5);
    // The save queued by the increment has to land before the store is written by hand, or it
    // could replace the text under test.
    queue->Flush();
    store->Write("GachaData", R"({"Version":2,"pityTimes":{"pity_trigger_V_10":6}})");
    Restart();
    API::Initialize();
    EXPECT_EQ(API::GetPityTimes("pity_trigger_V_10"), 1);
    EXPECT_TRUE(API::GetData()->pityTimes.empty());
    EXPECT_EQ(API::GetData()->Version, 1);
}

TEST_F(PityTest, AnUnreadableRecordIsKeptAsideAndStartsAgain) {
    queue->Flush();
    store->Write("GachaData", "{not json");
    Restart();
    API::Initialize();
    EXPECT_EQ(API::GetPityTimes("anything"), 1);
    bool keptAside = false;
    // The key of the kept copy is matched by its prefix only, because the rest of it is not fixed
    // here.
    for (const auto& key : store->Keys()) keptAside |= key.starts_with("GachaData.bad.");
    EXPECT_TRUE(keptAside);
}

}  // namespace
}  // namespace Game::RetentionLayer::GachaSystems

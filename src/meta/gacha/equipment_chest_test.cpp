/*
 * Exercises chest rolls from the single roller up to the debug command. Fixed seeds and a scripted
 * shared source make results exact, and handmade records isolate one rule at a time, while records
 * 11 to 13 come from the loaded table. Pity counters start at 1, so an expected counter is 1 plus
 * the rolls made when no due trigger was passed over. The fixture sets up the gacha API before
 * each test, because the pity systems read and write their counters through it.
 */
#include "meta/gacha/equipment_chest.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "meta/testing/gacha_fixture.h"
#include "platform/console.h"
#include "platform/debug_console/debug_console.h"
#include "platform/random/testing/scripted_random_source.h"

namespace Game::RetentionLayer::GachaSystems {
namespace {

using Config::EquipmentChestGachaRecord;
using Config::Gacha::PityPresetResourceJsonConverter;
using Config::Gacha::PoolJsonConverter;

// Builds a record from the configuration's text forms. In a pool row such as 0~1~70~3, the last
// three fields are id 1, amount 70 and weight 3; semicolons separate rows. A pity preset puts its
// pity count before a quoted pool, as in 2~'0~5~3~1'. Empty text gives no rows or no presets.
EquipmentChestGachaRecord Chest(const std::string& pools, const std::string& pities, int32_t spread) {
    EquipmentChestGachaRecord record;
    record.id = 90;
    record.pools = PoolJsonConverter::Parse(pools);
    record.pities = PityPresetResourceJsonConverter::Parse(pities);
    record.mainCost = Resource::Currency(CurrencyType::Diamond, 10);
    record.resourceErrorRange = spread;
    return record;
}

// Advances a bare state without a roller, giving the tests an independent count of how many steps
// a roll consumed.
uint32_t Steps(uint32_t state, int n) {
    for (int i = 0; i < n; ++i) state = platform::RandomStream::Step(state);
    return state;
}

class ChestTest : public Testing::GachaFixture {
protected:
    void SetUp() override {
        GachaFixture::SetUp();
        API::Initialize();
    }
};

TEST_F(ChestTest, ShippedGoldChestFromSeed12345) {
    const auto& record = EquipmentChestBanners::Record(12);
    // The amounts below include spread drawn from this range, so with another value they would
    // mean nothing and the test stops here.
    ASSERT_EQ(record.resourceErrorRange, 20);
    auto roller = std::make_shared<StandardEquipmentChestWeight>(record, 12345u);
    EXPECT_EQ(roller->State(), platform::RandomStream::Step(12345u));
    // Reports no due trigger and counts nothing, so every roll takes the pool path.
    NonPitySystem<int32_t> none;
    struct Expected {
        size_t index;
        int32_t amount;
    };
    // The second roll draws a spread of -2 on a one-piece row: -1, lifted to 1.
    for (const Expected e : {Expected{15, 12}, Expected{6, 1}, Expected{44, 21}}) {
        const Resource r = roller->Gacha(none);
        // Kind and amount are checked apart because the spread moves the amount away from the
        // configured row.
        EXPECT_TRUE(r.CompareKind(record.pools[e.index].data)) << e.index;
        EXPECT_EQ(r.amount, e.amount) << e.index;
    }
    EXPECT_EQ(roller->State(), 2188185676u);
    // One step from the constructor, then three rolls of three steps each: 9 more.
    EXPECT_EQ(roller->State(), Steps(platform::RandomStream::Step(12345u), 9));
}

TEST_F(ChestTest, ANormalRollTakesThreeStepsAndStaysInItsSpread) {
    for (const int32_t spread : {0, 2, 20}) {
        SCOPED_TRACE(spread);
        auto roller =
            std::make_shared<StandardEquipmentChestWeight>(Chest("0~0~50~1;0~1~70~3", "", spread), 777u);
        NonPitySystem<int32_t> none;
        uint32_t state = roller->State();
        for (int roll = 0; roll < 40; ++roll) {
            const Resource r = roller->Gacha(none);
            // The id tells which row was rolled. The amount could not: at a spread of 20 the rows
            // cover 30 to 70 and 50 to 90, which overlap.
            const int32_t configured = r.id == Id(0) ? 50 : 70;
            EXPECT_GE(r.amount, configured - spread);
            EXPECT_LE(r.amount, configured + spread);
            state = Steps(state, 3);
            EXPECT_EQ(roller->State(), state);
        }
    }
}

// A zero state stays zero under xorshift, so each draw gives its lowest value and the outcome can
// be worked out by hand.
TEST_F(ChestTest, SeedZeroPicksTheFirstPositiveWeightAtItsLowestAmount) {
    struct Case {
        int32_t spread;
        int32_t amount;
    };
    // From the configured 7: 7 - 0 = 7, 7 - 2 = 5, and 7 - 10 = -3, which is raised to 1.
    for (const Case c : {Case{0, 7}, Case{2, 5}, Case{10, 1}}) {
        SCOPED_TRACE(c.spread);
        // The first row has weight 0, so even the lowest draw must pass over it and land on id 1.
        StandardEquipmentChestWeight roller(Chest("0~0~5~0;0~1~7~1;0~2~9~4", "", c.spread), 0u);
        NonPitySystem<int32_t> none;
        for (int roll = 0; roll < 3; ++roll) {
            const Resource r = roller.Gacha(none);
            EXPECT_EQ(r.id, Id(1));
            EXPECT_EQ(r.amount, c.amount);
        }
        EXPECT_EQ(roller.State(), 0u);
    }
}

TEST_F(ChestTest, SameSeedSameResultsAndALoneElementAlwaysWins) {
    const auto& record = EquipmentChestBanners::Record(11);
    StandardEquipmentChestWeight a(record, 99u), b(record, 99u);
    NonPitySystem<int32_t> none;
    for (int roll = 0; roll < 20; ++roll) {
        const Resource x = a.Gacha(none), y = b.Gacha(none);
        EXPECT_TRUE(x.CompareKind(y));
        EXPECT_EQ(x.amount, y.amount);
    }
    // The only row has weight 0, yet it must still be returned instead of failing the roll.
    StandardEquipmentChestWeight lone(Chest("0~3~4~0", "", 0), 5u);
    for (int roll = 0; roll < 10; ++roll) EXPECT_EQ(lone.Gacha(none).id, Id(3));
}

TEST_F(ChestTest, APityRollPicksFromItsPresetWithTheSharedSourceAndNeverSpreads) {
    // The preset's weights are 1 and 2, so draws run up to 3: 0.5 falls in the first row (id 5)
    // and 2.5 in the second (id 6).
    platform::testing::ScopedScriptedRandom scripted({0.5f, 2.5f});
    auto banner = EquipmentChestBanners::Build(Chest("0~0~50~1", "2~'0~5~3~1;0~6~8~2'", 20), "pity_test", 4u);
    const Resource first = banner->Gacha();  // counter 1: normal
    EXPECT_EQ(first.id, Id(0));
    const Resource second = banner->Gacha();  // counter 2: the trigger of 2
    EXPECT_EQ(second.id, Id(5));
    EXPECT_EQ(second.amount, 3);
    // Two rolls but one shared draw: the normal roll used the roller's own generator.
    EXPECT_EQ(scripted->counters->floatDraws, 1);
    EXPECT_FLOAT_EQ(scripted->counters->lastFloatMax, 3.0f);
    (void)banner->Gacha();
    const Resource fourth = banner->Gacha();
    EXPECT_EQ(fourth.id, Id(6));
    EXPECT_EQ(fourth.amount, 8);
    // The counter went 1, 2, 3, 4, 5 over four rolls; the rolls that found it at 2 and 4 were the
    // pity ones.
    EXPECT_EQ(API::GetPityTimes("pity_trigger_pity_test_2"), 5);
}

TEST_F(ChestTest, BannersOfShippedRecordsAndTheirNames) {
    Testing::GachaFixture::Restart();
    API::Initialize();
    EquipmentChestBanners::seedSource = [] { return 12345u; };
    auto banner = EquipmentChestBanners::BuildShopBanner(12);
    EXPECT_EQ(banner->GetBannerName(), "equipment_chest_banner_12");
    EXPECT_TRUE(banner->Cost().CompareKind(EquipmentChestBanners::Record(12).mainCost));
    // The pair holds the preset's position, 0, and a counter key ending in its pity count, 10.
    EXPECT_EQ(banner->Pity().PityTriggerCounterKeys().at(0),
              (std::pair<int32_t, std::string>{0, "pity_trigger_equipment_chest_banner_12_10"}));
    // No pity presets: the banner never fires pity.
    auto plain = EquipmentChestBanners::Build(Chest("0~0~1~1", "", 0), "plain", 1u);
    for (int roll = 0; roll < 12; ++roll) EXPECT_EQ(plain->Gacha().id, Id(0));
}

TEST_F(ChestTest, FaultsOfAPoolOrAPresetFailTheRollAfterTheCountersMoved) {
    struct Case {
        const char* name;
        std::shared_ptr<PitySystem<int32_t>> pity;
        EquipmentChestGachaRecord record;
        std::string counterKey;
    };
    std::vector<Case> cases;
    // Counter 1 is not due for a trigger of 5, so the roll takes the normal path and meets the
    // empty pool there.
    cases.push_back({"empty pool",
                     std::make_shared<PitySystem<int32_t>>("a", std::map<int32_t, int32_t>{{5, 0}}),
                     Chest("", "5~'0~0~1~1'", 0), "pity_trigger_a_5"});
    // A trigger of 1 is due at once, but it points to position 3 while the record has a single
    // preset.
    cases.push_back({"position outside pities",
                     std::make_shared<PitySystem<int32_t>>("b", std::map<int32_t, int32_t>{{1, 3}}),
                     Chest("0~0~1~1", "1~'0~0~1~1'", 0), "pity_trigger_b_1"});
    auto emptyPreset = Chest("0~0~1~1", "", 0);
    // Added directly to the record: a due trigger whose preset has no rows.
    emptyPreset.pities.push_back({1, {}});
    cases.push_back({"empty preset",
                     std::make_shared<PitySystem<int32_t>>("c", std::map<int32_t, int32_t>{{1, 0}}),
                     emptyPreset, "pity_trigger_c_1"});
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        StandardEquipmentChestWeight roller(c.record, 3u);
        // The two pity cases also report their exception to the console before it reaches the
        // test.
        platform::ConsoleCapture capture(false);
        EXPECT_THROW(roller.Gacha(*c.pity), platform::Exception);
        // The start value 1 plus the failed roll, on both the normal and the pity path.
        EXPECT_EQ(API::GetPityTimes(c.counterKey), 2);
    }
}

// Inside this test API names the StandardChestSystems class, hiding the GachaSystems one used by
// the other tests.
TEST_F(ChestTest, StandardChestRecords) {
    using Config::ChestType;
    using StandardChestSystems::API;
    EXPECT_EQ(API::GetEquipmentChestConfigId(ChestType::Legendary), 13);
    EXPECT_EQ(API::GetEquipmentChestConfigId(ChestType::Gold), 12);
    EXPECT_EQ(API::GetEquipmentChestConfigId(ChestType::Silver), 11);
    for (const ChestType type : {ChestType::Limited, ChestType::None, static_cast<ChestType>(7)}) {
        try {
            (void)API::GetEquipmentChestConfigId(type);
            // Reached only when the call returned an id instead of throwing.
            ADD_FAILURE() << static_cast<int>(type);
        } catch (const platform::Exception& e) {
            EXPECT_EQ(e.Kind(), platform::ExceptionKind::ArgumentOutOfRange);
            EXPECT_NE(e.Message().find("chestType"), std::string::npos);
        }
    }
}

TEST(GachaRewardTest, EitherAResourceOrAnItemComparedByValue) {
    const GachaReward coins(Resource::Currency(CurrencyType::Gold, 5));
    EXPECT_EQ(coins.category, GachaReward::Category::Resource);
    EXPECT_FALSE(coins.equipmentModel.has_value());
    // Compared with a separately built reward, so equality has to rest on kind and amount.
    EXPECT_EQ(coins, GachaReward(Resource::Currency(CurrencyType::Gold, 5)));
    EXPECT_FALSE(coins == GachaReward(Resource::Currency(CurrencyType::Gold, 6)));
    const GachaReward item(Progressions::Equipments::EquipmentModel(3, 101, EquipmentRarity::Rare));
    EXPECT_EQ(item.category, GachaReward::Category::Equipment);
    EXPECT_FALSE(item.resource.has_value());
    EXPECT_FALSE(item == coins);
}

TEST_F(ChestTest, TheDebugRollAddsEachResultAndShowsThemOnce) {
    auto popups = std::make_shared<GameSystem::RecordingPopupController>();
    GameSystem::Port<GameSystem::IPopupController>::Install(popups);
    EquipmentChestBanners::seedSource = [] { return 12345u; };
    const auto before = Inventories::GetResources().size();
    // Zero rolls must complete without a popup, a grant or a counter change.
    auto none = API::GachaSim(12, 0);
    EXPECT_TRUE(none.IsCompletedSuccessfully());
    EXPECT_TRUE(popups->shown.empty());
    EXPECT_EQ(Inventories::GetResources().size(), before);
    EXPECT_EQ(API::GetPityTimes("pity_trigger_sim_limited_banner_10"), 1);

    std::vector<Resource> rolled;
    auto three = API::GachaSim(12, 3, [&](const Resource& r) { rolled.push_back(r); });
    EXPECT_TRUE(three.IsCompletedSuccessfully());
    ASSERT_EQ(rolled.size(), 3u);
    // The same record and seed as in the first test, hence the same amounts: 12, 1 and 21.
    EXPECT_EQ(rolled[0].amount, 12);
    // Each result reached the wallet (equipment goes on to the inventory, one piece at a time).
    EXPECT_EQ(links->granted.size(), 12u + 1u + 21u);
    EXPECT_EQ(popups->shown.size(), 1u);
    EXPECT_EQ(API::GetPityTimes("pity_trigger_sim_limited_banner_10"), 4);

    // An unknown record id comes back as a faulted task, not as an exception thrown from the call.
    auto missing = API::GachaSim(999, 1);
    EXPECT_TRUE(missing.IsFaulted());
    missing.MarkObserved();
    // The port is static and would otherwise keep this test's popup controller for the tests that
    // follow.
    GameSystem::Port<GameSystem::IPopupController>::ResetForTesting();
}

#ifndef CLAWRUN_RELEASE
TEST_F(ChestTest, TheConsoleStartsTheDebugRoll) {
    // Starts from a clear console before registering the commands, and clears it again at the end
    // so that they do not carry over.
    platform::DebugConsole::ResetForTesting();
    API::RegisterConsoleCommands();
    auto popups = std::make_shared<GameSystem::RecordingPopupController>();
    GameSystem::Port<GameSystem::IPopupController>::Install(popups);
    platform::ConsoleCapture capture(false);
    auto line = platform::DebugConsole::ExecuteAsync("gacha.sim 13 2");
    ASSERT_TRUE(line.IsCompleted());
    EXPECT_TRUE(line.Result());
    // Record 13 has a trigger of 30; two rolls take its counter from 1 to 3, which shows that both
    // arguments arrived.
    EXPECT_EQ(API::GetPityTimes("pity_trigger_sim_limited_banner_30"), 3);
    EXPECT_EQ(popups->shown.size(), 1u);
    GameSystem::Port<GameSystem::IPopupController>::ResetForTesting();
    platform::DebugConsole::ResetForTesting();
}
#endif

}  // namespace
}  // namespace Game::RetentionLayer::GachaSystems

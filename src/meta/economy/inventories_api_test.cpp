/*
 * Drives the wallet's static calls and checks where a change lands: the live record, the published
 * counters and red dot, the stored text, and the recorded calls to the class, equipment and quest
 * sides. Writes pass through a queue, so tests that count or time them flush it first. Spend also
 * feeds the spent-resource counters, so those are made ready before spending. Resetting links
 * shows the wallet working without the class and equipment features.
 */
#include "meta/economy/inventories_api.h"

#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "meta/economy/counters.h"
#include "meta/testing/wallet_fixture.h"
#include "platform/console.h"
#include "platform/exception.h"
#include "platform/storage/sqlite_save_data_store.h"
#include "platform/storage/testing/temp_folder.h"

namespace Game::RetentionLayer::Economy::Inventories {
namespace {

using QuestSystems::QuestType;
using QuestSystems::QuestUpdateFilter;
using Testing::WalletFixture;
using Spent = GameSystem::Operations::UserDataCollections::ResourcesSpent;

class WalletTest : public WalletFixture {};

// The amounts 30 and 5 are capacities from the stamina table, which the defaults copy into the
// wallet, so a change to that table changes what is expected here.
TEST_F(WalletTest, ANewWalletHoldsFullStaminaAndNothingElse) {
    Start();
    const auto& data = *Inventories::GetData();
    EXPECT_EQ(data.Version, 1);
    EXPECT_EQ(data.progressions, (std::vector<std::vector<int32_t>>{{0, 0, 0, 0, 0, 0}}));
    // Read as [gacha type][key type][chest type]: one gacha type, holding three standard chests
    // and then one limited chest.
    EXPECT_EQ(data.gacha, (std::vector<std::vector<std::vector<int32_t>>>{{{0, 0, 0}, {0}}}));
    EXPECT_EQ(data.newAddedCaches,
              (std::map<CacheType, bool>{{CacheType::Random, false}, {CacheType::Selectable, false}}));
    const auto resources = Inventories::GetResources();
    ASSERT_EQ(resources.size(), 2u);
    EXPECT_EQ(resources[0].id, Id(0));
    EXPECT_EQ(resources[0].amount, 30);
    EXPECT_EQ(resources[1].amount, 5);
    EXPECT_EQ(resources[1].type, ResourceType::Stamina);
    EXPECT_TRUE(Stored("InventoryData").has_value());
}

// Every wallet cell through Add, Set and Spend; each row starts from a new wallet.
TEST_F(WalletTest, TheAddressAddSetAndSpendTables) {
    enum class Op { Add, Set, Spend };
    struct Row {
        const char* name;
        Resource resource;
        // Empty leaves the default amount: 30 energy, 5 tower tickets, 0 elsewhere.
        std::optional<int32_t> start;  // set first
        Op op;
        int32_t expected;
    };
    const auto gold = [](int32_t n) { return Resource::Currency(CurrencyType::Gold, n); };
    const auto energy = [](int32_t n) { return Resource::Stamina(StaminaType::Energy, n); };
    const auto ring = [](int32_t n) { return Resource::EquipEnhanceMaterials(EquipmentType::Ring, n); };
    const auto legendaryKey = [](int32_t n) {
        return Resource::EquipmentStandardChest(StandardChestsType::Legendary, n);
    };
    const auto rotateKey = [](int32_t n) {
        return Resource::EquipmentLimitedChest(LimitedChestsType::Rotate, n);
    };
    const auto selectable = [](int32_t n) { return Resource::Cache(CacheType::Selectable, n); };
    const auto account = [](int32_t n) { return Resource::Exp(ExperienceType::Account, n); };
    const auto event = [](int32_t n) { return Resource::EventExp(EventEXPType::SevenQuest, n); };
    // Add and Spend stop at 0: 30 - 50 gives 0, and so does 40 spent from 30. Set differs by cell:
    // gold, energy, account experience and caches keep a negative amount, while materials and
    // standard keys are raised to 0. A full stamina is no ceiling, as 30 + 10 gives 40.
    const std::vector<Row> rows = {
        {"gold added", gold(20), 30, Op::Add, 50},
        {"gold added below 0", gold(-50), 30, Op::Add, 0},
        {"gold set below 0", gold(-5), 30, Op::Set, -5},
        {"gold overspent", gold(40), 30, Op::Spend, 0},
        {"diamonds added", Resource::Currency(CurrencyType::Diamond, 3), std::nullopt, Op::Add, 3},
        {"energy spent", energy(5), std::nullopt, Op::Spend, 25},
        {"energy added past full", energy(10), std::nullopt, Op::Add, 40},
        {"energy set below 0", energy(-2), std::nullopt, Op::Set, -2},
        {"tower tickets spent", Resource::Stamina(StaminaType::TowerTicket, 2), std::nullopt, Op::Spend, 3},
        {"account experience added", account(10), std::nullopt, Op::Add, 10},
        {"account experience overspent", account(40), 10, Op::Spend, 0},
        {"account experience set below 0", account(-3), std::nullopt, Op::Set, -3},
        {"event experience added", event(7), std::nullopt, Op::Add, 7},
        {"materials added", ring(5), std::nullopt, Op::Add, 5},
        {"materials set below 0", ring(-5), 4, Op::Set, 0},
        {"materials overspent", ring(9), 5, Op::Spend, 0},
        {"standard keys added", legendaryKey(2), std::nullopt, Op::Add, 2},
        {"standard keys set below 0", legendaryKey(-1), 3, Op::Set, 0},
        {"limited keys spent", rotateKey(1), 3, Op::Spend, 2},
        {"caches added", selectable(2), std::nullopt, Op::Add, 2},
        {"caches set below 0", selectable(-5), std::nullopt, Op::Set, -5},
        {"caches overspent", selectable(4), 1, Op::Spend, 0},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        Fresh();
        // A null record installs the defaults, so amounts left by the row before cannot leak into
        // this one.
        Inventories::OverrideData(nullptr);
        if (row.start) Inventories::SetResource(Resource(row.resource.type, row.resource.id, *row.start));
        switch (row.op) {
            case Op::Add:
                Inventories::AddResource(row.resource);
                break;
            case Op::Set:
                Inventories::SetResource(row.resource);
                break;
            case Op::Spend:
                // Spend also raises a spent-resource counter kept outside the wallet record, which
                // Add and Set leave alone, so the counters are prepared before the call.
                Counters::OverwriteData(nullptr);
                Inventories::Spend(row.resource);
                break;
        }
        EXPECT_EQ(Inventories::GetResource(row.resource.type, row.resource.id), row.expected);
    }
    // Event experience of any event type reads the one event total.
    EXPECT_EQ(Inventories::GetResource(ResourceType::Experience, Id(3)), 0);
}

TEST_F(WalletTest, ResourcesTheWalletDoesNotHoldFailBeforeAnythingChanges) {
    Start();
    Inventories::AddResource(Resource::Currency(CurrencyType::Gold, 30));
    // The text covers the whole live record, so a stray change shows up even outside the addressed
    // cell.
    const std::string before = LiveText();
    struct Row {
        const char* name;
        Resource resource;
        std::string message;  // empty: not looked at
    };
    // The first five rows are types with no cell in the wallet. The others are held types with a
    // bad id: currencies end at 1, equipment slots at 5, key types at 1 and cache types at 1, and
    // {0, 1, 1} asks for a second limited chest where there is one.
    const std::vector<Row> rows = {
        {"adverts", Resource::Ads(), "Resource type Ads is not held by the wallet."},
        {"consumables", Resource(ResourceType::Consumable, Id(0), 1), ""},
        {"an in-run currency", Resource::GameCurrency(Game::CurrencyType::Coin, 5), ""},
        {"a stat", Resource(ResourceType::Stat, Id(0), 1), ""},
        {"an item", Resource::ItemWithConfigId(1001, 1), ""},
        {"a currency outside its enum", Resource(ResourceType::Currency, Id(2), 1),
         "Index 2 is out of range."},
        {"a stamina outside its enum", Resource(ResourceType::Stamina, Id(-1), 1),
         "Index -1 is out of range."},
        {"another progression", Resource(ResourceType::Progression, Id(1, 0), 1), ""},
        {"an equipment type outside", Resource(ResourceType::Progression, Id(0, 6), 1), ""},
        {"another key type", Resource(ResourceType::Gacha, Id({0, 2, 0}), 1), ""},
        {"a chest outside", Resource(ResourceType::Gacha, Id({0, 1, 1}), 1), ""},
        {"a cache outside", Resource(ResourceType::Cache, Id(2), 1), ""},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // One record serves all three operations because a failing one must leave it as it was;
        // the comparison after the catch block checks that each time.
        for (int op = 0; op < 3; ++op) {
            try {
                if (op == 0) Inventories::AddResource(row.resource);
                if (op == 1) Inventories::SetResource(row.resource);
                if (op == 2) Inventories::Spend(row.resource);
                ADD_FAILURE() << "no error for op " << op;
            } catch (const platform::Exception& e) {
                EXPECT_EQ(e.Kind(), platform::ExceptionKind::ArgumentOutOfRange);
                if (!row.message.empty()) {
                    EXPECT_EQ(std::string(e.what()), row.message);
                }
            }
            EXPECT_EQ(LiveText(), before);
        }
    }
    // Equipment is granted, never set or spent.
    EXPECT_THROW(Inventories::SetResource(Resource::Equipment(7, EquipmentRarity::Rare, 1)),
                 platform::Exception);
    EXPECT_THROW(Inventories::Spend(Resource::Equipment(7, EquipmentRarity::Rare, 1)), platform::Exception);
    try {
        (void)Inventories::GetResource(ResourceType::Currency, Id(5));
        ADD_FAILURE();
    } catch (const platform::Exception& e) {
        EXPECT_EQ(std::string(e.what()), "Index 5 is out of range.");
    }
    // The quest event comes last in Spend, so even the bad stamina row, whose type can report,
    // must leave no event behind.
    EXPECT_TRUE(quests->filters.empty());
}

// Class experience is kept twice: per class on the links side, and as one total in the wallet's
// Class cell. The first may go negative while the second stops at 0, so after an overspend the two
// no longer agree.
TEST_F(WalletTest, ClassExperienceLivesInTheClassRecordAndTheTotal) {
    Start();
    Inventories::SetResource(Resource::ClassExp(1, 10));
    EXPECT_EQ(links->set, (std::vector<std::pair<int32_t, int32_t>>{{1, 10}}));
    Inventories::Spend(Resource::ClassExp(1, 40));
    EXPECT_EQ(links->classXp[1], -30);  // the class record has no lower bound
    EXPECT_EQ(Inventories::GetResource(ResourceType::Experience, Id(2, 1)), -30);
    EXPECT_EQ(Inventories::GetData()->experiences.Get(ExperienceType::Class), 0);
    Inventories::AddResource(Resource::ClassExp(0, 5));
    EXPECT_EQ(links->added, (std::vector<std::pair<int32_t, int32_t>>{{0, 5}}));
    // The add alone raised this count; the set and the spend did not. The class record, in
    // contrast, was saved once for each of the three calls.
    EXPECT_EQ(links->experienceAdded, 1);
    EXPECT_EQ(links->classSaves, 3);

    // Without the class feature: class experience reads 0 and only the total changes.
    links.reset();
    Inventories::AddResource(Resource::ClassExp(2, 8));
    EXPECT_EQ(Inventories::GetResource(ResourceType::Experience, Id(2, 2)), 0);
    // The total was 0 after the overspend, then took 5 for class 0 and 8 with no class record to
    // receive it.
    EXPECT_EQ(Inventories::GetData()->experiences.Get(ExperienceType::Class), 13);
}

// The amount is a repeat count: 3 gives three separate grants of 1201, while 0 and -2 give none
// and raise no error.
TEST_F(WalletTest, EquipmentIsGrantedOneItemPerUnit) {
    Start();
    Inventories::AddResource(Resource::Equipment(1201, EquipmentRarity::Epic, 3));
    Inventories::AddResource(Resource::Equipment(1202, EquipmentRarity::Rare, 0));
    Inventories::AddResource(Resource::Equipment(1203, EquipmentRarity::Rare, -2));
    EXPECT_EQ(links->granted,
              (std::vector<std::pair<int32_t, EquipmentRarity>>(3, {1201, EquipmentRarity::Epic})));

    // With no receiver for equipment the call ends in a warning, one for the call and not one per
    // unit, as the amount here is 2.
    links.reset();
    platform::ConsoleCapture capture;
    Inventories::AddResource(Resource::Equipment(1201, EquipmentRarity::Epic, 2));
    EXPECT_EQ(capture.Count(platform::ConsoleLevel::Warning), 1u);
}

TEST_F(WalletTest, CachesLightTheStorageDotUntilNoTypeIsMarked) {
    Start();
    auto& dot = Noti::Inventories::HasNotiProperty();
    Inventories::AddResource(Resource::Cache(CacheType::Random, 1));
    EXPECT_TRUE(dot.Value());
    EXPECT_TRUE(Inventories::GetNotiCaches().at(CacheType::Random));
    Inventories::AddResource(Resource::Cache(CacheType::Selectable, 1));
    Inventories::ClearNotiCache(CacheType::Random);
    EXPECT_TRUE(dot.Value());  // the selectable one is still new
    Inventories::ClearNotiCache(CacheType::Selectable);
    EXPECT_FALSE(dot.Value());
    Inventories::AddResource(Resource::Cache(CacheType::Selectable, 1));
    Inventories::ClearNotiCaches();
    EXPECT_FALSE(dot.Value());
    // Spending a cache leaves the marks alone.
    Inventories::AddResource(Resource::Cache(CacheType::Random, 1));
    Counters::Initialize();
    // Two random caches are held by now, one from each grant, so this empties the cell and the
    // mark must still stand.
    Inventories::Spend(Resource::Cache(CacheType::Random, 2));
    EXPECT_TRUE(Inventories::GetNotiCaches().at(CacheType::Random));
    EXPECT_EQ(Inventories::GetCacheType(Resource::Cache(CacheType::Selectable, 1)), CacheType::Selectable);
}

TEST_F(WalletTest, TheStorageDotIsWorkedOutFromTheSavedMarksAtEveryStart) {
    platform::testing::TempFolder folder;
    std::unique_ptr<platform::SqliteSaveDataStore> file;
    std::unique_ptr<platform::SaveQueue> fileQueue;
    // A new process on the same save file: the dot starts dark, the wallet is read from the file.
    auto startProcess = [&] {
        // Pending writes must reach the old file while its store still exists; there is no queue
        // yet on the first call.
        if (fileQueue) fileQueue->Flush();
        // The slot's storage was built on the queue, so it is let go before the queue is
        // destroyed, and the queue goes before the store it writes to is replaced.
        Inventories::Slot::ResetForTesting();
        fileQueue.reset();
        file = std::make_unique<platform::SqliteSaveDataStore>(folder / "saves");
        fileQueue = std::make_unique<platform::SaveQueue>(*file);
        // Notification state outlives the slot, so without this a dot lit earlier could hide one
        // that was not worked out from the file.
        Noti::ResetForTesting();
        Noti::Initialize();
        Inventories::Slot::Initialize(
            std::make_shared<Quendar::Core::StoreDataStorage<Economy::Inventories::PlayerInventory>>(
                "InventoryData", std::make_shared<Quendar::Core::JsonConvertData>(), *fileQueue));
        // Runs after the notifications and the slot are ready, because it publishes the counters
        // and the dot from the wallet record.
        Inventories::Initialize();
    };
    startProcess();
    EXPECT_FALSE(Noti::Inventories::HasNotiProperty().Value());
    Inventories::AddResource(Resource::Cache(CacheType::Selectable, 2));
    startProcess();
    EXPECT_TRUE(Inventories::GetNotiCaches().at(CacheType::Selectable));
    EXPECT_TRUE(Noti::Inventories::HasNotiProperty().Value());
    Inventories::ClearNotiCaches();  // the storage closed
    EXPECT_FALSE(Noti::Inventories::HasNotiProperty().Value());
    startProcess();
    EXPECT_FALSE(Noti::Inventories::HasNotiProperty().Value());
    EXPECT_EQ(Inventories::GetResource(ResourceType::Cache, Id(1)), 2);
    // A loaded record brings its own marks.
    auto marked = std::make_shared<Economy::Inventories::PlayerInventory>();
    marked->newAddedCaches[CacheType::Random] = true;
    Inventories::OverrideData(marked);
    EXPECT_TRUE(Noti::Inventories::HasNotiProperty().Value());
    // The slot still uses storage on the local queue, which dies with this test. Flushing,
    // resetting the slot and then dropping the queue leaves no reference behind, and Bind attaches
    // the wallet to the fixture's storage again.
    fileQueue->Flush();
    Inventories::Slot::ResetForTesting();
    fileQueue.reset();
    Bind();
}

TEST_F(WalletTest, SpendingIsCountedSavedAndReportedToTheQuests) {
    Start();
    Inventories::AddResource(Resource::Currency(CurrencyType::Gold, 100));
    // The count and the save come before the quest event.
    std::optional<int32_t> countedFirst;
    // This trigger still records the filter, as later checks read that list, and also samples the
    // counter at the moment the event fires. An event sent before counting would not see 5.
    QuestSystems::Links::InstallTrigger([&](const QuestUpdateFilter& f) {
        quests->filters.push_back(f);
        countedFirst = Counters::GetCounter("resource_spent_Stamina_0");
    });
    Inventories::Spend(Resource::Stamina(StaminaType::Energy, 5));
    EXPECT_EQ(Counters::GetCounter("resource_spent_Stamina_0"), 5);
    EXPECT_EQ(countedFirst, 5);
    // The spent amount travels as a parameter; the filter's own amount stays 0, as the text form
    // below shows.
    EXPECT_EQ(quests->filters,
              (std::vector<QuestUpdateFilter>{QuestUpdateFilter(QuestType::ConsumeStamina, {5})}));
    EXPECT_EQ(quests->filters[0].ToString(), "questType: ConsumeStamina, amount: 0, parameters: 5");
    Inventories::Spend(Resource::Currency(CurrencyType::Gold, 10));
    Inventories::Spend(Resource::Currency(CurrencyType::Gold, 10));
    EXPECT_EQ(quests->filters.size(), 1u);  // gold reports nothing
    EXPECT_EQ(Spent::GetSpendResourceCount(Resource::Currency(CurrencyType::Gold, 1)), 20);
    const auto stored = Stored("InventoryData");
    ASSERT_TRUE(stored);
    EXPECT_NE(stored->find("\"currencies\":[80,0]"), std::string::npos) << *stored;
    EXPECT_NE(Stored("UserDataCollections")->find("\"resource_spent_Currency_0\":20"), std::string::npos);
}

TEST_F(WalletTest, SumsSaturateInsteadOfWrapping) {
    Start();
    constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
    constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
    Inventories::AddResource(Resource::Currency(CurrencyType::Gold, kMax));
    Inventories::AddResource(Resource::Currency(CurrencyType::Gold, kMax));
    EXPECT_EQ(CurrencyAPI::GetCurrencyAmount(CurrencyType::Gold), kMax);
    Inventories::AddResource(Resource::EquipEnhanceMaterials(EquipmentType::Armor, kMax));
    Inventories::AddResource(Resource::EquipEnhanceMaterials(EquipmentType::Armor, 1));
    EXPECT_EQ(Inventories::GetResource(ResourceType::Progression, Id(0, 3)), kMax);
    // Spending the lowest amount is a gain that also stops at the top.
    Counters::Initialize();
    // Taking away the lowest value means adding 2147483648 to 30. Neither that number nor the sum
    // fits in int32, so plain 32-bit arithmetic would overflow where the wallet must stop at kMax.
    Inventories::Spend(Resource::Stamina(StaminaType::Energy, kMin));
    EXPECT_EQ(Inventories::GetResource(ResourceType::Stamina, Id(0)), kMax);
    // Class experience has no floor at 0, so a spend can push it to the low end of the range: kMin
    // - 1 stays kMin.
    Inventories::SetResource(Resource::ClassExp(1, kMin));
    Inventories::Spend(Resource::ClassExp(1, 1));
    EXPECT_EQ(links->classXp[1], kMin);
}

TEST_F(WalletTest, AddResourcesSavesOnceAndStopsAtABadResource) {
    Start();
    // Empties the queue of writes from the start, so the count taken next measures the following
    // call alone.
    queue->Flush();
    const int writes = store->WriteCount();
    Inventories::AddResources(
        {Resource::Currency(CurrencyType::Gold, 5), Resource::Currency(CurrencyType::Diamond, 2)});
    queue->Flush();
    EXPECT_EQ(store->WriteCount(), writes + 1);
    const auto stored = Stored("InventoryData");
    // Gold comes before the bad entry, so it is applied, and then the error leaves the call before
    // its save. The live amount is 5 + 5 = 10 while the stored text still has 5.
    EXPECT_THROW(Inventories::AddResources({Resource::Currency(CurrencyType::Gold, 5), Resource::Ads()}),
                 platform::Exception);
    EXPECT_EQ(CurrencyAPI::GetCurrencyAmount(CurrencyType::Gold), 10);  // applied
    EXPECT_EQ(Stored("InventoryData"), stored);                         // not saved
}

TEST_F(WalletTest, TheLiveCounters) {
    Start();
    auto& map = Noti::Inventories::ObservableResources();
    // Two currencies, two stamina kinds, the account and encounter experiences, four classes and
    // the event total make 11.
    ASSERT_EQ(map.size(), 11u);
    // This reference is kept past the override below, which must therefore update the counter in
    // place and not replace it.
    auto& gold = *map.at(ObservableKey::Currency(CurrencyType::Gold));
    auto& energy = *map.at({ResourceType::Stamina, Id(0)});
    EXPECT_EQ(energy.Value(), 30);
    std::vector<int32_t> heard;
    auto subscription = gold.Subscribe([&](const int32_t& v) { heard.push_back(v); });
    CurrencyAPI::AddCurrency(CurrencyType::Gold, 7);
    // Holding exactly the price is enough: 7 gold covers 7 but not 8.
    EXPECT_TRUE(CurrencyAPI::IsHaveEnoughCurrency(CurrencyType::Gold, 7));
    EXPECT_FALSE(CurrencyAPI::IsHaveEnoughCurrency(CurrencyType::Gold, 8));
    // The leading 0 is the current value, delivered on subscribing; the 7 comes from the grant.
    EXPECT_EQ(heard, (std::vector<int32_t>{0, 7}));
    // Experience shows its amount only after it changes.
    Inventories::AddResource(Resource::Exp(ExperienceType::Account, 12));
    Inventories::AddResource(Resource::Exp(ExperienceType::Account, 3));
    Inventories::AddResource(Resource::EventExp(EventEXPType::SevenQuest, 4));
    Inventories::AddResource(Resource::ClassExp(3, 9));
    EXPECT_EQ(map.at({ResourceType::Experience, Id(0)})->Value(), 15);
    EXPECT_EQ(map.at({ResourceType::Experience, Id(3, 0)})->Value(), 4);
    EXPECT_EQ(map.at({ResourceType::Experience, Id(2, 3)})->Value(), 9);
    Inventories::OverrideData(nullptr);
    EXPECT_EQ(links->overridden, 1);
    EXPECT_EQ(map.size(), 11u);
    EXPECT_EQ(map.at({ResourceType::Experience, Id(0)})->Value(), 0);
    EXPECT_EQ(heard.back(), 0);  // the same counter, told the new amount
    // The in-run currency keys use the Currency type.
    EXPECT_EQ(ObservableKey::GameCurrency(Game::CurrencyType::CraftGem),
              ObservableKey::Currency(CurrencyType::Diamond));
}

// The list needs all three rules: type puts currency before stamina before gacha, amount puts 2
// gold before 5, and length puts the id 0~0 before 0~0~1, with which it agrees up to its own end.
TEST_F(WalletTest, TheDefaultComparer) {
    std::vector<Resource> list = {
        Resource::Stamina(StaminaType::Energy, 1), Resource::Currency(CurrencyType::Gold, 5),
        Resource(ResourceType::Gacha, Id({0, 0, 1}), 1), Resource::Currency(CurrencyType::Gold, 2),
        Resource(ResourceType::Gacha, Id(0, 0), 1)};
    std::sort(list.begin(), list.end(), Inventories::DefaultComparer());
    std::vector<std::string> texts;
    for (const auto& r : list)
        texts.push_back(platform::EnumName(r.type) + "~" + r.id.ToString() + " " + std::to_string(r.amount));
    EXPECT_EQ(texts, (std::vector<std::string>{"Currency~0 2", "Currency~0 5", "Stamina~0 1", "Gacha~0~0 1",
                                               "Gacha~0~0~1 1"}));
}

// The grants go in from the last place of the listing to the first, so the order that comes out is
// the wallet's and not that of arrival.
TEST_F(WalletTest, GetResourcesListsHoldingsInTheWalletsOrder) {
    Start();
    Inventories::AddResources(
        {Resource::Cache(CacheType::Random, 1), Resource::EquipmentLimitedChest(LimitedChestsType::Rotate, 1),
         Resource::EquipmentStandardChest(StandardChestsType::Silver, 2),
         Resource::EquipEnhanceMaterials(EquipmentType::Amulet, 3),
         Resource::EquipEnhanceMaterials(EquipmentType::Weapon, 4),
         Resource::EventExp(EventEXPType::SevenQuest, 5), Resource::ClassExp(1, 6),
         Resource::Exp(ExperienceType::Account, 7), Resource::Currency(CurrencyType::Diamond, 8)});
    Inventories::SetResource(Resource::Stamina(StaminaType::TowerTicket, 0));
    std::vector<std::string> texts;
    for (const auto& r : Inventories::GetResources())
        texts.push_back(platform::EnumName(r.type) + "~" + r.id.ToString() + " " + std::to_string(r.amount));
    // The 6 class experience is absent because the listing leaves that cell out, and the tower
    // tickets because they were set to 0.
    EXPECT_EQ(texts, (std::vector<std::string>{"Currency~1 8", "Stamina~0 30", "Experience~0 7",
                                               "Experience~3 5", "Progression~0~0 4", "Progression~0~5 3",
                                               "Gacha~0~0~0 2", "Gacha~0~1~0 1", "Cache~0 1"}));
}

// Stored wallets that cannot be read whole: the player's text is kept aside.
TEST_F(WalletTest, DamagedStoredWallets) {
    struct Row {
        const char* name;
        std::string text;
        int32_t gold;
        // Tells a damaged field from a lost record: 3 comes from the stored stamina, 30 from the
        // defaults.
        int32_t energy;
        std::string logged;  // an error entry expected among the logs
    };
    // A damaged currencies field falls back to 0 alone, even when the first two of three values
    // would fit. Text that cannot be parsed, or that carries version 0, gives way to the defaults
    // as a whole. An array written as a string is accepted despite its third value.
    const std::vector<Row> rows = {
        {"currencies as a number", R"({"Version":1,"currencies":7,"stamina":[3,4]})", 0, 3,
         "Expected start of array token.7"},
        {"currencies as an object", R"({"Version":1,"currencies":{"a":1},"stamina":[3,4]})", 0, 3,
         "Expected start of array token."},
        {"too many values", R"({"Version":1,"currencies":[1,2,3],"stamina":[3,4]})", 0, 3,
         "Too many values in the array for EnumCollection."},
        {"the server's form", R"({"Version":1,"currencies":"[9,8,7]","stamina":[3,4]})", 9, 3, ""},
        {"not a record at all", "{not json", 0, 30, ""},
        {"another version", R"({"Version":0,"currencies":[9,9]})", 0, 30, ""},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        Fresh();
        queue->WriteNow("InventoryData", row.text);
        platform::ConsoleCapture capture;
        Bind();
        Inventories::Initialize();
        EXPECT_EQ(CurrencyAPI::GetCurrencyAmount(CurrencyType::Gold), row.gold);
        EXPECT_EQ(Inventories::GetResource(ResourceType::Stamina, Id(0)), row.energy);
        if (!row.logged.empty()) {
            bool found = false;
            for (const auto& text : capture.Texts(platform::ConsoleLevel::Error))
                found = found || text.find(row.logged) != std::string::npos;
            EXPECT_TRUE(found) << row.logged;
        }
        queue->Flush();
        std::vector<std::string> aside;
        for (const auto& key : store->Keys())
            if (key.rfind("InventoryData.bad.", 0) == 0) aside.push_back(key);
        if (std::string(row.name) == "the server's form") {
            EXPECT_TRUE(aside.empty());
        } else {
            ASSERT_EQ(aside.size(), 1u);
            // The copy must equal the stored text exactly, so what the player had can still be
            // recovered after the wallet falls back to defaults.
            EXPECT_EQ(store->Read(aside[0]), row.text);
        }
    }
}

}  // namespace
}  // namespace Game::RetentionLayer::Economy::Inventories

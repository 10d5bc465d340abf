/*
 * Tests the quest engine on a small table written in the fixture, with a provider that counts
 * saves and a toast port that records what it is shown. Most tests create a record, register a
 * quest over it, move a counter and then send the matching event through Links by hand. The
 * counter and the event are separate steps: the counter holds the progress, and the event makes
 * the engine look at it. Results are read from the record, the published status, the saves, the
 * toasts and the list of events that the two subscriptions fill.
 */
#include "meta/quests/quest_systems_api.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "meta/economy/counters.h"
#include "meta/quests/quest_conditions.h"
#include "meta/quests/quest_progressions.h"
#include "meta/testing/quest_bindings.h"
#include "meta/testing/wallet_fixture.h"
#include "platform/console.h"
#include "run/mode/ports/toast_notification.h"

namespace Game::RetentionLayer::QuestSystems {
namespace {

namespace Counter = Game::GameSystem::Operations::UserDataCollections;

// Hands back a finished task, so the engine's save is over at once and the count is exact right
// after an event.
class CountingProvider final : public IQuestProvider {
public:
    platform::Task<> SaveAsync(const Quest&, platform::CancellationToken) override {
        ++saves;
        return platform::CompletedTask();
    }
    int saves = 0;
};

class QuestEngineTest : public Testing::WalletFixture {
protected:
    void SetUp() override {
        WalletFixture::SetUp();
        Start();
        auto table = std::make_shared<Config::QuestConfig>();
        table->serializerType = decltype(table->serializerType)::Csv;
        // The rows cover the cases the tests need: quest 16 names a talent type and quest 17
        // leaves it out, Add and Set rows both occur, and the logic of quest 30 has no condition
        // behind it.
        table->Import(
            "id,logic,stackingType,goal,parameters\n"
            "1,quest_complete_chapter_x,Add,2,3\n"
            "2,quest_consume_x_stamina_energy,Add,20\n"
            "5,quest_open_x_equipment_chest,Add,5\n"
            "16,quest_unlock_talent_tree_x_time,Set,1,1\n"
            "17,quest_unlock_talent_tree_x_time,Set,1\n"
            "30,quest_nothing,Add,1\n");
        auto set = std::make_shared<Config::TableSet>(*Config::Loader::Current());
        set->Quests.Config = table;
        // Must come before any record or quest is created, since both look up their row in the
        // installed set.
        Config::Loader::Install(set);
        toast = std::make_shared<RecordingToastNotification>();
        ToastNotification::Install(toast);
        API::Initialize();
        changed = API::ChangedQuest().Subscribe([this](const std::shared_ptr<Quest>& q) {
            events.push_back("changed " + std::to_string(q->QuestData().id));
        });
        completed = API::CompleteQuest().Subscribe([this](const std::shared_ptr<Quest>& q) {
            events.push_back("complete " + std::to_string(q->QuestData().id));
        });
    }
    void TearDown() override {
        changed.Dispose();
        completed.Dispose();
        API::ResetForTesting();
        ToastNotification::ResetForTesting();
        WalletFixture::TearDown();
    }
    // The live quest of `record`, registered.
    std::shared_ptr<Quest> Live(QuestDataRecord& record) {
        auto quest = Quest::Create(record, provider);
        API::Register(quest);
        return quest;
    }
    // Moves only the counter. No event is sent, so quests do not react until the test triggers
    // one.
    static void Chests(int n) {
        for (int i = 0; i < n; ++i) Counter::ChestOpened::CountEquipmentChestOpened(1);
    }
    Status StatusOf(int32_t id) { return Noti::Quests::QuestStatuses().at(id)->Value(); }

    Testing::QuestBindings bindings;
    std::shared_ptr<CountingProvider> provider = std::make_shared<CountingProvider>();
    std::shared_ptr<RecordingToastNotification> toast;
    std::vector<std::string> events;
    platform::Subscription changed, completed;
};

// A refused event must leave no trace but the log: no save, no change event, and both quests still
// live. The lines come in registration order.
TEST_F(QuestEngineTest, AnEventNoQuestTakesIsLoggedOncePerQuestAndChangesNothing) {
    auto chest = API::CreateNewQuestData(0, 5);
    auto energy = API::CreateNewQuestData(1, 2);
    Live(chest);
    Live(energy);
    // Capturing starts after registration, so only the lines of the event itself are compared.
    platform::ConsoleCapture capture;
    Links::Trigger({QuestType::ReachAccountLevel, 4.0f, {}});
    EXPECT_EQ(
        capture.Texts(platform::ConsoleLevel::Log),
        (std::vector<std::string>{
            "Quest 5 cannot be triggered with filter questType: ReachAccountLevel, amount: 4, parameters: ",
            "Quest 2 cannot be triggered with filter questType: ReachAccountLevel, amount: 4, "
            "parameters: "}));
    EXPECT_EQ(provider->saves, 0);
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(API::Quests().size(), 2u);
}

TEST_F(QuestEngineTest, ACounterQuestCountsFromItsBaselineThenIsToastedAndRetired) {
    Chests(12);
    auto record = API::CreateNewQuestData(0, 5);  // goal 5, baseline 12
    EXPECT_EQ(record.progress, 12);
    EXPECT_EQ(record.status, Status::Inactive);
    auto quest = Live(record);
    EXPECT_EQ(StatusOf(5), Status::Inactive);
    EXPECT_EQ(quest->ProgressionLogic().GetProgress(record), 0);
    // The counter runs from 13 to 17 against the baseline of 12, so progress goes 1, 2, 3, 4, 5.
    // The first four events report a change and the fifth meets the goal of 5.
    for (int opened = 13; opened <= 17; ++opened) {
        Chests(1);
        Links::Trigger({QuestType::CountEquipmentChestOpened, 1.0f, {}});
    }
    EXPECT_EQ(events,
              (std::vector<std::string>{"changed 5", "changed 5", "changed 5", "changed 5", "complete 5"}));
    EXPECT_EQ(record.status, Status::Unclaimed);
    EXPECT_EQ(StatusOf(5), Status::Unclaimed);
    // One save for each accepted event, the completing one included.
    EXPECT_EQ(provider->saves, 5);
    ASSERT_EQ(toast->shown.size(), 1u);
    EXPECT_EQ(toast->shown[0],
              (IToastNotification::State{"Open equipment chests: 5", 0.5f, ToastStyle::OneLine}));
    // Retired: a later event of its type no longer reaches it.
    EXPECT_TRUE(API::Quests().empty());
    Links::Trigger({QuestType::CountEquipmentChestOpened, 1.0f, {}});
    EXPECT_EQ(events.size(), 5u);
}

// A subscriber that retires the quest it hears of and the one after it, and registers enough new
// quests to move the list, leaves the walk on quests that are still alive: the walk goes on over
// the quests as they stood, less the retired ones, and the new ones wait for the next event.
TEST_F(QuestEngineTest, HandlersThatRetireOrRegisterQuestsDuringAnEventLeaveTheWalkSound) {
    std::vector<QuestDataRecord> records;
    // The quests refer to records inside this vector, so it must not reallocate. 3 records now and
    // 30 from the handler make 33, which fits in 40.
    records.reserve(40);
    for (int i = 0; i < 3; ++i) records.push_back(API::CreateNewQuestData(i, 2));
    for (auto& record : records) API::Register(Quest::Create(record, provider));
    std::vector<std::string> heard;
    // The event adds 1 towards a goal of 20, so each quest it reaches raises a change and none
    // completes.
    auto retiring = API::ChangedQuest().Subscribe([&](const std::shared_ptr<Quest>& q) {
        heard.push_back("index " + std::to_string(q->QuestData().index));
        // Only the first quest's handler alters the list; without this check the call for index 2
        // would retire and register quests again.
        if (q->QuestData().index != 0) return;
        // Retire this quest and the next one; only the handler's own owner keeps this one alive.
        const Quest* next = API::Quests()[1].get();
        API::Unregister(*q);
        API::Unregister(*next);
        for (int i = 0; i < 30; ++i) {
            records.push_back(API::CreateNewQuestData(3 + i, 2));
            API::Register(Quest::Create(records.back(), provider));
        }
    });
    Links::Trigger({QuestType::ConsumeStamina, 1.0f, {}});
    retiring.Dispose();
    // Index 1 was retired before its turn and is skipped. Indices 3 to 32 joined after the walk
    // had copied the list, so they hear nothing.
    EXPECT_EQ(heard, (std::vector<std::string>{"index 0", "index 2"}));
    // Of the three first quests only index 2 is left, and the 30 new ones follow it.
    EXPECT_EQ(API::Quests().size(), 31u);
    EXPECT_EQ(API::Quests().front()->QuestData().index, 2);
    // A reset from a handler empties the list mid-walk; the walk stops there.
    int calls = 0;
    auto resetting = API::ChangedQuest().Subscribe([&](const std::shared_ptr<Quest>&) {
        ++calls;
        API::Reset();
    });
    Links::Trigger({QuestType::ConsumeStamina, 1.0f, {}});
    resetting.Dispose();
    // 31 quests were live. The first one's handler dropped them all, so the other 30 were skipped
    // as retired.
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(API::Quests().empty());
}

// The talent is counted before the record exists. A counter quest with a baseline would start at
// zero here, but this one reads the whole counter, so 1 already meets its goal of 1 at
// registration.
TEST_F(QuestEngineTest, RegistrationCompletesSilentlyAndAnUnclaimedQuestIsAnnouncedAtItsNextEvent) {
    Counter::TalentsUnlocked::Count(TalentType::Perk, 1);
    auto record = API::CreateNewQuestData(0, 16);  // "reuseDC": the whole counter
    auto quest = Live(record);
    EXPECT_EQ(record.status, Status::Unclaimed);
    EXPECT_EQ(StatusOf(16), Status::Unclaimed);
    EXPECT_TRUE(toast->shown.empty());
    EXPECT_TRUE(events.empty());
    // The event brings no new progress. It is still accepted, and because the status is already
    // Unclaimed, the quest is announced and retired now.
    Links::Trigger({QuestType::CountUnlockedTalents, 1.0f, {}});
    EXPECT_EQ(events, (std::vector<std::string>{"complete 16"}));
    EXPECT_EQ(toast->shown.size(), 1u);
    EXPECT_TRUE(API::Quests().empty());
}

TEST_F(QuestEngineTest, OneRecordIsOneLiveQuestAndTwoRecordsOfOneIdShareTheirRedDot) {
    auto first = API::CreateNewQuestData(0, 5);
    auto second = API::CreateNewQuestData(2, 5);
    auto quest = Live(first);
    // Registering the same quest again, or a second quest over the same record, must not add to
    // the list, or one event would count and toast twice.
    API::Register(quest);
    API::Register(Quest::Create(first, provider));  // another live quest over the same record
    EXPECT_EQ(API::Quests().size(), 1u);
    Live(second);
    EXPECT_EQ(API::Quests().size(), 2u);
    // Both quests have id 5, so they publish into a single status property.
    EXPECT_EQ(Noti::Quests::QuestStatuses().size(), 1u);
    // Both records were made with the counter at 0, so 5 opened chests complete both on one event.
    Chests(5);
    Links::Trigger({QuestType::CountEquipmentChestOpened, 5.0f, {}});
    EXPECT_EQ(toast->shown.size(), 2u);  // one per record, none twice
    EXPECT_EQ(events, (std::vector<std::string>{"complete 5", "complete 5"}));
}

// Asks each condition directly through CanTrigger, so nothing is registered, saved or announced.
TEST_F(QuestEngineTest, ConditionsAcceptTheirOwnEvents) {
    struct Case {
        int32_t quest;
        QuestUpdateFilter filter;
        bool accepted;
    };
    // The chapter quest wants exactly one parameter, equal to its own 3. The talent quest is
    // looser: no parameter or an extra one is accepted, a different type is not, and 257 passes
    // because it is 1 in 8 bits (257 - 256). Quest 17 names no type and accepts type 0. The energy
    // quest takes its event type whatever the amount or parameters.
    const Case cases[] = {
        {1, {QuestType::CompleteCampaignChapter, 1.0f, {2}}, false},
        {1, {QuestType::CompleteCampaignChapter, 1.0f, {3}}, true},
        {1, {QuestType::CompleteCampaignChapter, 1.0f, {3, 4}}, false},
        {1, {QuestType::CompleteCampaignChapter, 1.0f, {}}, false},
        {16, {QuestType::CountUnlockedTalents, 1.0f, {1}}, true},
        {16, {QuestType::CountUnlockedTalents, 1.0f, {0}}, false},
        {16, {QuestType::CountUnlockedTalents, 1.0f, {}}, true},
        {16, {QuestType::CountUnlockedTalents, 1.0f, {1, 0}}, true},
        {16, {QuestType::CountUnlockedTalents, 1.0f, {257}}, true},  // the same 8-bit talent type
        {17, {QuestType::CountUnlockedTalents, 1.0f, {0}}, true},
        {17, {QuestType::ReachCombatPower, 1.0f, {}}, false},
        {2, {QuestType::ConsumeStamina, 0.0f, {5}}, true},
        {2, {QuestType::CountEquipmentChestOpened, 1.0f, {}}, false},
    };
    for (const Case& c : cases) {
        auto record = API::CreateNewQuestData(0, c.quest);
        auto quest = Quest::Create(record, provider);
        ASSERT_NE(quest, nullptr);
        // The quest id and filter are added to the message, since one failed line in the loop
        // would not show which case it was.
        EXPECT_EQ(quest->CanTrigger(c.filter), c.accepted) << c.quest << " " << c.filter.ToString();
    }
}

TEST_F(QuestEngineTest, ChapterAndTalentQuestsCountTheirOwnCounter) {
    // One win in chapter 3 and one in chapter 2. The quest is for chapter 3, so only the first may
    // count.
    Counter::CompleteCampaignChapter::Count(3, 1);
    Counter::CompleteCampaignChapter::Count(2, 1);
    auto chapter = API::CreateNewQuestData(0, 1);
    auto quest = Live(chapter);
    EXPECT_EQ(quest->ProgressionLogic().GetProgress(chapter), 1);  // wins before the quest count
    // The second win in chapter 3 brings the progress to 2, the goal of the row.
    Counter::CompleteCampaignChapter::Count(3, 1);
    Links::Trigger({QuestType::CompleteCampaignChapter, 1.0f, {3}});
    EXPECT_EQ(chapter.status, Status::Unclaimed);
    EXPECT_EQ(toast->shown.at(0).Description, "Clear campaign chapter 3");

    Counter::TalentsUnlocked::Count(TalentType::Core, 1);
    auto untyped = API::CreateNewQuestData(0, 17);  // no parameter: reads 0
    auto talents = Quest::Create(untyped, provider);
    EXPECT_EQ(talents->ProgressionLogic().GetProgress(untyped), 0);
}

// Calls the progression directly, without a live quest. In a Set row a lower value is refused and
// the record left alone: 3 against a stored 5 returns false, while 7 replaces it. An Add row has
// no such floor and accepts even -1.
TEST_F(QuestEngineTest, TheStoredProgressionKeepsASetQuestFromGoingDown) {
    NoDataCollectionProgression noDC;
    auto record = API::CreateNewQuestData(0, 16);  // a Set row
    record.progress = 5;
    EXPECT_FALSE(noDC.SetProgress(record, 3));
    EXPECT_EQ(record.progress, 5);
    EXPECT_TRUE(noDC.SetProgress(record, 7));
    EXPECT_EQ(record.progress, 7);
    auto added = API::CreateNewQuestData(0, 2);  // an Add row takes any amount
    EXPECT_TRUE(noDC.SetProgress(added, -1));
    EXPECT_EQ(noDC.GetInitialProgress(*Config::Loader::Quests::Config()->Get(2).Value), 0);
}

// Two ways to fail: id 99 has no row, while id 30 has a row whose logic matches no condition.
// Create gives null for both, and Register must ignore a null quest without logging a further
// error.
TEST_F(QuestEngineTest, AQuestWithoutItsRowOrConditionIsLeftOutWithOneLine) {
    QuestDataRecord unknown{0, 99};
    QuestDataRecord noCondition{0, 30};
    platform::ConsoleCapture capture;
    EXPECT_EQ(Quest::Create(unknown, provider), nullptr);
    EXPECT_EQ(Quest::Create(noCondition, provider), nullptr);
    API::Register(nullptr);
    EXPECT_EQ(capture.Texts(platform::ConsoleLevel::Error),
              (std::vector<std::string>{
                  "Quest 99 is left out: the quest table has no row of that id",
                  "Quest 30 is left out: its logic \"quest_nothing\" names no quest condition"}));
    EXPECT_TRUE(API::Quests().empty());
}

TEST_F(QuestEngineTest, SpendingEnergyThroughTheWalletAdvancesAnEnergyQuest) {
    auto record = API::CreateNewQuestData(0, 2);  // consume 20 energy
    Live(record);
    // Adding stamina raises no quest event; the only change recorded below comes from spending.
    Inventories::AddResource(Resource::Stamina(StaminaType::Energy, 30));
    Inventories::AddResource(Resource::Stamina(StaminaType::TowerTicket, 30));
    // The 25 tickets exceed the goal of 20, so the quest would complete here if they were counted
    // as energy. The event still reaches it and is reported as a change.
    Inventories::Spend(Resource::Stamina(StaminaType::TowerTicket, 25));  // accepted, never counted
    EXPECT_EQ(events, (std::vector<std::string>{"changed 2"}));
    // Exactly the goal of 20, and here the wallet sends the event itself.
    Inventories::Spend(Resource::Stamina(StaminaType::Energy, 20));
    EXPECT_EQ(record.status, Status::Unclaimed);
    ASSERT_EQ(toast->shown.size(), 1u);
    EXPECT_EQ(toast->shown[0].Description, "Consume 20 energy");
}

}  // namespace
}  // namespace Game::RetentionLayer::QuestSystems

// The purchase backups' queue on a real save file and the loopback game server, on the stepped
// clock, restarted over the same file.
#include "accounts/backups/backup_systems.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "accounts/game_account/accounts_api.h"
#include "accounts/game_account/testing/game_account_fixture.h"
#include "online/testing/loopback_game_server.h"
#include "platform/frame_loop.h"

namespace Game::GameSystem::BackupSystems {
namespace {

using Accounts = RetentionLayer::Accounts::API;
using Quendar::Online::Testing::Reply;
using Quendar::Online::Testing::StepUntil;

class BackupSystemsTest : public RetentionLayer::Accounts::Testing::GameAccountFixture {
protected:
    void SetUp() override {
        // Both hooks are assigned before the base SetUp so that they are in place for whatever it
        // runs.
        forgetSession = &Accounts::ResetForTesting;
        saveSession = &Accounts::SaveSession;
        GameAccountFixture::SetUp();
        // running_ is static and outlives a test: left true by an earlier one, it would keep Queue
        // from starting a loop here.
        API::ResetForTesting();
        RetentionLayer::Accounts::Slot::CreateNew();
        RetentionLayer::Accounts::Slot::Save();
        // The id of the guest player, compared later with the user_id on the wire and with the
        // account record.
        player = HoldGuestSession();
    }
    void TearDown() override {
        API::ResetForTesting();
        GameAccountFixture::TearDown();
    }
    // Counts every backup request that reached the server, refused ones too. BackupTransactions
    // lists the accepted ones: after three 500s and a success this gives 4 and that list holds one
    // id.
    size_t Sent() { return game_.Server().RequestsTo("/api/backup").size(); }
    // Steps until the loop has ended (or `seconds` of real time pass).
    bool UntilIdle(double seconds = 10) {
        return StepUntil(
            Loop(), [] { return !API::IsRunning(); }, seconds);
    }
    // Runs the queueing task only, not the send loop, so a test can look at Pending before it
    // calls UntilIdle.
    void Queue(const std::string& transaction) {
        auto queued = BackupOperations::QueueBackupDataAsync(transaction);
        Run(queued);
    }
    std::vector<std::string> Pending() {
        std::vector<std::string> ids;
        // A request without a transaction id shows up as an empty string, so the size of the
        // result still matches the record.
        for (const auto& r : Slot::Get()->backingUpRequests) ids.push_back(r.TransactionId.value_or(""));
        return ids;
    }
    std::string player;
};

TEST_F(BackupSystemsTest, AnEmptyRecordSendsNothing) {
    API::Initialize();
    Frames(10);
    EXPECT_EQ(Sent(), 0u);
    EXPECT_FALSE(API::IsRunning());
    // Initialize saves a newly made record at once, so its text is in the store although nothing
    // was queued.
    EXPECT_EQ(*Stored("BackupData"), R"({"Version":1,"backingUpRequests":[]})");
}

TEST_F(BackupSystemsTest, TwoPurchasesGoInOrderInOneLoopAndLeaveTheRecord) {
    API::Initialize();
    Queue("t-1");
    Queue("t-2");
    EXPECT_EQ(Pending(), (std::vector<std::string>{"t-1", "t-2"}));
    ASSERT_TRUE(UntilIdle());
    EXPECT_EQ(game_.BackupTransactions(), (std::vector<std::string>{"t-1", "t-2"}));
    EXPECT_EQ(Sent(), 2u);
    EXPECT_TRUE(Pending().empty());
    // Looks at the saved text as well as the record in memory: a removal that was not saved would
    // send t-1 again after a restart.
    EXPECT_EQ(Stored("BackupData")->find("t-1"), std::string::npos);
    // The wire body: the snapshot after the purchase under the player's id.
    const auto body = game_.Server().RequestsTo("/api/backup")[0].Body;
    EXPECT_NE(body.find("\"user_id\":\"" + player + "\""), std::string::npos) << body;
    EXPECT_NE(body.find("\"transaction_id\":\"t-1\""), std::string::npos) << body;
}

TEST_F(BackupSystemsTest, OfflineThePurchaseWaitsInTheRecordForTheNextStart) {
    API::Initialize();
    GoOffline();
    Queue("t-off");
    ASSERT_TRUE(UntilIdle());
    // Being offline ends the loop without a wait, and the server sees no request at all.
    EXPECT_EQ(Sent(), 0u);
    EXPECT_EQ(Pending(), (std::vector<std::string>{"t-off"}));

    GoOnline();
    // After the restart the request can only come from the saved record, which shows that queueing
    // stored it before the failed send.
    Restart();
    const auto session = Accounts::FetchLocalSession();
    ASSERT_TRUE(session);
    API::Initialize();
    ASSERT_TRUE(UntilIdle());
    EXPECT_EQ(game_.BackupTransactions(), (std::vector<std::string>{"t-off"}));
    EXPECT_TRUE(Pending().empty());
}

TEST_F(BackupSystemsTest, AServerErrorIsResentAfterOneTwoThenFourSeconds) {
    // The first three sends get a 500 and the fourth is answered normally, which makes four sends
    // with three waits between them.
    game_.Server().Script("POST", "/api/backup", Reply{500, {}, R"({"code":500,"message":"down"})"}, 3);
    API::Initialize();
    Queue("t-500");
    std::vector<double> at;
    ASSERT_TRUE(StepUntil(Loop(), [&] {
        // Notes the clock on the step where the count first grows, so `at` gets one entry for each
        // send.
        if (Sent() > at.size()) at.push_back(platform::FrameLoop::Main().UnscaledTime());
        return !API::IsRunning();
    }));
    ASSERT_EQ(at.size(), 4u);
    // The frames go on while each answer travels (as fast as they can, so a loaded machine puts
    // seconds of frames into one answer): only the waits' least lengths are exact, and they double.
    const double gaps[] = {1, 2, 4};
    for (int i = 0; i < 3; ++i) EXPECT_GE(at[i + 1] - at[i], gaps[i]) << i;
    EXPECT_EQ(game_.BackupTransactions(), (std::vector<std::string>{"t-500"}));
    EXPECT_TRUE(Pending().empty());
}

TEST_F(BackupSystemsTest, AClientErrorOrATimeOutStopsTheLoopAndKeepsTheRequest) {
    // The second round does not send t-408. Its loop starts at the record's head, which is still
    // t-400 from the first round, and the 408 answers that one. Each round therefore adds exactly
    // one send and leaves both requests stored.
    for (int status : {400, 408}) {
        SCOPED_TRACE(status);
        game_.Server().Script("POST", "/api/backup", Reply{status, {}, ""}, 1);
        const size_t before = Sent();
        Queue("t-" + std::to_string(status));
        ASSERT_TRUE(UntilIdle());
        // Frames run on after the loop has ended, so that a resend scheduled by mistake would show
        // in the count.
        Frames(120);
        EXPECT_EQ(Sent(), before + 1) << "not resent";
    }
    EXPECT_EQ(Pending(), (std::vector<std::string>{"t-400", "t-408"}));
    // The next start sends both, in order.
    Restart();
    API::Initialize();
    ASSERT_TRUE(UntilIdle());
    EXPECT_EQ(game_.BackupTransactions(), (std::vector<std::string>{"t-400", "t-408"}));
    EXPECT_TRUE(Pending().empty());
}

TEST_F(BackupSystemsTest, AnAcceptedAnswerWithoutASessionStillCountsAndASessionIsTakenOnlyWhenNoneIsHeld) {
    // A 200 with an empty body: there is no session to read, yet the request must leave the
    // record.
    game_.Server().Script("POST", "/api/backup", Reply{200, {}, ""}, 1);
    const auto held = Accounts::Session();
    Queue("t-empty");
    ASSERT_TRUE(UntilIdle());
    EXPECT_TRUE(Pending().empty());
    EXPECT_EQ(Accounts::Session(), held);

    // A held session stays; with none held, the answer's is taken.
    Queue("t-held");
    ASSERT_TRUE(UntilIdle());
    EXPECT_EQ(Accounts::Session(), held);
    // Drops the held session, so the one in the next answer is taken. The account's id must still
    // be the same player afterwards.
    RetentionLayer::Accounts::API::ResetForTesting();
    Queue("t-none");
    ASSERT_TRUE(UntilIdle());
    ASSERT_TRUE(Accounts::Session());
    EXPECT_NE(Accounts::Session(), held) << "a new session of the same player";
    EXPECT_EQ(RetentionLayer::Accounts::Slot::Get()->id, player);
}

TEST_F(BackupSystemsTest, InitializeOrQueueingDuringALoopStartsNoSecondOne) {
    // With the answer held back, the loop stays suspended in its first send and running_ stays
    // true. Initialize then starts nothing, and t-b is only appended. Once released, the same loop
    // erases t-a and goes on to t-b.
    game_.Server().HoldAnswers();
    Queue("t-a");
    ASSERT_TRUE(StepUntil(Loop(), [&] { return Sent() == 1; }));
    API::Initialize();
    Queue("t-b");
    Frames(10);
    EXPECT_EQ(Sent(), 1u) << "one send in flight";
    game_.Server().ReleaseHeld();
    ASSERT_TRUE(UntilIdle());
    EXPECT_EQ(game_.BackupTransactions(), (std::vector<std::string>{"t-a", "t-b"}));
    EXPECT_EQ(Sent(), 2u);
}

TEST_F(BackupSystemsTest, ARecordOfAnotherVersionIsResetWithItsTextKeptAside) {
    API::Initialize();
    Slot::Get()->Version = 0;
    // Put into the record directly rather than through Queue, so no loop starts and the request is
    // still there when the version check runs.
    Slot::Get()->backingUpRequests.push_back({"p", "t-old", "x"});
    Slot::Save();
    Restart();
    API::Initialize();
    EXPECT_EQ(Slot::Get()->Version, 1);
    EXPECT_TRUE(Pending().empty());
    Frames(5);
    EXPECT_EQ(Sent(), 0u);
    bool kept = false;
    // rfind with position 0 matches only at the start of the key, so this asks whether any key
    // begins with the prefix.
    for (const auto& key : sqlite->Keys()) kept |= key.rfind("BackupData.bad.", 0) == 0;
    EXPECT_TRUE(kept);
}

}  // namespace
}  // namespace Game::GameSystem::BackupSystems

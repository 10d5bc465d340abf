/*
 * Runs the mailbox's fetch end to end, from a signed-in account and a loopback server's reply to
 * the mails, flag and stored record that result. The client, authentication, network status and
 * mailbox are reached through static calls, so the fixture resets them before and after each test.
 * A test starts GClient with the two servers' addresses, signs in where it needs a session, queues
 * mails or scripts replies, and compares what Fetch returns with what the mailbox holds.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/data/store_data_storage.h"
#include "core/json/json_convert_data.h"
#include "meta/mailbox/mails_api.h"
#include "meta/testing/wallet_fixture.h"
#include "online/cas/authentication_api.h"
#include "online/game/g_client.h"
#include "online/net/network_status.h"
#include "online/testing/loopback_account_server.h"
#include "online/testing/loopback_game_server.h"
#include "online/testing/online_fixture.h"
#include "platform/prefs/credentials_store.h"
#include "platform/storage/testing/temp_folder.h"
#include "platform/tasks/run_until_complete.h"

namespace Game::RetentionLayer::Mails {
namespace {

using Quendar::Core::DateTime;
using Quendar::Online::AuthenticationApi;
using Quendar::Online::GClient;
namespace Testing = Quendar::Online::Testing;

constexpr const char* kClientId = "clawrun-test";
constexpr const char* kPassword = "s3cret-Pa55word";

// The mailbox on the wallet fixture's store, fetching from the loopback account and game servers.
class MailsFetchTest : public RetentionLayer::Testing::WalletFixture {
protected:
    void SetUp() override {
        WalletFixture::SetUp();
        // With the pool not inline, a task may still be pending when its call returns, which is
        // why the tests pump the main frame loop through RunUntilComplete.
        platform::WorkerPool::SetInline(false);
        network = std::make_unique<Testing::LoopbackNetwork>();
        Quendar::Online::NetworkStatus::ResetForTesting();
        auto check = Quendar::Online::NetworkStatus::CheckInternetConnectionAsync({});
        platform::RunUntilComplete(platform::FrameLoop::Main(), check);
        GClient::ResetForTesting();
        AuthenticationApi::ResetForTesting();
        platform::CredentialsStore::ResetForTesting();
        // Copied into a string, because the pointer from getenv need not survive the setenv that
        // follows. If the variable was unset, oldHome stays empty and TearDown unsets it again
        // instead of restoring a value.
        if (const char* old = std::getenv("CLAWRUN_DATA_HOME")) oldHome = old;
        ::setenv("CLAWRUN_DATA_HOME", home.Path().c_str(), 1);
        API::ResetForTesting();
        // The slot gets its storage before API::Initialize runs. The name given here is the one
        // the arrival test later looks up with Stored.
        API::Slot::Initialize(std::make_shared<Quendar::Core::StoreDataStorage<Data>>(
            "MailData", std::make_shared<Quendar::Core::JsonConvertData>(), *queue));
        API::Initialize();
    }
    void TearDown() override {
        API::ResetForTesting();
        GClient::ResetForTesting();
        AuthenticationApi::ResetForTesting();
        platform::CredentialsStore::ResetForTesting();
        Quendar::Online::NetworkStatus::ResetForTesting();
        if (oldHome)
            ::setenv("CLAWRUN_DATA_HOME", oldHome->c_str(), 1);
        else
            ::unsetenv("CLAWRUN_DATA_HOME");
        network.reset();
        WalletFixture::TearDown();
    }
    // Pumps the main loop until the task is done and then takes its result; the task is held by
    // value, so it lives through the pumping.
    template <class T>
    T Await(platform::Task<T> task) {
        platform::RunUntilComplete(platform::FrameLoop::Main(), task);
        return task.Result();
    }
    // Logs in through the real API, then has the account server turn the session's token back into
    // the account id, which QueueMail needs. Both dereferences rely on the login having succeeded.
    int64_t SignIn() {
        cas.AddAccount("player@example.com", std::string(kPassword));
        EXPECT_FALSE(
            Await(AuthenticationApi::LoginPasswordAsync("player@example.com", kPassword, {})).IsErr());
        return *cas.ValidateToken(AuthenticationApi::Session()->Token);
    }
    // Folds the outcome into one string, "ok" or the error's message, so a test can check it with
    // a single comparison.
    std::string Fetch() {
        const auto result = Await(API::FetchMailsAsync({}));
        return result.IsErr() ? *result.Message : "ok";
    }

    platform::testing::TempFolder home;
    std::optional<std::string> oldHome;
    std::unique_ptr<Testing::LoopbackNetwork> network;
    Testing::LoopbackAccountServer cas;
    // Declared after cas because it takes its address: members are destroyed in reverse order, so
    // the account server outlives this one.
    Testing::LoopbackGameServer game{kClientId, &cas};
};

// The session is checked before the client is needed, so the refusal reads the same on both sides
// of GClient::Initialize and no request goes out. The one mail counted at the end was there after
// set-up.
TEST_F(MailsFetchTest, WithoutASessionNothingIsAskedEvenBeforeTheClientStarts) {
    EXPECT_EQ(Fetch(), "User is not authenticated");
    GClient::Initialize({cas.BaseUrl(), game.BaseUrl(), kClientId});
    EXPECT_EQ(Fetch(), "User is not authenticated");
    EXPECT_TRUE(game.Server().Requests().empty());
    EXPECT_EQ(API::GetAllMails().size(), 1u);
}

TEST_F(MailsFetchTest, TwoQueuedMailsArriveInOrderWithNewIdsAndTheirReceiptTime) {
    GClient::Initialize({cas.BaseUrl(), game.BaseUrl(), kClientId});
    const int64_t account = SignIn();
    API::AddMail(Mail(5, "local", "", "#system", {}, 7, Mail::States::None));
    // Moves the clock before the fetch, so a mail stamped on arrival can be told from one stamped
    // at set-up.
    device.Advance(std::chrono::hours(2));
    // The server's ids collide with the local ones and its sent time is not taken over.
    game.QueueMail(account, R"({"id":0,"title":"Gift","description":"d","sender":"GM","resources":"0~1~50",)"
                            R"("expiredDays":3,"sentTime":"2020-01-01T00:00:00Z","State":0})");
    // Resources come as an array here and as a plain string above, and both forms must be read:
    // "0~1~50" becomes 50 diamonds and "0~0~7" becomes 7 gold.
    game.QueueMail(account, R"({"id":5,"title":"News","description":"","sender":"GM","resources":["0~0~7"],)"
                            R"("expiredDays":1,"State":1})");
    std::vector<Resource> welcome;
    // Claiming and reading the local mails brings the flag down to false, so its later true can
    // only come from the fetched mails.
    API::TryClaimMail(0, welcome);
    API::ReadMail(0);
    API::ReadMail(5);
    EXPECT_FALSE(API::HasNotiProperty().Value());
    EXPECT_EQ(Fetch(), "ok");
    EXPECT_EQ(game.Server().Requests().back().Headers.Get(AuthenticationApi::QUENDAR_TOKEN_HEADER),
              std::optional<std::string>(AuthenticationApi::Session()->Token));
    const auto& mails = API::GetAllMails();
    ASSERT_EQ(mails.size(), 4u);
    // New ids continue after the highest local one: 0 and 5 are taken, so the fetched mails get 6
    // and 7.
    EXPECT_EQ(mails[2]->id, 6);
    EXPECT_EQ(mails[2]->title, "Gift");
    EXPECT_EQ(mails[2]->resources, std::vector<Resource>{Resource::Currency(CurrencyType::Diamond, 50)});
    EXPECT_EQ(mails[2]->sentTime, DateTime::FromUtc(2025, 6, 1, 12));
    EXPECT_EQ(mails[3]->id, 7);
    EXPECT_EQ(mails[3]->State, Mail::States::Read);
    EXPECT_EQ(mails[3]->resources, std::vector<Resource>{Resource::Currency(CurrencyType::Gold, 7)});
    EXPECT_TRUE(API::HasNotiProperty().Value());
    // Saved with the receipt time.
    EXPECT_NE(Stored("MailData")->find("\"title\":\"News\""), std::string::npos);
}

TEST_F(MailsFetchTest, ARefusedSessionSignsOutAndABodyThatIsNoMailArrayChangesNothing) {
    GClient::Initialize({cas.BaseUrl(), game.BaseUrl(), kClientId});
    SignIn();
    game.Server().Script("GET", "/api/mails", Testing::Reply{200, {}, R"({"id":1})"}, 1);
    EXPECT_NE(Fetch().find("Failed to deserialize object"), std::string::npos);
    game.Server().Script("GET", "/api/mails", Testing::Reply{200, {}, ""}, 1);
    EXPECT_EQ(Fetch(), "Json string is null or empty");
    // Neither unusable body costs the player the session; the 401 below does.
    EXPECT_TRUE(AuthenticationApi::IsSignedIn());
    game.Server().Script(
        "GET", "/api/mails",
        Testing::Reply{401, {}, R"({"code":401,"message":"The account session is not valid."})"}, 1);
    EXPECT_EQ(Fetch(), "The account session is not valid.");
    EXPECT_FALSE(AuthenticationApi::IsSignedIn());
    EXPECT_EQ(API::GetAllMails().size(), 1u);
}

}  // namespace
}  // namespace Game::RetentionLayer::Mails

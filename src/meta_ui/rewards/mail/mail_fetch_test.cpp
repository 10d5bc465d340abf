// The mail list as the player opens it while signed in: the mailbox's fetch from the loopback
// account and game servers, the fetched mail on screen and claimed through the real popups.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <optional>
#include <string>

#include "meta_ui/rewards/mail/mail_element.h"
#include "meta_ui/rewards/mail/testing/mail_fixture.h"
#include "online/cas/authentication_api.h"
#include "online/game/g_client.h"
#include "online/net/network_status.h"
#include "online/testing/loopback_account_server.h"
#include "online/testing/loopback_game_server.h"
#include "online/testing/online_fixture.h"
#include "platform/prefs/credentials_store.h"
#include "platform/storage/testing/temp_folder.h"
#include "platform/tasks/run_until_complete.h"
#include "platform/tasks/worker_pool.h"
#include "platform/ui/text.h"

namespace Game::Frontend::UI::Popup {
namespace {

using Quendar::Online::AuthenticationApi;
using Quendar::Online::GClient;
namespace Online = Quendar::Online::Testing;

// Given to both the game server and the client, so the two agree on it.
constexpr const char* kClientId = "clawrun-test";
constexpr const char* kPassword = "s3cret-Pa55word";

// Runs the mail popups against account and game servers inside the test process, with a signed-in
// player and the client's data folder moved to a temporary one.
class MailFetchTest : public Testing::MailFixture {
protected:
    void SetUp() override {
        MailFixture::SetUp();
        // The sockets answer on their own threads.
        platform::WorkerPool::SetInline(false);
        // The loopback network has to stand before the connection check, which is run to its end
        // here so that the tests start with a known status.
        network = std::make_unique<Online::LoopbackNetwork>();
        Quendar::Online::NetworkStatus::ResetForTesting();
        auto check = Quendar::Online::NetworkStatus::CheckInternetConnectionAsync({});
        platform::RunUntilComplete(platform::FrameLoop::Main(), check);
        // Client, session and credentials outlive a single test, so whatever an earlier one left
        // is cleared before the new set-up.
        GClient::ResetForTesting();
        AuthenticationApi::ResetForTesting();
        platform::CredentialsStore::ResetForTesting();
        // Remembered so TearDown can put it back. An empty optional means the variable was not set
        // at all, and it is then removed instead of being set to an empty text.
        if (const char* old = std::getenv("CLAWRUN_DATA_HOME")) oldHome = old;
        ::setenv("CLAWRUN_DATA_HOME", home.Path().c_str(), 1);
        // The servers are members and already exist when SetUp runs, so their addresses can be
        // read here.
        GClient::Initialize({cas.BaseUrl(), game.BaseUrl(), kClientId});
    }
    void TearDown() override {
        GClient::ResetForTesting();
        AuthenticationApi::ResetForTesting();
        platform::CredentialsStore::ResetForTesting();
        Quendar::Online::NetworkStatus::ResetForTesting();
        if (oldHome)
            ::setenv("CLAWRUN_DATA_HOME", oldHome->c_str(), 1);
        else
            ::unsetenv("CLAWRUN_DATA_HOME");
        MailFixture::TearDown();
        // Released last, after the client and the base fixture have been taken down.
        network.reset();
    }
    // Creates the account, logs in through the real client and returns the account id, which the
    // server finds from the session's token.
    int64_t SignIn() {
        cas.AddAccount("player@example.com", std::string(kPassword));
        auto login = AuthenticationApi::LoginPasswordAsync("player@example.com", kPassword, {});
        // The reply comes from another thread, so the frame loop is run until the login completes.
        platform::RunUntilComplete(platform::FrameLoop::Main(), login);
        // EXPECT rather than ASSERT, because a fatal assertion cannot be used in a function that
        // returns a value.
        EXPECT_FALSE(login.Result().IsErr());
        return *cas.ValidateToken(AuthenticationApi::Session()->Token);
    }
    // Null while the list has no view for its first mail; callers wait or check before using it.
    MailElement* FirstRow(MailPopup& popup) {
        return dynamic_cast<MailElement*>(popup.containerMailElement->scroller->GetCellViewAtDataIndex(0));
    }

    platform::testing::TempFolder home;
    std::optional<std::string> oldHome;
    std::unique_ptr<Online::LoopbackNetwork> network;
    // Declared before the game server, which takes its address; members are destroyed in reverse
    // order, so the account server also outlives it.
    Online::LoopbackAccountServer cas;
    Online::LoopbackGameServer game{kClientId, &cas};
};

TEST_F(MailFetchTest, AFetchedMailIsListedWithItsTagsAsTypedAndItsClaimPays) {
    const int64_t account = SignIn();
    // Queued before the popup opens, so the mail is there for the fetch. The tags in title,
    // description and sender must reach the screen unchanged.
    game.QueueMail(account, R"({"id":0,"title":"<color=red>x</color>","description":"<b>gift</b>",)"
                            R"("sender":"<i>GM</i>","resources":"0~1~50","expiredDays":3,"State":0})");
    MailPopup* popup = OpenList();
    ASSERT_NE(popup, nullptr);
    // The list opens on the stored mails and refreshes once the fetch brings one.
    ASSERT_TRUE(Online::StepUntil(platform::FrameLoop::Main(), [&] {
        // The count alone is not enough: the row's view must exist and have been given its mail
        // before the checks below read it.
        return popup->containerMailElement->scroller->NumberOfCells() == 1 && FirstRow(*popup) &&
               FirstRow(*popup)->state().Mail;
    }));
    Step(30);
    EXPECT_FALSE(popup->goEmpty->activeSelf());
    MailElement* row = FirstRow(*popup);
    EXPECT_EQ(row->textTitle->text(), "<color=red>x</color>");
    EXPECT_FALSE(row->textTitle->richText());
    // Holds the mail object itself, so its claimed state can be checked at the end whatever the
    // row shows by then.
    const MailPtr mail = row->state().Mail;
    EXPECT_EQ(mail->sender, "<i>GM</i>");

    TapNode(row->textTitle->gameObject());
    Step(30);
    auto* info = Shown<MailInfoPopup>(Index::MailInfo);
    ASSERT_NE(info, nullptr);
    ASSERT_EQ(Top(), Index::MailInfo);
    EXPECT_EQ(info->textTitle->text(), "<color=red>x</color>");
    EXPECT_FALSE(info->textTitle->richText());
    EXPECT_EQ(info->textSender->text(), "<i>GM</i>");
    EXPECT_FALSE(info->textSender->richText());
    EXPECT_EQ(info->textDescription->text(), "<b>gift</b>");
    EXPECT_FALSE(info->textDescription->richText());

    // Read just before the claim, so the check measures only what the claim pays: the 50 at the
    // end of the queued resources text.
    const int32_t before = Wallet::GetCurrencyAmount(RetentionLayer::CurrencyType::Diamond);
    TapNode(info->buttonClaimAll->gameObject());
    Step(30);
    EXPECT_EQ(Top(), Index::ObtainReward);
    EXPECT_EQ(Wallet::GetCurrencyAmount(RetentionLayer::CurrencyType::Diamond), before + 50);
    EXPECT_TRUE(mail->Is(Mail::States::Claimed));
    // The last request to reach the game server must carry the token of the signed-in session.
    EXPECT_EQ(game.Server().Requests().back().Headers.Get(AuthenticationApi::QUENDAR_TOKEN_HEADER),
              std::optional<std::string>(AuthenticationApi::Session()->Token));
}

}  // namespace
}  // namespace Game::Frontend::UI::Popup

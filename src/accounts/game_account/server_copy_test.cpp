// The server's copy of the player reached through the real sign-ins: the whole player on a real
// save file with the meta start-up, saved and loaded on the loopback servers.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "accounts/game_account/accounts_api.h"
#include "accounts/persistence/account_links.h"
#include "accounts/persistence/load_operations.h"
#include "accounts/persistence/testing/persistence_fixture.h"
#include "accounts/record_store/account_records.h"
#include "meta/economy/inventories_api.h"
#include "online/cas/authentication_api.h"

namespace Game::RetentionLayer::Accounts {
namespace {

using Game::Accounts::AccountLinks;
using Game::Accounts::LoadOperations;
using Inventories = Economy::Inventories::API;

constexpr const char* kEmail = "player@example.com";
constexpr const char* kPassword = "s3cret-Pa55word";

class ServerCopyTest : public Game::Accounts::Testing::PersistenceFixture {
protected:
    void SetUp() override {
        PersistenceFixture::SetUp();
        API::ResetForTesting();
        // The game's own links in place of the fixture's stand-ins.
        AccountLinks::isLoggedIn = &API::IsLoggedIn;
        AccountLinks::removeSession = &API::RemoveSession;
        Start();
        cas_.AddAccount(kEmail, kPassword);
    }
    void TearDown() override {
        API::ResetForTesting();
        PersistenceFixture::TearDown();
    }

    void SignInPassword() {
        const auto signedIn = Await(API::SigninPasswordAsync(kEmail, kPassword, {}));
        ASSERT_EQ(signedIn.RespCode, 200) << signedIn.ToString();
    }
    void ExpectLoadRestores(const std::map<std::string, std::string>& saved) {
        const auto loaded = Await(LoadOperations::LoadAllAsync({}));
        ASSERT_EQ(loaded.RespCode, 200) << loaded.ToString();
        EXPECT_EQ(PlayerRows(), saved);
        EXPECT_EQ(Inventories::GetResource(ResourceType::Currency, Id(static_cast<int>(CurrencyType::Gold))),
                  120);
        EXPECT_TRUE(API::IsLoggedIn());
    }
};

TEST_F(ServerCopyTest, ASaveAndLoadRoundTripOnThePasswordSignIn) {
    SignInPassword();
    ASSERT_EQ(Await(API::SignInAsync({})).RespCode, 200);
    ASSERT_TRUE(API::IsLoggedIn());
    const std::string player = *Slot::Get()->id;
    SaveRichPlayer();
    const auto saved = PlayerRows();
    ChangeEverything();
    ASSERT_NE(PlayerRows(), saved);

    ExpectLoadRestores(saved);
    EXPECT_EQ(Slot::Get()->id, player);
}

TEST_F(ServerCopyTest, AGuestLinkAnswered409LoadsTheAccountsOwnSave) {
    // The account's player, saved on another device.
    SignInPassword();
    ASSERT_EQ(Await(API::SignInAsync({})).RespCode, 200);
    const std::string accountPlayer = *Slot::Get()->id;
    SaveRichPlayer();
    const auto saved = PlayerRows();
    API::RemoveSession();

    // This device plays as a guest with other progress, then signs in with the same account.
    ChangeEverything();
    ASSERT_EQ(Await(API::SignInAsGuestAsync({})).RespCode, 200);
    ASSERT_TRUE(API::IsGuessAccount());
    ASSERT_NE(*Slot::Get()->id, accountPlayer);
    SignInPassword();
    const auto linked = Await(API::SignInAsync({}));
    ASSERT_EQ(linked.RespCode, 409);
    EXPECT_EQ(Slot::Get()->id, accountPlayer);

    ExpectLoadRestores(saved);
    EXPECT_EQ(Slot::Get()->id, accountPlayer);
    const auto held = game_.PlayerOfSession(API::Session()->Token);
    ASSERT_TRUE(held);
    EXPECT_EQ(held->id, accountPlayer);
}

}  // namespace
}  // namespace Game::RetentionLayer::Accounts

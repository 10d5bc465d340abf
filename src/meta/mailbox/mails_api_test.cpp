/*
 * Runs the mailbox against the wallet fixture's store, write queue and movable clock. Each test
 * starts with an unloaded record and calls Initialize itself, so it can first put its own text
 * into the store. The tests follow the dot through reading, claiming and clearing, check how ids
 * and object handles select a mail, and restart the mailbox to see what the stored record brings
 * back.
 */
#include "meta/mailbox/mails_api.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/data/store_data_storage.h"
#include "core/json/json_convert_data.h"
#include "meta/testing/wallet_fixture.h"
#include "run/services/ports/campaign_links.h"

namespace Game::RetentionLayer::Mails {
namespace {

using Quendar::Core::DateTime;

// Binds the mail record to the fixture's storage in place of the game's own.
class MailsTest : public Testing::WalletFixture {
protected:
    void SetUp() override {
        // The base goes first, as BindMails uses its queue.
        WalletFixture::SetUp();
        BindMails();
    }
    void TearDown() override {
        // Reverse order of SetUp: the mailbox's storage refers to the fixture's queue, so it is
        // let go while that queue still exists.
        API::ResetForTesting();
        WalletFixture::TearDown();
    }
    void BindMails() {
        API::ResetForTesting();
        API::Slot::Initialize(std::make_shared<Quendar::Core::StoreDataStorage<Data>>(
            "MailData", std::make_shared<Quendar::Core::JsonConvertData>(), *queue));
    }
    // As a new start of the game finds the store.
    void Restart() {
        // Pending writes must reach the store before the new storage reads from it.
        queue->Flush();
        BindMails();
        API::Initialize();
    }
    static Mail Goods(int32_t id, int32_t diamonds) {
        return Mail(id, "t" + std::to_string(id), "", "#system",
                    {Resource::Currency(CurrencyType::Diamond, diamonds)}, 7, Mail::States::None);
    }
    static bool Dot() { return API::HasNotiProperty().Value(); }
};

TEST_F(MailsTest, AFirstStartHoldsTheWelcomeMailWithTheDotOn) {
    API::Initialize();
    ASSERT_EQ(API::GetAllMails().size(), 1u);
    const auto& welcome = *API::GetAllMails()[0];
    EXPECT_EQ(welcome.id, 0);
    EXPECT_EQ(welcome.title, "Welcome!");
    EXPECT_EQ(welcome.description, "Thank you for joining our game!");
    EXPECT_EQ(welcome.sender, "Admin");
    EXPECT_EQ(welcome.resources, std::vector<Resource>{Resource::Currency(CurrencyType::Diamond, 10)});
    EXPECT_EQ(welcome.expiredDays, 7);
    EXPECT_EQ(welcome.State, Mail::States::None);
    // The fixture's clock stands at 10:00 on this day until a test advances it.
    EXPECT_EQ(welcome.sentTime, DateTime::FromUtc(2025, 6, 1, 10));
    EXPECT_TRUE(Dot());
    // The campaign's drawer dot is this one.
    ASSERT_TRUE(GameSystem::CampaignLinks::mailHasNotiProperty);
    EXPECT_EQ(GameSystem::CampaignLinks::mailHasNotiProperty(), &API::HasNotiProperty());
    EXPECT_EQ(API::GetNextId(), 1);
    // Saved in the record's own form.
    const auto text = Stored("MailData");
    ASSERT_TRUE(text);
    EXPECT_NE(text->find("\"<Version>k__BackingField\":1"), std::string::npos) << *text;
    // Type, id and amount in one text: 10 diamonds. The record test further down reads 0~0~4 as 4
    // gold in the same way.
    EXPECT_NE(text->find("\"resources\":\"0~1~10\""), std::string::npos) << *text;
    EXPECT_NE(text->find("\"State\":0"), std::string::npos) << *text;
}

TEST_F(MailsTest, ReadingKeepsTheDotForGoodsAndClaimingOnceTurnsItOff) {
    API::Initialize();
    API::ReadMail(0);
    EXPECT_TRUE(API::GetAllMails()[0]->Is(Mail::States::Read));
    // State is now 1, but the 10 diamonds are unclaimed.
    EXPECT_TRUE(Dot());
    std::vector<Resource> goods;
    ASSERT_TRUE(API::TryClaimMail(0, goods));
    EXPECT_EQ(goods, std::vector<Resource>{Resource::Currency(CurrencyType::Diamond, 10)});
    // Read (1) and claimed (2) together make 3, which is All.
    EXPECT_EQ(API::GetAllMails()[0]->State, Mail::States::All);
    EXPECT_FALSE(Dot());
    EXPECT_FALSE(API::TryClaimMail(0, goods));
    // The list still held the first claim's diamonds, so this shows that a failed claim empties
    // it.
    EXPECT_TRUE(goods.empty());
    // Unknown ids change nothing.
    API::ReadMail(42);
    API::RemoveMail(42);
    EXPECT_FALSE(API::TryClaimMail(42, goods));
    EXPECT_EQ(API::GetAllMails().size(), 1u);
}

TEST_F(MailsTest, ClaimIgnoresReadingAndExpiryAndWorksWithoutGoods) {
    API::Initialize();
    // The welcome mail has to go, or its unread state would keep the dot on throughout.
    API::ClearMails();
    EXPECT_FALSE(Dot());
    API::AddMail(Mail::NoReward(3, "news", "", "#system", 1, Mail::States::None));
    EXPECT_TRUE(Dot());
    // Reading the last unread mail without goods turns the dot off at once.
    API::ReadMail(3);
    EXPECT_FALSE(Dot());
    API::AddMail(Goods(4, 5));
    // Mail 4 lives 7 days, so 30 days later its remaining time is 23 days below zero.
    device.Advance(std::chrono::hours(24 * 30));
    MailPtr mail;
    ASSERT_TRUE(API::TryGetMail(4, mail));
    EXPECT_LT(mail->GetRemainingTime(Timer::Instance().Now()).count(), 0);
    std::vector<Resource> goods;
    EXPECT_TRUE(API::TryClaimMail(4, goods));
    EXPECT_EQ(goods.size(), 1u);
    // Claiming sets only its own bit: the state is 2, not 3.
    EXPECT_FALSE(mail->Is(Mail::States::Read));
    // The news mail has no goods: it claims with an empty list.
    EXPECT_TRUE(API::TryClaimMail(3, goods));
    EXPECT_TRUE(goods.empty());
}

TEST_F(MailsTest, NextIdIsAboveEveryIdAndNegativeIdsCountAsZero) {
    API::Initialize();
    API::ClearMails();
    EXPECT_EQ(API::GetNextId(), 1);
    API::AddMail(Goods(-4, 1));
    // The -4 counts as 0, so the answer is the same as for the empty list.
    EXPECT_EQ(API::GetNextId(), 1);
    for (const int32_t id : {0, 5, 3}) API::AddMail(Goods(id, 1));
    // The highest id decides, not the last one added: 5 + 1, although 3 came after it.
    EXPECT_EQ(API::GetNextId(), 6);
}

TEST_F(MailsTest, RemovalTakesTheFirstOfAnIdOrThatVeryObjectAndOtherHandlesStay) {
    API::Initialize();
    API::AddMail(Goods(1, 1));
    API::AddMail(Goods(1, 2));
    API::AddMail(Goods(2, 3));
    // The list is now welcome, 1, 1, 2, so index 3 is the mail with id 2.
    const MailPtr kept = API::GetAllMails()[3];
    const auto copy = std::make_shared<Mail>(*API::GetAllMails()[2]);
    API::RemoveMail(copy);  // equal fields, another object
    EXPECT_EQ(API::GetAllMails().size(), 4u);
    API::RemoveMail(1);
    ASSERT_EQ(API::GetAllMails().size(), 3u);
    // The mail with 1 diamond was first of the two and is gone; the second one moved up to index
    // 1.
    EXPECT_EQ(API::GetAllMails()[1]->resources[0].amount, 2);
    API::RemoveMail(API::GetAllMails()[1]);
    ASSERT_EQ(API::GetAllMails().size(), 2u);
    // Compared by address: two removals before it shifted the mail from index 3 to 1 without
    // replacing the object.
    EXPECT_EQ(API::GetAllMails()[1].get(), kept.get());
}

TEST_F(MailsTest, AStoredMailKeepsItsStateAndSentTimeAcrossARestart) {
    API::Initialize();
    API::AddMail(Goods(1, 80));
    API::ReadMail(1);
    // Moves the clock to 15:00, so a welcome mail made anew at the restart would show a different
    // sent time.
    device.Advance(std::chrono::hours(5));
    Restart();
    ASSERT_EQ(API::GetAllMails().size(), 2u);
    const auto& mail = *API::GetAllMails()[1];
    EXPECT_EQ(mail.State, Mail::States::Read);
    EXPECT_EQ(mail.resources, std::vector<Resource>{Resource::Currency(CurrencyType::Diamond, 80)});
    EXPECT_EQ(API::GetAllMails()[0]->sentTime, DateTime::FromUtc(2025, 6, 1, 10));
    // Rebuilt from the stored mails: the welcome mail is unread, and mail 1 still has its 80
    // diamonds to claim.
    EXPECT_TRUE(Dot());
}

TEST_F(MailsTest, ARecordReadsGoodsAsOneTextOrAnArrayAndOverwritingWithNoneMakesANewWelcome) {
    // Written straight to the store to test the array form of the goods, which the mailbox's own
    // saves do not use: they write one text.
    store->Write(
        "MailData",
        R"({"<Version>k__BackingField":1,"mails":[{"id":7,"title":"a","description":"","sender":"s",)"
        R"("resources":["0~1~3","0~0~4"],"expiredDays":2,"sentTime":"2025-05-01T00:00:00Z","State":2}]})");
    BindMails();
    API::Initialize();
    ASSERT_EQ(API::GetAllMails().size(), 1u);
    const auto& mail = *API::GetAllMails()[0];
    EXPECT_EQ(mail.id, 7);
    EXPECT_EQ(mail.resources, (std::vector<Resource>{Resource::Currency(CurrencyType::Diamond, 3),
                                                     Resource::Currency(CurrencyType::Gold, 4)}));
    EXPECT_EQ(mail.State, Mail::States::Claimed);
    EXPECT_EQ(mail.sentTime, DateTime::FromUtc(2025, 5, 1));
    // Sets the new welcome mail apart by its time, 11:00 against the fixture's 10:00.
    device.Advance(std::chrono::hours(1));
    // Initialize follows the overwrite so that the dot is made anew from the replaced record.
    API::Dispose();
    API::OverwriteData(nullptr);
    API::Initialize();
    ASSERT_EQ(API::GetAllMails().size(), 1u);
    EXPECT_EQ(API::GetAllMails()[0]->title, "Welcome!");
    EXPECT_EQ(API::GetAllMails()[0]->sentTime, DateTime::FromUtc(2025, 6, 1, 11));
}

TEST_F(MailsTest, AnotherVersionIsReplacedByTheDefaults) {
    // The facade expects version 1. The stored list is empty, so finding one mail with id 0 proves
    // that the defaults took its place.
    store->Write("MailData", R"({"<Version>k__BackingField":2,"mails":[]})");
    BindMails();
    API::Initialize();
    ASSERT_EQ(API::GetAllMails().size(), 1u);
    EXPECT_EQ(API::GetAllMails()[0]->id, 0);
}

}  // namespace
}  // namespace Game::RetentionLayer::Mails

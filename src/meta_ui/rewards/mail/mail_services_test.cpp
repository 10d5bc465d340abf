/*
 * Checks the rules behind the mail screens: sort order, which mails can be claimed or deleted,
 * what a claim pays and which toast answers an action with nothing to do. Tests fill the mailbox,
 * call MailOperations or the read, claim and delete services directly, and Step until the async
 * work has run. They then read the stored mails, the wallet, the toasts and the top popup. Claims
 * with goods open the obtained-rewards popup, which the Claim helper reads and then hides so that
 * claims can follow one another.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "meta_ui/rewards/announcements/obtain_reward_popup.h"
#include "meta_ui/rewards/mail/testing/mail_fixture.h"

namespace Game::Frontend::UI::Popup {
namespace {

using Testing::MailFixture;
using States = Mail::States;

class MailServicesTest : public MailFixture {
protected:
    // Takes the ids from the built rows, so it shows the sorted order and not the order of
    // storage.
    std::vector<int32_t> Order() {
        std::vector<int32_t> ids;
        for (const auto& row : MailOperations::GetMails()) ids.push_back(row.Mail->id);
        return ids;
    }
    // The obtained-rewards popup on top, with what it shows.
    std::vector<Resource> ObtainedShown() {
        // An empty result means that the rewards popup is not on top or has no state yet.
        // Something else covering it also gives empty.
        if (Top() != Index::ObtainReward) return {};
        auto* popup = Shown<ObtainRewardPopup>(Index::ObtainReward);
        return popup && popup->PopupState() ? popup->PopupState()->resources : std::vector<Resource>{};
    }
    // Claims through the service; what the obtained-rewards popup then shows, and it closed again.
    std::vector<Resource> Claim(std::vector<int32_t> ids) {
        // The goods are copied out before the popup is hidden. The hide is also requested when the
        // claim opened no popup, as for a mail claimed earlier.
        auto task = MailOperations::ClaimService()->SelectAsync(ids, {});
        Step(30);
        std::vector<Resource> shown = ObtainedShown();
        auto hidden = popups->HidePopupAsync(Index::ObtainReward);
        Step(20);
        return shown;
    }
};

TEST_F(MailServicesTest, UnreadComeFirstThenUnclaimedThenOldestAndEqualKeysKeepTheStoredOrder) {
    Mailbox::AddMail(MakeMail(1, Diamonds(1), 1, States::All));
    Mailbox::AddMail(MakeMail(2, {}, 3, States::Read));
    Mailbox::AddMail(MakeMail(3, Diamonds(1), 2));
    Mailbox::AddMail(MakeMail(4, {}, 5));
    Mailbox::AddMail(MakeMail(5, Diamonds(1), 2));
    Mailbox::AddMail(MakeMail(6, Diamonds(1), 9, States::Read));
    // Unread 4, 3 and 5 lead. Mail 4 is 5 days old and goes before 3 and 5, which tie at 2 days
    // and keep their stored order. Mail 6 is the oldest at 9 days, yet being read puts it behind
    // them; 2 follows at 3 days, and the claimed 1 is last.
    EXPECT_EQ(Order(), (std::vector<int32_t>{4, 3, 5, 6, 2, 1}));
    // Each row opens the detail through the same callback.
    const auto rows = MailOperations::GetMails();
    EXPECT_EQ(rows[0].OnClicked, rows[1].OnClicked);
    EXPECT_EQ(rows[0].Mail, Stored(4)) << "rows hold the stored mail itself";
    // State equality compares the actions by identity, so this holds only if each build hands out
    // the same delegates and the same stored mails.
    EXPECT_EQ(*MailOperations::BuildState(), *MailOperations::BuildState());
}

// Goods stay claimable after reading, until they are claimed. A notice is never claimable and
// becomes deletable once read. In all five cases a mail is darkened exactly when it can be
// deleted.
TEST_F(MailServicesTest, TheFiveMailStatesAreClaimableDeletableAndDarkenedByOneRuleTable) {
    struct Case {
        std::vector<Resource> goods;
        States state;
        bool claimable, deletable, locked;
    };
    const std::vector<Case> cases = {
        {Diamonds(5), States::None, true, false, false}, {{}, States::None, false, false, false},
        {Diamonds(5), States::Read, true, false, false}, {{}, States::Read, false, true, true},
        {Diamonds(5), States::All, false, true, true},
    };
    for (size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        Mailbox::ClearMails();
        Mailbox::AddMail(MakeMail(1, c.goods, 0, c.state));
        const MailPtr mail = Stored(1);
        EXPECT_EQ(mail->CanClaim(), c.claimable) << i;
        // With a single mail in the box, the mailbox-wide answers must equal that mail's own.
        EXPECT_EQ(MailOperations::HasUnclaimedMail(), c.claimable) << i;
        EXPECT_EQ(DeleteMailService::IsDeletableMail(*mail), c.deletable) << i;
        EXPECT_EQ(DeleteMailService::HasDeletableMails(), c.deletable) << i;
        // The extra parentheses are needed: the preprocessor would otherwise split the macro's
        // arguments at the comma inside the braces.
        EXPECT_EQ((MailElementState{mail, {}}.IsMailLocked()), c.locked) << i;
    }
}

TEST_F(MailServicesTest, ClaimAllReadsAndClaimsEveryMailAndShowsOnePopupOfTheGoods) {
    Mailbox::AddMail(MakeMail(1, Diamonds(10)));
    Mailbox::AddMail(MakeMail(2, {}));
    const int32_t before = Wallet::GetCurrencyAmount(RetentionLayer::CurrencyType::Diamond);
    MailOperations::ClaimAllMails();
    Step(30);
    // The notice has nothing to pay but is marked read and claimed as well, which makes it
    // deletable.
    for (int32_t id : {1, 2}) EXPECT_EQ(Stored(id)->State, States::All) << id;
    EXPECT_EQ(Wallet::GetCurrencyAmount(RetentionLayer::CurrencyType::Diamond), before + 10);
    EXPECT_EQ(ObtainedShown(), Diamonds(10));
    EXPECT_TRUE(DeleteMailService::IsDeletableMail(*Stored(1)));
    EXPECT_TRUE(DeleteMailService::IsDeletableMail(*Stored(2)));
    // A second claim all has nothing left.
    MailOperations::ClaimAllMails();
    // No Step before this check: with nothing to claim, the toast is raised within the call
    // itself.
    EXPECT_EQ(Toasts().back(), MailOperations::kNoMailToClaim);
}

TEST_F(MailServicesTest, AClaimPaysEachMailOnceAndMergesEqualGoodsInThePopup) {
    Mailbox::AddMail(MakeMail(1, Diamonds(10)));
    Mailbox::AddMail(MakeMail(2, Gold(100)));
    Mailbox::AddMail(MakeMail(3, Gold(50)));
    const int32_t diamonds = Wallet::GetCurrencyAmount(RetentionLayer::CurrencyType::Diamond);
    const int32_t gold = Wallet::GetCurrencyAmount(RetentionLayer::CurrencyType::Gold);
    // The same id twice pays once: 10 diamonds, not 20.
    EXPECT_EQ(Claim({1, 1}), Diamonds(10));
    EXPECT_EQ(Wallet::GetCurrencyAmount(RetentionLayer::CurrencyType::Diamond), diamonds + 10);
    EXPECT_TRUE(Claim({1}).empty()) << "claimed already: no popup";
    EXPECT_EQ(Wallet::GetCurrencyAmount(RetentionLayer::CurrencyType::Diamond), diamonds + 10);
    // The unknown id 99 is skipped without spoiling the rest. 100 and 50 gold must come back as
    // one entry of 150; two separate entries would not compare equal.
    EXPECT_EQ(Claim({2, 3, 99}), Gold(150));
    EXPECT_EQ(Wallet::GetCurrencyAmount(RetentionLayer::CurrencyType::Gold), gold + 150);
}

TEST_F(MailServicesTest, DeleteAllRemovesTheReadNoticesAndTheClaimedAndKeepsTheRest) {
    Mailbox::AddMail(MakeMail(1, Diamonds(1)));                   // unread goods: kept
    Mailbox::AddMail(MakeMail(2, {}));                            // unread notice: kept
    Mailbox::AddMail(MakeMail(3, Diamonds(1), 0, States::Read));  // read, unclaimed: kept
    Mailbox::AddMail(MakeMail(4, {}, 0, States::Read));           // read notice: removed
    Mailbox::AddMail(MakeMail(5, Diamonds(1), 0, States::All));   // claimed: removed
    Mailbox::AddMail(MakeMail(6, {}, 0, States::All));            // claimed notice: removed
    MailOperations::DeleteService()->DeleteAllMails();
    Step(5);
    std::vector<int32_t> left;
    // Read from the mailbox itself, in stored order, so the survivors appear as they were added.
    for (const auto& mail : Mailbox::GetAllMails()) left.push_back(mail->id);
    EXPECT_EQ(left, (std::vector<int32_t>{1, 2, 3}));
    // Mails 1 to 3 remain but none is deletable, so a mailbox that is not empty still answers with
    // the toast.
    MailOperations::DeleteService()->DeleteAllMails();
    EXPECT_EQ(Toasts().back(), MailOperations::kNoMailToDelete);
}

TEST_F(MailServicesTest, AnEmptyMailboxShowsNoFlagsAndBothActionsAnswerWithToasts) {
    const auto state = MailOperations::BuildState();
    EXPECT_TRUE(state->itemStates.empty());
    EXPECT_FALSE(state->hasUnreadRewardMail);
    EXPECT_FALSE(state->hasDeletableMail);
    // The actions are run straight from the state with no popup open, so they may not rely on the
    // list being shown.
    state->onClaimAll();
    state->onDeleteAll();
    EXPECT_EQ(Toasts(),
              (std::vector<std::string>{MailOperations::kNoMailToClaim, MailOperations::kNoMailToDelete}));
}

TEST_F(MailServicesTest, AnEmptyOrNegativeSelectionSaysNotSelectedAndUnknownIdsChangeNothing) {
    Mailbox::AddMail(MakeMail(1, Diamonds(1)));
    (void)MailOperations::ReadService()->SelectAsync({}, {});
    (void)MailOperations::ClaimService()->SelectAsync({-1}, {});
    // Both refusals are already there without a Step. An empty list and a negative id get the same
    // answer.
    EXPECT_EQ(Toasts(),
              (std::vector<std::string>{MailOperations::kNotSelected, MailOperations::kNotSelected}));
    (void)MailOperations::ReadService()->SelectAsync({7, 1}, {});
    Step(3);
    // Id 7 matches no mail and is passed over, while 1 is still read. Reading sets the read flag
    // alone, so its diamond stays unclaimed.
    EXPECT_EQ(Stored(1)->State, States::Read);
    MailOperations::OpenMailInfoPopup(42);
    Step(10);
    // Opening the detail of an id that is not stored must leave the screen without a popup.
    EXPECT_EQ(Top(), Index::None);
}

TEST_F(MailServicesTest, ClaimingANoticeThroughTheServiceMarksItAndLeavesTheDetailOpen) {
    Mailbox::AddMail(MakeMail(1, {}));
    MailOperations::OpenMailInfoPopup(1);
    Step(30);
    ASSERT_EQ(Top(), Index::MailInfo);
    // Empty because no goods were gathered, although the claim itself went through, as the flags
    // below show.
    EXPECT_TRUE(Claim({1}).empty());
    EXPECT_EQ(Stored(1)->State, States::All);
    EXPECT_EQ(Top(), Index::MailInfo) << "nothing gathered: no reward popup";
}

TEST_F(MailServicesTest, TheWelcomeMailClaimedSurvivesARestart) {
    // Overwriting with null leaves the mailbox with its one welcome mail, which pays 10 diamonds.
    // The fixture's SetUp had cleared the mails.
    Mailbox::OverwriteData(nullptr);
    ASSERT_EQ(Mailbox::GetAllMails().size(), 1u);
    const int32_t before = Wallet::GetCurrencyAmount(RetentionLayer::CurrencyType::Diamond);
    MailOperations::ClaimAllMails();
    Step(30);
    EXPECT_EQ(Wallet::GetCurrencyAmount(RetentionLayer::CurrencyType::Diamond), before + 10);
    ASSERT_NO_FATAL_FAILURE(Restart());
    // Still one mail after loading from the save file: the start neither adds the welcome mail
    // again nor loses its claimed flag, so it cannot be paid twice.
    ASSERT_EQ(Mailbox::GetAllMails().size(), 1u);
    EXPECT_EQ(Mailbox::GetAllMails()[0]->State, States::All);
    EXPECT_FALSE(Mailbox::HasNotiMail());
}

}  // namespace
}  // namespace Game::Frontend::UI::Popup

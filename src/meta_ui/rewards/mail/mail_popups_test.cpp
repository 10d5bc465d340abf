/*
 * Plays the mail list and its detail popup through the real popup controller with pointer taps and
 * drags, then reads the widgets back. A test puts mails into the mailbox, opens a popup through
 * MailOperations, and calls Step so that motions and async tasks can run before it asserts. Rows
 * are found by their data index in the scroller, and a refresh can put another mail into the same
 * row view. Mailbox and wallet are reached through static calls that the popups' claims also
 * change, so payments are checked against a balance read just before the claim.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "meta_ui/rewards/announcements/obtain_reward_popup.h"
#include "meta_ui/rewards/mail/mail_element.h"
#include "meta_ui/rewards/mail/testing/mail_fixture.h"
#include "platform/console.h"
#include "platform/scene/game_object.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/selectable.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_effect.h"
#include "widgets/base_lock_element.h"
#include "widgets/button_general.h"
#include "widgets/economy_element.h"

namespace Game::Frontend::UI::Popup {
namespace {

using Testing::MailFixture;
using States = Mail::States;

// gtest builds a new object for each test, but the mailbox, the mail operations and the list's
// scroll memory are static. The fixture's SetUp and TearDown keep one test's mails and position
// out of the next.
class MailPopupsTest : public MailFixture {
protected:
    // The index is the place in the sorted list, not a mail id. The cast turns a view of another
    // type into null and passes a null through, so assert the result before using it.
    MailElement* Row(MailPopup& popup, int index) {
        return dynamic_cast<MailElement*>(
            popup.containerMailElement->scroller->GetCellViewAtDataIndex(index));
    }
    // Reads the tone effect on the button's image, not whether it can be pressed: a grey button
    // still takes taps. A button with no image counts as not grey.
    static bool Grey(const Game::Widgets::ButtonGeneral& button) {
        return button.settings.btnImage && button.settings.btnImage->toneIntensity() > 0;
    }
    // The lock element's tone effect carries the darkening, so any intensity above zero counts.
    static bool Darkened(const MailElement& row) {
        return row.lockElement->settings.toneEffect->colorIntensity() > 0;
    }
    // A row keeps its surplus icons inactive in the pool. This filters them out, so an index into
    // the result counts active icons and need not match the pool's index.
    static std::vector<Game::Widgets::EconomyElement*> ShownIcons(const MailElement& row) {
        std::vector<Game::Widgets::EconomyElement*> out;
        for (auto* icon : row.economyElements())
            if (icon->gameObject().activeSelf()) out.push_back(icon);
        return out;
    }
    // Clicks the centre of the button's rect through the input system instead of calling its
    // handler, so the wiring from button to action is tested too.
    void TapButton(platform::Component& button) { TapNode(button.gameObject()); }
    // A row's tap lands on its title, clear of the reward icons (whose own taps open tooltips).
    void TapRow(MailElement& row) { TapNode(row.textTitle->gameObject()); }
};

// Grey is only a look here: both buttons must still run their actions and raise their toasts.
TEST_F(MailPopupsTest, AnEmptyMailboxShowsThePlaceholderAndGreyButtonsThatStillAnswer) {
    MailPopup* popup = OpenList();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(Top(), Index::Mail);
    EXPECT_TRUE(popup->goEmpty->activeSelf());
    EXPECT_EQ(popup->containerMailElement->scroller->NumberOfCells(), 0);
    EXPECT_TRUE(Grey(*popup->buttonDeleteAll));
    EXPECT_TRUE(Grey(*popup->buttonClaimAll));
    // The tap order fixes the expected toast order below: delete first, then claim.
    TapButton(*popup->buttonDeleteAll);
    TapButton(*popup->buttonClaimAll);
    EXPECT_EQ(Toasts(),
              (std::vector<std::string>{MailOperations::kNoMailToDelete, MailOperations::kNoMailToClaim}));
    TapButton(*popup->buttonBack);
    Step(20);
    EXPECT_EQ(Top(), Index::None);
}

TEST_F(MailPopupsTest, OpeningAMailReadsItAndItsClaimClosesBothPopupsAndDarkensTheRowInPlace) {
    // Ids 1 to 8 were sent 9 down to 2 days ago. All are unread, so oldest first gives the order 1
    // to 8, and data index 3 is mail 4 with 4 diamonds. Unclaimed goods keep claim-all lit, while
    // nothing read yet leaves delete-all grey.
    for (int id = 1; id <= 8; ++id) Mailbox::AddMail(MakeMail(id, Diamonds(id), 10 - id));
    MailPopup* popup = OpenList();
    ASSERT_NE(popup, nullptr);
    EXPECT_FALSE(popup->goEmpty->activeSelf());
    EXPECT_FALSE(Grey(*popup->buttonClaimAll));
    EXPECT_TRUE(Grey(*popup->buttonDeleteAll));
    // The player scrolls down a little, then opens the mail in view.
    auto* list = popup->containerMailElement->scroller;
    const platform::Vector2 centre =
        platform::ScriptedPointer::CenterOf(*platform::AsRect(&list->gameObject()));
    // Dragging the content 300 up moves the list down. The steps after it let the list come to
    // rest before its position is recorded.
    pointer.Drag(centre, {centre.x, centre.y + 300}, 10);
    Step(30);
    const float left = list->ScrollPosition();
    ASSERT_GT(left, 0);
    // The container keeps the position in static state, which has to follow the scroller for a
    // refresh to bring the player back here.
    EXPECT_FLOAT_EQ(ContainerMailElement::CurrentScrollPosition(), left);
    MailElement* row = Row(*popup, 3);
    ASSERT_NE(row, nullptr);
    // Take the mail pointer now. The claim re-sorts the list, after which this row view may hold
    // another mail.
    const MailPtr mail = row->state().Mail;
    TapRow(*row);
    Step(30);
    ASSERT_EQ(Top(), Index::MailInfo);
    EXPECT_TRUE(mail->Is(States::Read));
    auto* info = Shown<MailInfoPopup>(Index::MailInfo);
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->state()->Mail, mail);
    const int32_t before = Wallet::GetCurrencyAmount(RetentionLayer::CurrencyType::Diamond);
    TapButton(*info->buttonClaimAll);
    Step(30);
    ASSERT_EQ(Top(), Index::ObtainReward);
    EXPECT_EQ(Wallet::GetCurrencyAmount(RetentionLayer::CurrencyType::Diamond),
              before + mail->resources[0].amount);
    // Its backdrop's corner, clear of the icon: a tap during the reveal ends it, the next closes.
    for (int i = 0; i < 2 && Top() == Index::ObtainReward; ++i) {
        pointer.Click({40, 40});
        Step(30);
    }
    EXPECT_EQ(Top(), Index::Mail) << "the detail closed with the rewards";
    // The claim refreshed the list behind the popups: same position and no entrance motion, unlike
    // a fresh opening.
    EXPECT_FLOAT_EQ(list->ScrollPosition(), left);
    EXPECT_FALSE(ContainerMailElement::IsShowMotion());
    // The claimed mail is now last (read and claimed); every visible row rests, none enters.
    for (auto* view : list->ActiveCellViews()) {
        auto* shown = dynamic_cast<MailElement*>(view);
        EXPECT_TRUE(shown->isShowing());
        // Matched by pointer, since rows hold the stored mail itself. The claimed mail has moved
        // to the end, so these checks run when its row is among the active views.
        if (shown->state().Mail == mail) {
            EXPECT_TRUE(Darkened(*shown));
            ASSERT_EQ(ShownIcons(*shown).size(), 1u);
            EXPECT_TRUE(ShownIcons(*shown)[0]->settings.tickObject->activeSelf());
        }
    }
}

TEST_F(MailPopupsTest, AFreshOpeningStartsAtTheTopWithStaggeredEntrances) {
    for (int id = 1; id <= 3; ++id) Mailbox::AddMail(MakeMail(id, {}, 3 - id));
    MailPopup* popup = OpenList();
    ASSERT_NE(popup, nullptr);
    // Each row enters 0.075 after the one above: index 2 waits 2 * 0.075 = 0.15.
    const std::vector<float> delays = {0, 0.075f, 0.15f};
    for (int i = 0; i < 3; ++i) {
        MailElement* row = Row(*popup, i);
        ASSERT_NE(row, nullptr);
        EXPECT_FLOAT_EQ(row->showDelay(), delays[static_cast<size_t>(i)]) << i;
        EXPECT_TRUE(row->textDescription->gameObject().activeSelf()) << "a notice shows its text";
        EXPECT_TRUE(ShownIcons(*row).empty());
    }
    EXPECT_FLOAT_EQ(popup->containerMailElement->scroller->ScrollPosition(), 0);
}

TEST_F(MailPopupsTest, RewardIconsSitOnTheirPitchAndAReusedRowHidesTheSurplus) {
    // Diamonds and gold each come twice on purpose: a row draws one icon per resource and does not
    // merge equal goods, so four are expected, not two.
    std::vector<Resource> four = {Resource::Currency(RetentionLayer::CurrencyType::Diamond, 1),
                                  Resource::Currency(RetentionLayer::CurrencyType::Gold, 2),
                                  Resource::Currency(RetentionLayer::CurrencyType::Diamond, 3),
                                  Resource::Currency(RetentionLayer::CurrencyType::Gold, 4)};
    Mailbox::AddMail(MakeMail(1, four, 1));
    MailPopup* popup = OpenList();
    MailElement* row = Row(*popup, 0);
    ASSERT_NE(row, nullptr);
    const auto icons = ShownIcons(*row);
    ASSERT_EQ(icons.size(), 4u);
    // The first icon sits at 10 and the pitch is 140, so index 3 lands at 10 + 3 * 140 = 430.
    const std::vector<float> xs = {10, 150, 290, 430};
    for (size_t i = 0; i < 4; ++i) {
        auto* rect = platform::AsRect(&icons[i]->gameObject());
        EXPECT_FLOAT_EQ(rect->anchoredPosition().x, xs[i]) << i;
        EXPECT_FLOAT_EQ(rect->localScale().x, 0.6f);
        EXPECT_FALSE(icons[i]->settings.tickObject->activeSelf());
    }
    EXPECT_FALSE(row->textDescription->gameObject().activeSelf());
    // The same row view shows a mail of two next time.
    Mailbox::ClearMails();
    Mailbox::AddMail(MakeMail(2, {four[0], four[1]}));
    auto refresh = MailOperations::RefreshMailPopupAsync({});
    Step(10);
    ASSERT_TRUE(refresh.IsCompleted());
    MailElement* reused = Row(*popup, 0);
    EXPECT_EQ(reused, row);
    EXPECT_EQ(ShownIcons(*reused).size(), 2u);
    // Going from four goods to two deactivates two icons but keeps them in the pool for a later
    // mail.
    EXPECT_EQ(reused->economyElements().size(), 4u) << "the pool only grows";
}

// Runs four mails through the same popup. Claim shows for unclaimed goods and close otherwise; the
// rewards area shows whenever there are goods, claimed or not. Without goods the text area takes
// over the height of the hidden rewards area.
TEST_F(MailPopupsTest, TheDetailShowsClaimOrCloseAndSizesItsTextAreaToTheRewards) {
    std::string longText;
    // 400 times 5 characters gives 2000, enough to overflow even the grown text area and turn
    // scrolling on.
    for (int i = 0; i < 400; ++i) longText += "word ";
    struct Case {
        std::vector<Resource> goods;
        States state;
        std::string text;
        bool claim, close, rewards, grown;
    };
    const std::vector<Case> cases = {
        {{Resource::Currency(RetentionLayer::CurrencyType::Diamond, 1),
          Resource::Currency(RetentionLayer::CurrencyType::Gold, 2)},
         States::None,
         "Hi",
         true,
         false,
         true,
         false},
        {Diamonds(1), States::All, "Hi", false, true, true, false},
        {{}, States::None, "", false, true, false, true},
        {{}, States::None, longText, false, true, false, true},
    };
    for (size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        Mailbox::ClearMails();
        Mail mail = MakeMail(1, c.goods, 0, c.state);
        mail.description = c.text;
        Mailbox::AddMail(mail);
        MailOperations::OpenMailInfoPopup(1);
        Step(30);
        auto* info = Shown<MailInfoPopup>(Index::MailInfo);
        ASSERT_NE(info, nullptr);
        ASSERT_EQ(Top(), Index::MailInfo) << i;
        EXPECT_EQ(info->buttonClaimAll->gameObject().activeSelf(), c.claim) << i;
        EXPECT_EQ(info->buttonClose->gameObject().activeSelf(), c.close) << i;
        EXPECT_EQ(info->containerRewards->activeSelf(), c.rewards) << i;
        // The rewards container keeps its size while inactive, so its height can be read in the
        // cases that hide it.
        const float grownBy = platform::AsRect(info->containerRewards)->size().y;
        const float height = platform::AsRect(&info->scrollRectDescription->gameObject())->size().y;
        EXPECT_FLOAT_EQ(height, 516 + (c.grown ? grownBy : 0)) << i;
        // Vertical scrolling is on for the overflowing text alone; "Hi" and the empty text leave
        // it off.
        EXPECT_EQ(info->scrollRectDescription->settings().vertical, c.text == longText) << i;
        if (c.text.empty()) {
            // An empty description is replaced by a line break, so the text is never an empty
            // string.
            EXPECT_EQ(info->textDescription->text(), "\n");
        }
        if (c.rewards) {
            const auto& cells = info->containerMailReward->ElementStates();
            ASSERT_EQ(cells.size(), c.goods.size()) << i;
            for (const auto& cell : cells) {
                auto* reward = dynamic_cast<const MailRewardElementState*>(cell.get());
                ASSERT_NE(reward, nullptr);
                // Every reward cell carries the claimed flag of the whole mail, since a mail is
                // claimed as one.
                EXPECT_EQ(reward->isClaimed, c.state == States::All) << i;
            }
        }
        EXPECT_EQ(info->textExpire->text(), "Expired in 7d");
        // Hide before the next case, so that it opens the popup anew instead of meeting the one
        // still showing the previous mail. The mail id is 1 each time.
        auto hidden = popups->HidePopupAsync(Index::MailInfo);
        Step(20);
        ASSERT_TRUE(hidden.IsCompleted());
    }
}

// Markup in a title must stay visible as characters. Both the row and the detail therefore need
// rich text off, as well as the unchanged string.
TEST_F(MailPopupsTest, ServerTextsAreDrawnAsTyped) {
    Mail mail = MakeMail(1, {}, 9);
    mail.title = "<color=red>x</color>";
    Mailbox::AddMail(mail);
    MailPopup* popup = OpenList();
    MailElement* row = Row(*popup, 0);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->textTitle->text(), "<color=red>x</color>");
    EXPECT_FALSE(row->textTitle->richText());
    // Sent 9 days ago with a life of 7 days: 7 - 9 = -2.
    EXPECT_EQ(row->textTimer->text(), "Expired in -2d") << "an expired mail is shown like any other";
    TapRow(*row);
    Step(30);
    auto* info = Shown<MailInfoPopup>(Index::MailInfo);
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->textTitle->text(), "<color=red>x</color>");
    EXPECT_FALSE(info->textTitle->richText());
}

// A tower ticket has no art: its icon cannot load, and the mail is shown and paid all the same.
TEST_F(MailPopupsTest, ARewardWithoutAnIconKeepsTheCellsLastSpriteAndIsStillPaid) {
    // The diamond mail comes first to give the icon cell a loaded sprite, which the failed load
    // later has to leave in place.
    Mailbox::AddMail(MakeMail(1, Diamonds(3)));
    MailPopup* popup = OpenList();
    ASSERT_NE(popup, nullptr);
    MailElement* row = Row(*popup, 0);
    ASSERT_NE(row, nullptr);
    ASSERT_EQ(ShownIcons(*row).size(), 1u);
    platform::Image* icon = ShownIcons(*row)[0]->settings.imageIcon;
    const platform::SpritePtr diamond = icon->sprite();
    ASSERT_NE(diamond, nullptr);

    const Resource ticket(ResourceType::Stamina,
                          Id(static_cast<int32_t>(RetentionLayer::StaminaType::TowerTicket)), 2);
    Mailbox::ClearMails();
    Mailbox::AddMail(MakeMail(2, {ticket}));
    // Start capturing before the refresh, because the refresh is what tries to load the missing
    // icon and logs the error.
    platform::ConsoleCapture capture;
    auto refresh = MailOperations::RefreshMailPopupAsync({});
    Step(10);
    // Completed successfully, not just completed: the failed icon load must not fault the refresh.
    ASSERT_TRUE(refresh.IsCompletedSuccessfully());
    ASSERT_EQ(Row(*popup, 0), row);
    ASSERT_EQ(ShownIcons(*row).size(), 1u);
    EXPECT_EQ(ShownIcons(*row)[0]->settings.imageIcon, icon);
    EXPECT_EQ(icon->sprite(), diamond) << "the cell keeps its last sprite";
    EXPECT_TRUE(
        capture.Contains(platform::ConsoleLevel::Error, "Load failed, key is invalid: icon_towerticket_256"))
        << ::testing::PrintToString(capture.Texts(platform::ConsoleLevel::Error));

    using Inventory = RetentionLayer::Economy::Inventories::API;
    const int32_t before = Inventory::GetResource(ResourceType::Stamina, ticket.id);
    TapRow(*row);
    Step(30);
    auto* info = Shown<MailInfoPopup>(Index::MailInfo);
    ASSERT_NE(info, nullptr);
    ASSERT_EQ(Top(), Index::MailInfo);
    TapButton(*info->buttonClaimAll);
    Step(30);
    EXPECT_EQ(Top(), Index::ObtainReward);
    // Payment does not depend on the art: the ticket's amount of 2 reaches the inventory and the
    // mail is flagged claimed.
    EXPECT_EQ(Inventory::GetResource(ResourceType::Stamina, ticket.id), before + 2);
    EXPECT_TRUE(Stored(2)->Is(States::Claimed));
}

}  // namespace
}  // namespace Game::Frontend::UI::Popup

// The mailbox as the player reaches it on the home screen: the campaign bar's drawer button, the
// drawer's mail option wired as the app's start-up wires it, then a mail of the list, all tapped
// through the input system on the shipped screens and the real popup controller.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "core/data/store_data_storage.h"
#include "core/json/json_convert_data.h"
#include "meta/mailbox/mails_api.h"
#include "meta/rewards/resource_operations.h"
#include "meta_ui/home/campaign/testing/campaign_fixture.h"
#include "meta_ui/home/drawer/drawer_layout_readers.h"
#include "meta_ui/home/drawer/drawer_links.h"
#include "meta_ui/home/drawer/drawer_option_element.h"
#include "meta_ui/home/drawer/drawer_popup.h"
#include "meta_ui/rewards/mail/container_mail_element.h"
#include "meta_ui/rewards/mail/mail_element.h"
#include "meta_ui/rewards/mail/mail_info_popup.h"
#include "meta_ui/rewards/mail/mail_layout_readers.h"
#include "meta_ui/rewards/mail/mail_operations.h"
#include "meta_ui/rewards/mail/mail_popup.h"
#include "navigation/common/testing/shipped_popup_root.h"
#include "platform/ui/text.h"
#include "widgets/control_layout_readers.h"
#include "widgets/economy_layout_readers.h"

namespace Game::MetaUI::Home::Drawers {
namespace {

using GameSystem::PopupIndex;
using Mailbox = RetentionLayer::Mails::API;
namespace MailUi = Frontend::UI::Popup;

// Adds a saved mailbox and a popup root to the campaign screen. SetUp goes from readers to mailbox
// to popups to the drawer's link, and TearDown clears the static state again so that nothing
// passes to the next test.
class DrawerMailTest : public Testing::CampaignFixture {
protected:
    void SetUp() override {
        CampaignFixture::SetUp();
        ::Game::Widgets::RegisterControlLayoutReaders();
        ::Game::Widgets::RegisterEconomyLayoutReaders();
        RegisterDrawerLayoutReaders();
        MailUi::RegisterMailLayoutReaders();
        // The mailbox is static, so it is emptied before its slot is bound to this test's save
        // queue; Initialize then works on that slot.
        Mailbox::ResetForTesting();
        Mailbox::Slot::Initialize(
            std::make_shared<Quendar::Core::StoreDataStorage<RetentionLayer::Mails::Data>>(
                "MailData", std::make_shared<Quendar::Core::JsonConvertData>(), *queue));
        Mailbox::Initialize();
        // A fatal assertion inside a helper only leaves the helper; this macro makes SetUp stop as
        // well.
        ASSERT_NO_FATAL_FAILURE(shipped.OpenShippedRoot(
            {PopupIndex::Drawer, PopupIndex::Mail, PopupIndex::MailInfo, PopupIndex::ObtainReward}));
        // With this opener set, the mail option goes through MailOperations instead of opening the
        // popup index with an empty state.
        DrawerLinks::showMailPopup = &MailUi::MailOperations::ShowMailPopup;
    }
    void TearDown() override {
        Step();
        // The openers are static members and would otherwise outlive this test.
        DrawerLinks::Clear();
        MailUi::MailOperations::ResetForTesting();
        MailUi::ContainerMailElement::ResetForTesting();
        RetentionLayer::Economy::GResources::Operations::ResourceOperations::ResetForTesting();
        shipped.CloseShippedRoot();
        Mailbox::ResetForTesting();
        CampaignFixture::TearDown();
    }
    PopupIndex Top() const { return shipped.controller->GetTopPopup(); }
    template <class P>
    P* Loaded(PopupIndex index) {
        // Starting from null lets callers detect a popup that was not found, or not of type P,
        // with ASSERT_NE.
        P* popup = nullptr;
        shipped.controller->TryGetPopup(index, popup);
        return popup;
    }
    // Clicks the centre of the node's rectangle, then runs 30 frames by default so that the popup
    // it opens can settle before the checks.
    void TapNode(platform::GameObject& node, int frames = 30) {
        pointer.Click(platform::ScriptedPointer::CenterOf(*platform::AsRect(&node)));
        Step(frames);
    }

    Navigation::Common::Testing::ShippedPopupRoot shipped;
};

// Follows one mail through three popups, checking the top of the stack after each tap before
// touching what that popup contains.
TEST_F(DrawerMailTest, TheDrawersMailOptionOpensTheListAndARowOpensItsDetail) {
    ASSERT_NO_FATAL_FAILURE(Open());
    // Exactly one mail makes index 0 valid here and makes the list's cell 0 the row for that same
    // mail.
    ASSERT_EQ(Mailbox::GetAllMails().size(), 1u) << "a new player has the welcome mail";
    const auto welcome = Mailbox::GetAllMails()[0];

    TapView("btn_drawer");
    Step(30);
    ASSERT_EQ(Top(), PopupIndex::Drawer);
    auto* drawer = Loaded<DrawerPopup>(PopupIndex::Drawer);
    ASSERT_NE(drawer, nullptr);
    TapNode(drawer->btnMail->gameObject());
    ASSERT_EQ(Top(), PopupIndex::Mail);
    // The drawer stays open beneath the mail list, so the stack reads Drawer, then Mail.
    EXPECT_EQ(shipped.controller->StackedIndices(),
              (std::vector<PopupIndex>{PopupIndex::Drawer, PopupIndex::Mail}));

    auto* list = Loaded<MailUi::MailPopup>(PopupIndex::Mail);
    ASSERT_NE(list, nullptr);
    // The cast gives null if the cell is missing or of another type, which the next assertion
    // catches.
    auto* row =
        dynamic_cast<MailUi::MailElement*>(list->containerMailElement->scroller->GetCellViewAtDataIndex(0));
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->state().Mail, welcome);
    // The tap lands on the row's title, so this also shows that a press there reaches the row.
    TapNode(row->textTitle->gameObject());
    ASSERT_EQ(Top(), PopupIndex::MailInfo);
    auto* info = Loaded<MailUi::MailInfoPopup>(PopupIndex::MailInfo);
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->textTitle->text(), welcome->title);
    // welcome refers to the mailbox's own record, so this sees the state change made by opening
    // the detail.
    EXPECT_TRUE(welcome->Is(RetentionLayer::Mails::Mail::States::Read));
}

}  // namespace
}  // namespace Game::MetaUI::Home::Drawers

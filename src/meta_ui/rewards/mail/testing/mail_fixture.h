#pragma once

// The main menu's set-up with the mailbox on the save file (SQLite), the shipped navigation root's
// real popup controller holding the obtained-rewards, mail and mail-detail popups, and taps through
// the input system: what the mail screens' tests share.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "meta/economy/inventories_api.h"
#include "meta/mailbox/mails_api.h"
#include "meta/rewards/resource_operations.h"
#include "meta_ui/home/main_menu/testing/main_menu_fixture.h"
#include "meta_ui/rewards/announcements/announcements_layout_readers.h"
#include "meta_ui/rewards/mail/container_mail_element.h"
#include "meta_ui/rewards/mail/mail_info_popup.h"
#include "meta_ui/rewards/mail/mail_layout_readers.h"
#include "meta_ui/rewards/mail/mail_operations.h"
#include "meta_ui/rewards/mail/mail_popup.h"
#include "navigation/common/testing/shipped_popup_root.h"
#include "navigation/popup/popup_controller.h"
#include "widgets/control_layout_readers.h"
#include "widgets/economy_layout_readers.h"

namespace Game::Frontend::UI::Popup::Testing {

class MailFixture : public MetaUI::Home::Testing::MainMenuFixture {
protected:
    using Mailbox = RetentionLayer::Mails::API;
    using Wallet = RetentionLayer::Economy::Inventories::CurrencyAPI;
    using Index = Navigation::Popup::PopupIndex;
    using Operations = RetentionLayer::Economy::GResources::Operations::ResourceOperations;

    void SetUp() override {
        MainMenuFixture::SetUp();
        Game::Widgets::RegisterControlLayoutReaders();
        Game::Widgets::RegisterEconomyLayoutReaders();
        RegisterAnnouncementsLayoutReaders();
        RegisterMailLayoutReaders();
        BindMailbox();
        Mailbox::Initialize();
        Mailbox::ClearMails();
        ASSERT_NO_FATAL_FAILURE(shipped.OpenShippedRoot({Index::ObtainReward, Index::Mail, Index::MailInfo}));
        popups = shipped.controller;
    }
    void TearDown() override {
        Step();
        MailOperations::ResetForTesting();
        ContainerMailElement::ResetForTesting();
        Operations::ResetForTesting();
        shipped.CloseShippedRoot();
        Mailbox::ResetForTesting();
        MainMenuFixture::TearDown();
    }

    // The mailbox record on the save file, as the game keeps it.
    void BindMailbox() {
        Mailbox::ResetForTesting();
        Mailbox::Slot::Initialize(
            std::make_shared<Quendar::Core::StoreDataStorage<RetentionLayer::Mails::Data>>(
                "MailData", std::make_shared<Quendar::Core::JsonConvertData>(), *sqliteQueue));
    }
    // A new start of the game on the same save file.
    void Restart() {
        Step(12);
        sqliteQueue->Flush();
        BindMailbox();
        Mailbox::Initialize();
    }

    // A mail sent `daysAgo` before the fixture's clock, with the goods given (none: a notice).
    static Mail MakeMail(int32_t id, std::vector<Resource> goods, int daysAgo = 0,
                         Mail::States state = Mail::States::None) {
        Mail mail(id, "Mail " + std::to_string(id), "Text of " + std::to_string(id), "#system",
                  std::move(goods), 7, state);
        mail.sentTime = Quendar::Core::DateTime::FromUtc(2025, 6, 1, 10) - std::chrono::hours(24) * daysAgo;
        return mail;
    }
    static std::vector<Resource> Diamonds(int32_t n) {
        return {Resource::Currency(RetentionLayer::CurrencyType::Diamond, n)};
    }
    static std::vector<Resource> Gold(int32_t n) {
        return {Resource::Currency(RetentionLayer::CurrencyType::Gold, n)};
    }
    static MailPtr Stored(int32_t id) {
        MailPtr mail;
        Mailbox::TryGetMail(id, mail);
        return mail;
    }

    template <class T>
    T* Shown(Index index) {
        T* popup = nullptr;
        popups->TryGetPopup(index, popup);
        return popup;
    }
    Index Top() const { return popups->GetTopPopup(); }
    // Opens the list as the drawer does, and lets its motion end.
    MailPopup* OpenList() {
        MailOperations::ShowMailPopup();
        Step(30);
        return Shown<MailPopup>(Index::Mail);
    }
    void TapNode(platform::GameObject& node) {
        pointer.Click(platform::ScriptedPointer::CenterOf(*platform::AsRect(&node)));
        Step(2);
    }
    std::vector<std::string> Toasts() const {
        std::vector<std::string> out;
        for (const auto& toast : toasts->shown) out.push_back(toast.Description);
        return out;
    }

    Navigation::Common::Testing::ShippedPopupRoot shipped;
    Navigation::Popup::PopupController* popups = nullptr;
};

}  // namespace Game::Frontend::UI::Popup::Testing

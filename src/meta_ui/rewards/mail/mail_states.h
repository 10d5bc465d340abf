#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "meta/mailbox/mails_api.h"
#include "platform/delegate.h"
#include "run/entities/selection/selector_async.h"
#include "run/services/ports/popup_controller.h"

namespace Game::Frontend::UI::Popup {

using RetentionLayer::Mails::Mail;
using RetentionLayer::Mails::MailPtr;

// One row of the mail list: the stored mail itself (a flag a service sets shows at once, and a
// removed mail stays alive while a row still holds it) and what a tap runs with its id. Equal by
// the mail's identity and the callback's.
struct MailElementState {
    MailPtr Mail;
    platform::Delegate<int32_t> OnClicked;

    // Dealt with: read without goods, or claimed with goods. The row is darkened exactly then.
    bool IsMailLocked() const;

    friend bool operator==(const MailElementState& a, const MailElementState& b) {
        return a.Mail == b.Mail && a.OnClicked == b.OnClicked;
    }
};

// The mail list popup's rows and its two buttons' flags and actions, all built by the mail
// services. Equal field by field, the rows in order and the actions by identity.
struct MailPopupState final : GameSystem::IPopupState {
    std::vector<MailElementState> itemStates;
    bool hasUnreadRewardMail = false;
    bool hasDeletableMail = false;
    platform::Delegate<> onDeleteAll;
    platform::Delegate<> onClaimAll;

    friend bool operator==(const MailPopupState& a, const MailPopupState& b) {
        return a.itemStates == b.itemStates && a.hasUnreadRewardMail == b.hasUnreadRewardMail &&
               a.hasDeletableMail == b.hasDeletableMail && a.onDeleteAll == b.onDeleteAll &&
               a.onClaimAll == b.onClaimAll;
    }
};

// The detail popup's mail (the stored one) and the services that claim and read by id. Equal by
// identity of all three.
struct MailInfoPopupState final : GameSystem::IPopupState {
    MailInfoPopupState(MailPtr mail, std::shared_ptr<ISelectorAsync<int32_t>> claimSelector,
                       std::shared_ptr<ISelectorAsync<int32_t>> readSelector)
        : Mail(std::move(mail)),
          ClaimSelector(std::move(claimSelector)),
          ReadSelector(std::move(readSelector)) {}
    MailPtr Mail;
    std::shared_ptr<ISelectorAsync<int32_t>> ClaimSelector;
    std::shared_ptr<ISelectorAsync<int32_t>> ReadSelector;

    friend bool operator==(const MailInfoPopupState& a, const MailInfoPopupState& b) {
        return a.Mail == b.Mail && a.ClaimSelector == b.ClaimSelector && a.ReadSelector == b.ReadSelector;
    }
};

}  // namespace Game::Frontend::UI::Popup

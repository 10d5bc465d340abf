#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "meta_ui/rewards/mail/mail_states.h"
#include "platform/tasks/cancellation.h"
#include "platform/tasks/task.h"

namespace Game::Frontend::UI::Popup {

// Marks mails read by id, then refreshes the list popup.
class ReadMailService final : public ISelectorAsync<int32_t> {
public:
    // An empty list, or a single negative id: "Not selected!" and nothing else.
    platform::Task<> SelectAsync(const std::vector<int32_t>& options,
                                 platform::CancellationToken token) override;
};

// Claims mails by id: their goods straight into the wallet (never the grant route that could
// mail them back), then one merged obtained-rewards popup whose closing hides the detail popup.
class ClaimMailService final : public ISelectorAsync<int32_t> {
public:
    platform::Task<> SelectAsync(const std::vector<int32_t>& options,
                                 platform::CancellationToken token) override;
    static platform::Task<> CloseMailInfoPopup(platform::CancellationToken token);
};

// Removes the finished mails among the given ones, then refreshes the list popup. No guard and no
// confirmation: an empty list removes nothing.
class DeleteMailService final : public ISelectorAsync<MailPtr> {
public:
    platform::Task<> SelectAsync(const std::vector<MailPtr>& options,
                                 platform::CancellationToken token) override;

    // Read without goods, or claimed.
    static bool IsDeletableMail(const Mail& mail);
    static bool HasDeletableMails();
    // "No mail to delete." when none is finished; else every stored mail through SelectAsync on
    // the application-exit token, not awaited.
    void DeleteAllMails();
};

// The mail screens' logic over the mailbox: the list's states, the two popups' openings and the
// claim-all. Its three services are made once and kept for the process. Main thread only.
class MailOperations {
public:
    static constexpr const char* kNotSelected = "Not selected!";
    static constexpr const char* kNoMailToClaim = "No mail to claim.";
    static constexpr const char* kNoMailToDelete = "No mail to delete.";

    // Also starts the server fetch; new mails refresh the list once they are in.
    static void ShowMailPopup();
    // Unread first, then unclaimed, then oldest sent; equal keys keep the stored order.
    static std::vector<MailElementState> GetMails();
    static std::shared_ptr<MailPopupState> BuildState();
    // The list popup (loaded when needed, shown or not) refreshed with a fresh state.
    static platform::Task<> RefreshMailPopupAsync(platform::CancellationToken token);
    // An id not in the mailbox: nothing. Else the read is started and the detail popup opened.
    static void OpenMailInfoPopup(int32_t mailId);
    static void ClaimAllMails();
    static bool HasUnclaimedMail();

    static std::shared_ptr<ReadMailService> ReadService();
    static std::shared_ptr<ClaimMailService> ClaimService();
    static std::shared_ptr<DeleteMailService> DeleteService();

#ifndef CLAWRUN_RELEASE
    static void ResetForTesting();
#endif
};

}  // namespace Game::Frontend::UI::Popup

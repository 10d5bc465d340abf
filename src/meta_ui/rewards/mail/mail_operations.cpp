/*
 * Runs the actions behind the mail screens: opening the popups, and reading, claiming and deleting
 * mails. Each action changes the mailbox first and then calls RefreshMailPopupAsync, which builds
 * a new state from the mailbox and gives it to the list popup. The three services are shared
 * instances, reached through MailOperations and carried into the popup states. Clicks start their
 * work as detached tasks whose failures are logged, so those tasks own copies of what they need.
 */
#include "meta_ui/rewards/mail/mail_operations.h"

#include <algorithm>
#include <string>
#include <tuple>
#include <utility>

#include "meta/economy/inventories_api.h"
#include "meta/rewards/resource_operations.h"
#include "navigation/popup/base_popup.h"
#include "platform/console.h"
#include "platform/tasks/detached.h"
#include "platform/tasks/scheduler.h"
#include "run/mode/ports/toast_notification.h"
#include "run/services/ports/service_port.h"

namespace Game::Frontend::UI::Popup {
namespace {

using Mailbox = RetentionLayer::Mails::API;
using Popups = GameSystem::Port<GameSystem::IPopupController>;
using RetentionLayer::Economy::GResources::Operations::ResourceOperations;

void Toast(const char* text) {
    ToastNotification::Show(ToastNotification::State(text, 0.5f, ToastStyle::Box));
}

// A lone negative id counts as no selection, but 0 is a real id. The test looks no further than a
// single entry: {-1} is nothing selected, while {-1, 4} goes on with both ids.
bool NothingSelected(const std::vector<int32_t>& options) {
    return options.empty() || (options.size() == 1 && options[0] < 0);
}

struct Services {
    std::shared_ptr<ReadMailService> read = std::make_shared<ReadMailService>();
    std::shared_ptr<ClaimMailService> claim = std::make_shared<ClaimMailService>();
    std::shared_ptr<DeleteMailService> remove = std::make_shared<DeleteMailService>();
};

// Created on first use and then kept. Callers get shared pointers, so a running task keeps its
// service alive even if the set is replaced.
Services& Instances() {
    static Services services;
    return services;
}

// Made once, so every row and every state carries the same callbacks and compares equal.
const platform::Delegate<int32_t>& OpenDelegate() {
    static const platform::Delegate<int32_t> open([](int32_t id) { MailOperations::OpenMailInfoPopup(id); });
    return open;
}
const platform::Delegate<>& DeleteAllDelegate() {
    static const platform::Delegate<> deleteAll([] { MailOperations::DeleteService()->DeleteAllMails(); });
    return deleteAll;
}
const platform::Delegate<>& ClaimAllDelegate() {
    static const platform::Delegate<> claimAll([] { MailOperations::ClaimAllMails(); });
    return claimAll;
}

// The mailbox leaves its server fetch to the screen that shows it. Not signed in is no error here.
platform::Task<> FetchThenRefreshAsync() {
    // Counted before the await, as the fetch may change the mailbox. The list is refreshed when
    // the count grew: 3 before and 5 after refreshes it, 3 and 3 does not.
    const size_t before = Mailbox::GetAllMails().size();
    auto fetched = co_await Mailbox::FetchMailsAsync(platform::ApplicationExitToken());
    if (fetched.IsErr()) {
        const std::string message = fetched.Message.value_or("");
        // The comparison is on the exact text. An error without a message is logged with an empty
        // one.
        if (message != "User is not authenticated")
            platform::Console::Error("The mails could not be fetched: " + message);
        co_return;
    }
    if (Mailbox::GetAllMails().size() > before)
        co_await MailOperations::RefreshMailPopupAsync(platform::ApplicationExitToken());
}

// The ids are taken by value because the coroutine needs them after the first await. Reading is
// awaited, including its list refresh, before claiming begins; the claim itself is started and
// left to run, with failures logged.
platform::Task<> ReadThenClaimAsync(std::vector<int32_t> ids) {
    auto read = MailOperations::ReadService();
    co_await read->SelectAsync(ids, {});
    auto claim = MailOperations::ClaimService();
    platform::LogFailures(claim->SelectAsync(ids, platform::ApplicationExitToken())).Forget();
}

}  // namespace

// A mail is locked once nothing is left to do with it: read if it has no goods, claimed if it has
// some. A read mail with goods still to claim stays unlocked, and so does a row without a mail.
bool MailElementState::IsMailLocked() const {
    if (!Mail) return false;
    return (Mail->Is(Mail::States::Read) && Mail->resources.empty()) ||
           (Mail->Is(Mail::States::Claimed) && !Mail->resources.empty());
}

// A plain function, not a coroutine: the ids are used up before it returns, so callers may pass a
// temporary list such as {mailId}. All mails are marked before the one refresh, which therefore
// shows the whole batch.
platform::Task<> ReadMailService::SelectAsync(const std::vector<int32_t>& options,
                                              platform::CancellationToken token) {
    if (NothingSelected(options)) {
        Toast(MailOperations::kNotSelected);
        return platform::CompletedTask();
    }
    for (int32_t id : options) Mailbox::ReadMail(id);
    return MailOperations::RefreshMailPopupAsync(std::move(token));
}

platform::Task<> ClaimMailService::SelectAsync(const std::vector<int32_t>& options,
                                               platform::CancellationToken token) {
    if (NothingSelected(options)) {
        Toast(MailOperations::kNotSelected);
        return platform::CompletedTask();
    }
    std::vector<Resource> gathered;
    for (int32_t id : options) {
        std::vector<Resource> goods;
        // A mail that cannot be claimed adds nothing and does not stop the rest, so callers may
        // pass ids unfiltered. If 1 and 3 succeed and 2 fails, the goods of 1 and then 3 are
        // gathered.
        if (Mailbox::TryClaimMail(id, goods)) gathered.insert(gathered.end(), goods.begin(), goods.end());
    }
    // Started without waiting, so the reward display is not held up by the list popup.
    platform::StartLoggingFailures([token] { return MailOperations::RefreshMailPopupAsync(token); });
    // The wallet is credited before the goods are moved into the reward call below, which gives up
    // the list. With nothing gathered the wallet is skipped, but the reward call is still made.
    if (!gathered.empty()) RetentionLayer::Economy::Inventories::API::AddResources(gathered);
    return ResourceOperations::ShowMergedRewardsAsync(
        std::move(gathered), &ClaimMailService::CloseMailInfoPopup, std::move(token));
}

platform::Task<> ClaimMailService::CloseMailInfoPopup(platform::CancellationToken token) {
    return Popups::Get().HidePopupAsync(GameSystem::PopupIndex::MailInfo, std::move(token));
}

platform::Task<> DeleteMailService::SelectAsync(const std::vector<MailPtr>& options,
                                                platform::CancellationToken token) {
    // The ids first: `options` may be the stored list itself, which each removal changes.
    std::vector<int32_t> ids;
    // Null entries and unfinished mails are dropped here, which lets DeleteAllMails hand over the
    // whole mailbox.
    for (const MailPtr& mail : options)
        if (mail && IsDeletableMail(*mail)) ids.push_back(mail->id);
    for (int32_t id : ids) Mailbox::RemoveMail(id);
    return MailOperations::RefreshMailPopupAsync(std::move(token));
}

bool DeleteMailService::IsDeletableMail(const Mail& mail) {
    // A mail that was read but still holds unclaimed goods is not deletable, so a bulk delete does
    // not throw away rewards.
    return (mail.Is(Mail::States::Read) && mail.resources.empty()) || mail.Is(Mail::States::Claimed);
}

bool DeleteMailService::HasDeletableMails() {
    const auto& mails = Mailbox::GetAllMails();
    return std::any_of(mails.begin(), mails.end(), [](const MailPtr& m) { return m && IsDeletableMail(*m); });
}

void DeleteMailService::DeleteAllMails() {
    if (!HasDeletableMails()) {
        Toast(MailOperations::kNoMailToDelete);
        return;
    }
    auto self = MailOperations::DeleteService();
    platform::StartLoggingFailures(
        [self] { return self->SelectAsync(Mailbox::GetAllMails(), platform::ApplicationExitToken()); });
}

// The popup opens with the mails already stored, without waiting for the server; the fetch starts
// afterwards and refreshes the list if it brings more.
void MailOperations::ShowMailPopup() {
    std::shared_ptr<GameSystem::IPopupState> state = BuildState();
    platform::StartLoggingFailures(
        [state] { return Popups::Get().ShowPopupAsync(GameSystem::PopupIndex::Mail, state, {}); });
    platform::StartLoggingFailures([] { return FetchThenRefreshAsync(); });
}

// Sorts a copy of the pointers, so the mailbox keeps its own order. False sorts before true:
// unread mails sent at 50 and 20 and a read one sent at 5 come out as 20, 50, 5. Null mails are
// left out, so every row has a mail.
std::vector<MailElementState> MailOperations::GetMails() {
    std::vector<MailPtr> mails;
    for (const MailPtr& mail : Mailbox::GetAllMails())
        if (mail) mails.push_back(mail);
    std::stable_sort(mails.begin(), mails.end(), [](const MailPtr& a, const MailPtr& b) {
        return std::make_tuple(a->Is(Mail::States::Read), a->Is(Mail::States::Claimed), a->sentTime) <
               std::make_tuple(b->Is(Mail::States::Read), b->Is(Mail::States::Claimed), b->sentTime);
    });
    std::vector<MailElementState> rows;
    rows.reserve(mails.size());
    for (MailPtr& mail : mails) rows.push_back(MailElementState{std::move(mail), OpenDelegate()});
    return rows;
}

std::shared_ptr<MailPopupState> MailOperations::BuildState() {
    auto state = std::make_shared<MailPopupState>();
    state->itemStates = GetMails();
    // Despite the field's name, the value depends on CanClaim and not on the unread mark.
    state->hasUnreadRewardMail = HasUnclaimedMail();
    state->hasDeletableMail = DeleteMailService::HasDeletableMails();
    state->onDeleteAll = DeleteAllDelegate();
    state->onClaimAll = ClaimAllDelegate();
    return state;
}

platform::Task<> MailOperations::RefreshMailPopupAsync(platform::CancellationToken token) {
    // The state is taken before the popup is awaited; mailbox changes made while it loads show up
    // at the next refresh. A result that is not a BasePopup, null included, is skipped.
    std::shared_ptr<GameSystem::IPopupState> state = BuildState();
    std::shared_ptr<GameSystem::IPopupView> popup =
        co_await Popups::Get().GetPopupAsync(GameSystem::PopupIndex::Mail, token);
    if (auto* list = dynamic_cast<Navigation::Popup::BasePopup*>(popup.get()))
        co_await list->RefreshAsync(std::move(state), std::move(token));
}

void MailOperations::OpenMailInfoPopup(int32_t mailId) {
    MailPtr mail;
    if (!Mailbox::TryGetMail(mailId, mail) || !mail) return;
    auto read = ReadService();
    platform::StartLoggingFailures([read, mailId] { return read->SelectAsync({mailId}, {}); });
    std::shared_ptr<GameSystem::IPopupState> state =
        std::make_shared<MailInfoPopupState>(std::move(mail), ClaimService(), read);
    platform::StartLoggingFailures(
        [state] { return Popups::Get().ShowPopupAsync(GameSystem::PopupIndex::MailInfo, state, {}); });
}

void MailOperations::ClaimAllMails() {
    if (!HasUnclaimedMail()) {
        Toast(kNoMailToClaim);
        return;
    }
    std::vector<int32_t> ids;
    // Takes every mail, not just the claimable ones. With one claimable mail and two plain ones,
    // all three are marked read and the claim passes over the two that yield nothing. GetMails
    // leaves no null mail to dereference.
    for (const MailElementState& row : GetMails()) ids.push_back(row.Mail->id);
    platform::StartLoggingFailures([ids = std::move(ids)] { return ReadThenClaimAsync(ids); });
}

bool MailOperations::HasUnclaimedMail() {
    const auto& mails = Mailbox::GetAllMails();
    return std::any_of(mails.begin(), mails.end(), [](const MailPtr& m) { return m && m->CanClaim(); });
}

std::shared_ptr<ReadMailService> MailOperations::ReadService() {
    return Instances().read;
}
std::shared_ptr<ClaimMailService> MailOperations::ClaimService() {
    return Instances().claim;
}
std::shared_ptr<DeleteMailService> MailOperations::DeleteService() {
    return Instances().remove;
}

#ifndef CLAWRUN_RELEASE
void MailOperations::ResetForTesting() {
    // Replaces all three services at once. The shared delegates look the service up at each click,
    // so they need no reset.
    Instances() = Services{};
}
#endif

}  // namespace Game::Frontend::UI::Popup

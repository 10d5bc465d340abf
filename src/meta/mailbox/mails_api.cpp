/*
 * Runs the mailbox on top of one stored record and one observable red dot. Changes go through the
 * live record, are saved, and then bring the dot in line with the list, so whoever watches the dot
 * finds the list already changed. Initialize has to come first: it loads the record, derives the
 * dot from it and hands the dot to the campaign. Server mails take the same path as local ones,
 * through GetNextId and AddMail, once the whole answer has been parsed.
 */
#include "meta/mailbox/mails_api.h"

#include <algorithm>
#include <string>
#include <utility>

#include "core/json/json_convert_data.h"
#include "core/json/json_convert_helper.h"
#include "meta/time/timer.h"
#include "online/cas/authentication_api.h"
#include "online/game/g_client.h"
#include "online/game/game_route_type.h"
#include "online/net/api_helper.h"
#include "platform/exception.h"
#include "run/services/ports/campaign_links.h"

namespace Game::RetentionLayer::Mails {
namespace {

using Quendar::Core::Result;
using Timers::Timer;

// A mail as the server sends it: its own sent time is not taken over.
struct ReceivedMail {
    int32_t id = 0;
    std::string title;
    std::string description;
    std::string sender;
    std::vector<Resource> resources;
    int32_t expiredDays = 0;
    Mail::States State = Mail::States::None;
};
RECORD_FIELDS(ReceivedMail, FIELD(id), FIELD(title), FIELD(description), FIELD(sender),
              FIELD_WITH(resources, Configurations::Converter::ResourceListCsvConverter), FIELD(expiredDays),
              FIELD(State))

std::shared_ptr<platform::ReactiveProperty<bool>>& Dot() {
    // Shared by the whole process; empty until first use and again after Dispose.
    static std::shared_ptr<platform::ReactiveProperty<bool>> dot;
    return dot;
}

void SetDot(bool value) {
    API::HasNotiProperty().SetValue(value);
}

// For callers that need a record: throws InvalidOperation when there is none, where HasNotiMail
// just answers false. The reference is good only as long as the record object lives, so don't hold
// it across a replacement of the record.
Data& Live() {
    auto data = API::GetData();
    if (!data)
        platform::Throw(platform::ExceptionKind::InvalidOperation,
                        std::string(API::kName) + " is not initialized");
    return *data;
}

}  // namespace

void Data::SetDefaultValue() {
    Version = 1;
    Mail welcome(0, "Welcome!", "Thank you for joining our game!", "Admin",
                 {Resource::Currency(CurrencyType::Diamond, 10)}, 7, Mail::States::None);
    // The constructor takes no sent time, so it is stamped here; without it the remaining time
    // would count from the default date.
    welcome.sentTime = Timer::Instance().Now();
    mails.clear();
    mails.push_back(std::make_shared<Mail>(std::move(welcome)));
}

void API::Initialize() {
    // The record comes first, as the dot's starting value is computed from its mails.
    InitializeRecord();
    Dot() = std::make_shared<platform::ReactiveProperty<bool>>(HasNotiMail());
    // The campaign's drawer dot lights for a waiting mail.
    GameSystem::CampaignLinks::mailHasNotiProperty = [] { return &HasNotiProperty(); };
}

platform::ReactiveProperty<bool>& API::HasNotiProperty() {
    auto& dot = Dot();
    // Made on demand, unlit, so asking before Initialize works; Initialize then puts a new object
    // in its place, and a reference taken earlier does not follow it.
    if (!dot) dot = std::make_shared<platform::ReactiveProperty<bool>>(false);
    return *dot;
}

// A read mail (state 1) with goods still counts, and so does a claimed but unread one (state 2).
// With goods, only state 3 is quiet; without goods, state 1 is enough.
bool API::HasNotiMail() {
    const auto data = GetData();
    if (!data) return false;
    for (const auto& mail : data->mails)
        if (mail && (!mail->Is(Mail::States::Read) || mail->CanClaim())) return true;
    return false;
}

bool API::TryGetMail(int32_t mailId, MailPtr& mail) {
    for (const auto& m : Live().mails)
        if (m && m->id == mailId) {
            mail = m;
            return true;
        }
    // A miss clears the caller's handle, so a mail from an earlier lookup can't be mistaken for
    // the result.
    mail.reset();
    return false;
}

const std::vector<MailPtr>& API::GetAllMails() {
    return Live().mails;
}

void API::AddMail(Mail mail) {
    Live().mails.push_back(std::make_shared<Mail>(std::move(mail)));
    Slot::Save();
    SetDot(true);
}

void API::RemoveMail(int32_t mailId) {
    auto& mails = Live().mails;
    const auto it =
        std::find_if(mails.begin(), mails.end(), [&](const MailPtr& m) { return m && m->id == mailId; });
    if (it == mails.end()) return;
    mails.erase(it);
    Slot::Save();
    SetDot(HasNotiMail());
}

void API::RemoveMail(const MailPtr& mail) {
    auto& mails = Live().mails;
    const auto it = std::find(mails.begin(), mails.end(), mail);
    if (it == mails.end()) return;
    // The argument may be a reference to an element of this very list, so it must not be read
    // after the erase.
    mails.erase(it);
    Slot::Save();
    SetDot(HasNotiMail());
}

void API::ClearMails() {
    Live().mails.clear();
    Slot::Save();
    SetDot(false);
}

// Mails that share an id are read one per call, in list order, because the search skips those
// already read and stops after its first change.
void API::ReadMail(int32_t mailId) {
    for (const auto& m : Live().mails)
        if (m && m->id == mailId && !m->Is(Mail::States::Read)) {
            m->Read();
            Slot::Save();
            break;
        }
    SetDot(HasNotiMail());
}

bool API::TryClaimMail(int32_t mailId, std::vector<Resource>& resources) {
    for (const auto& m : Live().mails)
        if (m && m->id == mailId && !m->Is(Mail::States::Claimed)) {
            // Marked and saved before the goods reach the caller, so a second call for this mail
            // finds it claimed. The read bit is left alone: an unread mail goes from 0 to 2 and
            // keeps the dot on, a read one from 1 to 3.
            m->Claim();
            // A copy: the claimed mail keeps its goods for display and for the stored record.
            resources = m->resources;
            Slot::Save();
            SetDot(HasNotiMail());
            return true;
        }
    resources.clear();
    return false;
}

int32_t API::GetNextId() {
    int32_t highest = 0;
    bool any = false;
    for (const auto& m : Live().mails)
        if (m) {
            // Ids 0, 5 and 3 give 6; a lone -4 is lifted to 0 and gives 1.
            highest = std::max(highest, std::max(m->id, 0));
            any = true;
        }
    return any ? highest + 1 : 1;
}

platform::Task<Result<>> API::FetchMailsAsync(platform::CancellationToken token) {
    using Quendar::Online::ApiHelper;
    using Quendar::Online::AuthenticationApi;
    using Quendar::Online::GClient;
    // Both checks come before the request is built, since its header needs the session's token.
    if (!AuthenticationApi::IsSignedIn() || !AuthenticationApi::Session())
        co_return Result<>::Err("User is not authenticated");
    if (!GClient::IsInitialized()) co_return Result<>::Err("The game server's client is not started");
    auto request = GClient::Game()[Quendar::Online::GameRouteType::FetchMails];
    request->SetHeader(AuthenticationApi::QUENDAR_TOKEN_HEADER, AuthenticationApi::Session()->Token);
    const auto answer = co_await ApiHelper::SendSafeAsync(std::move(request), std::move(token));
    if (answer.RespCode != 200) {
        // A refused token also ends the local sign-in; the caller still gets the error below.
        if (answer.RespCode == 401) AuthenticationApi::Logout();
        co_return Result<>::Err(answer.Error.Message.empty() ? answer.ToResp().ToString()
                                                             : answer.Error.Message);
    }
    // An answer without a value is parsed as empty text.
    const std::string body = answer.Value ? answer.Value->DataAsText : std::string();
    auto received = Quendar::Core::JsonConvertHelper::SafeDeserializeObject<std::vector<ReceivedMail>>(
        body, Quendar::Core::JsonConvertData::Settings());
    // The whole list is parsed before the first mail is added, so a bad body can't leave half of
    // it in the mailbox.
    if (received.IsErr()) co_return Result<>::Err(received.Message);
    for (auto& r : received.Value) {
        // Asked anew for each mail, after the previous one was appended: with 6 as the highest id,
        // two received mails become 7 and 8.
        Mail mail(GetNextId(), std::move(r.title), std::move(r.description), std::move(r.sender),
                  std::move(r.resources), r.expiredDays, r.State);
        mail.sentTime = Timer::Instance().Now();
        AddMail(std::move(mail));
    }
    co_return Result<>::Ok();
}

void API::OverwriteData(std::shared_ptr<Data> data) {
    OverwriteRecord(std::move(data));
}

void API::Dispose() {
    // Unhooked before the dot goes: the link calls HasNotiProperty, which would make a new dot if
    // it were asked afterwards.
    GameSystem::CampaignLinks::mailHasNotiProperty = nullptr;
    if (auto& dot = Dot()) {
        dot->Dispose();
        dot.reset();
    }
}

#ifndef CLAWRUN_RELEASE
void API::ResetForTesting() {
    Dispose();
    Slot::ResetForTesting();
}
#endif

}  // namespace Game::RetentionLayer::Mails

/*
 * Turns a purchase into a stored request and sends the stored requests to the game server one at a
 * time. Queueing appends to the record and saves it before anything is sent; the loop then sends
 * the record's head, erases it on success and moves on to the new head. The static running_ flag
 * keeps the loop single: Initialize and QueueBackupAsync check it before StartLoop, and the loop
 * clears it however it ends. The list can grow during a co_await, so the loop works on its own
 * copy of the request and looks the entry up again afterwards.
 */
#include "accounts/backups/backup_systems.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "accounts/game_account/accounts_api.h"
#include "accounts/persistence/save_operations.h"
#include "core/json/json_convert_helper.h"
#include "online/game/g_client.h"
#include "online/game/game_records.h"
#include "online/net/api_helper.h"
#include "platform/console.h"
#include "platform/json/settings.h"
#include "platform/tasks/detached.h"
#include "platform/tasks/scheduler.h"

namespace Game::GameSystem::BackupSystems {
namespace {

using Quendar::Online::ApiHelper;
using Quendar::Online::GameRouteType;
using Quendar::Online::GClient;

Quendar::Online::BackupOperations::BackupRequest WireBody(const BackupRequest& request) {
    return {request.UserId.value_or(std::string()), request.TransactionId.value_or(std::string()),
            request.CompressedGameData.value_or(std::string())};
}

// A failure worth sending again: everything but a time-out, offline, and a client error other
// than too many requests (those stay in the record for a later loop).
bool EndsTheLoop(int32_t code) {
    if (code == ApiHelper::kTimedOut || code == ApiHelper::kOffline) return true;
    // True means stop: 400 or 404 ends the loop, while 429 and 500 give false and are sent again
    // after a wait.
    return code >= 400 && code < 500 && code != 429;
}

std::shared_ptr<Data> Record() {
    if (!Slot::IsContains()) Slot::CreateNew();
    return Slot::Get();
}

}  // namespace

std::string BackupOperations::GetCompressedData() {
    return Game::Accounts::SaveOperations::GetCompressedSaveData();
}

platform::Task<> BackupOperations::QueueBackupDataAsync(std::string transactionId) {
    BackupRequest request;
    // Without account data UserId stays unset, and WireBody sends it as an empty string.
    const auto account = RetentionLayer::Accounts::API::GetData();
    if (account) request.UserId = account->id;
    request.TransactionId = std::move(transactionId);
    // Taken before queueing, so a later resend carries the state at this purchase, not the state
    // at the time of sending.
    request.CompressedGameData = GetCompressedData();
    co_await API::QueueBackupAsync(std::move(request), platform::ApplicationExitToken());
}

size_t API::PendingCount() {
    const auto data = Slot::Get();
    return data ? data->backingUpRequests.size() : 0;
}

void API::Initialize() {
    if (!Slot::IsContains()) {
        Slot::CreateNew();
        Slot::Save();
    } else if (Slot::Get()->Version != VERSION) {
        Slot::Reset();
    }
    if (!running_ && PendingCount() > 0) StartLoop(platform::ApplicationExitToken());
}

void API::StartLoop(platform::CancellationToken token) {
    // front() needs a non-empty list: Initialize checks PendingCount first and QueueBackupAsync
    // has just appended. Older requests go first: with t-1 left over, queueing t-2 starts the loop
    // on t-1.
    const BackupRequest head = Record()->backingUpRequests.front();
    platform::StartLoggingFailures([head, token] { return StartBackupAsync(head, token); });
}

platform::Task<> API::QueueBackupAsync(BackupRequest requestData, platform::CancellationToken token) {
    auto data = Record();
    data->backingUpRequests.push_back(requestData);
    Slot::Save();
    if (!running_) {
        StartLoop(std::move(token));
        co_return;
    }
    if (data->backingUpRequests.front() == requestData)
        co_await platform::Scheduler::Main().WaitUntil([] { return !running_; });
}

platform::Task<> API::StartBackupAsync(BackupRequest requestData, platform::CancellationToken token) {
    running_ = true;
    // The destructor runs on each co_return and on an exception, so no exit leaves running_ set
    // and blocks later starts.
    struct EndMark {
        ~EndMark() { running_ = false; }
    } endMark;
    BackupRequest current = std::move(requestData);
    double retryIn = kFirstRetrySeconds;
    while (true) {
        auto request = GClient::Game()[GameRouteType::Backup];
        ApiHelper::SetPayload(*request, WireBody(current));
        const auto answer = co_await ApiHelper::SendSafeAsync(request, token);
        if (Quendar::Core::RespHepler::IsSuccess(answer)) {
            const std::string body = answer.Value ? answer.Value->DataAsText : std::string();
            auto read = Quendar::Core::JsonConvertHelper::SafeDeserializeObject<Quendar::Online::LoginResp>(
                body, platform::json::JsonSettings::Defaults());
            // A body that does not read as a session is passed over; the request still counts as
            // delivered and is removed below.
            if (!read.IsErr()) RetentionLayer::Accounts::API::SaveSession(read.Value);
            auto& list = Record()->backingUpRequests;
            if (const auto found = std::find(list.begin(), list.end(), current); found != list.end())
                list.erase(found);
            // Saved before the next send. If the process stops between the answer and this save,
            // the request is still stored and goes out again on the next start.
            Slot::Save();
            if (list.empty()) co_return;
            current = list.front();
            retryIn = kFirstRetrySeconds;
            continue;
        }
        if (EndsTheLoop(answer.RespCode)) co_return;
        if (token.IsCancellationRequested()) co_return;
        // A server that fails keeps failing for a while: wait before the same snapshot again.
        co_await platform::Scheduler::Main().DelayRealtime(retryIn, token);
        // The waits run 1, 2, 4 and so on to 64, then stay at 64; a success sets the next request
        // back to 1.
        retryIn = std::min(retryIn * 2, kLongestRetrySeconds);
    }
}

}  // namespace Game::GameSystem::BackupSystems

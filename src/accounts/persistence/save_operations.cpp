/*
 * Collects the live record of each game system into one snapshot, gives it out as JSON, compressed
 * text or a record count, and exchanges it with the game server. All of these start from
 * LiveSnapshot, so they cover the same records. The two network calls meet in the account slot: a
 * successful save writes lastSyncTime there, and the conflict check sends that value later.
 */
#include "accounts/persistence/save_operations.h"

#include <memory>

#include "accounts/persistence/account_links.h"
#include "accounts/persistence/player_members.h"
#include "accounts/persistence/save_data.h"
#include "core/json/json_convert_data.h"
#include "core/time/device_clock.h"
#include "core/utilities/gzip_helper.h"
#include "online/game/g_client.h"
#include "online/net/api_helper.h"
#include "platform/console.h"
#include "platform/json/record_json.h"
#include "platform/net/http_request.h"

namespace Game::Accounts {
namespace {

using Quendar::Core::Resp;
using Quendar::Online::ApiHelper;
using Quendar::Online::GameRouteType;
using Quendar::Online::GClient;
namespace RL = RetentionLayer;

SaveData LiveSnapshot() {
    // Arguments are matched by position, so this order must stay in step with the parameters of
    // FromSavedData.
    SaveData save = SaveData::FromSavedData(
        RL::Accounts::Slot::Get(), BaseGameplayModeApi::GetCurrentData(), RL::ChapterPacks::API::GetData(),
        RL::Stamina::API::GetData(), RL::Economy::Inventories::API::GetData(), RL::Features::API::GetData(),
        RL::GachaSystems::API::GetData(), RL::PrivilegeCards::API::GetData(),
        RL::Progressions::Classes::API::GetData(), RL::Progressions::Equipments::API::GetData(),
        RL::Campaigns::API::GetData(), RL::Idles::API::GetData(), RL::Progressions::Models::API::GetData(),
        RL::RotatingChestSystems::API::GetData(), RL::SevenDaysQuestSystems::API::Slot::Get(),
        RL::Shops::API::GetData(), RL::Timers::API::GetData(), RL::Tutorials::API::GetData(),
        RL::UserDataCollections::API::GetData(), RL::Mails::API::Slot::Get());
    return save;
}

}  // namespace

std::string SaveOperations::GetSerializedSaveData() {
    const Quendar::Core::JsonConvertData converter;
    return LiveSnapshot().ToJson(converter);
}

std::string SaveOperations::GetCompressedSaveData() {
    return Quendar::Core::GzipHelper::CompressToString(GetSerializedSaveData());
}

int32_t SaveOperations::CountSnapshotRecords() {
    const Quendar::Core::JsonConvertData converter;
    const SaveData save = LiveSnapshot();
    // The inventory sits outside the player table, so it is counted by itself: an inventory and 16
    // player records that yield text give 17.
    int32_t count = save.InventoryData ? 1 : 0;
    for (const PlayerMember& row : PlayerMembers())
        if (row.text(save.PlayerData, converter)) ++count;
    return count;
}

platform::Task<Resp<int32_t>> SaveOperations::SaveAllAsync(platform::CancellationToken token) {
    auto request = GClient::Game()[GameRouteType::Save];
    auto form = std::make_shared<platform::net::FormBody>();
    // The text is built before the send, so changes made to the records while the answer is
    // pending are not part of this save.
    form->AddField("data", GetSerializedSaveData());
    request->SetUploadStream(form);
    const auto answer = co_await ApiHelper::SendSafeAsync(request, token);
    if (answer.RespCode == 200) {
        // Looked up after the wait, since the slot may have changed meanwhile; without a record
        // the caller still gets 200.
        if (const auto account = RL::Accounts::Slot::Get()) {
            account->lastSyncTime = Quendar::Core::DeviceClock::UtcNow();
            RL::Accounts::Slot::Save();
        } else {
            platform::Console::Warning(
                "Saved on the server, but there is no account record to keep the time in");
        }
    } else if (answer.RespCode == 401) {
        AccountLinks::RemoveSession();
    }
    co_return Resp<int32_t>(answer.RespCode, answer.Error);
}

platform::Task<Resp<int32_t>> SaveOperations::CheckConflictAsync(platform::CancellationToken token) {
    if (!AccountLinks::IsLoggedIn()) co_return Resp<int32_t>::Err(401);
    if (token.IsCancellationRequested()) co_return Resp<int32_t>::Err(408);
    // A missing account gives the same 401 as not being logged in. Neither of these local answers
    // removes the session; only a 401 from the server does.
    const auto account = RL::Accounts::Slot::Get();
    if (!account) co_return Resp<int32_t>::Err(401);
    // The date goes as its JSON text, quotes and all, as the server reads it.
    const std::string date =
        platform::json::ToJson(account->lastSyncTime, platform::json::JsonSettings::Table(false));
    const auto request = GClient::Game().ToRequest(GameRouteType::CheckConflict, "update_time=" + date);
    const auto answer = co_await ApiHelper::SendSafeAsync(request, token);
    if (answer.RespCode == 200) co_return Resp<int32_t>::Ok(200);
    if (answer.RespCode == 401) {
        AccountLinks::RemoveSession();
        co_return Resp<int32_t>::Err(401);
    }
    // A 409 leaves here with the server's own error, as does a failed send, and the session stays.
    co_return Resp<int32_t>(answer.RespCode, answer.Error);
}

}  // namespace Game::Accounts

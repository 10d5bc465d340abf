/*
 * Replaces the player's local records with another copy, either the game server's answer or a
 * compressed backup. Both paths first parse and check the whole input into a Staged object,
 * throwing when something does not fit. Only then does ApplyServerLoad or ApplyBackup write the
 * staged values inside one SaveGroup run, so input that is refused leaves the records as they
 * were. RuntimeApi is initialized after the records are in place, and both paths end at the main
 * menu. LoadAllAsync also handles the loading popup and ends the session on a 401.
 */
#include "accounts/persistence/load_operations.h"

#include <array>
#include <exception>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "accounts/persistence/account_links.h"
#include "accounts/persistence/player_members.h"
#include "core/data/save_group.h"
#include "core/json/json_convert_data.h"
#include "core/utilities/gzip_helper.h"
#include "meta/adverts/ads_service.h"
#include "meta/economy/inventories_api.h"
#include "meta/notification/noti_system.h"
#include "meta/quests/quest_systems_api.h"
#include "meta/runtime/runtime_api.h"
#include "online/game/g_client.h"
#include "online/net/api_helper.h"
#include "platform/console.h"
#include "platform/frame_loop.h"
#include "platform/json/type_registry.h"
#include "platform/tasks/when_all.h"
#include "run/mode/ports/loading_view_controller.h"
#include "run/services/ports/popup_controller.h"
#include "run/services/ports/service_port.h"

#ifndef CLAWRUN_RELEASE
#include "platform/debug_console/debug_console.h"
#endif

namespace Game::Accounts {

// The outcome of staging, kept apart from the live records until it is applied. Slot i of records
// belongs to row i of PlayerMembers(), so the array needs room for every row of that table. The
// pointers carry no type; the row that read a value is also the one that overwrites with it. A
// slot stays null when the source has nothing for that row, and the null is handed on to
// overwrite.
struct LoadOperations::Staged {
    std::optional<std::map<std::string, int32_t>> counters;  // the server load's only
    std::shared_ptr<InventoryRecord> inventory;              // null: a fresh default one
    std::array<std::shared_ptr<void>, 18> records;           // by the snapshot's member order
};

namespace {

using platform::json::Json;
using Quendar::Core::Exception;
using Quendar::Core::ExceptionKind;
using Quendar::Core::Resp;
using Quendar::Online::ApiHelper;
using Quendar::Online::GameRouteType;
using Quendar::Online::GClient;
namespace RL = RetentionLayer;
using Inventories = RL::Economy::Inventories::API;

struct NoPopupState final : GameSystem::IPopupState {};

GameSystem::IPopupController& Popups() {
    return GameSystem::Port<GameSystem::IPopupController>::Get();
}

[[noreturn]] void Refuse(const std::string& what, const std::string& why) {
    throw Exception("The load refuses " + what + ": " + why, ExceptionKind::Format);
}

std::map<std::string, int32_t> ReadCounters(const std::optional<std::string>& text) {
    std::map<std::string, int32_t> counters;
    // No text and a JSON null both give an empty map. ApplyServerLoad stores that map, so the
    // counters are then cleared, not kept.
    if (!text) return counters;
    // With exceptions switched off, a parse failure comes back as a discarded value, which is
    // tested below.
    const Json json = Json::parse(*text, nullptr, false);
    if (json.is_null()) return counters;
    if (json.is_discarded() || !json.is_object()) Refuse("\"iap\"", "it is not a JSON object");
    for (const auto& [key, value] : json.items()) {
        // The range is tested on the 64-bit value before the cast: 2147483648 is refused instead
        // of becoming a negative counter.
        if (!value.is_number_integer() || value.get<int64_t>() < std::numeric_limits<int32_t>::min() ||
            value.get<int64_t>() > std::numeric_limits<int32_t>::max())
            Refuse("\"iap\"", "the counter \"" + key + "\" is not a 32-bit integer");
        counters[key] = static_cast<int32_t>(value.get<int64_t>());
    }
    return counters;
}

int32_t Amount(const Json& value, const char* member) {
    if (!value.is_number_integer() || value.get<int64_t>() < std::numeric_limits<int32_t>::min() ||
        value.get<int64_t>() > std::numeric_limits<int32_t>::max())
        Refuse(std::string("\"inventory.") + member + "\"", "an amount is not a 32-bit integer");
    return static_cast<int32_t>(value.get<int64_t>());
}

Json Parse(const std::string& text, const char* member) {
    Json json = Json::parse(text, nullptr, false);
    if (json.is_discarded()) Refuse(std::string("\"inventory.") + member + "\"", "it is not JSON");
    return json;
}

// An enum collection's text: amounts in enum order; missing ones are 0, extra ones ignored (the
// server's form), null is all zeros.
std::vector<int32_t> Amounts(const std::optional<std::string>& text, const char* member, size_t size) {
    std::vector<int32_t> amounts(size, 0);
    // The text must be present here; StageInventory tests each optional before it calls.
    const Json json = Parse(*text, member);
    if (json.is_null()) return amounts;
    if (!json.is_array()) Refuse(std::string("\"inventory.") + member + "\"", "it is not an array");
    // With size 3, [5,7] gives 5, 7, 0, and [1,2,3,4] gives 1, 2, 3. The fourth entry is not
    // looked at, so even a wrong type there is not refused.
    for (size_t i = 0; i < json.size() && i < size; ++i) amounts[i] = Amount(json[i], member);
    return amounts;
}

// Unlike Amounts, the result is as long as the JSON array. The caller sets as many resources as
// the text lists, and the rest keep their defaults.
std::vector<int32_t> Row(const Json& json, const char* member) {
    if (!json.is_array()) Refuse(std::string("\"inventory.") + member + "\"", "a row is not an array");
    std::vector<int32_t> row;
    for (const auto& value : json) row.push_back(Amount(value, member));
    return row;
}

// A new inventory built through the wallet's set operation, as the server's copy gives it. Only
// the account and event experience come back; the rest of it is each record's own.
std::shared_ptr<InventoryRecord> StageInventory(const std::optional<Loads::PlayerInventory>& source) {
    auto inventory = std::make_shared<InventoryRecord>();
    // Defaults go in first because a collection the source leaves out is skipped below and keeps
    // them. A collection that Amounts reads as JSON null is different: it is present, so its
    // amounts are set to 0.
    inventory->SetDefaultValue();
    if (!source) return inventory;
    const Loads::PlayerInventory& in = *source;
    InventoryRecord& out = *inventory;
    if (in.Currencies) {
        const auto amounts = Amounts(in.Currencies, "currencies", static_cast<size_t>(out.currencies.Size()));
        for (size_t i = 0; i < amounts.size(); ++i)
            Inventories::SetResource(out, Resource::Currency(static_cast<RL::CurrencyType>(i), amounts[i]));
    }
    if (in.Stamina) {
        const auto amounts = Amounts(in.Stamina, "stamina", static_cast<size_t>(out.stamina.Size()));
        for (size_t i = 0; i < amounts.size(); ++i)
            Inventories::SetResource(out, Resource::Stamina(static_cast<RL::StaminaType>(i), amounts[i]));
    }
    if (in.Experiences) {
        const auto amounts =
            Amounts(in.Experiences, "experiences", static_cast<size_t>(out.experiences.Size()));
        // The enum value is the index into the list, so the list is read at full length although
        // two entries are used. The others must still be valid amounts or the load is refused.
        for (const RL::ExperienceType kind : {RL::ExperienceType::Account, RL::ExperienceType::Event})
            Inventories::SetResource(out, Resource::Exp(kind, amounts[static_cast<size_t>(kind)]));
    }
    if (in.Progressions) {
        const Json json = Parse(*in.Progressions, "progressions");
        // JSON null is refused here, unlike in the collections above. Only the first row is used;
        // further rows are ignored.
        if (!json.is_array() || json.empty())
            Refuse("\"inventory.progressions\"", "it has no enhancement-material row");
        const auto row = Row(json[0], "progressions");
        for (size_t i = 0; i < row.size(); ++i)
            Inventories::SetResource(
                out, Resource::EquipEnhanceMaterials(static_cast<RL::EquipmentType>(i), row[i]));
    }
    if (in.Gacha) {
        const Json json = Parse(*in.Gacha, "gacha");
        // The text nests three levels: blocks, rows, amounts. For [[[3,1],[2]]] the single block
        // has the standard row 3, 1 and the limited row 2. An empty block is accepted and changes
        // nothing, while an outer array without a block is refused.
        if (!json.is_array() || json.empty()) Refuse("\"inventory.gacha\"", "it has no chest-key block");
        if (json.size() > 1) Refuse("\"inventory.gacha\"", "it has more than one chest-key block");
        const Json& block = json[0];
        if (!block.is_array()) Refuse("\"inventory.gacha\"", "the chest-key block is not an array");
        if (block.size() > 2) Refuse("\"inventory.gacha\"", "the chest-key block has more than two rows");
        if (!block.empty()) {
            const auto standard = Row(block[0], "gacha");
            for (size_t i = 0; i < standard.size(); ++i)
                Inventories::SetResource(out, Resource::EquipmentStandardChest(
                                                  static_cast<RL::StandardChestsType>(i), standard[i]));
        }
        if (block.size() > 1) {
            const auto limited = Row(block[1], "gacha");
            for (size_t i = 0; i < limited.size(); ++i)
                Inventories::SetResource(
                    out, Resource::EquipmentLimitedChest(static_cast<RL::LimitedChestsType>(i), limited[i]));
        }
    }
    if (in.Caches) {
        const auto amounts = Amounts(in.Caches, "caches", static_cast<size_t>(out.caches.Size()));
        for (size_t i = 0; i < amounts.size(); ++i)
            Inventories::SetResource(out, Resource::Cache(static_cast<RL::CacheType>(i), amounts[i]));
    }
    if (in.TimeTrackers) {
        const Json json = Parse(*in.TimeTrackers, "time_trackers");
        if (!json.is_null()) {
            if (!json.is_object()) Refuse("\"inventory.time_trackers\"", "it is not an object");
            for (const auto& [name, value] : json.items()) {
                // A value that is not a string ends up as an empty optional, just like a string
                // that does not parse, so one check refuses both.
                const auto time = value.is_string()
                                      ? Quendar::Core::DateTime::TryParse(value.get<std::string>())
                                      : std::nullopt;
                if (!time) Refuse("\"inventory.time_trackers\"", "\"" + name + "\" is not a date");
                out.timeTrackers[name] = *time;
            }
        }
    }
    return inventory;
}

std::shared_ptr<void> StageMember(const PlayerMember& row, const std::string& text,
                                  const Quendar::Core::IDataConverter& converter) {
    // A reader's exception does not say which record it was working on. It is caught and thrown
    // again through Refuse, which puts the member's name in front of the reason.
    try {
        return row.read(text, converter);
    } catch (const std::exception& e) {
        Refuse(std::string("\"") + row.name + "\"", e.what());
    }
}

size_t IndexOf(const PlayerMember& row) {
    // Pointer distance from the start of the table, so the argument must be a reference to an
    // element of PlayerMembers() itself. A copied row would give a meaningless index; loops over
    // the table therefore bind by reference.
    return static_cast<size_t>(&row - PlayerMembers().data());
}

void ApplyRecords(const LoadOperations::Staged& staged, bool server) {
    // The inventory is replaced before the other records on both paths. It is null only for a
    // snapshot without an inventory, since StageInventory returns a default one when the server
    // sends none.
    Inventories::OverrideData(staged.inventory);
    if (server) {
        // The server path follows its own order and writes only the rows that order lists. A row
        // with a release function has it called right before its overwrite, whatever its
        // releasedByBackup flag says.
        for (const PlayerMember* row : ServerLoadOrder()) {
            if (row->release) row->release();
            row->overwrite(staged.records[IndexOf(*row)]);
        }
        return;
    }
    // The backup path goes through the whole table in its own order, and calls release only for
    // rows flagged releasedByBackup.
    for (const PlayerMember& row : PlayerMembers()) {
        if (row.release && row.releasedByBackup) row.release();
        row.overwrite(staged.records[IndexOf(row)]);
    }
}

// Every popup hidden and the main menu loaded afresh, together.
platform::Task<> ToMainMenuAsync(platform::CancellationToken token) {
    LoadingRequest request;
    request.process = LoadingRequest::Process::GoToMainMenu;
    request.forceInit = true;
    // This also takes down the loading popup that LoadAllAsync put up, which is why its success
    // path has no hide of its own.
    auto hide = Popups().HideAllPopupAsync(token);
    auto loading = LoadingViewController::LoadingAsync(request, token);
    co_await platform::WhenAll(std::move(hide), std::move(loading));
}

platform::Task<> HideLoadingAsync() {
    // A token that is never cancelled, so the popup can still be hidden when the load failed
    // because the caller's token was cancelled.
    const platform::CancellationToken none;
    co_await Popups().HidePopupAsync(GameSystem::PopupIndex::Loading, none);
}

}  // namespace

std::shared_ptr<LoadOperations::Staged> LoadOperations::StageLoadData(const LoadData& body) {
    auto staged = std::make_shared<Staged>();
    staged->counters = ReadCounters(body.IapData);
    staged->inventory = StageInventory(body.InventoryData);
    const Quendar::Core::JsonConvertData converter;
    if (body.PlayerData)
        for (const PlayerMember& row : PlayerMembers()) {
            // Each row holds a pointer to the member of PlayerData that carries its text, which
            // lets one loop serve records of different types.
            const auto& text = (*body.PlayerData).*row.loaded;
            if (text) staged->records[IndexOf(row)] = StageMember(row, *text, converter);
        }
    return staged;
}

std::shared_ptr<LoadOperations::Staged> LoadOperations::StageSnapshot(std::string_view snapshot) {
    const Json json = Json::parse(snapshot, nullptr, false);
    if (json.is_discarded() || !json.is_object()) Refuse("the backup", "it is not a snapshot");
    auto staged = std::make_shared<Staged>();
    const Quendar::Core::JsonConvertData converter;
    // A missing inventory and a null one are treated alike: the staged pointer stays null.
    // Counters are never staged from a snapshot.
    if (const auto inventory = json.find("inventory"); inventory != json.end() && !inventory->is_null()) {
        if (!inventory->is_object()) Refuse("\"inventory\"", "it is not a JSON object");
        auto read = converter.Deserialize<InventoryRecord>(inventory->dump());
        if (read.IsErr()) Refuse("\"inventory\"", read.Message.value_or("unreadable"));
        staged->inventory = std::make_shared<InventoryRecord>(std::move(read.Value));
    }
    const auto player = json.find("player");
    if (player != json.end() && !player->is_null()) {
        if (!player->is_object()) Refuse("\"player\"", "it is not a JSON object");
        for (const PlayerMember& row : PlayerMembers()) {
            const auto member = player->find(row.name);
            if (member == player->end() || member->is_null()) continue;
            // The readers take text, so the parsed subtree is written out again. This lets the
            // snapshot share StageMember with the server load, where each member arrives as a
            // string of its own.
            staged->records[IndexOf(row)] = StageMember(row, member->dump(), converter);
        }
    }
    return staged;
}

void LoadOperations::ApplyServerLoad(const Staged& staged) {
    Quendar::Core::SaveGroup::Run([&] {
        if (staged.counters) {
            // Get is used right after, so a slot without a record is given a new one first. Only
            // the counters are replaced; the other fields of the account record stay as they are.
            if (!RL::Accounts::Slot::IsContains()) RL::Accounts::Slot::CreateNew();
            RL::Accounts::Slot::Get()->iapCounter = *staged.counters;
            RL::Accounts::Slot::Save();
        }
        RL::Notification::NotiSystem::Reset();
        RL::QuestSystems::API::Reset();
        ApplyRecords(staged, true);
    });
    // These run after the records have been replaced and belong to the server load alone;
    // ApplyBackup goes straight to RuntimeApi.
    RL::Progressions::Equipments::API::Dispose();
    Ads::AdvertSettings::DisposeRewardedAdverts();
    Api::RuntimeApi::Initialize();
}

void LoadOperations::ApplyBackup(const Staged& staged) {
    // The account's counters are left alone here: a backup brings none, and the account record is
    // not opened for them.
    Quendar::Core::SaveGroup::Run([&] {
        RL::Notification::NotiSystem::Reset();
        ApplyRecords(staged, false);
    });
    Api::RuntimeApi::Initialize();
}

platform::Task<Resp<int32_t>> LoadOperations::LoadAllAsync(platform::CancellationToken token) {
    const auto state = std::make_shared<NoPopupState>();
    co_await Popups().ShowPopupAsync(GameSystem::PopupIndex::Loading, state, token);

    // C++ does not allow co_await inside a catch handler. The exception is therefore kept here,
    // the popup is hidden after the handler has ended, and the exception is then thrown again.
    std::exception_ptr failure;
    std::optional<Resp<int32_t, LoadData>> answer;
    try {
        const auto request = GClient::Game()[GameRouteType::Load];
        answer.emplace(co_await ApiHelper::SendSafeAsync<LoadData>(request, nullptr, token));
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) {
        co_await HideLoadingAsync();
        std::rethrow_exception(failure);
    }
    // The server no longer accepts the session, so it is ended through AccountLinks before the
    // caller gets the 401. The local records are not touched.
    if (answer->RespCode == 401) {
        AccountLinks::RemoveSession();
        co_await HideLoadingAsync();
        co_return Resp<int32_t>::Err(401, answer->Error);
    }
    // Other refusals pass the server's code and error on to the caller and keep the session.
    if (!Quendar::Core::RespHepler::IsSuccess(*answer)) {
        co_await HideLoadingAsync();
        co_return Resp<int32_t>::Err(answer->RespCode, answer->Error);
    }

    // Everything is read and checked before the first record changes.
    try {
        const auto staged = StageLoadData(answer->Value);
        ApplyServerLoad(*staged);
    } catch (...) {
        failure = std::current_exception();
    }
    // Reached when staging or applying threw. A refusal comes from StageLoadData, before
    // ApplyServerLoad has been called, so the old records are still in place.
    if (failure) {
        co_await HideLoadingAsync();
        std::rethrow_exception(failure);
    }
    co_await ToMainMenuAsync(token);
    co_return Resp<int32_t>::Ok(200);
}

// The text is taken by value so that the coroutine's frame owns it while the decompression is
// awaited; a reference could outlive the caller's string. No loading popup is shown here, and a
// refusal reaches the caller as an exception.
platform::Task<> LoadOperations::LoadFromBackUp(std::string backupData) {
    const std::string snapshot = co_await Quendar::Core::GzipHelper::DecompressAsync(backupData);
    const auto staged = StageSnapshot(snapshot);
    ApplyBackup(*staged);
    auto quit = std::make_shared<platform::CancellationTokenSource>();
    // The subscription is a local so that it lasts until the menu has loaded. The handler holds
    // its own share of the token source, and quitting the game cancels the loading.
    auto onQuit = platform::FrameLoop::Main().OnApplicationQuit().Subscribe([quit] { quit->Cancel(); });
    co_await ToMainMenuAsync(quit->Token());
}

platform::Task<int32_t> LoadOperations::DEBUG_LoadAllAsync() {
    auto quit = std::make_shared<platform::CancellationTokenSource>();
    auto onQuit = platform::FrameLoop::Main().OnApplicationQuit().Subscribe([quit] { quit->Cancel(); });
    // Stays -1 when the load ends in an exception, which tells that case apart from a code the
    // server answered with.
    int32_t code = -1;
    try {
        const auto answer = co_await LoadAllAsync(quit->Token());
        code = answer.RespCode;
    } catch (const std::exception& e) {
        platform::Console::Error(std::string("The server load failed: ") + e.what());
    }
    co_return code;
}

#ifndef CLAWRUN_RELEASE

namespace {

// The commands of "server.load." run on this stand-in: the operations are static.
struct ServerLoadConsoleTarget {};

}  // namespace

void LoadOperations::RegisterConsoleCommands() {
    using platform::ConsoleArgs;
    using platform::ConsoleParam;
    using platform::DebugConsole;
    // Static because the registration goes on using the target and the handle after this function
    // has returned.
    static ServerLoadConsoleTarget target;
    static DebugConsole::TargetHandle handle;
    // Each registration is guarded by its own check, so calling this function again adds nothing
    // twice.
    if (!DebugConsole::HasCommand("server.load.all"))
        DebugConsole::Register<ServerLoadConsoleTarget>(
            "server.load.", "all", "replaces every local record with the game server's copy", {},
            platform::ConsoleCommandMode::Started,
            [](ServerLoadConsoleTarget&, ConsoleArgs) -> platform::Task<std::string> {
                const int32_t code = co_await DEBUG_LoadAllAsync();
                co_return "status " + std::to_string(code);
            });
    if (!DebugConsole::HasCommand("server.load.LoadFromBackUp"))
        DebugConsole::Register<ServerLoadConsoleTarget>(
            "server.load.", "LoadFromBackUp", "replaces every local record with a compressed snapshot",
            {ConsoleParam::Text("backupData")}, platform::ConsoleCommandMode::Started,
            [](ServerLoadConsoleTarget&, ConsoleArgs args) -> platform::Task<std::string> {
                co_await LoadFromBackUp(std::string(args.Text(0)));
                co_return "";
            });
    if (!DebugConsole::HasTarget("server.load."))
        handle = DebugConsole::RegisterTarget("server.load.", target);
}

#endif

}  // namespace Game::Accounts

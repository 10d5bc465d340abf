// The server load and the backup restore on the real save file and the loopback game server:
// the round trip, the bodies that must change nothing, and the scripted bodies.
#include <gtest/gtest.h>

#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "accounts/persistence/load_operations.h"
#include "accounts/persistence/player_members.h"
#include "accounts/persistence/save_operations.h"
#include "accounts/persistence/testing/persistence_fixture.h"
#include "accounts/record_store/account_records.h"
#include "core/json/json_convert_data.h"
#include "meta/economy/inventories_api.h"
#include "meta/economy/user_data_collections.h"
#include "meta/progression/tutorials_api.h"
#include "meta/time/timer.h"
#include "online/game/g_client.h"
#include "online/net/network_status.h"
#include "platform/console.h"
#include "platform/net/reachability.h"
#include "platform/tasks/cancellation.h"
#include "run/base_gameplay_mode.h"
#include "run/services/ports/campaign_links.h"

namespace Game::Accounts {
namespace {

using Json = nlohmann::ordered_json;
using RetentionLayer::Accounts::Slot;
using Inventories = RetentionLayer::Economy::Inventories::API;
using Quendar::Online::Testing::Reply;

// Each test starts signed in, with a small wallet, two purchase counters and a run in progress, so
// a save has something of each kind to carry. A test then spoils the device or plants a server
// copy, loads, and compares the state before and after.
class LoadOperationsTest : public Testing::PersistenceFixture {
protected:
    void SetUp() override {
        PersistenceFixture::SetUp();
        Start();
        playerId = SignIn();
        Inventories::AddResource(Resource::Currency(RetentionLayer::CurrencyType::Gold, 120));
        Inventories::AddResource(Resource::Currency(RetentionLayer::CurrencyType::Diamond, 7));
        Inventories::AddResource(Resource::Exp(RetentionLayer::ExperienceType::Account, 30));
        Inventories::AddResource(Resource::EquipEnhanceMaterials(RetentionLayer::EquipmentType::Ring, 4));
        Inventories::AddResource(
            Resource::EquipmentStandardChest(RetentionLayer::StandardChestsType::Golden, 2));
        // The counters are edited in place on the live record, so the Save that follows is needed
        // to put them in the save file.
        Slot::Get()->iapCounter = {{"Account_pack_chap_000", 2}, {"LimitedEvent_battle_pass_7d_event", 1}};
        Slot::Save();
        // A default run is enough to give the snapshot a "campaign_run" member, which a later test
        // erases.
        BaseGameplayModeApi::SetData(std::make_shared<BaseGameplayModeData>());
    }

    // Every player record replaced by a fresh default (the run deleted), the wallet and the
    // counters changed: a device whose state is not the saved one.
    void ChangeEverything() {
        // Follows the order the loads keep: a feature is released before its record is
        // overwritten. A null record goes through each row's own overwrite, which is how the run
        // ends up deleted instead of reset.
        for (const PlayerMember& row : PlayerMembers()) {
            if (row.release) row.release();
            row.overwrite(nullptr);
        }
        // The wallet and the account have no row in the table, so the loop leaves them alone and
        // they are changed by hand.
        Inventories::AddResource(Resource::Currency(RetentionLayer::CurrencyType::Gold, 999));
        // The whole map is replaced. A load that merged the counters instead of replacing them
        // would leave "Account_other" behind and be caught by the row comparison.
        Slot::Get()->iapCounter = {{"Account_other", 5}};
        Slot::Save();
    }

    // The texts of every slot the load may touch, as the store would write them.
    std::vector<std::string> SlotTexts() {
        // Covers the records in memory, where Rows covers the stored ones; a refused load must
        // leave both as they were.
        const Quendar::Core::JsonConvertData converter;
        Saves::PlayerData live;
        for (const PlayerMember& row : PlayerMembers()) row.capture(live);
        std::vector<std::string> texts;
        // An absent record gives "-", which no JSON record can equal, and keeps every text at a
        // fixed position so that two results compare slot by slot.
        for (const PlayerMember& row : PlayerMembers())
            texts.push_back(row.text(live, converter).value_or("-"));
        texts.push_back(converter.Serialize(Inventories::GetData()));
        texts.push_back(converter.Serialize(Slot::Get()));
        return texts;
    }

    // The snapshot of now with `edit` applied, kept by the server as the player's latest save.
    void ServerHolds(const std::function<void(Json&)>& edit) {
        // The snapshot is taken from the device as it is at the call. Its records are nested JSON,
        // so an edit can reach into them by name; only "iap" is a string holding JSON.
        Json snapshot = Json::parse(SaveOperations::GetSerializedSaveData());
        edit(snapshot);
        game_.StoreSave(playerId, snapshot.dump(), Quendar::Core::DateTime::UtcNow());
    }

    // The signed-in player, under whose id ServerHolds files its snapshots.
    std::string playerId;
};

TEST_F(LoadOperationsTest, AServerLoadRestoresEveryCarriedRecordAsItWasSaved) {
    ASSERT_EQ(Await(SaveOperations::SaveAllAsync({})).RespCode, 200);
    const auto saved = Rows();
    const size_t startUps = StartUps();
    ChangeEverything();
    // Without a real difference here, a load that did nothing would pass the comparison below.
    ASSERT_NE(Rows(), saved);

    const auto answer = Await(LoadOperations::LoadAllAsync({}));
    ASSERT_EQ(answer.RespCode, 200) << answer.ToString();
    const auto loaded = Rows();
    for (const auto& [key, text] : saved) {
        if (key == "ExperienceData") continue;  // recomputed from the restored wallet
        // Stops with the key named before at() is asked for a row that is missing.
        ASSERT_TRUE(loaded.contains(key)) << key;
        EXPECT_EQ(loaded.at(key), text) << key;
    }
    // The idle rewards and the fifteen-day event start only once unlocked: absent from the save,
    // the load gives them fresh default records.
    for (const auto& [key, text] : loaded) {
        if (!saved.contains(key)) {
            EXPECT_TRUE(key == "IdleData" || key == "SevenDaysQuestData") << key << " " << text;
        }
    }
    // The snapshot takes only the id and the counters from the account, so it has no email to
    // bring back.
    EXPECT_EQ(Slot::Get()->email, std::nullopt);
    EXPECT_GT(StartUps(), startUps);
    // The features the load released are set up again by the start-up.
    EXPECT_NE(RetentionLayer::Timers::Timer::Instance().GetIntervalTask("rotating_chest"), nullptr);
    EXPECT_TRUE(GameSystem::CampaignLinks::hasChapterPacks);
    EXPECT_TRUE(GameSystem::CampaignLinks::mailHasNotiProperty);
    ASSERT_EQ(loading->calls.size(), 1u);
    EXPECT_TRUE(loading->calls[0].request.forceInit);
    EXPECT_EQ(loading->calls[0].request.process, LoadingRequest::Process::GoToMainMenu);
    ASSERT_EQ(popups->shown.size(), 1u);
    EXPECT_EQ(popups->shown[0].index, GameSystem::PopupIndex::Loading);
    // Counts the Loading popup alone, because a successful load hides every popup and the list may
    // name others.
    EXPECT_EQ(std::count(popups->hidden.begin(), popups->hidden.end(), GameSystem::PopupIndex::Loading), 1);
    EXPECT_TRUE(popups->stack.empty());
}

// Runs one table of failures against a single baseline, so a change left by one case also shows in
// those after it. The cases depend on their order: some undo what an earlier one arranged.
TEST_F(LoadOperationsTest, AFailedOrRefusedLoadChangesNothing) {
    ASSERT_EQ(Await(SaveOperations::SaveAllAsync({})).RespCode, 200);
    ChangeEverything();
    auto& server = game_.Server();
    // The name labels a failure's output, arrange prepares the network or the server just before
    // the load, and code is the expected status.
    struct Case {
        const char* name;
        std::function<void()> arrange;
        int code;  // 0: the load raises
    };
    const std::string body = R"({"inventory":{},"player":{}})";
    const std::vector<Case> cases = {
        {"offline",
         [&] {
             // The check runs to its end so that the network status has taken in the new
             // reachability before the load starts.
             reachability_->Set(platform::net::NetworkReachability::NotReachable);
             auto check = Quendar::Online::NetworkStatus::CheckInternetConnectionAsync({});
             Run(check);
         },
         10405},
        {"401",
         [&] {
             // Brings the network back first; otherwise this load would fail as offline again and
             // never reach the server.
             reachability_->Set(platform::net::NetworkReachability::ViaLocalAreaNetwork);
             auto check = Quendar::Online::NetworkStatus::CheckInternetConnectionAsync({});
             Run(check);
             // The wrong token stays in the client's headers until the next case puts the real one
             // back.
             Quendar::Online::GClient::Game().WithHeaders("X-Session-Token", "unknown");
         },
         401},
        {"500",
         [&] {
             Quendar::Online::GClient::Game().WithHeaders("X-Session-Token", sessionToken);
             server.Script("GET", "/api/load", Reply{500, {}, R"({"code":500,"message":"boom"})"}, 1);
         },
         500},
        {"404",
         [&] {
             server.Script("GET", "/api/load", Reply{404, {}, ""}, 1);
         },
         404},
        {"200 junk",
         [&] {
             // The status is 200, so there is no error status to hand back and the unreadable body
             // raises instead.
             server.Script("GET", "/api/load", Reply{200, {}, "not json"}, 1);
         },
         0},
        {"progressions []",
         [&] { ServerHolds([](Json& s) { s["inventory"]["progressions"] = Json::array(); }); }, 0},
        {"a second gacha block",
         [&] {
             // Two blocks, the first with rows of three and one numbers, the second with a single
             // row. The next case has one block but three rows, so each case breaks a different
             // level of the nesting.
             ServerHolds([](Json& s) { s["inventory"]["gacha"] = Json::parse("[[[1,2,3],[4]],[[1]]]"); });
         },
         0},
        {"a third gacha row",
         [&] { ServerHolds([](Json& s) { s["inventory"]["gacha"] = Json::parse("[[[1,2,3],[4],[5]]]"); }); },
         0},
        {"a member that is not json",
         [&] {
             // The body itself parses, since the member is a proper string. The failure comes when
             // that string is read as a record of its own.
             server.Script("GET", "/api/load",
                           Reply{200, {}, R"({"inventory":{},"player":{"tutorials":"not json"}})"}, 1);
         },
         0},
        {"iap not integers",
         [&] {
             // Both the body and the text inside "iap" are valid JSON; the load is refused because
             // "x" stands where a count belongs.
             server.Script("GET", "/api/load", Reply{200, {}, R"({"iap":"{\"a\":\"x\"}","player":{}})"}, 1);
         },
         0},
    };
    const auto rows = Rows();
    const auto slots = SlotTexts();
    const size_t startUps = StartUps();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.arrange();
        // Cleared for each case so that exactly one popup can be expected. The loading calls are
        // not cleared, because they must stay empty through the whole table.
        popups->shown.clear();
        // The task is kept in a variable because some cases end in a fault, which is inspected
        // below instead of a result.
        auto task = LoadOperations::LoadAllAsync({});
        Run(task);
        if (c.code == 0) {
            EXPECT_TRUE(task.IsFaulted());
        } else {
            ASSERT_FALSE(task.IsFaulted());
            EXPECT_EQ(task.Result().RespCode, c.code);
        }
        EXPECT_EQ(Rows(), rows);
        EXPECT_EQ(SlotTexts(), slots);
        // One popup was shown and none is left on the stack, so the failing load also took its
        // popup down.
        EXPECT_TRUE(popups->stack.empty());
        EXPECT_EQ(popups->shown.size(), 1u);
        EXPECT_TRUE(loading->calls.empty());
        EXPECT_EQ(StartUps(), startUps);
    }
    // Counted once over the whole table: the 401 removed the session, and no other failure did.
    EXPECT_EQ(removeSessionCalls, 1);

    // A time-out, and a cancellation before the answer: the answers are held.
    ShortTimeOuts();
    server.HoldAnswers();
    EXPECT_EQ(Await(LoadOperations::LoadAllAsync({})).RespCode, 408);
    platform::CancellationTokenSource cancel;
    auto cancelled = LoadOperations::LoadAllAsync(cancel.Token());
    Quendar::Online::Testing::StepUntil(Loop(), [&] { return server.HeldCount() > 0; });
    cancel.Cancel();
    Run(cancelled);
    // Either ending is accepted for a cancelled load, a fault or a status other than 200; what
    // matters is that the state compared below has not moved.
    EXPECT_TRUE(cancelled.IsFaulted() || cancelled.Result().RespCode != 200);
    server.ReleaseHeld();
    EXPECT_EQ(Rows(), rows);
    EXPECT_EQ(SlotTexts(), slots);
    EXPECT_TRUE(popups->stack.empty());
    EXPECT_TRUE(loading->calls.empty());
    EXPECT_EQ(StartUps(), startUps);
}

TEST_F(LoadOperationsTest, TheConsoleLoadAnswersItsStatusOrMinusOneWithTheErrorLogged) {
    ASSERT_EQ(Await(SaveOperations::SaveAllAsync({})).RespCode, 200);
    game_.Server().Script("GET", "/api/load", Reply{500, {}, R"({"code":500,"message":"boom"})"}, 1);
    EXPECT_EQ(Await(LoadOperations::DEBUG_LoadAllAsync()), 500);
    game_.Server().Script("GET", "/api/load", Reply{200, {}, "not json"}, 1);
    // Capture starts after the 500 load, so the single error expected below belongs to the load
    // that raised.
    platform::ConsoleCapture console;
    EXPECT_EQ(Await(LoadOperations::DEBUG_LoadAllAsync()), -1);
    const auto errors = console.Texts(platform::ConsoleLevel::Error);
    ASSERT_EQ(errors.size(), 1u);
    // rfind with position 0 can match only at the start, so this checks the prefix and leaves the
    // rest of the message free.
    EXPECT_EQ(errors[0].rfind("The server load failed: ", 0), 0u) << errors[0];
    // Both scripted replies are used up by now, so this load gets the copy saved at the start of
    // the test.
    EXPECT_EQ(Await(LoadOperations::DEBUG_LoadAllAsync()), 200);
}

TEST_F(LoadOperationsTest, ScriptedBodiesDeleteTheRunKeepTwoExperiencesAndEmptyTheCounters) {
    // Leaves out the run and the counters, which must then be deleted and emptied rather than kept
    // from the device.
    ServerHolds([](Json& s) {
        s["player"].erase("campaign_run");
        s.erase("iap");
        s["inventory"]["experiences"] = Json::parse("[5,6,7,8]");
    });
    // The deletion checked below would prove nothing if there were no run to begin with.
    ASSERT_TRUE(BaseGameplayModeApi::HasData());
    ASSERT_EQ(Await(LoadOperations::LoadAllAsync({})).RespCode, 200);
    EXPECT_FALSE(BaseGameplayModeApi::HasData());
    EXPECT_FALSE(Stored("GameplayData"));
    // Of the four values sent, 5, 6, 7 and 8, the first and the last survive and the two between
    // them become 0.
    EXPECT_EQ(Inventories::GetData()->experiences.Values(), (std::vector<int32_t>{5, 0, 0, 8}));
    EXPECT_TRUE(Slot::Get()->iapCounter.empty());
    EXPECT_NE(Stored("AccountData")->find(R"("iapCounter":{})"), std::string::npos);
}

TEST_F(LoadOperationsTest, ABackupRestoresTheSameRecordsAndLeavesTheCounters) {
    const std::string backup = SaveOperations::GetCompressedSaveData();
    const auto saved = Rows();
    ChangeEverything();
    // These are the counters set by ChangeEverything, not those in the backup. They must survive
    // although the snapshot carries its own "iap".
    const std::map<std::string, int32_t> counters = Slot::Get()->iapCounter;

    // Not Base64, not gzip: nothing changes.
    const auto changed = Rows();
    for (const std::string& bad : {std::string("%%%not base64"), std::string("bm90IGd6aXA=")}) {
        auto refused = LoadOperations::LoadFromBackUp(bad);
        Run(refused);
        EXPECT_TRUE(refused.IsFaulted());
        EXPECT_EQ(Rows(), changed);
    }

    AwaitVoid(LoadOperations::LoadFromBackUp(backup));
    const auto restored = Rows();
    for (const auto& [key, text] : saved) {
        // The account row differs because it keeps the changed counters; the experience row is
        // skipped as in the server load.
        if (key == "ExperienceData" || key == "AccountData") continue;
        EXPECT_EQ(restored.at(key), text) << key;
    }
    EXPECT_EQ(Slot::Get()->iapCounter, counters);
    EXPECT_TRUE(popups->shown.empty());
    // One call in all: the good restore opened the main menu, and the two refused texts did not.
    ASSERT_EQ(loading->calls.size(), 1u);
    EXPECT_TRUE(loading->calls[0].request.forceInit);
}

}  // namespace
}  // namespace Game::Accounts

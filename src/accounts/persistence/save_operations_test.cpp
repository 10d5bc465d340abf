// The snapshot of the live records and the server save and conflict check, on the real save
// file and the loopback game server.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "accounts/persistence/account_links.h"
#include "accounts/persistence/player_members.h"
#include "accounts/persistence/save_operations.h"
#include "accounts/persistence/testing/persistence_fixture.h"
#include "accounts/record_store/account_records.h"
#include "core/time/device_clock.h"
#include "meta/economy/inventories_api.h"
#include "online/game/g_client.h"
#include "online/net/network_status.h"
#include "platform/net/reachability.h"
#include "run/base_gameplay_mode.h"

namespace Game::Accounts {
namespace {

using Ordered = nlohmann::ordered_json;
using RetentionLayer::Accounts::Slot;

// Starts each test with a stored account and an empty run record. The email and display name are
// set so that the tests can show they stay out of the snapshot, while the two purchase counters
// must appear in it.
class SaveOperationsTest : public Testing::PersistenceFixture {
protected:
    void SetUp() override {
        PersistenceFixture::SetUp();
        Start();
        auto& account = *Slot::Get();
        account.iapCounter = {{"Account_pack_chap_000", 2}, {"LimitedEvent_battle_pass_7d_event", 1}};
        account.email = "player@example.com";
        account.displayName = "Claw Hero";
        Slot::Save();
        // Without a run record the snapshot has no campaign_run member; the test of absent records
        // sets it back to null.
        BaseGameplayModeApi::SetData(std::make_shared<BaseGameplayModeData>());
    }
    // Changing the reachability is not enough: the connection check runs again so that
    // NetworkStatus takes in the new state before the next send.
    void GoOffline() {
        reachability_->Set(platform::net::NetworkReachability::NotReachable);
        auto check = Quendar::Online::NetworkStatus::CheckInternetConnectionAsync({});
        Run(check);
    }
};

TEST_F(SaveOperationsTest, TheSnapshotCarriesEachRecordAsItsStoreRowInMemberOrder) {
    const std::string text = SaveOperations::GetSerializedSaveData();
    const auto rows = Rows();
    // The ordered JSON type keeps members in the order of the text; the default one sorts them by
    // name and would hide a wrong order.
    const Ordered snapshot = Ordered::parse(text);

    std::vector<std::string> top;
    for (const auto& [key, value] : snapshot.items()) top.push_back(key);
    EXPECT_EQ(top, (std::vector<std::string>{"iap", "inventory", "player", "update_time"})) << "no id yet";
    // The counters travel as a string that itself holds JSON, not as a nested object.
    ASSERT_TRUE(snapshot["iap"].is_string());
    EXPECT_EQ(snapshot["iap"], R"({"Account_pack_chap_000":2,"LimitedEvent_battle_pass_7d_event":1})");
    EXPECT_EQ(snapshot["update_time"], "2025-06-01T10:00:00Z");
    // The comma at the end makes sure the whole row was matched and that another member follows
    // it.
    EXPECT_NE(text.find("\"inventory\":" + rows.at("InventoryData") + ","), std::string::npos);

    // Every player record of the save file, in the table's order, byte for byte.
    const std::map<std::string, std::string> keys = {{"campaign_run", "GameplayData"},
                                                     {"chapter_packs", "ChapterPackData"},
                                                     {"stamina_data", "EnergyRechargeData"},
                                                     {"feature_flags", "FeatureFlagsData"},
                                                     {"gacha", "GachaData"},
                                                     {"privilege_card", "PrivilegeCardData"},
                                                     {"class_progressions", "ClassData"},
                                                     {"equipments", "EquipmentData"},
                                                     {"campaigns", "CampaignData"},
                                                     {"idles", "IdleData"},
                                                     {"progressions", "ProgressionData"},
                                                     {"rotating_chests", "RotatingChestData"},
                                                     {"seven_day_quests", "SevenDaysQuestData"},
                                                     {"shops", "ShopData"},
                                                     {"timers", "TimerData"},
                                                     {"tutorials", "TutorialsData"},
                                                     {"data_collections", "UserDataCollections"},
                                                     {"mails", "MailData"}};
    std::vector<std::string> expected, present;
    for (const PlayerMember& row : PlayerMembers()) {
        // The lookup throws for a name missing from the map above, so a new row in PlayerMembers
        // needs its store key added there.
        const auto stored = rows.find(keys.at(row.name));
        // A record without a row in the save file is not expected, and the comparison of both
        // lists then demands that the snapshot lacks it too.
        if (stored == rows.end()) continue;
        expected.push_back(row.name);
        EXPECT_NE(text.find("\"" + std::string(row.name) + "\":" + stored->second), std::string::npos)
            << row.name;
    }
    for (const auto& [key, value] : snapshot["player"].items()) present.push_back(key);
    EXPECT_EQ(present, expected);
    // Keeps the comparison from passing on two nearly empty lists: of the 18 names in the map, at
    // most two may be absent.
    EXPECT_GE(present.size(), 16u);
    // The one added is the inventory, which is not a member of "player": 16 player records make a
    // count of 17.
    EXPECT_EQ(SaveOperations::CountSnapshotRecords(), static_cast<int32_t>(present.size()) + 1);

    // Nothing of the account but the counters (and, once signed in, the id).
    for (const char* secret : {"player@example.com", "Claw Hero", "lastSyncTime", "X-Session"})
        EXPECT_EQ(text.find(secret), std::string::npos) << secret;
}

TEST_F(SaveOperationsTest, AbsentRecordsAreLeftOutAndTwoSnapshotsDifferOnlyInTheirTime) {
    BaseGameplayModeApi::SetData(nullptr);
    Slot::Get()->iapCounter.clear();
    const std::string first = SaveOperations::GetSerializedSaveData();
    EXPECT_EQ(first.find("campaign_run"), std::string::npos);
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    // Cleared counters still appear, as the text of an empty object, and no user_id comes before
    // them.
    EXPECT_EQ(first.rfind(R"({"iap":"{}","inventory":)", 0), 0u) << first.substr(0, 40);

    const std::string id = SignIn();
    // Signing in stores the id in the account, which puts user_id ahead of the counters.
    EXPECT_EQ(SaveOperations::GetSerializedSaveData().rfind("{\"user_id\":\"" + id + "\",\"iap\":", 0), 0u);
    EXPECT_EQ(SaveOperations::GetSerializedSaveData().find(sessionToken), std::string::npos);

    const std::string before = SaveOperations::GetSerializedSaveData();
    // The fixture's clock stands at 10:00:00, so 90 seconds later the snapshot must read 10:01:30.
    device.Advance(std::chrono::seconds(90));
    std::string after = SaveOperations::GetSerializedSaveData();
    ASSERT_NE(before, after);
    const std::string oldTime = "\"update_time\":\"2025-06-01T10:00:00Z\"";
    const std::string newTime = "\"update_time\":\"2025-06-01T10:01:30Z\"";
    ASSERT_NE(after.find(newTime), std::string::npos);
    // With the old time put back, equality proves that every other byte is the same in both
    // snapshots.
    after.replace(after.find(newTime), newTime.size(), oldTime);
    EXPECT_EQ(after, before);
}

TEST_F(SaveOperationsTest, TheCheckSendsNothingWhenNotLoggedInOrCancelled) {
    const size_t before = game_.Server().RequestCount();
    EXPECT_EQ(Await(SaveOperations::CheckConflictAsync({})).RespCode, 401);
    SignIn();
    platform::CancellationTokenSource cancelled;
    // Cancelled before the call and with a signed-in player, so the login test passes and the
    // token test is the one that answers.
    cancelled.Cancel();
    const size_t signedIn = game_.Server().RequestCount();
    EXPECT_EQ(Await(SaveOperations::CheckConflictAsync(cancelled.Token())).RespCode, 408);
    EXPECT_EQ(game_.Server().RequestCount(), signedIn);
    EXPECT_GT(signedIn, before);  // only the sign-in's own requests
    // The 401 given without asking the server must not touch the session.
    EXPECT_EQ(removeSessionCalls, 0);
}

TEST_F(SaveOperationsTest, ASaveMovesTheSyncTimeAndTheCheckSendsItUntilALaterSaveConflicts) {
    const std::string id = SignIn();
    // The server stamps a save with its own clock: the device's must be on the same time.
    device.Set(Quendar::Core::DateTime::UtcNow() + std::chrono::minutes(1));
    // Characters a form must encode, and one that is not ASCII, inside a record.
    Slot::Get()->iapCounter["Account_a&b=c+d%e\xc3\xa9"] = 3;
    // Comparable with what SaveAllAsync builds for itself only because the device clock stands
    // still between the two calls; otherwise update_time would differ.
    const std::string snapshot = SaveOperations::GetSerializedSaveData();
    const auto saved = Await(SaveOperations::SaveAllAsync({}));
    ASSERT_EQ(saved.RespCode, 200) << saved.ToString();
    // Equality also shows that the characters added above survive the form encoding and decoding
    // unchanged.
    EXPECT_EQ(game_.FindPlayer(id)->snapshot, snapshot);
    const auto syncTime = Quendar::Core::DeviceClock::UtcNow();
    EXPECT_EQ(Slot::Get()->lastSyncTime, syncTime);
    // Reads the row from the store, which shows that the new time was saved and not just set in
    // memory.
    EXPECT_NE(Stored("AccountData")->find("\"lastSyncTime\":\"" + syncTime.ToString() + "\""),
              std::string::npos);

    device.Advance(std::chrono::minutes(1));  // the check sends the save's time, not the clock's
    EXPECT_EQ(Await(SaveOperations::CheckConflictAsync({})).RespCode, 200);
    const auto checks = game_.Server().RequestsTo("/api/save/check-conflict");
    // Stops the test here if the count is wrong, since the next line reads the first element.
    ASSERT_EQ(checks.size(), 1u);
    EXPECT_EQ(checks[0].Query.at("update_time"), "\"" + syncTime.ToString() + "\"");

    // Puts a save on the server directly, one hour past the device's sync time, as if another
    // device had sent it.
    game_.StoreSave(id, snapshot, syncTime + std::chrono::hours(1));
    const auto conflict = Await(SaveOperations::CheckConflictAsync({}));
    EXPECT_EQ(conflict.RespCode, 409);
    EXPECT_EQ(conflict.Error.Message, "The server holds a later save.");
    EXPECT_EQ(removeSessionCalls, 0);
}

TEST_F(SaveOperationsTest, AFailedSaveKeepsTheSyncTimeAndA401RemovesTheSession) {
    SignIn();
    // A copy of the value, so it can be compared after each of the failures below.
    const auto syncTime = Slot::Get()->lastSyncTime;
    GoOffline();
    EXPECT_EQ(Await(SaveOperations::SaveAllAsync({})).RespCode, 10405);
    EXPECT_EQ(Slot::Get()->lastSyncTime, syncTime);
    // Back online, with the check run again, so that the next send reaches the server instead of
    // failing as offline.
    reachability_->Set(platform::net::NetworkReachability::ViaLocalAreaNetwork);
    auto check = Quendar::Online::NetworkStatus::CheckInternetConnectionAsync({});
    Run(check);

    // Only the header changes: the account stays linked, so the login test in CheckConflictAsync
    // still passes and the request is sent.
    Quendar::Online::GClient::Game().WithHeaders("X-Session-Token", "unknown");
    EXPECT_EQ(Await(SaveOperations::SaveAllAsync({})).RespCode, 401);
    EXPECT_EQ(removeSessionCalls, 1);
    EXPECT_EQ(Await(SaveOperations::CheckConflictAsync({})).RespCode, 401);
    // The second removal proves that this 401 came from the server, as the local one leaves the
    // counter alone. The fixture's hook only counts, so the player is still logged in after the
    // first.
    EXPECT_EQ(removeSessionCalls, 2);
    EXPECT_EQ(Slot::Get()->lastSyncTime, syncTime);
}

}  // namespace
}  // namespace Game::Accounts

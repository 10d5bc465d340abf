#pragma once

#include <memory>
#include <optional>
#include <string>

#include "core/time/device_clock.h"
#include "online/testing/loopback_account_server.h"
#include "online/testing/loopback_game_server.h"
#include "online/testing/online_fixture.h"
#include "platform/storage/save_queue.h"
#include "platform/storage/sqlite_save_data_store.h"
#include "platform/storage/testing/temp_folder.h"
#include "platform/tasks/task.h"

namespace Game::RetentionLayer::Accounts::Testing {

// The game account on a real save file (SQLite in a temporary folder) holding the account and
// backup records, the credentials file in a temporary home, and the game-server client on the
// loopback account and game servers. Main thread; the sockets answer on their own threads while
// the frames step.
class GameAccountFixture : public Quendar::Online::Testing::OnlineFixture {
protected:
    static constexpr const char* kClientId = "clawrun-test";
    static constexpr const char* kEmail = "player@example.com";
    static constexpr const char* kPassword = "s3cret-Pa55word";

    void SetUp() override;
    void TearDown() override;

    // The save file opened and the two records bound, as the registry binds them.
    void Open();
    // Everything written, the file closed, the slots empty and no session held in memory.
    void Close();
    // Close, then Open over the same files: the next start of the game.
    void Restart();

    std::optional<std::string> Stored(const std::string& key);
    // The account server's account and its session held by the client (not the game session).
    void SignInAccountServer(const std::string& email = kEmail);
    // A guest's game session taken straight from the server's guest route (not through the
    // facade's sign-in), held and stored by SaveSession. Answers the player's id.
    std::string HoldGuestSession();
    void GoOffline();
    void GoOnline();

    template <class T>
    T Await(platform::Task<T> task) {
        Run(task);
        return task.Result();
    }

    Quendar::Core::ManualDeviceClock device{Quendar::Core::DateTime::FromUtc(2025, 6, 1, 10)};
    Quendar::Online::Testing::LoopbackAccountServer cas_;
    Quendar::Online::Testing::LoopbackGameServer game_{kClientId, &cas_};
    platform::testing::TempFolder folder;
    platform::testing::TempFolder home;
    std::unique_ptr<platform::SqliteSaveDataStore> sqlite;
    std::unique_ptr<platform::SaveQueue> queue;

private:
    std::optional<std::string> oldHome_;
};

}  // namespace Game::RetentionLayer::Accounts::Testing

#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "core/time/device_clock.h"
#include "online/testing/loopback_account_server.h"
#include "online/testing/loopback_game_server.h"
#include "online/testing/online_fixture.h"
#include "platform/audio/null_sound_manager.h"
#include "platform/prefs/preferences.h"
#include "platform/storage/save_queue.h"
#include "platform/storage/sqlite_save_data_store.h"
#include "platform/storage/testing/temp_folder.h"
#include "platform/tasks/task.h"
#include "run/mode/ports/loading_view_controller.h"
#include "run/services/ports/recording_ports.h"

namespace Game::Accounts::Testing {

// The player's data on a real save file (SQLite in a temporary folder) with the meta start-up run
// on it, the game-server client on the loopback game server, and recording popups and loading
// screen. Main thread; the sockets answer on their own threads while the frames step.
class PersistenceFixture : public Quendar::Online::Testing::OnlineFixture {
protected:
    static constexpr const char* kClientId = "clawrun-test";

    void SetUp() override;
    void TearDown() override;

    // The save file opened and the registry run, as the game's start does.
    void Open();
    // Open, then the account record (the account start-up's stand-in) and the meta start-up.
    void Start();
    // Everything written, the file closed and every slot empty.
    void Close();

    // Every row of the save file, after the pending saves are written.
    std::map<std::string, std::string> Rows();
    std::optional<std::string> Stored(const std::string& key);

    // A password account signed in on the account server, then the game's Login route with its
    // token: the session header set on the route table, the account record given the player's id
    // and marked linked, and the links filled. Answers the player's id.
    std::string SignIn();
    // The quit-time registrations since Start's meta start-up began: every start-up adds to them,
    // so an unchanged count means no start-up ran.
    size_t StartUps() const;

    // The player made rich (gold 120, diamonds 7, four ring materials) and saved on the server
    // through the session held.
    void SaveRichPlayer();
    // Every player record a fresh default and another wallet (gold 999): a device that is not the
    // save.
    void ChangeEverything();
    // The rows a load restores: every row but the account record (its session fields are this
    // device's) and the rows recomputed or renewed at start-up.
    std::map<std::string, std::string> PlayerRows();

    template <class T>
    T Await(platform::Task<T> task) {
        Run(task);
        return task.Result();
    }
    void AwaitVoid(platform::Task<> task) {
        Run(task);
        task.Result();
    }

    Quendar::Core::ManualDeviceClock device{Quendar::Core::DateTime::FromUtc(2025, 6, 1, 10)};
    Quendar::Online::Testing::LoopbackAccountServer cas_;
    Quendar::Online::Testing::LoopbackGameServer game_{kClientId, &cas_};
    platform::testing::TempFolder folder;
    platform::testing::TempFolder home;
    platform::NullSoundManager sound;
    std::unique_ptr<platform::SqliteSaveDataStore> sqlite;
    std::unique_ptr<platform::SaveQueue> queue;
    std::unique_ptr<platform::Preferences> prefs;
    std::shared_ptr<GameSystem::RecordingPopupController> popups;
    std::shared_ptr<RecordingLoadingViewController> loading;
    int removeSessionCalls = 0;
    std::string sessionToken;

private:
    std::optional<std::string> oldHome_;
    size_t disposalsAtStart_ = 0;
};

}  // namespace Game::Accounts::Testing

#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/time/device_clock.h"
#include "online/testing/loopback_account_server.h"
#include "online/testing/loopback_game_server.h"
#include "online/testing/online_fixture.h"
#include "platform/browser/system_browser.h"
#include "platform/storage/memory_save_data_store.h"
#include "platform/storage/save_queue.h"
#include "platform/storage/testing/temp_folder.h"
#include "run/mode/ports/toast_notification.h"
#include "run/services/ports/recording_ports.h"

namespace Game::RetentionLayer::Support::Testing {

// The game-server client on the loopback account and game servers with a guest's session held
// (the account record in memory, the credentials in a temporary home), the toast and popup ports
// recorded and the browser recording: what the support services' tests share.
class SupportFixture : public Quendar::Online::Testing::OnlineFixture {
protected:
    static constexpr const char* kClientId = "clawrun-test";

    void SetUp() override;
    void TearDown() override;

    // A guest's game session straight from the server's guest route, held by the account API.
    void HoldGuestSession();
    // The device loses its network: every request fails before it is sent.
    void GoOffline();
    std::vector<std::string> Toasts() const;
    // Steps a frame whenever the scheduler has work, until `done` holds (or 10 s of real time
    // pass without it, as a hung server would leave it): the forgotten sends' way of being awaited.
    void RunUntil(const std::function<bool()>& done);

    Quendar::Core::ManualDeviceClock device{Quendar::Core::DateTime::FromUtc(2025, 6, 1, 10)};
    Quendar::Online::Testing::LoopbackAccountServer cas_;
    Quendar::Online::Testing::LoopbackGameServer game_{kClientId, &cas_};
    platform::testing::TempFolder home;
    std::unique_ptr<platform::MemorySaveDataStore> store;
    std::unique_ptr<platform::SaveQueue> queue;
    std::shared_ptr<RecordingToastNotification> toasts;
    std::shared_ptr<GameSystem::RecordingPopupController> popups;
    std::shared_ptr<platform::RecordingBrowserLauncher> browser;

private:
    std::optional<std::string> oldHome_;
};

}  // namespace Game::RetentionLayer::Support::Testing

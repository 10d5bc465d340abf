#pragma once

#include <cstdint>
#include <vector>

#include "config/values/resource.h"
#include "platform/tasks/cancellation.h"
#include "platform/tasks/scheduler.h"
#include "platform/tasks/task.h"
#include "run/mode/ports/installed_port.h"

namespace Game {

// What the loading screen is asked to run: one of the boot flow's processes.
struct LoadingRequest {
    enum class Process { StartCampaign, StartTutorial, GoToMainMenu, RestartGame };
    Process process = Process::GoToMainMenu;
    int32_t chapterId = 0;   // StartCampaign
    bool forceInit = false;  // GoToMainMenu
    friend bool operator==(const LoadingRequest&, const LoadingRequest&) = default;
};

// The campaign-start process's price.
struct StartCampaignProcess {
    static Resource StartNewCampaignCost() { return Resource(ResourceType::Stamina, Id(0), 10); }
};

// The loading screen: runs a process behind it and completes when the process has finished.
class ILoadingViewController {
public:
    virtual ~ILoadingViewController() = default;
    virtual platform::Task<> LoadingAsync(LoadingRequest request, platform::CancellationToken token) = 0;
};

struct LoadingViewController : InstalledPort<ILoadingViewController> {
    static platform::Task<> LoadingAsync(LoadingRequest request, platform::CancellationToken token = {}) {
        return Get("LoadingViewController").LoadingAsync(request, std::move(token));
    }
};

// Keeps every request. While `hold` is set a load lasts until `hold` is cleared (checked once a
// frame) or its token fires.
class RecordingLoadingViewController : public ILoadingViewController {
public:
    struct Call {
        LoadingRequest request;
        platform::CancellationToken token;
    };
    platform::Task<> LoadingAsync(LoadingRequest request, platform::CancellationToken token) override {
        calls.push_back(Call{request, token});
        if (!hold) co_return;
        co_await platform::Scheduler::Main().WaitUntil([this] { return !hold; }, token);
    }

    std::vector<Call> calls;
    bool hold = false;
};

}  // namespace Game

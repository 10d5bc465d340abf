#pragma once

#include <vector>

#include "platform/tasks/cancellation.h"
#include "platform/tasks/completion_source.h"
#include "platform/tasks/task.h"
#include "run/entities/item_entity.h"
#include "run/mode/ports/installed_port.h"

namespace Game {

// The run-result service of the meta screens: applies a finished run to the meta game, deletes
// the saved run and shows the result popup.
class IRunResultOperations {
public:
    virtual ~IRunResultOperations() = default;
    virtual platform::Task<> CompleteCampaignAsync(BattleResult result,
                                                   platform::CancellationToken token) = 0;
};

struct RunResultOperations : InstalledPort<IRunResultOperations> {
    static platform::Task<> CompleteCampaignAsync(BattleResult result,
                                                  platform::CancellationToken token = {}) {
        return Get("RunResultOperations").CompleteCampaignAsync(result, std::move(token));
    }
};

// Keeps every result; completes at once unless a test holds the completion open.
class RecordingRunResultOperations : public IRunResultOperations {
public:
    struct Call {
        BattleResult result;
        bool cancellable = false;
    };
    platform::Task<> CompleteCampaignAsync(BattleResult result, platform::CancellationToken token) override {
        calls.push_back(Call{result, token.CanBeCanceled()});
        if (!hold) return platform::CompletedTask();
        return pending.GetTask();
    }

    std::vector<Call> calls;
    bool hold = false;
    platform::CompletionSource<> pending;
};

}  // namespace Game

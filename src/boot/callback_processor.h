#pragma once

#include <functional>

#include "boot/i_loading_processor.h"

namespace Game::Boot {

// A processor made of callbacks, for callers with a step or two to run behind the loading screen.
// It has no failure step: a run that fails through it raises "not implemented".
class CallbackProcessor : public ILoadingProcessor {
public:
    using AsyncCallback = std::function<platform::Task<>()>;

    CallbackProcessor(AsyncCallback initialize, AsyncCallback loadResource, std::function<void()> callback)
        : _initialize(std::move(initialize)),
          _loadResource(std::move(loadResource)),
          _callback(std::move(callback)) {}

    platform::Task<Quendar::Core::Result<>> InitializeAsync(platform::CancellationToken token) override;
    platform::Task<> LoadingResourceAsync(platform::CancellationToken token) override;
    platform::Task<> FinishedLoadingAsync(platform::CancellationToken token) override;
    platform::Task<> OnFailedAsync(platform::CancellationToken token) override;

private:
    AsyncCallback _initialize;
    AsyncCallback _loadResource;
    std::function<void()> _callback;
};

}  // namespace Game::Boot

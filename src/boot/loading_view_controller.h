#pragma once

#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "boot/i_loading_processor.h"
#include "core/singletons/async_initializable.h"
#include "core/singletons/mono_singleton.h"
#include "platform/tasks/cancellation.h"
#include "platform/tasks/task.h"
#include "run/mode/ports/loading_view_controller.h"

namespace platform {
class RectTransform;
class Slider;
}  // namespace platform

namespace Game::Boot {

// The full-screen loading screen of the persistent root: drives one processor at a time through
// its two phases while the bar creeps forward, then finishes, redirects, retries or fails as the
// status record says. It is also the rules' loading port once InstallAsPort() ran.
class LoadingViewController : public Quendar::Core::MonoSingleton<LoadingViewController>,
                              public Quendar::Core::IAsyncInitializable,
                              public ILoadingViewController {
public:
    enum class LoadingStatus : uint8_t {
        None = 0,
        Success = 1,
        Redirected = 2,
        Retry = 3,
        Failed = 4,
        Pending = 5
    };

    using AsyncStep = std::function<platform::Task<>(platform::CancellationToken)>;
    // Shared so that copies of a State compare equal while they hold the same step.
    using StepRef = std::shared_ptr<const AsyncStep>;
    static StepRef MakeStep(AsyncStep step) { return std::make_shared<const AsyncStep>(std::move(step)); }

    // Never changed in place: writers copy `state`, change the copy and store it back.
    struct State {
        std::shared_ptr<ILoadingProcessor> Processor;
        LoadingStatus Status = LoadingStatus::None;
        StepRef RedirectAsync;
        StepRef RetryAsync;
        friend bool operator==(const State&, const State&) = default;
        std::string ToString() const;
        std::size_t Hash() const noexcept;
    };

    // Made from a request by the rules' port; filled by the screen-flow processes' registration.
    using ProcessFactory = std::function<std::shared_ptr<ILoadingProcessor>(const LoadingRequest&)>;
    static std::map<LoadingRequest::Process, ProcessFactory>& ProcessFactories();

    platform::RectTransform* rectContent = nullptr;
    platform::Slider* sliderProgress = nullptr;
    float offset = 0.02f;
    float waiting = 0.15f;
    std::optional<State> state;

    // The fill's caps while phase 1 and phase 2 run.
    static constexpr float kPhase1Cap = 0.45f;
    static constexpr float kPhase2Cap = 0.9f;
    static constexpr double kFinishingWait = 0.25;
    static constexpr double kHideWait = 0.1;

    // Completes when the run has ended by any path; faults only when the failure step raises
    // from the exception handler.
    platform::Task<> LoadingAsync(std::shared_ptr<ILoadingProcessor> loadingProcessor, AsyncStep modify = {},
                                  platform::CancellationToken cancellationToken = {});
    // True when the status ended the run.
    platform::Task<bool> ProcessStatusAsync(std::shared_ptr<ILoadingProcessor> process,
                                            platform::CancellationToken cancellationToken);
    // Cancels and drops the current run's source.
    void Dispose();

    // The rules' port: the request's process from the factory table, run with no extra step.
    platform::Task<> LoadingAsync(LoadingRequest request, platform::CancellationToken token) override;
    void InstallAsPort();

    // The bar's count in the current run.
    float Count() const noexcept { return _count; }
    // The number of progress steps the current run has taken.
    int Steps() const noexcept { return _steps; }
    // What made the current run fail (a phase-2 fault or an exception), for reports; null otherwise.
    std::exception_ptr LastFault() const noexcept { return _lastFault; }

    static const char* ProcessName(LoadingRequest::Process process);

    std::shared_ptr<platform::Component> Clone() const override;
    void RemapReferences(const platform::CloneMap& map) override;

protected:
    void OnDestroy() override;

private:
    platform::Task<> ProgressStep(float& count, float cap, platform::CancellationToken token);
    void SetBar(float value) const;
    void ShowContent(bool shown) const;
    void Store(State copy) { state = std::move(copy); }

    std::optional<platform::CancellationTokenSource> _cancellationTokenSource;
    float _count = 0;
    int _steps = 0;
    std::exception_ptr _lastFault;
};

const char* ToString(LoadingViewController::LoadingStatus status);

}  // namespace Game::Boot

template <>
struct std::hash<Game::Boot::LoadingViewController::State> {
    std::size_t operator()(const Game::Boot::LoadingViewController::State& s) const noexcept {
        return s.Hash();
    }
};

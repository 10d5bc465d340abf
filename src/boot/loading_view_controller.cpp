#include "boot/loading_view_controller.h"

#include <algorithm>
#include <exception>
#include <typeinfo>

#include "core/class_name.h"
#include "platform/console.h"
#include "platform/exception.h"
#include "platform/scene/game_object.h"
#include "platform/tasks/scheduler.h"
#include "platform/tasks/when_all.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/slider.h"

namespace Game::Boot {

const char* ToString(LoadingViewController::LoadingStatus status) {
    using S = LoadingViewController::LoadingStatus;
    switch (status) {
        case S::None:
            return "None";
        case S::Success:
            return "Success";
        case S::Redirected:
            return "Redirected";
        case S::Retry:
            return "Retry";
        case S::Failed:
            return "Failed";
        case S::Pending:
            return "Pending";
    }
    return "?";
}

std::string LoadingViewController::State::ToString() const {
    std::string processor = "null";
    if (Processor) {
        const ILoadingProcessor& held = *Processor;
        processor = Quendar::Core::ShortClassName(typeid(held));
    }
    return "State { Processor = " + processor + ", Status = " + Boot::ToString(Status) +
           ", RedirectAsync = " + (RedirectAsync ? "set" : "null") +
           ", RetryAsync = " + (RetryAsync ? "set" : "null") + " }";
}

std::size_t LoadingViewController::State::Hash() const noexcept {
    std::size_t h = std::hash<const void*>()(Processor.get());
    auto mix = [&h](std::size_t v) { h ^= v + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2); };
    mix(static_cast<std::size_t>(Status));
    mix(std::hash<const void*>()(RedirectAsync.get()));
    mix(std::hash<const void*>()(RetryAsync.get()));
    return h;
}

std::map<LoadingRequest::Process, LoadingViewController::ProcessFactory>&
LoadingViewController::ProcessFactories() {
    static std::map<LoadingRequest::Process, ProcessFactory> table;
    return table;
}

const char* LoadingViewController::ProcessName(LoadingRequest::Process process) {
    switch (process) {
        case LoadingRequest::Process::StartCampaign:
            return "StartCampaign";
        case LoadingRequest::Process::StartTutorial:
            return "StartTutorial";
        case LoadingRequest::Process::GoToMainMenu:
            return "GoToMainMenu";
        case LoadingRequest::Process::RestartGame:
            return "RestartGame";
    }
    return "?";
}

void LoadingViewController::SetBar(float value) const {
    // A destroyed screen's run goes on to its end, but no longer draws.
    if (sliderProgress && IsAlive()) sliderProgress->SetValue(value);
}

void LoadingViewController::ShowContent(bool shown) const {
    if (rectContent && IsAlive()) rectContent->gameObject().SetActive(shown);
}

platform::Task<> LoadingViewController::ProgressStep(float& count, float cap,
                                                     platform::CancellationToken token) {
    count = std::min(count + offset, cap);
    _count = count;
    ++_steps;
    SetBar(count);
    co_await platform::Delay(waiting, std::move(token));
}

platform::Task<> LoadingViewController::LoadingAsync(std::shared_ptr<ILoadingProcessor> loadingProcessor,
                                                     AsyncStep modify,
                                                     platform::CancellationToken cancellationToken) {
    if (!loadingProcessor) platform::Throw(platform::ExceptionKind::ArgumentNull, "loadingProcessor");
    // The run outlives nothing it needs: the component stays in memory until the run ends.
    const std::shared_ptr<platform::Component> keep = shared_from_this();
    Store(State{loadingProcessor, LoadingStatus::None, nullptr, nullptr});
    if (_cancellationTokenSource && !_cancellationTokenSource->IsCancellationRequested()) {
        _cancellationTokenSource->Cancel();
        _cancellationTokenSource->Dispose();
    }
    SetBar(0);
    ShowContent(true);
    _cancellationTokenSource = platform::CancellationTokenSource::CreateLinkedTokenSource(
        {cancellationToken, GetDestroyCancellationToken()});
    const platform::CancellationToken run = _cancellationTokenSource->Token();
    _count = 0;
    _steps = 0;
    _lastFault = nullptr;

    std::exception_ptr error;
    try {
        float count = 0;
        platform::Task<Quendar::Core::Result<>> phase1 = loadingProcessor->InitializeAsync(cancellationToken);
        while (!phase1.IsCompleted()) co_await ProgressStep(count, kPhase1Cap, cancellationToken);
        phase1.MarkObserved();  // its fault is read here, not reported when the task goes
        if (phase1.IsFaulted() && !phase1.IsCanceled())
            platform::Console::Warning("Loading: the processor's initialisation failed; the run goes on");

        if (modify) {
            co_await modify(run);
            if (co_await ProcessStatusAsync(loadingProcessor, run)) co_return;
            State cleared = *state;
            cleared.Status = LoadingStatus::None;
            cleared.RedirectAsync = nullptr;
            cleared.RetryAsync = nullptr;
            Store(cleared);
        }

        platform::Task<> phase2 = loadingProcessor->LoadingResourceAsync(run);
        while (!phase2.IsCompleted()) co_await ProgressStep(count, kPhase2Cap, cancellationToken);
        phase2.MarkObserved();
        if (phase2.IsFaulted() && !phase2.IsCanceled()) {
            _lastFault = phase2.Error();
            State failed = state ? *state : State{loadingProcessor};
            failed.Status = LoadingStatus::Failed;
            Store(failed);
        }
        if (co_await ProcessStatusAsync(loadingProcessor, run)) co_return;

        while (count < 1) co_await ProgressStep(count, 1, cancellationToken);
        co_await platform::Delay(waiting, cancellationToken);
        co_await platform::WhenAll(loadingProcessor->FinishedLoadingAsync(run),
                                   platform::DelayTask(kFinishingWait, cancellationToken));
        co_await platform::Delay(kHideWait, cancellationToken);
        ShowContent(false);
    } catch (...) {
        error = std::current_exception();
    }
    if (!error) co_return;
    platform::Console::Exception(error);
    _lastFault = error;
    State failed = state ? *state : State{loadingProcessor};
    failed.Status = LoadingStatus::Failed;
    Store(failed);
    ShowContent(false);
    co_await loadingProcessor->OnFailedAsync(run);
}

platform::Task<bool> LoadingViewController::ProcessStatusAsync(
    std::shared_ptr<ILoadingProcessor> process, platform::CancellationToken cancellationToken) {
    if (!state) co_return false;
    switch (state->Status) {
        case LoadingStatus::Redirected: {
            ShowContent(false);
            const StepRef step = state->RedirectAsync;
            if (!step)
                platform::Throw(platform::ExceptionKind::InvalidOperation,
                                "Loading status Redirected without a RedirectAsync");
            co_await (*step)(cancellationToken);
            co_return true;
        }
        case LoadingStatus::Failed:
            ShowContent(false);
            co_await process->OnFailedAsync(cancellationToken);
            co_return true;
        default:
            break;
    }
    // Only Retry is looked at again: whatever else a retry step writes waits for no one.
    while (state && state->Status == LoadingStatus::Retry) {
        State copy = *state;
        copy.Status = LoadingStatus::None;
        Store(copy);
        if (!copy.RetryAsync)
            platform::Throw(platform::ExceptionKind::InvalidOperation,
                            "Loading status Retry without a RetryAsync");
        co_await (*copy.RetryAsync)(cancellationToken);
    }
    co_return false;
}

void LoadingViewController::Dispose() {
    if (_cancellationTokenSource && !_cancellationTokenSource->IsCancellationRequested()) {
        _cancellationTokenSource->Cancel();
        _cancellationTokenSource->Dispose();
    }
}

platform::Task<> LoadingViewController::LoadingAsync(LoadingRequest request,
                                                     platform::CancellationToken token) {
    auto& table = ProcessFactories();
    const auto found = table.find(request.process);
    if (found == table.end() || !found->second)
        platform::Throw(platform::ExceptionKind::InvalidOperation,
                        std::string("No loading process for ") + ProcessName(request.process));
    co_await LoadingAsync(found->second(request), {}, std::move(token));
}

void LoadingViewController::InstallAsPort() {
    ::Game::LoadingViewController::Install(std::shared_ptr<ILoadingViewController>(
        shared_from_this(), static_cast<ILoadingViewController*>(this)));
}

void LoadingViewController::OnDestroy() {
    MonoSingleton::OnDestroy();
    Dispose();
    // The rules must not reach a screen that is gone.
    if (::Game::LoadingViewController::IsInstalled() &&
        &::Game::LoadingViewController::Get("LoadingViewController") ==
            static_cast<ILoadingViewController*>(this))
        ::Game::LoadingViewController::Install(nullptr);
}

std::shared_ptr<platform::Component> LoadingViewController::Clone() const {
    auto copy = std::make_shared<LoadingViewController>();
    copy->rectContent = rectContent;
    copy->sliderProgress = sliderProgress;
    copy->offset = offset;
    copy->waiting = waiting;
    return copy;
}

void LoadingViewController::RemapReferences(const platform::CloneMap& map) {
    if (rectContent) rectContent = platform::AsRect(map.Map(&rectContent->gameObject()));
    sliderProgress = map.MapComponent(sliderProgress);
}

}  // namespace Game::Boot

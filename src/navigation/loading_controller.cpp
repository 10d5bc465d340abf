/*
 * Runs a progress panel by polling two caller-supplied tasks in turn and moving the bar one step
 * per wait. The start step, the finish step and the final fill share one running count, so the bar
 * never moves back within a run. Each wait uses the run's own token, which is how a newer run, the
 * caller or the component's destruction stops it.
 */
#include "navigation/loading_controller.h"

#include <algorithm>

#include "platform/exception.h"
#include "platform/scene/game_object.h"
#include "platform/tasks/scheduler.h"
#include "platform/ui/rect_transform.h"
#include "widgets/progress_bar.h"

namespace Game::Navigation {

void LoadingController::SetBar(float value) const {
    if (settings.progress) settings.progress->SetCurrentValueImmediate(value);
}

platform::Task<> LoadingController::LoadingAsync(Step onStartAsync, Step onFinishAsync,
                                                 std::function<void()> onFinishLoading,
                                                 platform::CancellationToken cancellationToken) {
    if (!onStartAsync) platform::Throw(platform::ExceptionKind::ArgumentNull, "onStartAsync");
    // The old run must be cancelled before its source is replaced below, since afterwards nothing
    // here could reach it.
    if (_cancellationTokenSource && !_cancellationTokenSource->IsCancellationRequested())
        _cancellationTokenSource->Cancel();
    _cancellationTokenSource = platform::CancellationTokenSource::CreateLinkedTokenSource(
        {cancellationToken, GetDestroyCancellationToken()});
    const platform::CancellationToken run = _cancellationTokenSource->Token();
    // Copied so that a change to the settings during a run does not alter its pace.
    const Style style = settings.loadStyle;

    if (settings.progress) settings.progress->SetMaxValue(1).SetCurrentValueImmediate(0);
    if (settings.panel) settings.panel->gameObject().SetActive(true);

    // Counted in single precision: 50 steps of 0.02 fall just short of 1, so a full fill takes 51.
    float count = 0;
    _count = 0;
    // The cap holds the bar while a task is pending: from 0 with steps of 0.02, about 20 steps
    // reach 0.4.
    auto advance = [&](float cap) {
        count = std::min(count + style.offset, cap);
        _count = count;
        SetBar(count);
    };
    platform::Task<> start = onStartAsync();
    // Completion is noticed only between waits, so a task may have ended up to one wait earlier. A
    // task already complete skips the loop.
    while (!start.IsCompleted()) {
        advance(kStartCap);
        co_await platform::Delay(style.waitDuration, run);
    }
    platform::Task<> finish = onFinishAsync ? onFinishAsync() : platform::CompletedTask();
    while (!finish.IsCompleted()) {
        advance(kFinishCap);
        co_await platform::Delay(style.waitDuration, run);
    }
    // No cap applies here, so the count may end slightly above 1; the bar is then set to exactly
    // 1.
    while (count < 1) {
        count += style.offset;
        _count = count;
        SetBar(count);
        co_await platform::Delay(style.waitDuration, run);
    }
    SetBar(1);
    co_await platform::Delay(kRestAtFull, run);
    if (settings.panel) settings.panel->gameObject().SetActive(false);
    if (onFinishLoading) onFinishLoading();
}

std::shared_ptr<platform::Component> LoadingController::Clone() const {
    auto copy = std::make_shared<LoadingController>();
    copy->settings = settings;
    return copy;
}

// Clone copies the raw pointers, so until this runs the copy still refers to the source's panel
// and bar.
void LoadingController::RemapReferences(const platform::CloneMap& map) {
    if (settings.panel) settings.panel = platform::AsRect(map.Map(&settings.panel->gameObject()));
    settings.progress = map.MapComponent(settings.progress);
}

}  // namespace Game::Navigation

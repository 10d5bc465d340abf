/*
 * Forwards each loading step to its stored callback, ignoring the token; an empty callback counts
 * as a finished step. Initialisation reports Ok once its callback completes, so that callback can
 * signal failure only by raising.
 */
#include "boot/callback_processor.h"

#include "platform/exception.h"

namespace Game::Boot {

platform::Task<Quendar::Core::Result<>> CallbackProcessor::InitializeAsync(platform::CancellationToken) {
    if (_initialize) co_await _initialize();
    co_return Quendar::Core::Result<>::Ok();
}

platform::Task<> CallbackProcessor::LoadingResourceAsync(platform::CancellationToken) {
    return _loadResource ? _loadResource() : platform::CompletedTask();
}

platform::Task<> CallbackProcessor::FinishedLoadingAsync(platform::CancellationToken) {
    if (_callback) _callback();
    return platform::CompletedTask();
}

platform::Task<> CallbackProcessor::OnFailedAsync(platform::CancellationToken) {
    platform::Throw(platform::ExceptionKind::NotImplemented, "CallbackProcessor has no failure step");
    // Makes the function a coroutine, to match its Task result.
    co_return;
}

}  // namespace Game::Boot

#include "combat/world/headless/recording_board.h"

#include <string>

namespace Game::Headless {

platform::Task<Quendar::Core::Result<>> RecordingBoard::InitializeAsync(platform::CancellationToken token) {
    log_->Add("Board.InitializeAsync");
    co_await WaitFrames(initializeFrames, token);
    co_return initializeResult;
}

platform::Task<> RecordingBoard::SetupChapterVisualAsync(int32_t chapterId, platform::CancellationToken) {
    log_->Add("Board.SetupChapterVisualAsync " + std::to_string(chapterId));
    return platform::CompletedTask();
}

}  // namespace Game::Headless

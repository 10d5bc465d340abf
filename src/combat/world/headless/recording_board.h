#pragma once

#include "combat/world/board.h"
#include "combat/world/headless/call_log.h"

namespace Game::Headless {

// An enemy board that shows nothing and records its calls as "Board.<call>".
class RecordingBoard : public IBoard {
public:
    explicit RecordingBoard(CallLogPtr log = std::make_shared<CallLog>()) : log_(std::move(log)) {}

    platform::Task<Quendar::Core::Result<>> InitializeAsync(platform::CancellationToken token) override;
    platform::Task<> SetupChapterVisualAsync(int32_t chapterId, platform::CancellationToken token) override;
    void StartCombat() override { log_->Add("Board.StartCombat"); }
    void Clear() override { log_->Add("Board.Clear"); }

    // What InitializeAsync answers, and after how many frames.
    Quendar::Core::Result<> initializeResult = Quendar::Core::Result<>::Ok();
    int32_t initializeFrames = 0;
    CallLog& Log() const noexcept { return *log_; }

private:
    CallLogPtr log_;
};

}  // namespace Game::Headless

/*
 * Writes each interface call to the log and answers from a small array of optional slots.
 * PlaceEnemy fills a slot without logging, FindEnemy searches the slots and Clear empties them.
 * Nothing is drawn, so the log and the slots are all the state there is to check.
 */
#include "combat/world/headless/recording_board.h"

#include <string>

#include "platform/exception.h"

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

void RecordingBoard::Clear() {
    log_->Add("Board.Clear");
    for (auto& slot : slots_) slot.reset();
}

IBoardEnemy* RecordingBoard::FindEnemy(EntityId guid) {
    log_->Add("Board.FindEnemy " + guid.ToString());
    // If two slots hold the same guid, the lower slot wins.
    for (auto& slot : slots_)
        if (slot && slot->Guid() == guid) return &*slot;
    return nullptr;
}

RecordingBoardEnemy& RecordingBoard::PlaceEnemy(int32_t slot, EntityId guid, platform::Vector2 impactPosition,
                                                platform::Canvas* canvas) {
    if (slot < 0 || slot >= kSlotCount)
        platform::Throw(platform::ExceptionKind::ArgumentOutOfRange,
                        "Board slot " + std::to_string(slot) + " is not between 0 and 5.");
    // The reference stays good until this slot is refilled or cleared.
    return slots_[static_cast<size_t>(slot)].emplace(guid, impactPosition, canvas);
}

}  // namespace Game::Headless

#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "combat/world/board.h"
#include "combat/world/headless/call_log.h"

namespace Game::Headless {

// A board enemy that is only its id, its impact point and its canvas.
class RecordingBoardEnemy : public IBoardEnemy {
public:
    RecordingBoardEnemy(EntityId guid, platform::Vector2 impactPosition, platform::Canvas* canvas)
        : guid_(guid), impactPosition_(impactPosition), canvas_(canvas) {}

    EntityId Guid() const noexcept { return guid_; }
    platform::Vector2 GetImpactPosition() const override { return impactPosition_; }
    platform::Canvas* Canvas() const override { return canvas_; }

private:
    EntityId guid_;
    platform::Vector2 impactPosition_;
    platform::Canvas* canvas_;
};

// An enemy board that shows nothing and records its calls as "Board.<call>". Enemies stand in its
// six slots only when a test places them; Clear empties the slots.
class RecordingBoard : public IBoard {
public:
    static constexpr int32_t kSlotCount = 6;

    explicit RecordingBoard(CallLogPtr log = std::make_shared<CallLog>()) : log_(std::move(log)) {}

    platform::Task<Quendar::Core::Result<>> InitializeAsync(platform::CancellationToken token) override;
    platform::Task<> SetupChapterVisualAsync(int32_t chapterId, platform::CancellationToken token) override;
    void StartCombat() override { log_->Add("Board.StartCombat"); }
    void Clear() override;
    IBoardEnemy* FindEnemy(EntityId guid) override;

    // Puts an enemy view into a slot (0 to 5), replacing the one there.
    RecordingBoardEnemy& PlaceEnemy(int32_t slot, EntityId guid, platform::Vector2 impactPosition,
                                    platform::Canvas* canvas = nullptr);

    // What InitializeAsync answers, and after how many frames.
    Quendar::Core::Result<> initializeResult = Quendar::Core::Result<>::Ok();
    int32_t initializeFrames = 0;
    CallLog& Log() const noexcept { return *log_; }

private:
    CallLogPtr log_;
    std::array<std::optional<RecordingBoardEnemy>, kSlotCount> slots_;
};

}  // namespace Game::Headless

#pragma once

#include <cstdint>
#include <functional>

#include "boot/i_loading_processor.h"
#include "config/values/resource.h"
#include "run/mode/ports/loading_view_controller.h"

namespace Game {
struct BaseGameplayModeData;
}

namespace Game::Boot {

class GameplayEntryPoint;

// The gameplay scene's address, which both run starts load.
inline constexpr const char* kGameplaySceneAddress = "Demo_EntryPoint";

// What both run starts share: the switch to the empty view (unless a run is already being
// played), the run slot put back as stored when a start fails before its save, the gameplay
// scene's load and its entry point.
struct RunStart {
    // Phase 1 of both starts.
    static platform::Task<Quendar::Core::Result<>> SwitchToEmptyViewAsync(platform::CancellationToken token);
    // The slot holds the stored run again, or nothing when none is stored: a half-built run never
    // stays behind for the next tap to offer. A storage that cannot be read leaves it empty.
    static void RestoreStoredRun();
    // Loads "Demo_EntryPoint", starts warming the battle's effect pools and answers the scene's
    // entry point; a scene without one fails naming it.
    static platform::Task<GameplayEntryPoint*> LoadGameplaySceneAsync(platform::CancellationToken token);
    // The chapter's row, or an argument error naming table and id.
    static int32_t ChapterTimespan(int32_t chapterId);
    // Runs on each new run as soon as it is made, before it is built (the autoplay seeds its
    // streams here); none by default.
    static std::function<void(BaseGameplayModeData&)> onNewRun;
};

// Into a campaign run: the stored run resumed unchanged, or a new run of the chapter built from
// the meta game (the selected class, its equipment and talents), saved and announced; then the
// gameplay scene and its entry point's campaign start. It never touches the player's energy: the
// run-start operation has paid `StartNewCampaignCost` already.
class StartCampaignProcess : public ILoadingProcessor {
public:
    static Resource StartNewCampaignCost() { return Game::StartCampaignProcess::StartNewCampaignCost(); }

    // Capped at the chapter table's last key; there is no lower bound.
    explicit StartCampaignProcess(int32_t chapterId);
    int32_t ChapterId() const noexcept { return _chapterId; }

    platform::Task<Quendar::Core::Result<>> InitializeAsync(platform::CancellationToken token) override;
    platform::Task<> LoadingResourceAsync(platform::CancellationToken token) override;
    // The game mode becomes Campaign and the menu's header and footer hide for the run.
    platform::Task<> FinishedLoadingAsync(platform::CancellationToken token) override;

private:
    int32_t _chapterId;
};

}  // namespace Game::Boot

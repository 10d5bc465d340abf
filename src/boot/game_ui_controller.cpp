#include "boot/game_ui_controller.h"

#include "kit/input/g_input_manager.h"
#include "platform/frame_loop.h"

namespace Game::Boot {

platform::Task<Quendar::Core::Result<>> GameUIController::InitializeAsync(platform::CancellationToken) {
    if (!_uiUpdate)
        _uiUpdate = platform::FrameLoop::Main().On(platform::FramePhase::LastStage, [] { Tick(); });
    co_return Quendar::Core::Result<>::Ok();
}

void GameUIController::Tick() {
    ++ticks_;
    Quendar::Core::GInputManager::Update();
}

void GameUIController::Dispose(bool) {
    _uiUpdate.Dispose();
    SetInstance(nullptr);
}

}  // namespace Game::Boot

#pragma once

#include "boot/i_loading_processor.h"

namespace Game::Boot {

// Into the battle tutorial's run: always a new run (a stored one is replaced without asking) of
// chapter 0 before its first day, its player built as the campaign's but without the spell, every
// equipment skill carried, the default equipment and power, the "Tutorial" stage event current;
// saved, then the gameplay scene and its entry point's tutorial start, and 0.15 s of game time.
class StartTutorialProcess : public ILoadingProcessor {
public:
    static constexpr double kSettleSeconds = 0.15;

    platform::Task<Quendar::Core::Result<>> InitializeAsync(platform::CancellationToken token) override;
    platform::Task<> LoadingResourceAsync(platform::CancellationToken token) override;
    // The game mode becomes Campaign; the menu's chrome is not touched.
    platform::Task<> FinishedLoadingAsync(platform::CancellationToken token) override;
};

// Registers StartTutorialProcess under "StartTutorialProcess" and maps the loading port's
// StartCampaign and StartTutorial requests to the two run starts.
void RegisterRunStartProcesses();

}  // namespace Game::Boot

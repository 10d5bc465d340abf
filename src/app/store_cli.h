#pragma once

#include <string>

#include "app/command_line.h"

namespace Game::App {

// How the simulated store and the simulated advert service answer (--store-outcome,
// --ads-outcome); empty: a completed purchase, a rewarded advert.
struct SimulationOptions {
    std::string store;
    std::string ads;
};
SimulationOptions ReadSimulationOptions(const CommandLine& line);

// The simulated store and advert service as the app's services (nothing is charged, nothing is
// shown, no network is reached), answering as `options` say, with the purchase counts of this
// process; services already installed are kept.
void InstallSimulations(const SimulationOptions& options);

// `clawrun --buy KEY`: the start-up, then the purchase of KEY, frames stepped until it settles
// (at most 600), printing each toast, popup shown or hidden, message, mail, purchase count and
// backup on the way; quits (saving).
void ReadBuyCommand(const CommandLine& line);
int RunBuyCommand(const CommandLine& line);

// `clawrun --watch-ad KEY`: the start-up, then the advert of KEY's watch-advert confirmation,
// tapping "watch" once the popup is up, printing as --buy does and the reward.
void ReadWatchAdCommand(const CommandLine& line);
int RunWatchAdCommand(const CommandLine& line);

}  // namespace Game::App

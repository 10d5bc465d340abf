/*
 * Prints the stage-event registry line by line and, on request, checks it against its table,
 * turning the number of problems into the exit code.
 */
#include "app/stage_events_cli.h"

#include <iostream>

#include "app/register_all_bindings.h"
#include "stage_events/contract/stage_event_registry_check.h"

namespace Game::App {

bool ReadStageEventsCheck(const CommandLine& line) {
    return line.Has("--check");
}

int RunStageEvents(const CommandLine& line) {
    const bool check = ReadStageEventsCheck(line);
    // The registry is filled by the bindings, so this comes before the listing and the check.
    RegisterAllBindings();
    for (const auto& text : Gameplay::StageEvents::StageEventRegistryLines()) std::cout << text << "\n";
    // Without the check the listing is information only and exits 0, whatever it shows.
    if (!check) return 0;
    const auto problems = Gameplay::StageEvents::CheckStageEventRegistry();
    for (const auto& problem : problems) std::cout << "clawrun: " << problem << "\n";
    if (problems.empty()) {
        std::cout << "clawrun: every stage event matches its row\n";
        return 0;
    }
    std::cout << "clawrun: stage-event check failed: " << problems.size() << " problems\n";
    return 1;
}

}  // namespace Game::App

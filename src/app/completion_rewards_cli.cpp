/*
 * Prints the rewards for completing a campaign, computed from the outcome, stage, chapter, class
 * and random state on the command line. The run loads the tables, asks the campaign code for the
 * list, writes one line per entry and ends with the random state. Once the start-up is prepared,
 * both success and a reported failure go through the frame loop's quit path.
 */
#include "app/completion_rewards_cli.h"

#include <exception>
#include <iostream>
#include <string>

#include "app/game_start.h"
#include "meta/progression/campaigns_api.h"
#include "platform/enums/enum.h"
#include "platform/frame_loop.h"
#include "platform/random/random_stream.h"

namespace Game::App {

// The values are dropped; what remains is the record of names read that CommandLine keeps. An
// option added to the run belongs here too.
void ReadCompletionRewards(const CommandLine& line) {
    (void)line.Whole("--chapter", 0);
    (void)line.Whole("--class", 1);
    (void)line.Text("--outcome", "Win");
    (void)line.Whole("--stage", 0);
    (void)line.Whole("--state", 1);
}

int RunCompletionRewards(const CommandLine& line) {
    ReadCompletionRewards(line);
    BattleResult result;
    const std::string outcome = line.Text("--outcome", "Win");
    // The option table admits only the four names.
    result.outcome = platform::EnumTryParse<BattleResultOutcome>(outcome).value_or(BattleResultOutcome::Win);
    result.stage = static_cast<int32_t>(line.Whole("--stage", 0));
    // A state of 0 steps to 0 for ever: it starts from the state after 1, as a stored idle
    // reward stream of 0 does.
    const auto state = static_cast<uint32_t>(line.Whole("--state", 1));
    platform::RandomStream random(state == 0 ? platform::RandomStream::Step(1) : state);

    PrepareStartUp();
    auto& loop = platform::FrameLoop::Main();
    // The rewards need the tables, so a failed load ends with exit code 1.
    if (!LoadTables(loop, false)) {
        loop.RunQuitPath();
        return 1;
    }
    int code = 0;
    try {
        const auto list = RetentionLayer::Campaigns::API::GetRewardsForCampaignCompletion(
            static_cast<int32_t>(line.Whole("--chapter", 0)), static_cast<int32_t>(line.Whole("--class", 1)),
            result, random);
        for (const auto& resource : list)
            std::cout << platform::EnumName(resource.type) << "~" << resource.id.ToString() << " "
                      << resource.amount << "\n";
        std::cout << "state " << random.state << "\n";
    } catch (const std::exception& e) {
        // Catching here turns an exception into exit code 1 and still reaches the quit path below.
        std::cerr << "clawrun: " << e.what() << "\n";
        code = 1;
    }
    loop.RunQuitPath();
    return code;
}

}  // namespace Game::App

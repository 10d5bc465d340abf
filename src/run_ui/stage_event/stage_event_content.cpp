/*
 * Collects the sprite addresses the stage-event screen may ask for into one flat list, in the
 * order they are first met. Event-specific art depends on `types`; the fortune frames, dialogue
 * backgrounds and stat arrows go in regardless, so an empty `types` still gives those.
 */
#include "run_ui/stage_event/stage_event_content.h"

#include <algorithm>

#include "kit/addresses/resource_utils.h"
#include "run_ui/stage_event/container_choice.h"

namespace Game::RunUI {

std::vector<std::string> StageEventScreenAddresses(const std::vector<StageEventType>& types) {
    using Gameplay::StageEvents::DialogueChoiceType;
    std::vector<std::string> addresses;
    auto add = [&addresses](const std::string& address) {
        // An empty address adds no entry, and the search over the short list drops repeats while
        // keeping the order.
        if (!address.empty() && std::find(addresses.begin(), addresses.end(), address) == addresses.end())
            addresses.push_back(address);
    };
    for (const StageEventType type : types) {
        add(ResourceUtils::GetBackgroundIllustrationStageEvent(type));
        // The option kinds are listed by hand: a kind left out here leaves its art out of the
        // result.
        for (const auto choice : {DialogueChoiceType::NextDay, DialogueChoiceType::Leave,
                                  DialogueChoiceType::Execution, DialogueChoiceType::Outcome,
                                  DialogueChoiceType::OpenReward, DialogueChoiceType::ExecutionText}) {
            const auto [frame, icon] = ResourceUtils::GetChoiceStageEventAddress(type, choice);
            add(frame);
            add(icon);
        }
    }
    for (const auto fortune :
         {FortuneType::None, FortuneType::Bad, FortuneType::Normal, FortuneType::Lucky}) {
        add(ResourceUtils::GetIllustrationFrameStageEvent(fortune));
        add(ResourceUtils::GetDialogueBackgroundAddress(fortune));
    }
    add(ChoiceStatElement::kIncreaseArrow);
    add(ChoiceStatElement::kDecreaseArrow);
    return addresses;
}

}  // namespace Game::RunUI

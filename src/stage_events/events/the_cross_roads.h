#pragma once

#include <memory>
#include <string>
#include <vector>

#include "run/entities/stage_events/dialogue_state.h"
#include "stage_events/contract/stage_event_base.h"

namespace Game::StageEvents {

// The fork in the road: the day becomes the blacksmith, the merchant or the campfire, run on the
// cross-roads' own record (its type stays 270, and the target's pool conditions are not asked).
class TheCrossRoads final : public Gameplay::StageEvents::StageEventBase {
public:
    using DialogueState = Gameplay::StageEvents::DialogueState;
    using DialogueChoice = DialogueState::DialogueChoice;
    static constexpr StageEventType TYPE = StageEventType::TheCrossRoads;
    static constexpr auto kTag = static_cast<DialogueState::DialogTag>(14);

    TheCrossRoads();

    platform::Task<> EnterAsync(std::shared_ptr<Data> data, platform::CancellationToken token) override;
    // −1 ends the day; 0, 1, 2 enter the blacksmith, the merchant, the campfire (a name without an
    // event ends the day); another index is an argument-out-of-range error naming "option".
    platform::Task<> SelectAsync(const std::vector<Gameplay::StageEvents::ChoiceIndex>& options,
                                 platform::CancellationToken token) override;

    DialogueState GetStartPhaseDialog() const;
    static const std::vector<DialogueChoice>& Choices();
    // The event each button enters.
    static StageEventType TargetOf(int32_t option);

private:
    std::shared_ptr<Data> record_;
};

}  // namespace Game::StageEvents

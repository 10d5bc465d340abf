#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "run/entities/stage_events/dialogue_state.h"
#include "stage_events/contract/stage_event_base.h"

namespace Game::StageEvents {

// The campfire: a rest for a badly hurt hero (met below 20 % health). Choice 0 heals 30 % of the
// maximum health, choice 1 raises the maximum by 10 % (one "Campfire" modifier that grows with
// every visit), both scaled by the run's campfire multiplier; the closing step shows the boon.
// It reads and records into the run's current record, whoever entered it, so an event that
// enters it on its own day (the cross-roads) gets the same day.
class Campfire final : public Gameplay::StageEvents::StageEventBase {
public:
    using DialogueState = Gameplay::StageEvents::DialogueState;
    using DialogueChoice = DialogueState::DialogueChoice;
    using ChoiceIndex = Gameplay::StageEvents::ChoiceIndex;

    static constexpr StageEventType TYPE = StageEventType::Campfire;
    static constexpr float APPEAR_CONDITION_WHEN_HEALTH_BELOW = 0.2f;
    static constexpr float MAX_HEALTH_INCREASE = 0.1f;
    static constexpr float HEALTH_REGEN = 0.3f;

    Campfire();

    std::string EndPhaseDialogDescription() const override { return {}; }
    bool IsIncludedInRandomPools(BaseGameplayModeData& runData, StageEventType eventType) override;
    // Shows the opening step.
    platform::Task<> EnterAsync(std::shared_ptr<Data> data,
                                platform::CancellationToken cancellationToken) override;
    // −1 ends the day; 0 and 1 apply their boon inside a "stage-event" scope, record the choice
    // and show the closing step. Another index resolves the scope without a boon, is recorded,
    // and the closing step refuses it ("Invalid choice index").
    platform::Task<> SelectAsync(const std::vector<ChoiceIndex>& options,
                                 platform::CancellationToken cancellationToken) override;

    DialogueState GetStartPhaseDialog();
    // From the last recorded choice of `stageEvent`.
    DialogueState GetEndPhaseDialog(const Data& stageEvent);
    // The two boons, with their unscaled rows; built on first use and shared.
    static const std::vector<DialogueChoice>& Choices();

private:
    platform::Task<> SelectChoiceAsync(int32_t choiceIndex, platform::CancellationToken cancellationToken);
    void ApplyChoice(int32_t choiceIndex, EventContext& context);
};

}  // namespace Game::StageEvents

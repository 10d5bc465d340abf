#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "config/tables/stage_events/pool_tables_fwd.h"
#include "config/tables/stage_events/stage_event_pool_by_stage_range_config.h"
#include "config/types/stage_event_type.h"
#include "random/unstable_weights/unstable_weight_element.h"
#include "random/unstable_weights/unstable_weight_system.h"
#include "run/base_gameplay_mode.h"
#include "run/mode/ports/state_sets.h"
#include "run/services/ports/popup_controller.h"
#include "run/stage_event_data.h"
#include "stage_events/day_loop/choice_selecting_stage_event_state.h"
#include "stage_events/library/stage_event_contracts.h"

namespace Game::Gameplay::Modes::Base::SelectingStageEvent::Door::DoorSelections {

// A day chosen by the player among up to three doors: the stage's forced events, topped up with
// event types drawn from the chapter's pool by stage range, shown in the door popup. The chosen
// door's type loses weight to the others (forced doors move nothing), the stage advances, and the
// door is executed, or the run is won once the new stage reaches the goal. The offer and the
// weights survive a save through the loop record and the run's saved weights; choosing saves
// nothing. No run mode builds it: MakeDoorSelectingSlot puts it in the selecting slot.
class DoorSelectingStageEventState final
    : public SelectingStageEventState,
      public Quendar::RandomGenerators::UnstableWeights::UnstableWeightSystem<StageEventType>::IController {
public:
    using ConvertRule = Quendar::StageEventSystems::Core::IConvertRule<StageEventType, StageEvents::Data>;
    using Element = Quendar::RandomGenerators::UnstableWeights::UnstableWeightElement<StageEventType>;
    using WeightSystem = Quendar::RandomGenerators::UnstableWeights::UnstableWeightSystem<StageEventType>;

    DoorSelectingStageEventState(Quendar::Core::AsyncHierarchyStateMachine* root,
                                 BaseGameplayModeData& gameplayModeData,
                                 std::shared_ptr<ConvertRule> convertRule,
                                 GameSystem::IPopupController& popupController,
                                 std::shared_ptr<IStageEventFactory> stageEventFactory,
                                 Config::StageEventPoolByStageRangeRecord stageEventPoolConfigRecord,
                                 std::shared_ptr<const Config::StageEventPoolConfig> stageEventPoolConfig,
                                 StageEventStateData& stageEventData);

    // "K_" and the class's full name: where the run keeps this state's weights.
    static const std::string& WeightsKey();

    // Acts on the chosen door. An index outside the offer is an argument error that changes
    // nothing; a choice while another runs, or with no offer open, is ignored with a warning.
    platform::Task<> SelectAsync(int32_t optionIndex, platform::CancellationToken cancellation) override;
    // The popup's callback: starts the selection unawaited, its failure logged.
    void OnStageEventSelected(int32_t index);

    // The weight system's controller: the live list, saved as a copy at every change.
    std::vector<float>& Weights() override { return _weights; }
    void SaveWeights() override;
    StageEventType FromIndex(int32_t index) override;
    int32_t ToIndex(const StageEventType& eventType) override;
    // Declared for the weight storage's shape, never used: each raises a not-implemented error.
    void ClearSavedWeights();
    void LoadWeights();

    // Takes the pool of `stage`; on a range change (or when no fitting list is saved) the mark
    // moves on and the weights start from the pool's initial ones.
    void SetupRandomEvent(int32_t stage, bool isReachNextStage);
    // The chosen type loses its factor, spread over the others by their distributary weights.
    void ChangeWeight(StageEventType eventType);

    // What tests read.
    const std::vector<StageEvents::Data>& Selections() const noexcept { return _selections; }
    const std::vector<Element>& Sources() const noexcept { return _stageEventSources; }
    int32_t NextStage() const noexcept { return _nextStage; }
    float SumDistributaryWeight() const noexcept { return _sumDistributaryWeight; }

protected:
    platform::Task<> EnteringAsync(Quendar::Core::IContext* context,
                                   platform::CancellationToken token) override;
    platform::Task<> OnExitAsync(platform::CancellationToken token) override;

private:
    platform::Task<> InitNewDataEventAsync(int32_t stage, int32_t goalStage,
                                           platform::CancellationToken token);
    platform::Task<> ShowOfferAsync(platform::CancellationToken token);
    StageEvents::Data DrawDoor();

    std::unique_ptr<WeightSystem> _unstableWeightSystem;
    std::shared_ptr<ConvertRule> _convertRule;
    GameSystem::IPopupController& _popupController;
    std::shared_ptr<IStageEventFactory> _stageEventFactory;
    Config::StageEventPoolByStageRangeRecord _stageEventPoolConfigRecord;
    std::shared_ptr<const Config::StageEventPoolConfig> _stageEventPoolConfig;
    StageEventStateData& _stageEventData;
    std::vector<StageEvents::Data> _selections;
    std::vector<Element> _stageEventSources;
    float _sumDistributaryWeight = 0;
    int32_t _nextStage = 0;
    std::vector<float> _weights;
    int32_t setupStage_ = -1;
    // An offer is shown and no door has been taken from it yet.
    bool offerOpen_ = false;
};

// The selecting slot's factory for a door-chosen day: the chapter's row of the pool-by-stage
// table (a missing row fails naming table and id), the pool table, the rule that converts
// nothing, the installed popup port and the day loop's stage-event factory.
DayLoopStateFactory MakeDoorSelectingSlot();

}  // namespace Game::Gameplay::Modes::Base::SelectingStageEvent::Door::DoorSelections

#pragma once

#include <memory>
#include <vector>

#include "config/types/stage_controller.h"
#include "run/base_gameplay_mode.h"
#include "run/combat_model/world/combat_world_interface.h"
#include "run/mode/ports/state_sets.h"
#include "run/stage_event_condition.h"
#include "run/stage_event_data.h"
#include "stage_events/day_loop/day_weight_systems.h"
#include "stage_events/day_loop/pool_providers.h"
#include "stage_events/library/mono_route_selecting_stage_event_state.h"

namespace Game::Gameplay::Modes::Base::SelectingStageEvent::Door::MonoRoute {

// The state that starts every day of a run: a new day ticks the stage spells, then takes the
// stage's forced event or draws one from the chapter's pools by stage range; a day that was
// under way when the run was saved goes back to its event, or to its reward after a won battle.
// It never saves: the executing or rewarding state does.
class SelectingStageEventState final
    : public Quendar::StageEventSystems::MonoRoute::MonoRouteSelectingStageEventState<StageEventType,
                                                                                      StageEvents::Data> {
public:
    using Base = Quendar::StageEventSystems::MonoRoute::MonoRouteSelectingStageEventState<StageEventType,
                                                                                          StageEvents::Data>;

    // The chapter of the run must have a row: a missing one is an error naming the table and id.
    SelectingStageEventState(Quendar::Core::AsyncHierarchyStateMachine* root, ICombatWorld& combatWorld,
                             Quendar::StageEventSystems::Core::IStageController& stageController,
                             std::shared_ptr<IStageEventFactory> stageEventFactory, LoopData& stageEventData,
                             BaseGameplayModeData& gameplayModeData);

    // The systems as the run keeps them (tests read them).
    MonoRoute::EventGroupUnstableWeightSystem& GroupSystem() { return *groupSystem_; }
    MonoRoute::FortuneUnstableWeightSystem& FortuneSystem() { return *fortuneSystem_; }
    MonoRoute::EventTypeUnstableWeightSystem& TypeSystem() { return *typeSystem_; }

protected:
    Base::EventGroupUnstableWeightSystem& EventGroupWeightSystem() override { return *groupSystem_; }
    Base::FortuneUnstableWeightSystem& FortuneWeightSystem() override { return *fortuneSystem_; }
    Base::EventTypeUnstableWeightSystem& StageEventWeightSystem() override { return *typeSystem_; }
    bool IsEventTypeIncluded(EventGroup eventGroup, FortuneType fortuneType, StageEventType type) override;
    DataPtr CreateData(StageEventType eventType) override;
    void ChangeWeight(const DataPtr& selection) override;
    void ProcessNextStage(const DataPtr& selection) override;
    void ProcessWinStage() override;
    void ExecuteStageEvent(const DataPtr& selection) override;

    platform::Task<> EnteringAsync(Quendar::Core::IContext* context,
                                   platform::CancellationToken token) override;

private:
    std::vector<std::shared_ptr<IStageEventCondition>> _globalStageEventConditions;
    BaseGameplayModeData& _gameplayModeData;
    ICombatWorld& _combatWorld;
    std::shared_ptr<IStageEventFactory> stageEventFactory_;
    std::unique_ptr<StageEvents::WeightSystemByEventGroups::RandomStageEventGroupPoolProvider> groupPools_;
    std::unique_ptr<StageEvents::WeightSystemByEventGroups::RandomFortuneTypePoolProvider> fortunePools_;
    std::unique_ptr<StageEvents::WeightSystemByEventGroups::RandomStageEventTypePoolProvider> typePools_;
    std::unique_ptr<MonoRoute::EventGroupUnstableWeightSystem> groupSystem_;
    std::unique_ptr<MonoRoute::FortuneUnstableWeightSystem> fortuneSystem_;
    std::unique_ptr<MonoRoute::EventTypeUnstableWeightSystem> typeSystem_;
};

}  // namespace Game::Gameplay::Modes::Base::SelectingStageEvent::Door::MonoRoute

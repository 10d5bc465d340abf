#pragma once

#include <memory>
#include <string>
#include <vector>

#include "config/types/actor_state.h"
#include "config/types/stage_event_type.h"
#include "platform/tasks/cancellation.h"
#include "platform/tasks/task.h"
#include "run/entities/selection/selector_async.h"
#include "run/entities/stage_events/choice_index.h"
#include "run/feature.h"
#include "run/stage_event_condition.h"
#include "run/stage_event_data.h"

namespace Game {

struct BaseGameplayModeData;
class ICombatWorld;
class IStageEventExecuter;

// One kind of day. The registry keeps one shared instance per type name; what a day needs lives
// in its record and the run model, and the references `Inject` hands over, never in the event.
// The player's choices arrive through SelectAsync.
class IStageEvent : public ISelectorAsync<Gameplay::StageEvents::ChoiceIndex>, public IStageEventCondition {
public:
    using Data = Gameplay::StageEvents::Data;

    ~IStageEvent() override = default;

    virtual EventGroup Group() const = 0;
    virtual Game::FortuneType FortuneType() const = 0;
    virtual StageEventType Type() const = 0;
    // The day's record when the selection picks this event: by default one of Type with no
    // special indices, not inserted, and an empty reward.
    virtual std::shared_ptr<Data> CreateData(BaseGameplayModeData& runData) {
        (void)runData;
        return std::make_shared<Data>(Type());
    }
    // Called right before EnterAsync; the event uses these until the next Inject.
    virtual void Inject(BaseGameplayModeData& runData, IStageEventExecuter& executer,
                        ICombatWorld& combatWorld) = 0;
    // Starts the day with the run's current record; completes once the opening work is done.
    virtual platform::Task<> EnterAsync(std::shared_ptr<Data> data,
                                        platform::CancellationToken cancellationToken) = 0;
    // The localisation key of the text shown when the day closes, and who says it.
    virtual std::string EndPhaseDialogDescription() const { return "not-found"; }
    virtual ActorState ActorEndPhase() const { return ActorState::Invalid(); }
    // What a run can unlock at this event; none by default.
    virtual std::vector<std::shared_ptr<IFeature>> Features() const { return {}; }
};

}  // namespace Game

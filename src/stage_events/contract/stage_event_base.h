#pragma once

#include <memory>

#include "config/types/stage_event_type.h"
#include "run/stage_event.h"

namespace Game::Gameplay::StageEvents {

// What every event class shares: its type, group and fortune type (fixed by the class), and the
// run, executer and scene of the day, kept from one Inject to the next. Events are shared by every
// run, so they keep nothing else per run: a day lives in its record and the run model. Dialogue
// goes through Executer().Presenter().
class StageEventBase : public virtual IStageEvent {
public:
    EventGroup Group() const override { return group_; }
    Game::FortuneType FortuneType() const override { return fortuneType_; }
    StageEventType Type() const override { return type_; }
    void Inject(BaseGameplayModeData& runData, IStageEventExecuter& executer,
                ICombatWorld& combatWorld) override;

protected:
    StageEventBase(StageEventType type, EventGroup group, Game::FortuneType fortuneType)
        : type_(type), group_(group), fortuneType_(fortuneType) {}

    // Each fails with an invalid operation before the first Inject.
    BaseGameplayModeData& RunData() const;
    IStageEventExecuter& Executer() const;
    ICombatWorld& World() const;

private:
    StageEventType type_;
    EventGroup group_;
    Game::FortuneType fortuneType_;
    BaseGameplayModeData* runData_ = nullptr;
    IStageEventExecuter* executer_ = nullptr;
    ICombatWorld* world_ = nullptr;
};

}  // namespace Game::Gameplay::StageEvents

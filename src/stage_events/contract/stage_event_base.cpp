/*
 * Keeps the run, executer and scene of the latest Inject as plain pointers and hands them out as
 * references, throwing while they are unset.
 */
#include "stage_events/contract/stage_event_base.h"

#include <string>

#include "platform/enums/enum.h"
#include "platform/exception.h"

namespace Game::Gameplay::StageEvents {
namespace {

template <class T>
T& Injected(T* value, StageEventType type, const char* what) {
    if (!value)
        throw platform::Exception(platform::EnumName(type) + " has no " + what + " before Inject",
                                  platform::ExceptionKind::InvalidOperation);
    return *value;
}

}  // namespace

void StageEventBase::Inject(BaseGameplayModeData& runData, IStageEventExecuter& executer,
                            ICombatWorld& combatWorld) {
    // Borrowed addresses: the caller must keep the three objects alive while the event may use
    // them. A later Inject replaces them together, so an event never mixes two runs.
    runData_ = &runData;
    executer_ = &executer;
    world_ = &combatWorld;
}

BaseGameplayModeData& StageEventBase::RunData() const {
    return Injected(runData_, type_, "run");
}

IStageEventExecuter& StageEventBase::Executer() const {
    return Injected(executer_, type_, "executer");
}

ICombatWorld& StageEventBase::World() const {
    return Injected(world_, type_, "combat world");
}

}  // namespace Game::Gameplay::StageEvents

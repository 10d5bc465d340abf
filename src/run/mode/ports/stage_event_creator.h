#pragma once

#include <set>

#include "run/factories/stage_event_data_creator.h"
#include "run/mode/ports/installed_port.h"

namespace Game {

// The day loop's registry of stage events, as the run's commands reach it: the event registered
// under a type's name makes a fresh record of it.
struct StageEventCreator : InstalledPort<Factories::IStageEventDataCreator> {
    // The registered event's record of `type`; a type with no event fails as the key registry
    // does.
    static Gameplay::StageEvents::Data CreateData(StageEventType type, BaseGameplayModeData& data);
};

// Stand-in events: each registered type makes a plain record of itself.
class ScriptedStageEventDataCreator : public Factories::IStageEventDataCreator {
public:
    explicit ScriptedStageEventDataCreator(std::set<StageEventType> types) : types_(std::move(types)) {}
    bool TryCreateData(StageEventType type, BaseGameplayModeData&,
                       Gameplay::StageEvents::Data& created) override {
        if (!types_.contains(type)) return false;
        created = Gameplay::StageEvents::Data(type);
        return true;
    }

private:
    std::set<StageEventType> types_;
};

}  // namespace Game

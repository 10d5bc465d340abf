#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "config/types/actor_state.h"
#include "config/types/stage_event_type.h"
#include "platform/enums/enum.h"
#include "platform/json/fields.h"

namespace Game::Gameplay::StageEvents {

// One step of a stage event's dialogue: who speaks, the line's localisation key and the choice
// buttons. The outcome rows and the object that receives the choice are the stage-event rules'
// own additions.
struct DialogueState {
    enum class DialogTag : int32_t {
        None = 0,
        Actor = 1,
        Dialog = 2,
        Illustrator = 4,
        ChoiceWithoutBlock = 8,
        Chest = 16,
        ChestEmpty = 32,
        Fortune = 64,
        ChoiceWithBlock = 128,
    };
    enum class DialogueChoiceType : int32_t {
        NextDay = 0,
        Leave = 1,
        Execution = 2,
        Outcome = 3,
        OpenReward = 4,
        ExecutionText = 5
    };

    // One button; `index` -1 ends the day.
    struct DialogueChoice {
        DialogueChoiceType choiceType = DialogueChoiceType::NextDay;
        int32_t index = 0;
        std::string title;
        std::string description;

        DialogueChoice() = default;
        DialogueChoice(DialogueChoiceType type, int32_t i, std::string t, std::string d = {})
            : choiceType(type), index(i), title(std::move(t)), description(std::move(d)) {}
        friend bool operator==(const DialogueChoice&, const DialogueChoice&) = default;
    };

    StageEventType type = StageEventType::None;
    int32_t stage = 0;
    ActorState actorState = ActorState::Invalid();
    std::string description;
    std::vector<DialogueChoice> choices;
    DialogTag dialogTag = DialogTag::None;

    friend bool operator==(const DialogueState&, const DialogueState&) = default;
};
ENUM_FLAGS(DialogueState::DialogTag, None, Actor, Dialog, Illustrator, ChoiceWithoutBlock, Chest, ChestEmpty,
           Fortune, ChoiceWithBlock)
ENUM_NAMES(DialogueState::DialogueChoiceType, NextDay, Leave, Execution, Outcome, OpenReward, ExecutionText)
// The save forms (the run keeps its dialogue log); the choice receiver is never saved.
RECORD_FIELDS(DialogueState::DialogueChoice, FIELD(choiceType), FIELD(index), FIELD(title),
              FIELD(description))
RECORD_FIELDS(DialogueState, FIELD(type), FIELD(stage), FIELD(actorState), FIELD(description), FIELD(choices),
              FIELD(dialogTag))

}  // namespace Game::Gameplay::StageEvents

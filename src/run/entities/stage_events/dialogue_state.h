#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "config/types/actor_state.h"
#include "config/types/dialogue_choice_type.h"
#include "config/types/stage_event_type.h"
#include "platform/enums/enum.h"
#include "platform/json/fields.h"
#include "run/entities/selection/selector_async.h"
#include "run/entities/selection/token.h"
#include "run/entities/stage_events/choice_index.h"

namespace Game::Gameplay::StageEvents {

// One step of a stage event's dialogue: who speaks, the line's localisation key, the rows shown
// under it, the choice buttons and the object that receives the choice. Value equality over every
// field; the receiver compares by identity.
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
    using DialogueChoiceType = StageEvents::DialogueChoiceType;
    // One row of tokens; its first token names the kind of row.
    using OutcomeRow = std::vector<Token>;

    // One button; `index` -1 ends the day.
    struct DialogueChoice {
        DialogueChoiceType choiceType = DialogueChoiceType::NextDay;
        int32_t index = 0;
        std::string title;
        std::string description;
        std::vector<OutcomeRow> outcomes;

        DialogueChoice() = default;
        DialogueChoice(DialogueChoiceType type, int32_t i, std::string t)
            : choiceType(type), index(i), title(std::move(t)) {}
        DialogueChoice(DialogueChoiceType type, int32_t i, std::string t, std::string d)
            : choiceType(type), index(i), title(std::move(t)), description(std::move(d)) {}
        DialogueChoice(DialogueChoiceType type, int32_t i, std::string t, std::vector<OutcomeRow> rows)
            : choiceType(type), index(i), title(std::move(t)), outcomes(std::move(rows)) {}
        friend bool operator==(const DialogueChoice&, const DialogueChoice&) = default;
        // For logs only.
        std::string ToString() const;
    };

    StageEventType type = StageEventType::None;
    int32_t stage = 0;
    ActorState actorState = ActorState::Invalid();
    std::string description;
    std::vector<OutcomeRow> outcome;
    std::vector<DialogueChoice> choices;
    // Not owned and never saved: null in a step read back from a save.
    ISelectorAsync<ChoiceIndex>* choiceSelector = nullptr;
    DialogTag dialogTag = DialogTag::None;

    friend bool operator==(const DialogueState&, const DialogueState&) = default;
    // For logs only.
    std::string ToString() const;
};
ENUM_FLAGS(DialogueState::DialogTag, None, Actor, Dialog, Illustrator, ChoiceWithoutBlock, Chest, ChestEmpty,
           Fortune, ChoiceWithBlock)
// The save forms (the run keeps its dialogue log); the choice receiver is never saved.
RECORD_FIELDS(DialogueState::DialogueChoice, FIELD(choiceType), FIELD(index), FIELD(title),
              FIELD(description), FIELD(outcomes))
RECORD_FIELDS(DialogueState, FIELD(type), FIELD(stage), FIELD(actorState), FIELD(description), FIELD(outcome),
              FIELD(choices), FIELD(dialogTag))

}  // namespace Game::Gameplay::StageEvents

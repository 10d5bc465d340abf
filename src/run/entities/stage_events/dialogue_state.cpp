/*
 * Builds the log text of a dialogue step and its choices. The step's text embeds that of each
 * choice, and both print their token rows through the same helper.
 */
#include "run/entities/stage_events/dialogue_state.h"

#include <fmt/format.h>

namespace Game::Gameplay::StageEvents {
namespace {

// Nested brackets, one pair per row: two rows of two and one tokens give [[a, b], [c]], and no
// rows give [].
std::string RowsText(const std::vector<DialogueState::OutcomeRow>& rows) {
    std::string text = "[";
    for (size_t r = 0; r < rows.size(); ++r) {
        if (r > 0) text += ", ";
        text += "[";
        for (size_t t = 0; t < rows[r].size(); ++t) {
            if (t > 0) text += ", ";
            text += rows[r][t].ToString();
        }
        text += "]";
    }
    return text + "]";
}

}  // namespace

std::string DialogueState::DialogueChoice::ToString() const {
    return fmt::format("choiceType: {}, index: {}, title: {}, description: {}, outcomes: {}",
                       platform::EnumName(choiceType), index, title, description, RowsText(outcomes));
}

std::string DialogueState::ToString() const {
    std::string choiceText = "[";
    for (size_t i = 0; i < choices.size(); ++i) {
        if (i > 0) choiceText += ", ";
        choiceText += "{" + choices[i].ToString() + "}";
    }
    choiceText += "]";
    // Of the actor only the id is printed, and of the selector only whether it is set; dialogTag
    // is left out.
    return fmt::format(
        "type: {}, stage: {}, actorId: {}, description: {}, outcome: {}, choices: {}, "
        "choiceSelector: {}",
        platform::EnumName(type), stage, actorState.actorId, description, RowsText(outcome), choiceText,
        choiceSelector ? "set" : "null");
}

}  // namespace Game::Gameplay::StageEvents

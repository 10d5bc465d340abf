/*
 * Turns an ActorState into its cell text and back, and plugs both directions into the cell traits,
 * where a parse failure becomes a read failure of the current context.
 */
#include "config/converters/actor_state_csv_converter.h"

#include "config/cells/cell_text.h"

namespace Game::Configurations::Converter {

ActorState ActorStateCsvConverter::Parse(std::string_view text) {
    if (text.empty()) return ActorState::Invalid();
    auto fields = CellText::Split(text, '~');
    if (fields.size() >= 4) return ActorState::Invalid();
    // Fields the text leaves out keep these values, so "3" gives side Left and emotion Normal.
    ActorState state(CellText::ParseInt(fields[0]), ActorState::Side::Left, ActorState::Emotion::Normal);
    if (fields.size() > 1) state.side = CellText::ParseEnumStandard<ActorState::Side>(fields[1]);
    if (fields.size() > 2) state.emotion = CellText::ParseEnumStandard<ActorState::Emotion>(fields[2]);
    return state;
}

std::string ActorStateCsvConverter::ToString(const ActorState& state) {
    return std::to_string(state.actorId) + "~" + platform::EnumName(state.side) + "~" +
           platform::EnumName(state.emotion);
}

}  // namespace Game::Configurations::Converter

namespace Game::Config {

void CellTraits<Game::ActorState>::ReadCell(std::string_view cell, Game::ActorState& value,
                                            platform::json::ReadContext& ctx) {
    try {
        // The assignment runs only once Parse has returned, so a cell that raises leaves value as
        // it was.
        value = Configurations::Converter::ActorStateCsvConverter::Parse(cell);
    } catch (const platform::Exception& e) {
        platform::json::FailRead(ctx, e.Message());
    }
}

std::optional<std::string> CellTraits<Game::ActorState>::WriteCell(const Game::ActorState& value) {
    // Never declines: the text names all three fields even where the cell that was read left some
    // out, so "3" is written as "3~Left~Normal".
    return Configurations::Converter::ActorStateCsvConverter::ToString(value);
}

}  // namespace Game::Config

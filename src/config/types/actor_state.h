/*
 * Holds who speaks in a dialogue step, on which side and with which emotion, as a plain value that
 * can be copied and compared. Table cells go through the ReadCell and WriteCell pair, while the
 * JSON traits inherit all they have from CellJson over the same type.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "config/cells/cell_traits.h"
#include "platform/enums/enum.h"

namespace Game {

// The speaking actor of a dialogue step.
struct ActorState {
    enum class Side : int32_t { Left = 0, Right = 1 };
    enum class Emotion : int32_t {
        Normal = 0,
        Happy = 1,
        Hurt = 2,
        LowHealth = 3,
        Sad = 4,
        Spell = 5,
        Angry = 6
    };
    // Where the avatar is drawn: inside the dialogue frame or beside it.
    enum class Style : int32_t { InSide = 0, OutSide = 1 };

    // -1 stands for no actor, so a default-constructed state equals Invalid().
    int32_t actorId = -1;
    Side side = Side::Left;
    Emotion emotion = Emotion::Normal;

    ActorState() = default;
    ActorState(int32_t id, Side s, Emotion e) : actorId(id), side(s), emotion(e) {}

    static ActorState Invalid() { return {-1, Side::Left, Emotion::Normal}; }
    static ActorState Left(int32_t id, Emotion e) { return {id, Side::Left, e}; }
    static ActorState Right(int32_t id, Emotion e) { return {id, Side::Right, e}; }

    // Compares id, side and emotion; Style has no field here and plays no part.
    friend bool operator==(const ActorState&, const ActorState&) = default;
};
ENUM_NAMES(ActorState::Side, Left, Right)
ENUM_NAMES(ActorState::Emotion, Normal, Happy, Hurt, LowHealth, Sad, Spell, Angry)
ENUM_NAMES(ActorState::Style, InSide, OutSide)

}  // namespace Game

// Both specialisations must be visible before the first use that would instantiate the primary
// template.
template <>
struct Game::Config::CellTraits<Game::ActorState> {
    static void ReadCell(std::string_view cell, Game::ActorState& value, platform::json::ReadContext& ctx);
    static std::optional<std::string> WriteCell(const Game::ActorState& value);
};
template <>
struct platform::json::JsonTraits<Game::ActorState> : Game::Config::CellJson<Game::ActorState> {};

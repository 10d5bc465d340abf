#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

#include "config/values/id.h"
#include "core/json/string_enum_converter.h"
#include "platform/enums/enum.h"
#include "platform/json/fields.h"

namespace Game {

// What a piece of an outcome description carries; aliased as Token::TokenType.
enum class TokenType : int32_t {
    Text = 0,
    Format = 1,
    ItemID = 2,
    StatType = 3,
    PerkId = 4,
    CurseId = 5,
    EventType = 6,
    ModifierType = 7,
    Value = 8,
    ValueType = 9,
    ChoiceIndex = 10,
    CurrencyType = 11,
    ChoiceStatCustom = 12,
};
ENUM_NAMES(TokenType, Text, Format, ItemID, StatType, PerkId, CurseId, EventType, ModifierType, Value,
           ValueType, ChoiceIndex, CurrencyType, ChoiceStatCustom)

enum class TokenModifierType : int32_t { None = 0, Increase = 1, Decrease = 2 };
ENUM_NAMES(TokenModifierType, None, Increase, Decrease)

enum class TokenValueType : int32_t { Flat = 0, Percentage = 1 };
ENUM_NAMES(TokenValueType, Flat, Percentage)

// One piece of a composed outcome description (a dialogue choice's outcome is a list of them);
// saved with the run's dialogue states. Each constructor sets one value, the others stay neutral.
struct Token {
    using TokenType = ::Game::TokenType;
    using TokenModifierType = ::Game::TokenModifierType;
    using TokenValueType = ::Game::TokenValueType;

    TokenType tokenType = TokenType::Text;
    std::string stringValue;
    float floatValue = 0;
    int32_t intValue = 0;
    Id id = Id::Invalid;

    Token() = default;
    Token(TokenType type, std::string value) : tokenType(type), stringValue(std::move(value)) {}
    Token(TokenType type, const char* value) : Token(type, std::string(value ? value : "")) {}
    Token(TokenType type, float value) : tokenType(type), floatValue(value) {}
    Token(TokenType type, int32_t value) : tokenType(type), intValue(value) {}
    Token(TokenType type, Id value) : tokenType(type), id(std::move(value)) {}

    friend bool operator==(const Token&, const Token&) = default;
    size_t Hash() const;
    // For debugging views; the id is not printed.
    std::string ToString() const;
};
RECORD_FIELDS(Token, FIELD_WITH(tokenType, Quendar::Core::StringEnumConverter), FIELD(stringValue),
              FIELD(floatValue), FIELD(intValue), FIELD(id))

}  // namespace Game

template <>
struct std::hash<Game::Token> {
    size_t operator()(const Game::Token& token) const { return token.Hash(); }
};

/*
 * Turns the outcomes and choices of a stage event into the states that the dialogue elements
 * display. Outcomes travel as rows of tokens read by position: the outcome Factory writes them and
 * the Parse functions read them back, so a change of layout has to be made on both sides. Token 0
 * gives the kind of row and token 1 the modifier; what follows depends on the kind.
 * GetDialogStageEvent builds the main cell and GetChoices the buttons, and a parser passes over
 * the kinds it does not handle.
 */
#include "stage_events/dialogue/dialogue_system.h"

#include <charconv>
#include <cmath>
#include <string>
#include <utility>

#include "config/loader/loader.h"
#include "config/tables/battle/item_config.h"
#include "config/tables/battle/passive_config.h"
#include "core/utilities/collection_operations.h"
#include "kit/localization/localize_utility.h"
#include "platform/console.h"
#include "platform/enums/enum.h"
#include "platform/exception.h"
#include "run/factories/stage_event_type_extensions.h"

namespace Game::Gameplay::StageEvents {

namespace {

using Factory = DialogueSystem::Outcome::Factory;
using Tag = Factory::StatTagPattern;

// Used by GetColorValue as the whole content of an opening rich-text tag, so the leading # has to
// stay.
constexpr const char* kIncreaseColor = "#9CE357";
constexpr const char* kDecreaseColor = "#FF5752";

// Rows are read by position: a short row is the factory's contract broken, an error, never a read
// past the end.
const Token& At(const DialogueSystem::OutcomeRow& row, size_t index) {
    if (index >= row.size())
        platform::Throw(platform::ExceptionKind::IndexOutOfRange,
                        "Index " + std::to_string(index) + " is out of range of an outcome row of " +
                            std::to_string(row.size()) + " tokens");
    return row[index];
}

// Works for any kind of row, as each row factory puts the modifier second. A row with a single
// token throws through At.
TokenModifierType ModifierOf(const DialogueSystem::OutcomeRow& row) {
    return static_cast<TokenModifierType>(At(row, 1).intValue);
}

// The magnitude follows the sign written before it, so a negative value never shows two minus signs.
std::string ValueText(const DialogueSystem::OutcomeRow& row, bool signed_) {
    float value = At(row, 2).floatValue;
    // With a sign, -5 becomes "5" and the caller's "-" makes it "-5". Without one, the value keeps
    // its own minus.
    if (signed_) value = std::fabs(value);
    // Whatever is not Flat is shown as a percentage, so 0.25 reads "25%".
    return static_cast<TokenValueType>(At(row, 3).intValue) == TokenValueType::Flat
               ? DialogueSystem::FormatFlat(value)
               : DialogueSystem::FormatPercentage(value);
}

// The enum name becomes part of a sprite name in the texts below, so renaming a StatType member
// also changes which sprite is asked for.
std::string StatName(int32_t stat) {
    return platform::EnumName(static_cast<StatType>(stat));
}

// Fills "{0}", "{1}", "{2}" of a pattern; any other brace stays text.
std::string Fill(std::string_view pattern, const std::vector<std::string>& args) {
    std::string out;
    for (size_t i = 0; i < pattern.size(); ++i) {
        // The length check keeps both look-ahead reads inside the pattern. Only one digit is
        // understood, so "{10}" stays text.
        if (pattern[i] == '{' && i + 2 < pattern.size() && pattern[i + 2] == '}' && pattern[i + 1] >= '0' &&
            pattern[i + 1] <= '9') {
            size_t arg = static_cast<size_t>(pattern[i + 1] - '0');
            // A number with no argument falls through and is copied as written: "{0} {2}" with one
            // argument "+5" gives "+5 {2}".
            if (arg < args.size()) {
                out += args[arg];
                // Skips the digit and the loop's own step skips the closing brace. The inserted
                // argument is not scanned again, so braces inside it stay text.
                i += 2;
                continue;
            }
        }
        out += pattern[i];
    }
    return out;
}

}  // namespace

// Shows whole percents: 0.125 becomes 12.5 and then "13%", and -0.125 becomes "-13%". A small
// negative such as -0.001 rounds to minus zero, which FormatFlat turns into "0%".
std::string DialogueSystem::FormatPercentage(float value) {
    // Scaled in float, so a stored 0.005f is the half it was written as and rounds away from zero.
    const float percent = std::round(value * 100.0f);
    return FormatFlat(percent) + "%";
}

std::string DialogueSystem::FormatFlat(float value) {
    if (value == 0) value = 0;  // no "-0"
    char buffer[32];
    // Writes the shortest text that reads back as the same float, so 5 gives "5" and 1.5 gives
    // "1.5". It adds no terminator, which is why the string is built from the end pointer; 32
    // characters are enough for any float in this form.
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

// ---- Choices ----

const std::vector<DialogueSystem::DialogueChoice>& DialogueSystem::Choice::Factory::EndDay() {
    // Built on the first call and kept until the program ends, so callers may hold on to the
    // reference. The other factories that return a reference work the same way.
    static const std::vector<DialogueChoice> choices{
        DialogueChoice(DialogueChoiceType::NextDay, -1, "next-day-button-title")};
    return choices;
}

const DialogueSystem::DialogueChoice& DialogueSystem::Choice::Factory::Execution() {
    static const DialogueChoice choice(DialogueChoiceType::Execution, 0, "execution");
    return choice;
}

DialogueSystem::DialogueChoice DialogueSystem::Choice::Factory::CustomExecution(std::string title) {
    // Returned by value, as the title differs from call to call; type and index match those of
    // Execution.
    return DialogueChoice(DialogueChoiceType::Execution, 0, std::move(title));
}

const DialogueSystem::DialogueChoice& DialogueSystem::Choice::Factory::Leave() {
    // Index 1 goes with the 0 of Execution, so in ExecutionOrLeave each choice's index equals its
    // place in the list.
    static const DialogueChoice choice(DialogueChoiceType::Leave, 1, "leave-button-title",
                                       std::string("leave-button-description"));
    return choice;
}

DialogueSystem::DialogueChoice DialogueSystem::Choice::Factory::CustomLeave(std::string title,
                                                                            std::string description) {
    return DialogueChoice(DialogueChoiceType::Leave, 1, std::move(title), std::move(description));
}

const std::vector<DialogueSystem::DialogueChoice>& DialogueSystem::Choice::Factory::ExecutionOrLeave() {
    // Holds copies of the two shared choices, made once.
    static const std::vector<DialogueChoice> choices{Execution(), Leave()};
    return choices;
}

const DialogueSystem::DialogueChoice& DialogueSystem::Choice::Factory::OpenReward() {
    static const DialogueChoice choice(DialogueChoiceType::OpenReward, 0, "open-button-title");
    return choice;
}

DialogueSystem::DialogueChoice DialogueSystem::Choice::Factory::FromOutcome(int32_t choiceIndex,
                                                                            std::string title,
                                                                            OutcomeRow row) {
    // A single row is wrapped in a list, so the parsers meet one shape whether a choice has one
    // outcome or several.
    return DialogueChoice(DialogueChoiceType::Outcome, choiceIndex, std::move(title),
                          std::vector<OutcomeRow>{std::move(row)});
}

DialogueSystem::DialogueChoice DialogueSystem::Choice::Factory::FromOutcomes(int32_t choiceIndex,
                                                                             std::string title,
                                                                             std::vector<OutcomeRow> rows) {
    return DialogueChoice(DialogueChoiceType::Outcome, choiceIndex, std::move(title), std::move(rows));
}

// Makes one state per choice, in the same order. The state's index is the one the choice carries
// and not its place in the list, so the -1 of EndDay is passed on as it is.
std::vector<ChoiceElement::State> DialogueSystem::Choice::Parse::GetChoices(
    const DialogueState& dialogueState) {
    std::vector<ChoiceElement::State> states;
    const bool crossRoads = dialogueState.type == StageEventType::TheCrossRoads;
    for (size_t i = 0; i < dialogueState.choices.size(); ++i) {
        const DialogueChoice& choice = dialogueState.choices[i];
        ChoiceElement::State state;
        state.dialogTag = dialogueState.dialogTag;
        state.eventType = dialogueState.type;
        // The cross-roads buttons lead to the blacksmith, the merchant and the campfire.
        if (crossRoads && i < 3)
            state.eventType = static_cast<StageEventType>(60 - 10 * static_cast<int32_t>(i));
        state.choiceType = choice.choiceType;
        state.index = choice.index;
        // Title and description are passed on as keys; the state looks up the text when asked.
        state.titleKey = choice.title;
        state.descriptionKey = choice.description;
        // Only custom stat rows produce something here, so an item or currency row in a choice
        // does not show on its button.
        state.stats = Outcome::Parse::GetChoiceStatCustomStates(choice.outcomes);
        state.selector = dialogueState.choiceSelector;
        states.push_back(std::move(state));
    }
    return states;
}

// ---- Outcome tokens and rows ----

Token Factory::FromText(std::string value) {
    return Token(TokenType::Text, std::move(value));
}
Token Factory::FromItemConfigId(Id id) {
    return Token(TokenType::ItemID, std::move(id));
}
Token Factory::FromPerkConfigId(int32_t id) {
    return Token(TokenType::PerkId, id);
}
Token Factory::FromCurseConfigId(int32_t id) {
    return Token(TokenType::CurseId, id);
}
Token Factory::FromStatType(StatType statType) {
    return Token(TokenType::StatType, static_cast<int32_t>(statType));
}
Token Factory::FromModifierType(TokenModifierType modifierType) {
    // Enums travel as plain integers, and the parsers cast intValue back to the enum that the
    // token's place calls for.
    return Token(TokenType::ModifierType, static_cast<int32_t>(modifierType));
}
Token Factory::FromValue(float value) {
    return Token(TokenType::Value, value);
}
Token Factory::FromValueType(TokenValueType valueType) {
    return Token(TokenType::ValueType, static_cast<int32_t>(valueType));
}
Token Factory::FromCurrencyType(CurrencyType currencyType) {
    return Token(TokenType::CurrencyType, static_cast<int32_t>(currencyType));
}

// Three tokens: item, modifier, amount. GetItemStates reads the amount from place 2, so it must
// stay there.
DialogueSystem::OutcomeRow Factory::FromItemConfigId(TokenModifierType modifierType, Id id, float stack) {
    return {FromItemConfigId(std::move(id)), FromModifierType(modifierType), FromValue(stack)};
}
DialogueSystem::OutcomeRow Factory::FromItemEntity(TokenModifierType modifierType,
                                                   const ItemEntity& itemEntity) {
    // An entity counts as a stack of one, whatever else it carries.
    return FromItemConfigId(modifierType, itemEntity.configId, 1);
}
DialogueSystem::OutcomeRow Factory::FromPerkConfigId(TokenModifierType modifierType, int32_t id) {
    // Perk and curse rows end after the modifier. Reading a value from place 2 of such a row
    // throws, so a parser has to check the kind first.
    return {FromPerkConfigId(id), FromModifierType(modifierType)};
}
DialogueSystem::OutcomeRow Factory::FromCurseConfigId(TokenModifierType modifierType, int32_t id) {
    return {FromCurseConfigId(id), FromModifierType(modifierType)};
}
DialogueSystem::OutcomeRow Factory::FromStat(StatType statType, TokenModifierType modifierType, float value,
                                             TokenValueType valueType) {
    return {FromStatType(statType), FromModifierType(modifierType), FromValue(value),
            FromValueType(valueType)};
}
// A currency amount is always Flat. GetStatStates relies on that and formats token 2 without
// looking at the value type.
DialogueSystem::OutcomeRow Factory::FromCurrency(CurrencyType currencyType, TokenModifierType modifierType,
                                                 int32_t value) {
    return {FromCurrencyType(currencyType), FromModifierType(modifierType),
            FromValue(static_cast<float>(value)), FromValueType(TokenValueType::Flat)};
}
DialogueSystem::OutcomeRow Factory::FromChoiceStatCustom(StatType statType, TokenModifierType modifierType,
                                                         float value, TokenValueType valueType,
                                                         std::string_view keyStat, StatTagPattern tagPattern,
                                                         int32_t tagCustom) {
    // The text is looked up now, so the row holds a finished string in token 4 and not a key.
    std::string text = LocalizeUtility::GetLocalizeString(LocalizeUtility::STAGE_EVENT, keyStat);
    // The first four tokens have the same layout as those of FromStat, which lets GetStatStates
    // handle both kinds with the same code. Tokens 4 to 6 are the text, the tag pattern and the
    // flags; the last two are stored as floats and cast back to integers by
    // GetChoiceStatCustomStates.
    return {Token(TokenType::ChoiceStatCustom, static_cast<int32_t>(statType)),
            FromModifierType(modifierType),
            FromValue(value),
            FromValueType(valueType),
            FromText(std::move(text)),
            FromValue(static_cast<float>(static_cast<uint8_t>(tagPattern))),
            FromValue(static_cast<float>(tagCustom))};
}

// Rows come out in a fixed order: stats, items, perks, curses, currencies and then removed curses.
// The parsers keep the order of the rows, so this is also the order in which they handle them.
std::vector<DialogueSystem::OutcomeRow> Factory::FromReward(const Modes::Base::Rewards::Reward& reward) {
    std::vector<OutcomeRow> rows;
    if (!reward.HasReward()) return rows;
    for (const auto& [stat, modifier] : reward.statModifiers) {
        TokenValueType valueType;
        // Only the two base modifier types have a display form. Any other type throws and no rows
        // are returned, so valueType is always set when it is used below.
        if (modifier.Type == StatModifierType::BaseAdditive)
            valueType = TokenValueType::Flat;
        else if (modifier.Type == StatModifierType::BaseMultiplicative)
            valueType = TokenValueType::Percentage;
        else
            platform::Throw(
                platform::ExceptionKind::ArgumentOutOfRange,
                "A reward stat modifier of type " + platform::EnumName(modifier.Type) + " cannot be shown");
        // The value keeps its own sign. A modifier of -5 gives a Decrease row holding -5, and the
        // parser later takes the minus from the modifier and the 5 from the magnitude. Zero counts
        // as a decrease.
        rows.push_back(
            FromStat(stat, modifier.Value > 0 ? TokenModifierType::Increase : TokenModifierType::Decrease,
                     modifier.Value, valueType));
    }
    // The tables are asked for their records so that a missing one is logged; a record's id is its key,
    // so the row is made from the id either way.
    const auto items = Config::Loader::ItemConfig();
    for (const auto& item : reward.items) {
        // Empty entries are passed over and leave no row.
        if (!item) continue;
        // The result is thrown away on purpose. If the table itself is null the lookup is skipped,
        // and the row is still added.
        if (items) (void)(*items)[item->configId];
        rows.push_back(FromItemConfigId(TokenModifierType::Increase, item->configId, 1));
    }
    const auto perks = Config::Loader::Passive::PerkConfig();
    for (int32_t perk : reward.perks) {
        if (perks) (void)(*perks)[perk];
        rows.push_back(FromPerkConfigId(TokenModifierType::Increase, perk));
    }
    const auto curses = Config::Loader::Passive::CurseConfig();
    for (int32_t curse : reward.curses) {
        if (curses) (void)(*curses)[curse];
        // Receiving a curse is marked as a Decrease, although something is gained, because the
        // modifier tells good from bad here.
        rows.push_back(FromCurseConfigId(TokenModifierType::Decrease, curse));
    }
    // The main id of a currency resource is taken as the numeric value of its CurrencyType.
    for (const Resource& currency : reward.currencies)
        rows.push_back(FromCurrency(static_cast<CurrencyType>(currency.id.MainId()),
                                    TokenModifierType::Increase, currency.amount));
    for (int32_t curse : reward.cursesToRemove) {
        if (curses) (void)(*curses)[curse];
        // Losing a curse is the good case and so an Increase. The token is the same as for a
        // received curse; only the modifier tells the two apart.
        rows.push_back(FromCurseConfigId(TokenModifierType::Increase, curse));
    }
    return rows;
}

// ---- Parsers ----

std::vector<DialogueOutcomeElement::State> DialogueSystem::Outcome::Parse::GetItemStates(
    const std::vector<OutcomeRow>& rows) {
    // Collects the items, perks and curses. Stat, custom stat and currency rows are left to
    // GetStatStates.
    std::vector<DialogueOutcomeElement::State> states;
    for (size_t i = 0; i < rows.size(); ++i) {
        const OutcomeRow& row = rows[i];
        const Token& head = At(row, 0);
        DialogueOutcomeElement::State state;
        // This is the place in the full list of rows, skipped ones included: with a stat row first
        // and an item row second, the item gets index 1 although it is the first state.
        state.index = static_cast<int32_t>(i);
        if (head.tokenType == TokenType::ItemID) {
            state.kind = DialogueOutcomeElement::Kind::Item;
            state.id = head.id;
            // The rank is read from the item token itself; the row has no separate token for it.
            state.rank = head.intValue;
            // The amount was stored as a float, and the cast drops any fraction.
            state.amount = static_cast<int32_t>(At(row, 2).floatValue);
        } else if (head.tokenType == TokenType::PerkId || head.tokenType == TokenType::CurseId) {
            state.kind = head.tokenType == TokenType::PerkId ? DialogueOutcomeElement::Kind::Perk
                                                             : DialogueOutcomeElement::Kind::Curse;
            state.id = Id(head.intValue);
            // Perks and curses have neither rank nor amount, so both get -1, and place 2, which
            // their rows lack, is not read.
            state.rank = -1;
            state.amount = -1;
        } else {
            continue;
        }
        state.modifier = ModifierOf(row);
        // The state is complete, modifier included, before it is handed over to be added or
        // merged.
        Quendar::Core::CollectionOperations::AddOrMerge(states, state);
    }
    return states;
}

std::vector<StatElement::State> DialogueSystem::Outcome::Parse::GetStatStates(
    const std::vector<OutcomeRow>& rows) {
    std::vector<StatElement::State> states;
    for (const OutcomeRow& row : rows) {
        const Token& head = At(row, 0);
        if (head.tokenType == TokenType::StatType || head.tokenType == TokenType::ChoiceStatCustom) {
            // Anything but Increase gets a minus here, whereas GetChoiceStatCustomStates leaves
            // the sign out for a modifier that is neither an increase nor a decrease.
            const std::string sign = ModifierOf(row) == TokenModifierType::Increase ? "+" : "-";
            const std::string value = ValueText(row, true);
            // StatType::None has no icon, so only sign and value are shown. Otherwise an increase
            // of 0.25 as a percentage gives the icon tag, a space and "+25%".
            if (static_cast<StatType>(head.intValue) != StatType::None)
                states.push_back({"<sprite name=icon_" + StatName(head.intValue) + "> " + sign + value});
            else
                states.push_back({sign + value});
        } else if (head.tokenType == TokenType::CurrencyType) {
            const std::string sign = ModifierOf(row) == TokenModifierType::Increase ? "+" : "-";
            const std::string icon =
                "<sprite name=eco_" + platform::EnumName(static_cast<CurrencyType>(head.intValue)) + ">";
            // The sign comes from the modifier, so the stored amount loses its own: an increase of
            // 50 gives the icon, a space and "+50".
            states.push_back({icon + " " + sign + FormatFlat(std::fabs(At(row, 2).floatValue))});
        }
    }
    return states;
}

// SingleKey, SingleValue and CustomPatternWithKey have no fixed template and give an empty string,
// as does an unknown value. GetChoiceStatCustomStates switches over the same patterns itself, so a
// new template needs a case in both places.
std::string DialogueSystem::Outcome::Parse::GetStatPattern(Factory::StatTagPattern pattern) {
    switch (pattern) {
        case Tag::ValueKey:
            return DOUBLE_PARAM_PATTERN;
        case Tag::IconValue:
            return ICON_VALUE_PATTERN;
        case Tag::IconValueKey:
            return ICON_VALUE_KEY_PATTERN;
        case Tag::IconKeyValue:
            return ICON_KEY_VALUE_PATTERN;
        case Tag::KeyValueIcon:
            return KEY_VALUE_ICON_PATTERN;
        case Tag::KeyIconValue:
            return KEY_ICON_VALUE_PATTERN;
        default:
            return "";
    }
}

std::string DialogueSystem::Outcome::Parse::GetColorValue(const std::string& valueText, int32_t tagCustom) {
    // The flags are bits, tested one at a time, and green wins if both are set. With green, "+5"
    // becomes "<#9CE357>+5</color>"; with neither flag the text comes back unchanged.
    if ((tagCustom & Factory::GreenValueColor) != 0)
        return "<" + std::string(kIncreaseColor) + ">" + valueText + "</color>";
    if ((tagCustom & Factory::RedValueColor) != 0)
        return "<" + std::string(kDecreaseColor) + ">" + valueText + "</color>";
    return valueText;
}

std::vector<ChoiceStatElement::State> DialogueSystem::Outcome::Parse::GetChoiceStatCustomStates(
    const std::vector<OutcomeRow>& rows) {
    std::vector<ChoiceStatElement::State> states;
    for (const OutcomeRow& row : rows) {
        const Token& head = At(row, 0);
        // Must come before the reads of tokens 4 to 6, as the other kinds of row are shorter and
        // At would throw.
        if (head.tokenType != TokenType::ChoiceStatCustom) continue;
        const TokenModifierType modifier = ModifierOf(row);
        const std::string sign = modifier == TokenModifierType::Increase   ? "+"
                                 : modifier == TokenModifierType::Decrease ? "-"
                                                                           : "";
        const int32_t tagCustom = static_cast<int32_t>(At(row, 6).floatValue);
        // With a sign only the magnitude follows it, and without one the value keeps its own
        // minus. The sign is joined on before colouring, so it takes the same colour.
        const std::string value = GetColorValue(sign + ValueText(row, !sign.empty()), tagCustom);
        const std::string& key = At(row, 4).stringValue;
        const float rawPattern = At(row, 5).floatValue;
        const bool hasStat = static_cast<StatType>(head.intValue) != StatType::None;
        const std::string stat = StatName(head.intValue);
        std::string text;
        // The pattern was stored as a float, so it goes back through an integer to the enum.
        switch (static_cast<Tag>(static_cast<int32_t>(rawPattern))) {
            case Tag::SingleKey:
                text = key;
                break;
            case Tag::SingleValue:
                text = value;
                break;
            case Tag::ValueKey:
                // The order of the arguments differs between the cases because it has to match the
                // placeholder numbers of each template.
                text = Fill(DOUBLE_PARAM_PATTERN, {value, key});
                break;
            case Tag::IconValue:
                text = Fill(ICON_VALUE_PATTERN, {stat, value});
                break;
            case Tag::IconValueKey:
                // With StatType::None there is no icon to name, so this pattern and the next three
                // show the bare value and leave out the key too.
                text = hasStat ? Fill(ICON_VALUE_KEY_PATTERN, {stat, value, key}) : value;
                break;
            case Tag::IconKeyValue:
                text = hasStat ? Fill(ICON_KEY_VALUE_PATTERN, {stat, key, value}) : value;
                break;
            case Tag::KeyValueIcon:
                text = hasStat ? Fill(KEY_VALUE_ICON_PATTERN, {key, value, stat}) : value;
                break;
            case Tag::KeyIconValue:
                text = hasStat ? Fill(KEY_ICON_VALUE_PATTERN, {key, stat, value}) : value;
                break;
            case Tag::CustomPatternWithKey: {
                // Only "{0}" is filled; other braces of the localised text stay as they are.
                text = key;
                const std::string marker = "{0}";
                // "Pay {0} now" with the value "-5" becomes "Pay -5 now", and every marker in the
                // text is replaced. The search goes on behind the inserted value, so the loop ends
                // even if that value held the marker itself.
                for (size_t at = text.find(marker); at != std::string::npos;
                     at = text.find(marker, at + value.size())) {
                    text.replace(at, marker.size(), value);
                }
                break;
            }
            default:
                // The text stays empty, so after the warning the check below drops the row and the
                // remaining rows are still handled.
                platform::Console::Warning("Tag: " + FormatFlat(rawPattern) + " not supported");
                break;
        }
        // Also drops a SingleKey row whose localised text is empty, so no blank element appears on
        // the button.
        if (text.empty()) continue;
        // The flags go along with the text, so the element receives them as well as the colour
        // tags already written.
        states.push_back({std::move(text), tagCustom});
    }
    return states;
}

DialogueElement::State DialogueSystem::Dialog::Parse::GetDialogStageEvent(
    const DialogueState& dialogueState) {
    DialogueElement::State cell;
    // An invalid actor state means that nobody speaks, and the narrator form is used.
    if (dialogueState.actorState == ActorState::Invalid()) {
        NarratorDialogue::State narrator;
        narrator.fortuneType = StageEventTypeExtensions::ToFortuneType(dialogueState.type);
        narrator.localizeKey = dialogueState.description;
        // Both parsers get the same rows and pick different kinds. Between them they cover each
        // kind the factory builds, so a new kind of row needs a place in one of them or it is
        // silently left out.
        narrator.items = Outcome::Parse::GetItemStates(dialogueState.outcome);
        narrator.stats = Outcome::Parse::GetStatStates(dialogueState.outcome);
        cell.content = std::move(narrator);
    } else {
        // A speaking actor gets only the description; the outcome rows are not read on this path.
        cell.content = ActorDialogue::State{dialogueState.actorState, dialogueState.description, true};
    }
    return cell;
}

}  // namespace Game::Gameplay::StageEvents

namespace Game {

// Joins two states that compare equal. The second state serves only for that check, while the
// quantity to add comes from the amount parameter: a state of 2 with an amount of 3 gives 5, and
// its other fields are those of the first.
DialogueOutcomeElement::State DialogueOutcomeElement::State::Combined(const State& a, const State& b,
                                                                      int32_t amount) {
    if (!(a == b)) {
        // A mismatch is logged and the first state is returned unchanged, so nothing is added.
        platform::Console::Error("invalid item state");
        return a;
    }
    State sum = a;
    sum.amount += amount;
    return sum;
}

// Looks the key up on every call and stores no text in the state.
std::string ChoiceElement::State::Title() const {
    return LocalizeUtility::GetLocalizeString(LocalizeUtility::STAGE_EVENT, titleKey);
}
std::string ChoiceElement::State::Description() const {
    return LocalizeUtility::GetLocalizeString(LocalizeUtility::STAGE_EVENT, descriptionKey);
}

}  // namespace Game

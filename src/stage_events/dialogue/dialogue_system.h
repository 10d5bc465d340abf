#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "config/types/currency_type.h"
#include "config/types/stat_type.h"
#include "run/entities/item_entity.h"
#include "run/entities/selection/token.h"
#include "run/entities/stage_events/dialogue_state.h"
#include "run/reward.h"
#include "stage_events/dialogue/dialogue_view_states.h"

namespace Game::Gameplay::StageEvents {

// The stage events' shared dialogue pieces: the common choices, the builders of outcome rows and
// the parsers that turn a dialogue step into the view's element states.
struct DialogueSystem {
    using OutcomeRow = DialogueState::OutcomeRow;
    using DialogueChoice = DialogueState::DialogueChoice;

    struct Choice {
        // Built on first use and never changed.
        struct Factory {
            static const std::vector<DialogueChoice>& EndDay();
            static const DialogueChoice& Execution();
            static DialogueChoice CustomExecution(std::string title);
            static const DialogueChoice& Leave();
            static DialogueChoice CustomLeave(std::string title, std::string description);
            static const std::vector<DialogueChoice>& ExecutionOrLeave();
            static const DialogueChoice& OpenReward();
            static DialogueChoice FromOutcome(int32_t choiceIndex, std::string title, OutcomeRow row);
            static DialogueChoice FromOutcomes(int32_t choiceIndex, std::string title,
                                               std::vector<OutcomeRow> rows);
        };
        struct Parse {
            // One button state per choice; the cross-roads step gives its first three buttons the
            // types of the events they lead to.
            static std::vector<ChoiceElement::State> GetChoices(const DialogueState& dialogueState);
        };
    };

    struct Outcome {
        struct Factory {
            enum class StatTagPattern : uint8_t {
                SingleKey = 0,
                SingleValue = 1,
                ValueKey = 2,
                IconValue = 3,
                IconValueKey = 4,
                IconKeyValue = 5,
                KeyValueIcon = 6,
                KeyIconValue = 7,
                CustomPatternWithKey = 8,
            };
            enum StatTagCustom : int32_t {
                None = 0,
                RedValueColor = 1,
                GreenValueColor = 2,
                IncreaseArrowIcon = 4,
                DecreaseArrowIcon = 8,
            };

            // Single tokens.
            static Token FromText(std::string value);
            static Token FromItemConfigId(Id id);
            static Token FromPerkConfigId(int32_t id);
            static Token FromCurseConfigId(int32_t id);
            static Token FromStatType(StatType statType);
            static Token FromModifierType(TokenModifierType modifierType);
            static Token FromValue(float value);
            static Token FromValueType(TokenValueType valueType);
            static Token FromCurrencyType(CurrencyType currencyType);

            // Rows.
            static OutcomeRow FromItemConfigId(TokenModifierType modifierType, Id id, float stack);
            static OutcomeRow FromItemEntity(TokenModifierType modifierType, const ItemEntity& itemEntity);
            static OutcomeRow FromPerkConfigId(TokenModifierType modifierType, int32_t id);
            static OutcomeRow FromCurseConfigId(TokenModifierType modifierType, int32_t id);
            static OutcomeRow FromStat(StatType statType, TokenModifierType modifierType, float value,
                                       TokenValueType valueType);
            static OutcomeRow FromCurrency(CurrencyType currencyType, TokenModifierType modifierType,
                                           int32_t value);
            // Looks keyStat up in "StageEventLocalize" now and keeps the text.
            static OutcomeRow FromChoiceStatCustom(StatType statType, TokenModifierType modifierType,
                                                   float value, TokenValueType valueType,
                                                   std::string_view keyStat, StatTagPattern tagPattern,
                                                   int32_t tagCustom);
            // The rows that show a day's reward; empty for a reward with nothing in it.
            static std::vector<OutcomeRow> FromReward(const Modes::Base::Rewards::Reward& reward);
        };
        struct Parse {
            static constexpr const char* DOUBLE_PARAM_PATTERN = "{0} {1}";
            static constexpr const char* ICON_VALUE_PATTERN = "<sprite name=icon_{0}> {1}";
            static constexpr const char* ICON_VALUE_KEY_PATTERN = "<sprite name=icon_{0}> {1} {2}";
            static constexpr const char* ICON_KEY_VALUE_PATTERN = "<sprite name=icon_{0}> {1} {2}";
            static constexpr const char* KEY_VALUE_ICON_PATTERN = "{0} {1} <sprite name=icon_{2}>";
            static constexpr const char* KEY_ICON_VALUE_PATTERN = "{0} <sprite name=icon_{1}> {2}";

            static std::vector<DialogueOutcomeElement::State> GetItemStates(
                const std::vector<OutcomeRow>& rows);
            static std::vector<StatElement::State> GetStatStates(const std::vector<OutcomeRow>& rows);
            static std::vector<ChoiceStatElement::State> GetChoiceStatCustomStates(
                const std::vector<OutcomeRow>& rows);
            // The pattern text of a tag pattern; empty for those without one.
            static std::string GetStatPattern(Factory::StatTagPattern pattern);
            static std::string GetColorValue(const std::string& valueText, int32_t tagCustom);
        };
    };

    struct Dialog {
        struct Parse {
            // The dialogue-log cell of a step: a narrator cell for the narrator, else an actor line.
            static DialogueElement::State GetDialogStageEvent(const DialogueState& dialogueState);
        };
    };

    // The value texts: a whole percentage ("5%", halves away from zero) or the shortest invariant
    // form of a flat value ("0.5", "10").
    static std::string FormatPercentage(float value);
    static std::string FormatFlat(float value);
};

}  // namespace Game::Gameplay::StageEvents

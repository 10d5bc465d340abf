/*
 * Turns a stored number or a condition's counter into quest progress, and fills the texts that
 * describe a quest. The stored progress field has two meanings: the progress itself for "noDC",
 * and a baseline to subtract for the two counter progressions. Calls that have only a record look
 * its row up first, then go on to the row overloads that the subclasses implement. A live quest
 * passes its own row and condition and skips both lookups.
 */
#include "meta/quests/quest_progressions.h"

#include <fmt/format.h>

#include <vector>

#include "config/binding/binded.h"
#include "config/binding/bound_interfaces.h"
#include "config/loader/loader.h"
#include "kit/localization/localize_utility.h"

namespace Game::RetentionLayer::QuestSystems {

namespace {

using Quendar::Core::TypeBinder::Binded;

// The table row of a record; null (logged once by the table) when the id has none.
const Config::QuestRecord* RowOf(const QuestDataRecord& questData) {
    auto table = Config::Loader::Quests::Config();
    return table ? (*table)[questData.id] : nullptr;
}

// The condition's counter for a row, the condition resolved again from the row's key.
float Counter(const Config::QuestRecord& row) {
    IQuest* condition = Binded<IQuest>::Find(row.logic);
    // An unknown logic key reads as a counter of 0.
    return condition ? condition->GetDataCollectionProgress(row) : 0.0f;
}

std::string Entry(std::string_view keyLocalize, std::vector<platform::FormatArgument> arguments) {
    return Game::LocalizeUtility::GetLocalizeString(Game::LocalizeUtility::QUESTS, keyLocalize, arguments);
}

}  // namespace

}  // namespace Game::RetentionLayer::QuestSystems

namespace Game {

float IQuestProgression::GetProgress(const RetentionLayer::QuestSystems::QuestDataRecord& questData) const {
    const Config::QuestRecord* row = RetentionLayer::QuestSystems::RowOf(questData);
    return row != nullptr ? GetProgress(*row, questData) : 0.0f;
}

bool IQuestProgression::SetProgress(RetentionLayer::QuestSystems::QuestDataRecord& questData,
                                    float amount) const {
    const Config::QuestRecord* row = RetentionLayer::QuestSystems::RowOf(questData);
    // False covers both a missing row and a value the progression refused.
    return row != nullptr && SetProgress(*row, questData, amount);
}

bool IQuestProgression::IsProgressSufficientToComplete(
    const RetentionLayer::QuestSystems::QuestDataRecord& questData) const {
    const Config::QuestRecord* row = RetentionLayer::QuestSystems::RowOf(questData);
    // The row is tested here because a progress of 0 would otherwise pass a goal of 0 for an id
    // without a row.
    return row != nullptr && IsProgressSufficientToComplete(*row, questData);
}

}  // namespace Game

namespace Game::RetentionLayer::QuestSystems {

float NoDataCollectionProgression::GetInitialProgress(const Config::QuestRecord&) const {
    return 0;
}

float NoDataCollectionProgression::GetProgress(const Config::QuestRecord&,
                                               const QuestDataRecord& questData) const {
    return questData.progress;
}

bool NoDataCollectionProgression::SetProgress(const Config::QuestRecord& row, QuestDataRecord& questData,
                                              float amount) const {
    // An equal value is refused too: at progress 5, a Set of 5 or 3 changes nothing and 6 is
    // stored. Other stacking types are stored as given, so a negative Add lowers the progress.
    if (row.stackingType == Config::StackingType::Set && amount <= questData.progress) return false;
    questData.progress = amount;
    return true;
}

// The value to store as the baseline of a new record; taken later, it would lose whatever the
// counter gained in between.
float UseDataCollectionProgression::GetInitialProgress(const Config::QuestRecord& questConfig) const {
    return Counter(questConfig);
}

float UseDataCollectionProgression::GetProgress(const Config::QuestRecord& row,
                                                const QuestDataRecord& questData) const {
    // Baseline 30 and counter 42 give 12, which meets a goal of 10.
    return Counter(row) - questData.progress;
}

// Must keep the same formula as the overload above, or a live quest and a bare record would
// disagree about completion.
float UseDataCollectionProgression::GetProgress(const Config::QuestRecord& row,
                                                const QuestDataRecord& questData,
                                                const IQuest& condition) const {
    return condition.GetDataCollectionProgress(row) - questData.progress;
}

bool UseDataCollectionProgression::SetProgress(const Config::QuestRecord&, QuestDataRecord&, float) const {
    // Nothing is written, because the field holds the baseline: an Add of 1 arrives as 31 on a
    // baseline of 30, and storing it would cancel one counted step. True still lets
    // Quest::SetProgress go on to Complete.
    return true;
}

// The inherited subtraction then takes away 0, so a counter of 42 reads as 42. A record stored
// with another value would have it subtracted.
float ReuseDataCollectionProgression::GetInitialProgress(const Config::QuestRecord&) const {
    return 0;
}

std::string GoalFormatLocalize::Get(const QuestDataRecord& questData, std::string_view keyLocalize) const {
    const Config::QuestRecord* row = RowOf(questData);
    // fmt writes a float in its shortest round-trip form: 20 → "20", 1.5 → "1.5".
    return Entry(keyLocalize, {fmt::format("{}", row != nullptr ? row->goal : 0.0f)});
}

std::string NotFormatLocalize::Get(const QuestDataRecord&, std::string_view keyLocalize) const {
    return Game::LocalizeUtility::GetLocalizeString(Game::LocalizeUtility::QUESTS, keyLocalize);
}

std::string ParamFormatLocalize::Get(const QuestDataRecord& questData, std::string_view keyLocalize) const {
    const Config::QuestRecord* row = RowOf(questData);
    // Parameters 3 and 5 give "3, 5"; an empty list and a missing row both give an empty argument.
    return Entry(keyLocalize, {row != nullptr ? fmt::format("{}", fmt::join(row->parameters, ", ")) : ""});
}

}  // namespace Game::RetentionLayer::QuestSystems

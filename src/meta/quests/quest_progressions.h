#pragma once

#include <string>
#include <string_view>

#include "meta/quests/quest_contracts.h"

namespace Game::RetentionLayer::QuestSystems {

// "noDC": the stored progress is the progress; a `Set` quest never goes down.
class NoDataCollectionProgression : public IQuestProgression {
public:
    static constexpr std::string_view KEY = "noDC";
    float GetInitialProgress(const Config::QuestRecord& questConfig) const override;
    using IQuestProgression::GetProgress;
    using IQuestProgression::SetProgress;
    float GetProgress(const Config::QuestRecord& row, const QuestDataRecord& questData) const override;
    bool SetProgress(const Config::QuestRecord& row, QuestDataRecord& questData, float amount) const override;
};

// "useDC": counts what the condition's counter gained since the record was made (its value then
// is the stored baseline); an event only re-checks completion.
class UseDataCollectionProgression : public IQuestProgression {
public:
    static constexpr std::string_view KEY = "useDC";
    float GetInitialProgress(const Config::QuestRecord& questConfig) const override;
    using IQuestProgression::GetProgress;
    using IQuestProgression::SetProgress;
    float GetProgress(const Config::QuestRecord& row, const QuestDataRecord& questData) const override;
    float GetProgress(const Config::QuestRecord& row, const QuestDataRecord& questData,
                      const IQuest& condition) const override;
    bool SetProgress(const Config::QuestRecord& row, QuestDataRecord& questData, float amount) const override;
};

// "reuseDC": the whole counter (the baseline is 0).
class ReuseDataCollectionProgression final : public UseDataCollectionProgression {
public:
    static constexpr std::string_view KEY = "reuseDC";
    float GetInitialProgress(const Config::QuestRecord& questConfig) const override;
};

// "loc_goal_format": the entry with the quest's goal, in its shortest form (20 reads "20").
class GoalFormatLocalize final : public IQuestLocalize {
public:
    static constexpr std::string_view KEY = "loc_goal_format";
    std::string Get(const QuestDataRecord& questData, std::string_view keyLocalize) const override;
};

// "loc_not_format": the entry as it stands.
class NotFormatLocalize final : public IQuestLocalize {
public:
    static constexpr std::string_view KEY = "loc_not_format";
    std::string Get(const QuestDataRecord& questData, std::string_view keyLocalize) const override;
};

// "loc_param_format": the entry with the quest's parameters joined by ", ".
class ParamFormatLocalize final : public IQuestLocalize {
public:
    static constexpr std::string_view KEY = "loc_param_format";
    std::string Get(const QuestDataRecord& questData, std::string_view keyLocalize) const override;
};

}  // namespace Game::RetentionLayer::QuestSystems

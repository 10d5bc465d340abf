#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "config/converters/enum_name_converter.h"
#include "config/tables/meta/quest_config.h"
#include "config/values/status.h"
#include "meta/links/quest_systems.h"
#include "platform/json/fields.h"
#include "platform/tasks/cancellation.h"
#include "platform/tasks/task.h"

namespace Game::RetentionLayer::QuestSystems {

class Quest;

// One persisted quest of a day. The live quest works on the record itself (its provider owns it),
// so a change made through the quest is a change of the stored record.
struct QuestDataRecord {
    int32_t index = 0;  // position in its day's list
    int32_t id = 0;     // quest table key
    Status status = Status::Inactive;
    float progress = 0;
    std::string Description;  // never stored, never filled

    friend bool operator==(const QuestDataRecord& a, const QuestDataRecord& b) {
        return a.index == b.index && a.id == b.id && a.status == b.status && a.progress == b.progress;
    }
};
RECORD_FIELDS(QuestDataRecord, FIELD(index), FIELD(id), FIELD_WITH(status, Config::EnumNameConverter),
              FIELD(progress))

// One day's quests, stored inside the provider's record.
struct QuestStack {
    int32_t configId = 0;
    std::vector<QuestDataRecord> quests;
    Status status = Status::Inactive;

    // Opens the day and every quest of it that is still locked; other states stay.
    void Active();

    friend bool operator==(const QuestStack&, const QuestStack&) = default;
};
RECORD_FIELDS(QuestStack, FIELD(configId), FIELD(quests), FIELD_WITH(status, Config::EnumNameConverter))

}  // namespace Game::RetentionLayer::QuestSystems

namespace Game {

class IQuestProgression;
class IQuestLocalize;

// What a quest measures: which events concern it, which counter holds its progress, how that
// counter is read and how the quest is described.
class IQuest {
public:
    virtual ~IQuest() = default;
    virtual RetentionLayer::QuestSystems::QuestType Type() const = 0;
    virtual std::string_view KeyLocalize() const = 0;
    virtual std::shared_ptr<IQuestProgression> ProgressionLogic() const = 0;
    virtual std::shared_ptr<IQuestLocalize> LocalizeLogic() const = 0;
    virtual bool CanTrigger(const RetentionLayer::QuestSystems::QuestDataRecord& questData,
                            const RetentionLayer::QuestSystems::QuestUpdateFilter& filter) const = 0;
    virtual float GetDataCollectionProgress(const Config::QuestRecord& questConfig) const = 0;
};

class IQuestProgression {
public:
    virtual ~IQuestProgression() = default;
    virtual float GetInitialProgress(const Config::QuestRecord& questConfig) const = 0;
    // These look the record's table row up; a live quest, which holds its row, passes it instead.
    float GetProgress(const RetentionLayer::QuestSystems::QuestDataRecord& questData) const;
    // True when the quest's progress was taken.
    bool SetProgress(RetentionLayer::QuestSystems::QuestDataRecord& questData, float amount) const;
    // One rule for every progression: the progress has reached the quest's goal.
    bool IsProgressSufficientToComplete(const RetentionLayer::QuestSystems::QuestDataRecord& questData) const;

    virtual float GetProgress(const Config::QuestRecord& row,
                              const RetentionLayer::QuestSystems::QuestDataRecord& questData) const = 0;
    virtual bool SetProgress(const Config::QuestRecord& row,
                             RetentionLayer::QuestSystems::QuestDataRecord& questData,
                             float amount) const = 0;
    bool IsProgressSufficientToComplete(
        const Config::QuestRecord& row,
        const RetentionLayer::QuestSystems::QuestDataRecord& questData) const {
        return GetProgress(row, questData) >= row.goal;
    }

    // The same with the quest's condition at hand: a live quest passes its own, so a dispatch
    // does not look the row's logic key up again for every quest it walks.
    virtual float GetProgress(const Config::QuestRecord& row,
                              const RetentionLayer::QuestSystems::QuestDataRecord& questData,
                              const IQuest& condition) const {
        (void)condition;
        return GetProgress(row, questData);
    }
    bool IsProgressSufficientToComplete(const Config::QuestRecord& row,
                                        const RetentionLayer::QuestSystems::QuestDataRecord& questData,
                                        const IQuest& condition) const {
        return GetProgress(row, questData, condition) >= row.goal;
    }
};

class IQuestLocalize {
public:
    virtual ~IQuestLocalize() = default;
    virtual std::string Get(const RetentionLayer::QuestSystems::QuestDataRecord& questData,
                            std::string_view keyLocalize) const = 0;
};

// Who owns a quest's record and stores it after every change.
class IQuestProvider {
public:
    virtual ~IQuestProvider() = default;
    virtual platform::Task<> SaveAsync(const RetentionLayer::QuestSystems::Quest& quest,
                                       platform::CancellationToken cancellationToken) = 0;
};

}  // namespace Game

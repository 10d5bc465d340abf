#pragma once

#include <memory>

#include "meta/notification/noti_system.h"
#include "meta/quests/quest_contracts.h"
#include "platform/tasks/task.h"

namespace Game::RetentionLayer::QuestSystems {

// A live quest: a provider's record with its table row and its condition. Not persisted. The
// record belongs to the provider, which keeps it where it is while the quest is live.
class Quest : public std::enable_shared_from_this<Quest> {
public:
    using Data = QuestDataRecord;

    // The live quest of `data`, or null when its id has no table row or its `logic` names no
    // condition: one error line names the record's id and key, and the quest is left out.
    static std::shared_ptr<Quest> Create(Data& data, std::shared_ptr<IQuestProvider> provider);

    Data& QuestData() const noexcept { return *data_; }
    const ::Game::Config::QuestRecord& Config() const noexcept { return *config_; }
    const IQuest& Condition() const noexcept { return *condition_; }
    IQuestProgression& ProgressionLogic() const noexcept { return *progression_; }
    IQuestLocalize& LocalizeLogic() const noexcept { return *localize_; }

    bool CanTrigger(const QuestUpdateFilter& filter) const;
    // Applies the event by the row's stacking type.
    bool Trigger(const QuestUpdateFilter& filter);
    bool ChangeProgress(float amount);
    // The progression's answer, not whether the quest completed.
    bool SetProgress(float newProgress);
    bool TryComplete();
    bool Complete();
    platform::Task<> SaveAsync(platform::CancellationToken cancellationToken);

private:
    friend class API;
    Quest() = default;

    // The red dot of the quest's id, found once at registration (the dispatch writes it each time).
    std::shared_ptr<Notification::NotiSystem::StatusProperty> statusProperty_;

    Data* data_ = nullptr;
    std::shared_ptr<const ::Game::Config::QuestConfig> table_;  // keeps `config_` alive
    const ::Game::Config::QuestRecord* config_ = nullptr;
    std::shared_ptr<IQuest> condition_;
    std::shared_ptr<IQuestProgression> progression_;
    std::shared_ptr<IQuestLocalize> localize_;
    std::shared_ptr<IQuestProvider> provider_;
};

}  // namespace Game::RetentionLayer::QuestSystems

/*
 * Ties a stored quest record to its table row and rules, and carries events into it. Create
 * resolves the row, condition, progression and text format once, and later calls use those held
 * objects. Trigger does not repeat the CanTrigger check; it turns the event into a progress value,
 * the progression decides whether to take it, and Complete moves the status to Unclaimed once the
 * goal is reached. Changes land directly in the provider's record and are handed over for storing
 * by SaveAsync, a separate call.
 */
#include "meta/quests/quest.h"

#include <string>

#include "config/binding/binded.h"
#include "config/binding/bound_interfaces.h"
#include "config/loader/loader.h"
#include "platform/console.h"
#include "platform/exception.h"

namespace Game::RetentionLayer::QuestSystems {

using Quendar::Core::TypeBinder::Binded;

void QuestStack::Active() {
    if (status == Status::Inactive) status = Status::Active;
    // Runs whatever the stack's own status is, so a quest still Inactive in an already Active day
    // opens too.
    for (QuestDataRecord& quest : quests)
        if (quest.status == Status::Inactive) quest.status = Status::Active;
}

std::shared_ptr<Quest> Quest::Create(Data& data, std::shared_ptr<IQuestProvider> provider) {
    auto table = Config::Loader::Quests::Config();
    const Config::QuestRecord* row = table ? table->Get(data.id).Value : nullptr;
    if (row == nullptr) {
        platform::Console::Error("Quest " + std::to_string(data.id) +
                                 " is left out: the quest table has no row of that id");
        return nullptr;
    }
    auto condition = Binded<IQuest>::Get(row->logic);
    auto progression = condition ? condition->ProgressionLogic() : nullptr;
    auto localize = condition ? condition->LocalizeLogic() : nullptr;
    if (!condition || !progression || !localize) {
        platform::Console::Error("Quest " + std::to_string(data.id) + " is left out: its logic \"" +
                                 row->logic + "\" names no quest condition");
        return nullptr;
    }
    std::shared_ptr<Quest> quest(new Quest());
    // Kept by address: growing a vector that holds the record can move it and leave this pointer
    // dangling.
    quest->data_ = &data;
    quest->table_ = std::move(table);
    quest->config_ = row;
    quest->condition_ = std::move(condition);
    quest->progression_ = std::move(progression);
    quest->localize_ = std::move(localize);
    quest->provider_ = std::move(provider);
    return quest;
}

bool Quest::CanTrigger(const QuestUpdateFilter& filter) const {
    return condition_->CanTrigger(*data_, filter);
}

bool Quest::Trigger(const QuestUpdateFilter& filter) {
    switch (config_->stackingType) {
        case Config::StackingType::Add:
            return ChangeProgress(filter.amount);
        case Config::StackingType::Set:
            return SetProgress(filter.amount);
        case Config::StackingType::Trigger:
            return SetProgress(1);
    }
    platform::Throw(
        platform::ExceptionKind::Argument,
        "Stacking type " + std::to_string(static_cast<int>(config_->stackingType)) + " is not valid");
}

bool Quest::ChangeProgress(float amount) {
    return SetProgress(data_->progress + amount);
}

bool Quest::SetProgress(float newProgress) {
    const bool taken = progression_->SetProgress(*config_, *data_, newProgress);
    // Complete reads the progress again, so it must come after the progression has handled the new
    // value.
    if (taken) Complete();
    return taken;
}

// True means the goal is reached, even for a quest already Unclaimed or Claimed, whose status
// stays as it is.
bool Quest::TryComplete() {
    const bool sufficient = progression_->IsProgressSufficientToComplete(*config_, *data_, *condition_);
    if (sufficient) Complete();
    return sufficient;
}

bool Quest::Complete() {
    // Without this, a later event on a Claimed quest would put it back to Unclaimed.
    if (data_->status == Status::Unclaimed || data_->status == Status::Claimed) return false;
    if (!progression_->IsProgressSufficientToComplete(*config_, *data_, *condition_)) return false;
    data_->status = Status::Unclaimed;
    return true;
}

platform::Task<> Quest::SaveAsync(platform::CancellationToken cancellationToken) {
    if (!provider_) return platform::CompletedTask();
    return provider_->SaveAsync(*this, cancellationToken);
}

}  // namespace Game::RetentionLayer::QuestSystems

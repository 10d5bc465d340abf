#include "meta/quests/quest_systems_api.h"

#include <algorithm>
#include <string>

#include "meta/notification/noti_system.h"
#include "platform/console.h"
#include "platform/tasks/detached.h"
#include "random/list_pool.h"
#include "run/mode/ports/toast_notification.h"

namespace Game::RetentionLayer::QuestSystems {

namespace {

using Notification::NotiSystem;

void Announce(const Quest& quest) {
    const std::string text = quest.LocalizeLogic().Get(quest.QuestData(), quest.Condition().KeyLocalize());
    // A sender (the wallet, the level-up) must never fail for want of a screen to toast on.
    if (!ToastNotification::IsInstalled()) {
        platform::Console::Log("Quest completed: " + text);
        return;
    }
    ToastNotification::Show({text, 0.5f, ToastStyle::OneLine});
}

// Started and not awaited. A provider that stores at once hands back a finished task, which
// needs no watcher; a failure is logged, never raised into the sender.
void Save(Quest& quest) {
    try {
        platform::Task<> save = quest.SaveAsync(platform::CancellationToken());
        if (!save.IsCompleted()) {
            platform::LogFailures(std::move(save)).Forget();
        } else if (save.IsFaulted() && !save.IsCanceled()) {
            platform::Console::Exception(save.Error());
        }
    } catch (...) {
        platform::Console::Exception(std::current_exception());
    }
}

}  // namespace

void API::Initialize() {
    quests_.clear();
    Links::InstallTrigger([](const QuestUpdateFilter& filter) { Trigger(filter); });
}

void API::Reset() {
    quests_.clear();
}

QuestDataRecord API::CreateNewQuestData(int32_t index, int32_t id) {
    QuestDataRecord data;
    data.index = index;
    data.id = id;
    data.status = Status::Inactive;
    if (auto table = Config::Loader::Quests::Config()) {
        if (const Config::QuestRecord* row = table->Get(id).Value) {
            using Quendar::Core::TypeBinder::Binded;
            if (auto condition = Binded<IQuest>::Get(row->logic))
                if (auto progression = condition->ProgressionLogic())
                    data.progress = progression->GetInitialProgress(*row);
        }
    }
    return data;
}

void API::Register(const std::shared_ptr<Quest>& quest) {
    if (!quest) return;
    const bool live = std::any_of(quests_.begin(), quests_.end(), [&](const std::shared_ptr<Quest>& q) {
        return &q->QuestData() == &quest->QuestData();
    });
    if (!live) quests_.push_back(quest);
    quest->TryComplete();
    UpdateQuestStatusProperty(*quest);
}

void API::UpdateQuestStatusProperty(const Quest& quest) {
    auto& statuses = NotiSystem::Quests::QuestStatuses();
    const int32_t id = quest.QuestData().id;
    auto it = statuses.find(id);
    if (it != statuses.end()) {
        it->second->SetValue(quest.QuestData().status);
    } else {
        statuses.insert(id, std::make_shared<NotiSystem::StatusProperty>(quest.QuestData().status));
        it = statuses.find(id);
    }
    const_cast<Quest&>(quest).statusProperty_ = it->second;
}

void API::Unregister(const Quest& quest) {
    std::erase_if(quests_, [&](const std::shared_ptr<Quest>& q) { return q.get() == &quest; });
}

void API::Trigger(const QuestUpdateFilter& filter) {
    auto retire = Quendar::RandomGenerators::ListPool<Quest*>::Borrow();
    // A subscriber may register or retire quests; the walk is over the set as it stood.
    for (size_t i = 0, n = quests_.size(); i < n && i < quests_.size(); ++i) {
        const std::shared_ptr<Quest> quest = quests_[i];
        if (!quest->CanTrigger(filter)) {
            platform::Console::Log("Quest " + std::to_string(quest->QuestData().id) +
                                   " cannot be triggered with filter " + filter.ToString());
            continue;
        }
        if (!quest->Trigger(filter)) {
            platform::Console::Log("Quest " + std::to_string(quest->QuestData().id) +
                                   " failed to trigger with filter " + filter.ToString());
            continue;
        }
        Save(*quest);
        if (quest->statusProperty_)
            quest->statusProperty_->SetValue(quest->QuestData().status);
        else
            UpdateQuestStatusProperty(*quest);
        if (quest->QuestData().status == Status::Unclaimed) {
            Announce(*quest);
            retire->push_back(quest.get());
            completeQuest_.Invoke(quest);
        } else {
            changedQuest_.Invoke(quest);
        }
    }
    for (Quest* quest : *retire) Unregister(*quest);
}

void API::ResetForTesting() {
    quests_.clear();
    changedQuest_.Clear();
    completeQuest_.Clear();
    Links::ResetForTesting();
}

}  // namespace Game::RetentionLayer::QuestSystems

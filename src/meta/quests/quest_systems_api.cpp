/*
 * Keeps the list of live quests and runs each incoming event through it. Features reach Trigger
 * through the function that Initialize installs in Links; each quest that takes the event is
 * saved, has its status published, and is then reported to subscribers as changed or complete.
 * Completed quests leave the list after the loop. Handlers may call back into the engine, so
 * whatever removes quests goes through Drop, which keeps them alive until no dispatch can still
 * hold a plain pointer to them.
 */
#include "meta/quests/quest_systems_api.h"

#include <algorithm>
#include <string>

#include "config/binding/binded.h"
#include "config/binding/bound_interfaces.h"
#include "config/loader/loader.h"
#include "config/tables/meta/quest_config.h"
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
            // A finished save that was canceled is passed over without a log line.
            platform::Console::Exception(save.Error());
        }
    } catch (...) {
        // This catches a provider that throws before it hands back a task.
        platform::Console::Exception(std::current_exception());
    }
}

// Outside code runs in a handler, which may register or retire quests: it gets its own owner
// of the quest. An event nobody listens to costs nothing.
void Notify(const platform::Event<const std::shared_ptr<Quest>&>& event, Quest& quest) {
    if (event.Count() == 0) return;
    event.Invoke(quest.shared_from_this());
}

}  // namespace

// Removes the tail of the list from first on. Outside a dispatch the list's owners are simply
// released; inside one they move to retiredDuringWalk_, and the erase then removes only emptied
// pointers.
void API::Drop(std::vector<std::shared_ptr<Quest>>::iterator first) {
    if (walks_ > 0)
        retiredDuringWalk_.insert(retiredDuringWalk_.end(), std::make_move_iterator(first),
                                  std::make_move_iterator(quests_.end()));
    quests_.erase(first, quests_.end());
}

void API::Initialize() {
    Drop(quests_.begin());
    Links::InstallTrigger([](const QuestUpdateFilter& filter) { Trigger(filter); });
}

void API::Reset() {
    Drop(quests_.begin());
}

// Progress gets a starting value only when the table, the row, the condition and its progression
// are all found; otherwise it keeps its default. For a counter quest the start is a baseline: with
// 12 chests already opened it is 12, and counting begins from there.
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
    // Two quests count as the same when they share one record, compared by address. Equal ids on
    // different records are both accepted.
    const bool live = std::any_of(quests_.begin(), quests_.end(), [&](const std::shared_ptr<Quest>& q) {
        return &q->QuestData() == &quest->QuestData();
    });
    if (!live) quests_.push_back(quest);
    // This runs for a duplicate too. A quest completed here stays in the list as Unclaimed and is
    // announced by the next event it takes.
    quest->TryComplete();
    UpdateQuestStatusProperty(*quest);
}

void API::UpdateQuestStatusProperty(const Quest& quest) {
    auto& statuses = NotiSystem::Quests::QuestStatuses();
    const int32_t id = quest.QuestData().id;
    auto it = statuses.find(id);
    // Quests with the same id share one property, which holds the status written last. The
    // existing object is updated, not replaced, so whoever holds it sees the new value.
    if (it != statuses.end()) {
        it->second->SetValue(quest.QuestData().status);
    } else {
        statuses.insert(id, std::make_shared<NotiSystem::StatusProperty>(quest.QuestData().status));
        it = statuses.find(id);
    }
    // The quest keeps the property so that Trigger can set it without another lookup.
    const_cast<Quest&>(quest).statusProperty_ = it->second;
}

void API::Unregister(const Quest& quest) {
    // The partition keeps the remaining quests in order. A quest that is not in the list leaves an
    // empty tail, and nothing happens.
    Drop(std::stable_partition(quests_.begin(), quests_.end(),
                               [&](const std::shared_ptr<Quest>& q) { return q.get() != &quest; }));
}

void API::Trigger(const QuestUpdateFilter& filter) {
    // Declared first, so it is destroyed last: the retirements at the end of this function still
    // count as part of the walk. The count covers a handler that triggers another event, and the
    // destructor also runs when an exception leaves the loop.
    struct Walk {
        Walk() { ++walks_; }
        ~Walk() {
            if (--walks_ == 0) retiredDuringWalk_.clear();
        }
    } walk;
    auto retire = Quendar::RandomGenerators::ListPool<Quest*>::Borrow();
    // A subscriber may register or retire quests; the walk is over the set as it stood, less
    // the ones retired on the way.
    auto walked = Quendar::RandomGenerators::ListPool<Quest*>::Borrow();
    for (const auto& quest : quests_) walked->push_back(quest.get());
    for (Quest* quest : *walked) {
        if (!retiredDuringWalk_.empty() &&
            std::any_of(retiredDuringWalk_.begin(), retiredDuringWalk_.end(),
                        [quest](const std::shared_ptr<Quest>& q) { return q.get() == quest; }))
            continue;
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
        // The save is started and the status published before any handler runs, so subscribers
        // find both already done.
        Save(*quest);
        if (quest->statusProperty_)
            quest->statusProperty_->SetValue(quest->QuestData().status);
        else
            UpdateQuestStatusProperty(*quest);
        // This tests the status as it is now, not whether this event changed it, which is how a
        // quest completed at registration gets its toast.
        if (quest->QuestData().status == Status::Unclaimed) {
            Announce(*quest);
            retire->push_back(quest);
            Notify(completeQuest_, *quest);
        } else {
            Notify(changedQuest_, *quest);
        }
    }
    // A handler may already have retired one of these; the pointer is still valid and Unregister
    // then finds nothing to remove.
    for (Quest* quest : *retire) Unregister(*quest);
}

#ifndef CLAWRUN_RELEASE
// Unlike Reset, this also removes all subscribers and resets Links, so nothing carries over into
// the next test.
void API::ResetForTesting() {
    Drop(quests_.begin());
    changedQuest_.Clear();
    completeQuest_.Clear();
    Links::ResetForTesting();
}
#endif

}  // namespace Game::RetentionLayer::QuestSystems

#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "meta/quests/quest.h"
#include "platform/event.h"

namespace Game::RetentionLayer::QuestSystems {

// The quest engine: the live quests, fed synchronously by every `QuestUpdateFilter` the meta
// features send through `Links`. It owns no record: each quest's provider stores it. Main thread.
class API {
public:
    // Empties the live set and takes over the features' quest trigger.
    static void Initialize();
    // Empties the live set only (the server load calls it before the features start again).
    static void Reset();

    static QuestDataRecord CreateNewQuestData(int32_t index, int32_t id);

    // Adds the quest unless its record is already live, completes it when its progress already
    // suffices (no toast, no event), and publishes its status.
    static void Register(const std::shared_ptr<Quest>& quest);
    static void UpdateQuestStatusProperty(const Quest& quest);
    static void Unregister(const Quest& quest);

    // One event to every live quest that accepts it; completed quests are toasted and retired.
    static void Trigger(const QuestUpdateFilter& filter);

    static const std::vector<std::shared_ptr<Quest>>& Quests() { return quests_; }
    // Quests whose progress changed without completing them.
    static platform::Event<const std::shared_ptr<Quest>&>& ChangedQuest() { return changedQuest_; }
    // Quests that are unclaimed after an event.
    static platform::Event<const std::shared_ptr<Quest>&>& CompleteQuest() { return completeQuest_; }

#ifndef CLAWRUN_RELEASE
    static void ResetForTesting();
#endif

private:
    inline static std::vector<std::shared_ptr<Quest>> quests_;
    // While a dispatch walks the quests (walks_ > 0), the ones retired or reset stay here, alive,
    // so the walk can hold plain pointers; emptied when the outermost walk ends.
    inline static int walks_ = 0;
    inline static std::vector<std::shared_ptr<Quest>> retiredDuringWalk_;
    static void Drop(std::vector<std::shared_ptr<Quest>>::iterator first);
    inline static platform::Event<const std::shared_ptr<Quest>&> changedQuest_;
    inline static platform::Event<const std::shared_ptr<Quest>&> completeQuest_;
};

}  // namespace Game::RetentionLayer::QuestSystems

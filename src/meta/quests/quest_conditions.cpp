/*
 * Decides which events concern a quest and reads the counter that measures it. The base class
 * matches by event type and looks up the progression and text format by key; the chapter and
 * talent conditions also compare parameters. GetDataCollectionProgress returns the raw counter,
 * and the progression then decides whether a stored baseline is subtracted before the goal is
 * compared. The conditions hold no per-quest state, so the record or row comes in with each call.
 */
#include "meta/quests/quest_conditions.h"

#include <cstdint>
#include <string>
#include <vector>

#include "config/binding/binded.h"
#include "config/binding/bound_interfaces.h"
#include "config/loader/loader.h"
#include "config/types/meta_resource_kinds.h"
#include "config/types/talent_type.h"
#include "meta/economy/counters.h"
#include "meta/economy/user_data_collections.h"
#include "meta/progression/experiences_api.h"
#include "run/services/stat_operations.h"

namespace Game::RetentionLayer::QuestSystems {

namespace {

namespace Counters = Game::GameSystem::Operations::UserDataCollections;
using Quendar::Core::TypeBinder::Binded;

// The parameters of the quest's table row (empty when the id has none).
std::vector<int32_t> ParametersOf(const QuestDataRecord& questData) {
    // The list is returned by value, so it stays valid after this handle to the table is released.
    auto table = Config::Loader::Quests::Config();
    const Config::QuestRecord* row = table ? table->Get(questData.id).Value : nullptr;
    return row != nullptr ? row->parameters : std::vector<int32_t>{};
}

}  // namespace

// Looked up on each call; Quest::Create keeps the result and refuses the quest when it is null.
std::shared_ptr<IQuestProgression> QuestCondition::ProgressionLogic() const {
    return Binded<IQuestProgression>::Get(progression_);
}

std::shared_ptr<IQuestLocalize> QuestCondition::LocalizeLogic() const {
    return Binded<IQuestLocalize>::Get(localize_);
}

bool QuestCondition::CanTrigger(const QuestDataRecord&, const QuestUpdateFilter& filter) const {
    return filter.questType == type_;
}

bool CompleteCampaignChapterQuest::CanTrigger(const QuestDataRecord& questData,
                                              const QuestUpdateFilter& filter) const {
    // Length and order count: a row with [3] accepts an event with [3], but not [] or [3, 1].
    return filter.questType == Type() && filter.parameters == ParametersOf(questData);
}

float CompleteCampaignChapterQuest::GetDataCollectionProgress(const Config::QuestRecord& questConfig) const {
    // A chapter quest without its chapter has no counter; the content check refuses such a row.
    if (questConfig.parameters.empty()) return 0;
    return static_cast<float>(Counters::CompleteCampaignChapter::GetCount(questConfig.parameters[0]));
}

// Read through "useDC", so only the gain counts: with 12 stored as the baseline and a goal of 3,
// the quest completes at 15.
float OpenEquipmentChestQuest::GetDataCollectionProgress(const Config::QuestRecord&) const {
    return static_cast<float>(Counters::ChestOpened::GetEquipmentChestOpenedCount());
}

float ConsumeStaminaEnergyQuest::GetDataCollectionProgress(const Config::QuestRecord&) const {
    // Every spend asks this, so the counter's key is made once.
    static const std::string kEnergySpent =
        Counters::ResourcesSpent::GetSpendResourceKey(Resource::Stamina(StaminaType::Energy, 0));
    return static_cast<float>(RetentionLayer::UserDataCollections::API::GetCounter(kEnergySpent));
}

float PurchaseItemDailyShop::GetDataCollectionProgress(const Config::QuestRecord&) const {
    return static_cast<float>(Counters::PurchaseShop::Daily::GetCount());
}

// Read through "reuseDC" with a baseline of 0, so an account already at level 12 meets a goal of
// 10 at the first check.
float ReachAccountLevelQuest::GetDataCollectionProgress(const Config::QuestRecord&) const {
    return static_cast<float>(Experiences::API::GetAccountLevel());
}

float ReachCombatPowerQuest::GetDataCollectionProgress(const Config::QuestRecord&) const {
    return GameSystem::Operations::StatOperations::GetHighestPower();
}

bool CountUnlockedTalentsQuest::CanTrigger(const QuestDataRecord& questData,
                                           const QuestUpdateFilter& filter) const {
    if (filter.questType != Type()) return false;
    std::vector<int32_t> a = ParametersOf(questData);
    std::vector<int32_t> b = filter.parameters;
    // The shorter list takes the longer one's values where it has none.
    std::vector<int32_t>& shorter = a.size() < b.size() ? a : b;
    // Both references are bound before the loop, so they keep naming the same lists while the
    // shorter one grows.
    const std::vector<int32_t>& longer = a.size() < b.size() ? b : a;
    for (size_t k = shorter.size(); k < longer.size(); ++k) shorter.push_back(longer[k]);
    // Row [1] against event [2] is refused. Row [] against [2] becomes [2] and is accepted; row
    // [1, 2] against [3] pads the event to [3, 2] and is accepted by its size.
    if (a.size() == 1 && b.size() == 1) return static_cast<int8_t>(a[0]) == static_cast<int8_t>(b[0]);
    return true;
}

float CountUnlockedTalentsQuest::GetDataCollectionProgress(const Config::QuestRecord& questConfig) const {
    // With no type named the progress stays 0, so a goal above 0 is not reached although talent
    // events are accepted.
    if (questConfig.parameters.empty()) return 0;
    return static_cast<float>(
        Counters::TalentsUnlocked::Get(static_cast<TalentType>(questConfig.parameters[0])));
}

}  // namespace Game::RetentionLayer::QuestSystems

/*
 * Each function turns its arguments into a counter key and makes one call to the shared user-data
 * counters, either an increase or a read. Where the key depends on a chapter, a resource or a
 * talent type, the writer and the reader build it through the same function, so both reach the
 * same counter.
 */
#include "meta/economy/counters.h"

#include "meta/economy/user_data_collections.h"

namespace Game::GameSystem::Operations::UserDataCollections {
namespace {
using Counters = ::Game::RetentionLayer::UserDataCollections::API;
}  // namespace

void ChestOpened::CountEquipmentChestOpened(int32_t amount) {
    Counters::IncreaseCounter(kKey, amount);
}
int32_t ChestOpened::GetEquipmentChestOpenedCount() {
    return Counters::GetCounter(kKey);
}

std::string CompleteCampaignChapter::GetKey(int32_t chapterId) {
    return "complete-campaign-chapter_" + std::to_string(chapterId);
}
void CompleteCampaignChapter::Count(int32_t chapterId, int32_t amount) {
    Counters::IncreaseCounter(GetKey(chapterId), amount);
}
int32_t CompleteCampaignChapter::GetCount(int32_t chapterId) {
    return Counters::GetCounter(GetKey(chapterId));
}

void PurchaseShop::Daily::Count(int32_t count) {
    Counters::IncreaseCounter(kKey, count);
}
int32_t PurchaseShop::Daily::GetCount() {
    return Counters::GetCounter(kKey);
}

// The type goes in by its enumeration name, so renaming a ResourceType value would start a new
// counter and leave the earlier count unread.
std::string ResourcesSpent::GetSpendResourceKey(const Resource& resource) {
    return "resource_spent_" + platform::EnumName(resource.type) + "_" + resource.id.ToString();
}
// Only the type and the id of the resource are used here. The increase comes from the separate
// amount, and resource.amount is ignored.
void ResourcesSpent::CountSpendResource(const Resource& resource, int32_t amount) {
    Counters::IncreaseCounter(GetSpendResourceKey(resource), amount);
}
int32_t ResourcesSpent::GetSpendResourceCount(const Resource& resource) {
    return Counters::GetCounter(GetSpendResourceKey(resource));
}

std::string TalentsUnlocked::GetKey(RetentionLayer::TalentType type) {
    return "talent-unlocked_" + platform::EnumName(type);
}
void TalentsUnlocked::Count(RetentionLayer::TalentType type, int32_t amount) {
    Counters::IncreaseCounter(GetKey(type), amount);
}
int32_t TalentsUnlocked::Get(RetentionLayer::TalentType type) {
    return Counters::GetCounter(GetKey(type));
}

}  // namespace Game::GameSystem::Operations::UserDataCollections

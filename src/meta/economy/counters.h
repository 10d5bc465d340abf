/*
 * Callers pick a counter by its type and pass plain game values, and the key text stays in this
 * one place. A counter with a single key holds it as a constant, while a counter split by chapter,
 * resource or talent type builds it on each call.
 */
#pragma once

#include <cstdint>
#include <string>

#include "config/types/talent_type.h"
#include "config/values/resource.h"

// The keys of the named counters, one small class per counter.
namespace Game::GameSystem::Operations::UserDataCollections {

struct ChestOpened {
    // Changing this text would point both functions at another counter and leave the earlier count
    // behind.
    static constexpr const char* kKey = "equipment_chest_opened";
    static void CountEquipmentChestOpened(int32_t amount);
    static int32_t GetEquipmentChestOpenedCount();
};

struct CompleteCampaignChapter {
    // "complete-campaign-chapter_3"
    static std::string GetKey(int32_t chapterId);
    static void Count(int32_t chapterId, int32_t amount);
    static int32_t GetCount(int32_t chapterId);
};

struct PurchaseShop {
    struct Daily {
        // The key carries no date, so purchases of different days go to the same counter.
        static constexpr const char* kKey = "purchase-daily-shop";
        static void Count(int32_t count);
        static int32_t GetCount();
    };
};

struct ResourcesSpent {
    // "resource_spent_Stamina_0": the type's name and the id's text; never the amount.
    static std::string GetSpendResourceKey(const Resource& resource);
    static void CountSpendResource(const Resource& resource, int32_t amount);
    static int32_t GetSpendResourceCount(const Resource& resource);
};

struct TalentsUnlocked {
    // "talent-unlocked_Perk"
    static std::string GetKey(RetentionLayer::TalentType type);
    static void Count(RetentionLayer::TalentType type, int32_t amount);
    static int32_t Get(RetentionLayer::TalentType type);
};

}  // namespace Game::GameSystem::Operations::UserDataCollections

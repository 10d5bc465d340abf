#pragma once

#include <cstdint>
#include <functional>
#include <utility>

#include "platform/enums/enum.h"

namespace Game::RetentionLayer {

// The main menu's footer tabs.
enum class MainMenuFooterType : int32_t {
    None = -1,
    Shop = 0,
    Equipment = 1,
    Campaign = 2,
    TalentTree = 3,
    Adventure = 4,
};
ENUM_NAMES(MainMenuFooterType, None, Shop, Equipment, Campaign, TalentTree, Adventure)

// The progression facades' calls into features and screens built later. Each owner fills its
// member when it starts; an empty member means that feature is not there and the call is passed.
struct ProgressionLinks {
    // The fifteen-day quest event's start; it may run twice in one start-up.
    inline static std::function<void()> startSevenDaysQuest;
    // The idle rewards' start; it may run twice in one start-up.
    inline static std::function<void()> startIdleRewards;
    // Unlocks a footer tab of the main menu.
    inline static std::function<void(MainMenuFooterType)> activeFooter;
    // Redraws the campaign view (not awaited).
    inline static std::function<void()> refreshCampaign;
    // The idle reward of a chapter opens.
    inline static std::function<void(int32_t chapterId)> unlockIdleReward;
    // The chapter-pack offer of a chapter opens.
    inline static std::function<void(int32_t chapterId)> unlockChapterPack;

    static void ResetForTesting() {
        startSevenDaysQuest = nullptr;
        startIdleRewards = nullptr;
        activeFooter = nullptr;
        refreshCampaign = nullptr;
        unlockIdleReward = nullptr;
        unlockChapterPack = nullptr;
    }

    template <class F, class... A>
    static void Call(const F& link, A&&... args) {
        if (link) link(std::forward<A>(args)...);
    }
};

}  // namespace Game::RetentionLayer

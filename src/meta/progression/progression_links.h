#pragma once

#include <cstdint>
#include <functional>
#include <utility>

#include "run/mode/ports/main_menu.h"

namespace Game::RetentionLayer {

// The main menu's footer tabs, as the main-menu port names them.
using MainMenuFooterType = ::Game::MainMenuFooterType;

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

#ifndef CLAWRUN_RELEASE
    static void ResetForTesting() {
        startSevenDaysQuest = nullptr;
        startIdleRewards = nullptr;
        activeFooter = nullptr;
        refreshCampaign = nullptr;
        unlockIdleReward = nullptr;
        unlockChapterPack = nullptr;
    }
#endif

    template <class F, class... A>
    static void Call(const F& link, A&&... args) {
        if (link) link(std::forward<A>(args)...);
    }
};

}  // namespace Game::RetentionLayer

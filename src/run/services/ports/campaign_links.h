#pragma once

#include <functional>

#include "core/time/date_time.h"
#include "platform/reactive_property.h"

namespace Game::GameSystem {

// The campaign view's calls into the features its buttons open, each built later by its own
// owner, who fills the member when it starts. An empty opener makes the bar open the feature's
// popup index with the empty state (a labelled stand-in until the owner lands).
struct CampaignLinks {
    // The idle rewards (IdleRewardOperations.ShowPopup): a fresh popup, or the open one refreshed.
    inline static std::function<void()> showIdleRewardPopup;
    // The chapter clear rewards (ChapterClearRewardOperations.ShowChapterRewardPopup).
    inline static std::function<void()> showChapterRewardPopup;
    // The chapter pack offer (ChapterPackOperations.ShowChapterPackPopup).
    inline static std::function<void()> showChapterPackPopup;
    // The privilege cards (PrivilegeCardOperations.OpenPrivilegeCardPopup).
    inline static std::function<void()> openPrivilegeCardPopup;
    // The seven-day quest event (SevenDaysQuestSystems.Operations.OpenPopup).
    inline static std::function<void()> openSevenDayQuestPopup;

    // The chapter packs' timers (ChapterPacks.API.HasPacks, GetPackLeastRemainingTime), filled
    // by the chapter packs at their start-up; empty, no pack timer runs.
    inline static std::function<bool()> hasChapterPacks;
    inline static std::function<Quendar::Core::TickSpan()> packLeastRemainingTime;
    // The mailbox's red dot (Mails.API.HasNotiProperty), filled at its start-up; empty, no mail is waiting.
    inline static std::function<platform::ReactiveProperty<bool>*()> mailHasNotiProperty;

    // Empties every link (the gallery's pages set some and put them back).
    static void Clear() {
        showIdleRewardPopup = nullptr;
        showChapterRewardPopup = nullptr;
        showChapterPackPopup = nullptr;
        openPrivilegeCardPopup = nullptr;
        openSevenDayQuestPopup = nullptr;
        hasChapterPacks = nullptr;
        packLeastRemainingTime = nullptr;
        mailHasNotiProperty = nullptr;
    }
#ifndef CLAWRUN_RELEASE
    static void ResetForTesting() {
        Clear();
    }
#endif
};

}  // namespace Game::GameSystem

#pragma once

#include <cstdint>

#include "run/services/ports/view_controller.h"

namespace Game::GameSystem::CampaignView {

// What the campaign view (ViewIndex::Campaign) opens on: a chapter (its 0-based index, also its key
// in the chapter table) and the days survived shown for it. Equal when both are.
struct State : IViewStateBase {
    int32_t chapterId = 0;
    int32_t chapterSurviveDay = 0;

    State() = default;
    State(int32_t chapter, int32_t surviveDay) : chapterId(chapter), chapterSurviveDay(surviveDay) {}

    friend bool operator==(const State& a, const State& b) noexcept {
        return a.chapterId == b.chapterId && a.chapterSurviveDay == b.chapterSurviveDay;
    }
};

}  // namespace Game::GameSystem::CampaignView

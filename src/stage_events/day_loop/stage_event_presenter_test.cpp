/*
 * Checks the presenter against a recording world, first with no day running and then with a
 * campfire day, comparing the kept history with what the view was given.
 */
#include "stage_events/day_loop/stage_event_presenter.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "run/combat_model/world/recording_combat_world.h"

namespace Game::Gameplay::StageEvents {
namespace {

TEST(StageEventPresenter, KeepsTheStepInTheRunningDayThenSetsUpAndShowsTheView) {
    auto loop = std::make_shared<StageEventStateData>();
    RecordingCombatWorld world;
    StageEventPresenter presenter(loop, world);
    DialogueState step;
    step.description = "between-days";

    // No day running: shown, kept nowhere.
    auto between = presenter.ShowDialogueAsync(step, {});
    ASSERT_TRUE(between.IsCompletedSuccessfully());

    // The presenter shares this loop object, so setting the record here is enough to start a day
    // for it; no new presenter is needed.
    loop->currentStageEventData = std::make_shared<Data>(StageEventType::Campfire);
    step.description = "campfire-intro";
    auto shown = presenter.ShowDialogueAsync(step, {});
    ASSERT_TRUE(shown.IsCompletedSuccessfully());
    // Two steps were shown but one is kept, which proves the first never reached the history.
    ASSERT_EQ(loop->currentStageEventData->dialogueStates.size(), 1u);
    EXPECT_EQ(loop->currentStageEventData->dialogueStates[0].description, "campfire-intro");

    const auto& view = world.RecordedStageEventView();
    EXPECT_EQ(view.Calls(), (std::vector<std::string>{"SetupAsync", "ShowAsync", "SetupAsync", "ShowAsync"}));
    ASSERT_EQ(view.SetupStates().size(), 2u);
    // The view records both showings, so index 1 is the campfire step.
    EXPECT_EQ(view.SetupStates()[1].description, "campfire-intro");
    // Shown through the world, whose alchemist the view's button opens.
    ASSERT_EQ(world.ShownStageEventStates().size(), 2u);
    ASSERT_TRUE(world.ShownStageEventStates()[1].onClickAlchemist);
    // The callback is run by hand, as a press of the button would.
    world.ShownStageEventStates()[1].onClickAlchemist();
    EXPECT_EQ(world.alchemistClicks, 1u);
}

}  // namespace
}  // namespace Game::Gameplay::StageEvents

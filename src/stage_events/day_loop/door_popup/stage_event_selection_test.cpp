/*
 * Drives the door popup through a scripted pointer: doors are built by hand, set up, clicked at
 * their centre and judged by the label text and by the indices that the callback collects in
 * chosen.
 */
#include "stage_events/day_loop/door_popup/stage_event_selection.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/ui/image.h"
#include "platform/ui/scripted_pointer.h"
#include "platform/ui/testing/ui_fixture.h"

namespace Game::Gameplay::Modes::Base::SelectingStageEvent::Door::DoorSelections {
namespace {

using StageEvents::Data;

class DoorPopupTest : public platform::testing::UiFixture {
protected:
    // Builds a door from a 200 by 200 node with an image, a button and a stretched label. The
    // label and button are assigned after the component has been added, so the listener has to be
    // attached by the set-up as well as by enabling.
    StageEventSelection* MakeDoor(platform::Vector2 pos) {
        platform::GameObject* root = Node("Door", nullptr, {0, 0}, {0, 0}, {0, 0}, pos, {200, 200});
        root->AddComponent<platform::Image>();
        auto* button = root->AddComponent<platform::Button>();
        auto* label =
            Node("Label", root, {0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {})->AddComponent<platform::Text>();
        auto* door = root->AddComponent<StageEventSelection>();
        door->eventNameText = label;
        door->button = button;
        return door;
    }
    // Clicks the centre of the door's rectangle and then steps the fixture before the caller
    // checks the result.
    void Click(StageEventSelection* door) {
        pointer.Click(platform::ScriptedPointer::CenterOf(R(&door->gameObject())));
        Step();
    }

    platform::ScriptedPointer pointer;
    std::vector<int32_t> chosen;
};

TEST_F(DoorPopupTest, ADoorShowsItsThreeLinesAndAnswersItsIndexWhileEnabled) {
    auto* door = MakeDoor({100, 100});
    Step();
    auto setup = door->SetupAsync(
        {2, Data(StageEventType::NormalBattle, {10, 11}, false), [this](int32_t i) { chosen.push_back(i); }});
    ASSERT_TRUE(setup.IsCompletedSuccessfully());
    EXPECT_EQ(door->eventNameText->text(), "NormalBattle\n10,11\nFalse");
    Click(door);
    EXPECT_EQ(chosen, std::vector<int32_t>{2});
    door->SetEnabled(false);
    Click(door);
    // The click on the disabled door must add nothing, so the list still holds the single 2.
    EXPECT_EQ(chosen, std::vector<int32_t>{2});
    door->SetEnabled(true);
    Click(door);
    // Exactly one more entry: a listener left over from before the disable would have answered
    // twice and made it three.
    EXPECT_EQ(chosen, (std::vector<int32_t>{2, 2}));

    // An empty index list must keep its line, hence the two line breaks in a row, and a null
    // callback must not hinder the set-up.
    ASSERT_TRUE(door->SetupAsync({0, Data(StageEventType::Campfire, {}, true), nullptr}).IsCompleted());
    EXPECT_EQ(door->eventNameText->text(), "Campfire\n\nTrue");
}

TEST_F(DoorPopupTest, ThePopupSetsUpOneSlotPerDoor) {
    auto* popupObject = Node("Popup", nullptr, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {10, 10});
    auto* popup = popupObject->AddComponent<StageEventSelectingPopup>();
    // Places the doors at x = 100, 350 and 600; the step of 250 exceeds the width of 200, so a
    // click hits one door.
    for (int i = 0; i < 3; ++i)
        popup->selections[static_cast<std::size_t>(i)] = MakeDoor({100.0f + 250 * i, 100});
    Step();
    auto state = std::make_shared<StageEventSelectingPopupState>(
        std::vector<Data>{Data(StageEventType::Campfire), Data(StageEventType::EliteBattle, {4}, false),
                          Data(StageEventType::PoisonGas, {}, true)},
        [this](int32_t i) { chosen.push_back(i); });
    ASSERT_TRUE(popup->SetupAsync(state).IsCompletedSuccessfully());
    EXPECT_EQ(popup->selections[0]->eventNameText->text(), "Campfire\n\nFalse");
    EXPECT_EQ(popup->selections[1]->eventNameText->text(), "EliteBattle\n4\nFalse");
    EXPECT_EQ(popup->selections[2]->eventNameText->text(), "PoisonGas\n\nTrue");
    EXPECT_EQ(popup->selections[2]->state().index, 2);
    // The middle door is clicked because its answer, 1, differs from the default index 0 and so
    // proves that the slot's position was passed on.
    Click(popup->selections[1]);
    EXPECT_EQ(chosen, std::vector<int32_t>{1});
}

}  // namespace
}  // namespace Game::Gameplay::Modes::Base::SelectingStageEvent::Door::DoorSelections

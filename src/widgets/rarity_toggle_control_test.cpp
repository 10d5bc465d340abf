/*
 * Builds a control with an icon and six toggles, then follows the reported events through
 * selecting, deselecting and resetting. Each event is recorded with a copy of the set, so later
 * changes to the control can't alter what was seen.
 */
#include "widgets/rarity_toggle_control.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/scene/game_object.h"
#include "platform/ui/image.h"
#include "platform/ui/selectable.h"
#include "platform/ui/testing/ui_fixture.h"

namespace Game::Widgets {
namespace {

class RarityToggleControlTest : public platform::testing::UiFixture {};

TEST_F(RarityToggleControlTest, MembershipFlipsAndAnEmptiedSetResetsSilently) {
    auto* row = Node("row", nullptr, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {600, 80});
    auto* control = row->AddComponent<RarityToggleControl>();
    control->icon = Node("icon", row, {}, {}, {}, {}, {})->AddComponent<platform::Image>();
    // The position in toggleFilters decides the rarity, so the order of creation matters.
    for (int i = 0; i < 6; ++i) {
        auto* node = Node("toggle" + std::to_string(i), row, {}, {}, {}, {}, {80, 80});
        auto* toggle = node->AddComponent<RarityToggle>();
        toggle->toggle = node->AddComponent<platform::Toggle>();
        control->toggleFilters.push_back(toggle);
    }
    std::vector<std::pair<bool, std::set<Rarity>>> events;
    auto record = [&](bool has, const std::set<Rarity>& filters) { events.push_back({has, filters}); };
    control->Initialize(record);
    control->Initialize(record);  // subscribed once

    control->toggleFilters[2]->toggle->SetIsOn(true);  // Rare
    // A handler subscribed by both Initialize calls would have recorded two events here.
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0], (std::pair<bool, std::set<Rarity>>{true, {Rarity::Rare}}));
    EXPECT_TRUE(control->icon->gameObject().activeSelf());
    // Rare twice, whatever the toggle reports: out again, the row resets, the empty set reported.
    control->OnToggleFilterChange(Rarity::Rare, true);
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[1], (std::pair<bool, std::set<Rarity>>{false, {}}));
    EXPECT_FALSE(control->icon->gameObject().activeSelf());
    // The reset switched the toggle off too, and the count of two above shows that this raised no
    // event of its own.
    EXPECT_FALSE(control->toggleFilters[2]->toggle->isOn());

    control->toggleFilters[0]->toggle->SetIsOn(true);
    control->Reset();  // raises nothing
    // The third event comes from switching toggle 0 on; Reset adds none.
    EXPECT_EQ(events.size(), 3u);
    EXPECT_TRUE(control->Filters().empty());
    EXPECT_FALSE(control->toggleFilters[0]->toggle->isOn());
}

}  // namespace
}  // namespace Game::Widgets

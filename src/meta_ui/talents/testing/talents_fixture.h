#pragma once

// The home on the shipped navigation root with the real view controller and toast, the talent,
// wallet, feature and tutorial records on the real SQLite save, the shipped talent tables, the
// tooltip controller listening to the pointer, the real tutorial overlay, and the talent view's
// readers: what the talent view's tests share. Bodies in talents_fixture.cpp.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "meta_ui/home/main_menu/testing/home_screens_fixture.h"
#include "meta_ui/talents/talent_tree_view.h"
#include "platform/event.h"

namespace Game::Tutorial {
class TutorialsController;
}  // namespace Game::Tutorial

namespace Game::Frontend::UI::View::TalentTrees::Testing {

class TalentTreeFixture : public MetaUI::Home::Testing::HomeScreensFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    // The talent and wallet records on the save file, read as a new start reads them.
    void BindTalentsToSqlite();
    // The player's way in: the chrome entered, then the footer's talent tab (or, under another
    // tutorial's overlay, the tab's opening without the tap).
    void OpenTalentTree(bool byTab = true);
    TalentTreeView* Shown();
    // The row the list shows for a level index, or null.
    Elements::TalentTreeElement* Row(int32_t levelIndex);
    // A tap through the input system at the centre of a node.
    void TapNode(platform::GameObject& node, int frames = 5);
    void TapCore(int32_t levelIndex, int frames = 5);
    void TapPerk(int32_t levelIndex, int frames = 5);
    void TapUnlock(int frames = 5);
    void TapOverlay(int frames = 10);
    bool TooltipShown();
    void SetGold(int32_t amount);
    int32_t Gold();
    nlohmann::json SavedTalents();

    Tutorial::TutorialsController* overlay = nullptr;
    platform::Subscription inputUpdate;
    std::vector<MainMenuFooterType> opened;
};

}  // namespace Game::Frontend::UI::View::TalentTrees::Testing

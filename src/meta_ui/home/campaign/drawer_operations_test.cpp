// The drawer as the bar and the sign-in screen reach it: opened with the empty state, and its
// content refreshed with no state whether it is the open popup or not.
#include "meta_ui/home/campaign/drawer_operations.h"

#include <gtest/gtest.h>

#include <memory>

#include "meta_ui/home/campaign/testing/campaign_fixture.h"
#include "navigation/empty.h"
#include "navigation/popup/base_popup.h"

namespace Game::MetaUI::Home {
namespace {

class RecordingDrawer final : public Navigation::Popup::BasePopup {
public:
    Navigation::Popup::PopupIndex PopupIndex() const override {
        return Navigation::Popup::PopupIndex::Drawer;
    }
    platform::Task<> RefreshAsync(std::shared_ptr<Quendar::Navigation::IPopupState> state,
                                  platform::CancellationToken) override {
        ++refreshes;
        lastStateWasNull = state == nullptr;
        co_return;
    }
    int refreshes = 0;
    bool lastStateWasNull = false;
};

class DrawerOperationsTest : public Testing::CampaignFixture {};

TEST_F(DrawerOperationsTest, OpensWithTheEmptyStateAndRefreshesTheLoadedDrawerShownOrNot) {
    DrawerOperations::OpenPopup({});
    Step();
    ASSERT_EQ(popups->shown.size(), 1u);
    EXPECT_EQ(popups->shown[0].index, GameSystem::PopupIndex::Drawer);
    EXPECT_EQ(popups->shown[0].state, Quendar::Navigation::Empty::Instance());

    auto* holder = platform::CreateUiObject("Drawer");
    auto* drawer = holder->AddComponent<RecordingDrawer>();
    popups->views[GameSystem::PopupIndex::Drawer] = std::shared_ptr<GameSystem::IPopupView>(
        drawer->shared_from_this(), static_cast<GameSystem::IPopupView*>(drawer));
    popups->stack.clear();  // not the open popup
    auto refreshed = DrawerOperations::RefreshPopupAsync({});
    Step();
    EXPECT_TRUE(refreshed.IsCompletedSuccessfully());
    EXPECT_EQ(drawer->refreshes, 1);
    EXPECT_TRUE(drawer->lastStateWasNull);
    popups->views.clear();
    // None loaded: nothing to refresh, no failure.
    auto none = DrawerOperations::RefreshPopupAsync({});
    Step();
    EXPECT_TRUE(none.IsCompletedSuccessfully());
}

}  // namespace
}  // namespace Game::MetaUI::Home

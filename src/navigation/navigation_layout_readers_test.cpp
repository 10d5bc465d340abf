// The screens' root layout: both controllers on it, their anchors bound, the collections read.
#include "navigation/navigation_layout_readers.h"

#include <gtest/gtest.h>

#include "navigation/asset_collection.h"
#include "navigation/popup/popup_controller.h"
#include "navigation/view/view_controller.h"
#include "platform/layout/layout_loader.h"
#include "platform/scene/game_object.h"
#include "platform/ui/testing/ui_fixture.h"

namespace Game::Navigation {
namespace {

// SetUp is the base fixture's own; each test registers readers or loads assets itself. TearDown
// clears both controller singletons and the layout loader before the base fixture is torn down, so
// the next test starts without this one's root.
class NavigationRootTest : public platform::testing::UiFixture {
protected:
    void TearDown() override {
        View::ViewController::ResetForTesting();
        Popup::PopupController::ResetForTesting();
        platform::LayoutLoader::ResetForTesting();
        UiFixture::TearDown();
    }
};

TEST_F(NavigationRootTest, TheRootHoldsBothControllersWithTheirAnchorsAndStartsOnTheGamesCollections) {
    // The readers must be registered before the layout is instantiated, as they are what bind its
    // properties to the controllers.
    RegisterNavigationLayoutReaders();
    platform::GameObject* root = platform::LayoutLoader::Instantiate(kNavigationRootAddress, canvasObject);
    auto* views = root->GetComponent<View::ViewController>();
    auto* popups = root->GetComponent<Popup::PopupController>();
    ASSERT_NE(views, nullptr);
    ASSERT_NE(popups, nullptr);
    // Comparing with the nodes found by path catches an anchor bound to the wrong node, which a
    // null check would let through.
    EXPECT_EQ(views->overlayAnchorParent, platform::FindByPath(root, "Views"));
    EXPECT_EQ(views->worldSpaceAnchorParent, platform::FindByPath(root, "WorldViews"));
    EXPECT_EQ(popups->anchor, platform::FindByPath(root, "Popups"));
    // The singletons must be the very components on this root, not others made on demand.
    EXPECT_EQ(View::ViewController::Instance(), views);
    EXPECT_EQ(Popup::PopupController::Instance(), popups);

    auto viewCollection = View::ViewAssetCollection::LoadAsset(View::kViewCollectionAsset);
    auto popupCollection = Popup::PopupAssetCollection::LoadAsset(Popup::kPopupCollectionAsset);
    ASSERT_FALSE(viewCollection.IsErr()) << *viewCollection.Message;
    ASSERT_FALSE(popupCollection.IsErr()) << *popupCollection.Message;
    // Both initializations are started before any frame runs, and two frames must be enough for
    // both to finish.
    auto viewInit = views->InitializeAsync(viewCollection.Value);
    platform::CancellationTokenSource quit;
    auto popupInit = popups->InitializeAsync(popupCollection.Value, quit.Token());
    Step(2);
    EXPECT_TRUE(viewInit.IsCompletedSuccessfully());
    EXPECT_TRUE(popupInit.IsCompletedSuccessfully());
    quit.Cancel();
}

TEST_F(NavigationRootTest, AMissingCollectionFileFailsNamingIt) {
    // The failure comes back as a Result, not an exception, and its message must contain the
    // requested path.
    auto missing = Quendar::Navigation::BaseAssetCollection<View::ViewIndex>::LoadAsset("Navigation/none");
    ASSERT_TRUE(missing.IsErr());
    EXPECT_NE(missing.Message->find("Navigation/none"), std::string::npos) << *missing.Message;
}

}  // namespace
}  // namespace Game::Navigation

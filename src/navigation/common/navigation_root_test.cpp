// The screens' root layout: both controllers and the toast on it, their parts bound, the collections
// read and every popup row loaded.
#include "navigation/navigation_layout_readers.h"

#include <gtest/gtest.h>

#include "navigation/asset_collection.h"
#include "navigation/common/common_layout_readers.h"
#include "navigation/common/common_popup.h"
#include "navigation/common/testing/common_popups_fixture.h"
#include "navigation/common/toast_notification.h"
#include "navigation/popup/popup_controller.h"
#include "navigation/view/view_controller.h"
#include "platform/layout/layout_loader.h"
#include "platform/scene/game_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scripted_pointer.h"
#include "platform/ui/selectable.h"
#include "platform/ui/testing/ui_fixture.h"
#include "run/mode/ports/common_popup.h"
#include "widgets/control_layout_readers.h"

namespace Game::Navigation {
namespace {

class NavigationRootTest : public platform::testing::UiFixture {
protected:
    // The toast, both controllers and the layout loader keep static state that would reach the
    // next test. It is cleared before the base teardown, while the scene they belong to still
    // exists.
    void TearDown() override {
        Common::ToastNotification::ResetForTesting();
        View::ViewController::ResetForTesting();
        Popup::PopupController::ResetForTesting();
        platform::LayoutLoader::ResetForTesting();
        UiFixture::TearDown();
    }
};

TEST_F(NavigationRootTest, TheRootHoldsBothControllersWithTheirAnchorsAndStartsOnTheGamesCollections) {
    // The three sets of readers are registered before the layout is instantiated, because the
    // loader needs them to build the controllers, the toast and the controls named in it.
    RegisterNavigationLayoutReaders();
    Common::RegisterCommonLayoutReaders();
    Widgets::RegisterControlLayoutReaders();
    platform::GameObject* root = platform::LayoutLoader::Instantiate(kNavigationRootAddress, canvasObject);
    auto* views = root->GetComponent<View::ViewController>();
    auto* popups = root->GetComponent<Popup::PopupController>();
    ASSERT_NE(views, nullptr);
    ASSERT_NE(popups, nullptr);
    // The anchors are references bound by the layout, so they are compared with the objects found
    // by path: a renamed or moved node in the layout fails here.
    EXPECT_EQ(views->overlayAnchorParent, platform::FindByPath(root, "Overlay/Views"));
    EXPECT_EQ(views->worldSpaceAnchorParent, platform::FindByPath(root, "WorldViews"));
    // A world or camera view draws in its own canvas, not in the root's overlay one.
    for (platform::GameObject* node = views->worldSpaceAnchorParent; node && node != root->parent();
         node = node->parent())
        EXPECT_EQ(node->GetComponent<platform::Canvas>(), nullptr) << node->name();
    EXPECT_EQ(popups->anchor, platform::FindByPath(root, "Overlay/Popups"));
    // Instantiating the layout is enough to make these two the shared instances; nothing has been
    // initialized yet.
    EXPECT_EQ(View::ViewController::Instance(), views);
    EXPECT_EQ(Popup::PopupController::Instance(), popups);
    auto* toast = root->GetComponentInChildren<Common::ToastNotification>(true);
    ASSERT_NE(toast, nullptr);
    // Compares the component and not just the node, so the template must both sit at this path and
    // carry a ToastElement.
    EXPECT_EQ(
        toast->settings.stripTemplate,
        platform::FindByPath(root, "Overlay/Toasts/StripTemplate")->GetComponent<Common::ToastElement>());

    auto viewCollection = View::ViewAssetCollection::LoadAsset(View::kViewCollectionAsset);
    auto popupCollection = Popup::PopupAssetCollection::LoadAsset(Popup::kPopupCollectionAsset);
    ASSERT_FALSE(viewCollection.IsErr()) << *viewCollection.Message;
    ASSERT_FALSE(popupCollection.IsErr()) << *popupCollection.Message;
    // Checked on the collection as loaded, before the rows are thinned out below.
    EXPECT_TRUE(popupCollection.Value.collection.count(Popup::PopupIndex::Common));
    // The screens' own popups need readers from above this folder; the common ones load here.
    std::erase_if(popupCollection.Value.collection, [](const auto& entry) {
        // True erases the entry, so the Common and Loading rows are what is left for the
        // controller to load.
        return entry.first != Popup::PopupIndex::Common && entry.first != Popup::PopupIndex::Loading;
    });
    auto viewInit = views->InitializeAsync(viewCollection.Value);
    // Declared before the controller is given its token and cancelled after the last check, so
    // whatever the controller ties to the token lasts through the loads below.
    platform::CancellationTokenSource quit;
    auto popupInit = popups->InitializeAsync(popupCollection.Value, quit.Token());
    Step(2);
    EXPECT_TRUE(viewInit.IsCompletedSuccessfully());
    EXPECT_TRUE(popupInit.IsCompletedSuccessfully());
    for (Popup::PopupIndex index : {Popup::PopupIndex::Common, Popup::PopupIndex::Loading}) {
        // Loads the popup without showing it, which is enough to prove that its layout can be read
        // with the registered readers.
        auto loaded = popups->GetPopupAsync(index);
        Step(2);
        ASSERT_TRUE(loaded.IsCompletedSuccessfully());
        EXPECT_NE(loaded.Result(), nullptr) << platform::EnumName(index);
    }
    quit.Cancel();
}

TEST_F(NavigationRootTest, AMissingCollectionFileFailsNamingIt) {
    // The failure comes back as an error result and not as an exception. Its message must contain
    // the path asked for, so that a log tells which collection is absent.
    auto missing = Quendar::Navigation::BaseAssetCollection<View::ViewIndex>::LoadAsset("Navigation/none");
    ASSERT_TRUE(missing.IsErr());
    EXPECT_NE(missing.Message->find("Navigation/none"), std::string::npos) << *missing.Message;
}

// The popup port on the root's real controller: the popup handed out by a show is the one looked
// up, and closing it by itself leaves the stack empty. A second controller cannot take the port.
class PopupPortTest : public Common::Testing::CommonPopupsFixture {
protected:
    platform::ScriptedPointer pointer;
};

TEST_F(PopupPortTest, AShowGivesThePopupALookupFindsItAndItsOwnCloseEmptiesTheStack) {
    GameSystem::IPopupController& port = GameSystem::Port<GameSystem::IPopupController>::Get();
    std::shared_ptr<GameSystem::IPopupView> found;
    // A popup that was never loaded makes the lookup return false, and the caller's pointer stays
    // null.
    EXPECT_FALSE(port.TryGetPopup(Popup::PopupIndex::ItemInformation, found));  // never loaded
    EXPECT_EQ(found, nullptr);
    // This show hands out the popup with its result. The close state has no action, so a click on
    // the close button falls back to closing the dialog.
    auto shown = port.ShowPopupAndGetAsync(
        Popup::PopupIndex::Common,
        std::make_shared<Game::CommonPopup::State>("Go?", std::nullopt, std::nullopt,
                                                   Game::CommonPopup::ButtonState{"", {}}),
        {});
    Step(30);
    ASSERT_TRUE(shown.IsCompletedSuccessfully());
    std::shared_ptr<GameSystem::IPopupView> popup = shown.Result();
    ASSERT_NE(popup, nullptr);
    ASSERT_TRUE(port.TryGetPopup(Popup::PopupIndex::Common, found));
    // The same object and not an equal one: the show and the lookup must share a single instance.
    EXPECT_EQ(found, popup);
    EXPECT_EQ(port.GetTopPopup(), Popup::PopupIndex::Common);

    // Its own close control hides it through the controller the rules showed it through.
    auto& dialog = dynamic_cast<Common::CommonPopup&>(*popup);
    pointer.Click(
        platform::ScriptedPointer::CenterOf(*platform::AsRect(&dialog.settings.btnHide->gameObject())));
    Step(30);
    // None is what the port reports as the top once nothing is open.
    EXPECT_EQ(port.GetTopPopup(), Popup::PopupIndex::None);
    EXPECT_TRUE(controller->StackedIndices().empty());

    auto* second = platform::GameObject::Create("Second")->AddComponent<Popup::PopupController>();
    // The fixture's controller already holds the port, so the second install must throw. Any
    // exception type is accepted.
    EXPECT_ANY_THROW(second->InstallAsPort());
}

}  // namespace
}  // namespace Game::Navigation

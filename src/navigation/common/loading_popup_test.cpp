// The loading popup through the real popup controller and the client's overlay over it.
#include "navigation/common/loading_popup.h"

#include <gtest/gtest.h>

#include <string>

#include "navigation/asset_collection.h"
#include "navigation/common/common_layout_readers.h"
#include "navigation/common/loading_overlay.h"
#include "navigation/navigation_layout_readers.h"
#include "navigation/popup/popup_controller.h"
#include "platform/assets/asset_catalogue.h"
#include "platform/layout/layout_loader.h"
#include "platform/scene/game_object.h"
#include "platform/tasks/cancellation.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/testing/ui_fixture.h"
#include "run/services/ports/service_port.h"
#include "widgets/control_layout_readers.h"

namespace Game::Navigation::Common {
namespace {

using Popup::PopupIndex;

class LoadingPopupTest : public platform::testing::UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        platform::AssetCatalogue::Main().SetRoot(std::string(CLAWRUN_SOURCE_DIR) + "/assets");
        RegisterNavigationLayoutReaders();
        RegisterCommonLayoutReaders();
        Widgets::RegisterControlLayoutReaders();
        root = platform::LayoutLoader::Instantiate(kNavigationRootAddress);
        controller = root->GetComponent<Popup::PopupController>();
        controller->InstallAsPort();
        auto collection = Popup::PopupAssetCollection::LoadFile(std::string(CLAWRUN_SOURCE_DIR) +
                                                                "/data/Navigation/popups.json");
        ASSERT_FALSE(collection.IsErr());
        auto init = controller->InitializeAsync(collection.Value, quit.Token());
        Step(2);
        ASSERT_TRUE(init.IsCompletedSuccessfully());
    }
    void TearDown() override {
        GameSystem::Port<GameSystem::IPopupController>::ResetForTesting();
        quit.Cancel();
        Popup::PopupController::ResetForTesting();
        platform::LayoutLoader::ResetForTesting();
        UiFixture::TearDown();
    }
    LoadingPopup* Overlay() {
        LoadingPopup* popup = nullptr;
        controller->TryGetPopup(PopupIndex::Loading, popup);
        return popup;
    }
    float Alpha() { return Overlay()->settings.canvasGroup->alpha(); }

    platform::CancellationTokenSource quit;
    platform::GameObject* root = nullptr;
    Popup::PopupController* controller = nullptr;
    LoadingOverlay overlay;
};

TEST_F(LoadingPopupTest, ShowingTwiceLeavesOneOverlayFadedInOnce) {
    auto first = overlay.ShowAsync({});
    Step(3);
    const float partWay = Alpha();
    EXPECT_GT(partWay, 0);
    auto second = overlay.ShowAsync({});  // only a refresh: the fade goes on
    EXPECT_TRUE(second.IsCompletedSuccessfully());
    Step();
    EXPECT_GT(Alpha(), partWay);
    Step(12);
    EXPECT_TRUE(first.IsCompletedSuccessfully());
    EXPECT_FLOAT_EQ(Alpha(), 1);
    EXPECT_EQ(controller->StackedIndices(), (std::vector<PopupIndex>{PopupIndex::Loading}));
    EXPECT_TRUE(Overlay()->settings.rectContent->gameObject().activeSelf());
}

TEST_F(LoadingPopupTest, AHideDuringTheFadeInFadesOutFromWhereItStandsAndTheFirstHideCloses) {
    auto shown = overlay.ShowAsync({});
    Step(3);
    const float partWay = Alpha();
    auto hidden = overlay.HideAsync();
    Step();
    EXPECT_LT(Alpha(), partWay);
    EXPECT_TRUE(shown.IsCompleted());
    Step(12);
    ASSERT_TRUE(hidden.IsCompletedSuccessfully());
    EXPECT_FLOAT_EQ(Alpha(), 0);
    EXPECT_FALSE(Overlay()->settings.rectContent->gameObject().activeSelf());
    EXPECT_FALSE(Overlay()->gameObject().activeSelf());
    EXPECT_TRUE(controller->StackedIndices().empty());

    auto again = overlay.HideAsync();  // not open: nothing happens
    EXPECT_TRUE(again.IsCompletedSuccessfully());
}

TEST_F(LoadingPopupTest, ACancelledHideLeavesTheContentOn) {
    auto shown = overlay.ShowAsync({});
    Step(12);
    platform::CancellationTokenSource source;
    auto hidden = controller->HidePopupAsync(PopupIndex::Loading, source.Token());
    Step(3);
    source.Cancel();
    Step(12);
    EXPECT_TRUE(hidden.IsCanceled());
    EXPECT_TRUE(Overlay()->settings.rectContent->gameObject().activeSelf());
}

}  // namespace
}  // namespace Game::Navigation::Common

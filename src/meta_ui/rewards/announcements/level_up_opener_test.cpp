// The level-up as the experience feature opens it: the real popup on the navigation root's
// controller, the opener's wait ending with the close tap.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "kit/ui/interaction_layout_readers.h"
#include "meta/progression/experiences_api.h"
#include "meta/testing/progression_fixture.h"
#include "meta_ui/rewards/announcements/announcements_layout_readers.h"
#include "meta_ui/rewards/announcements/level_up_popup.h"
#include "navigation/asset_collection.h"
#include "navigation/common/common_layout_readers.h"
#include "navigation/navigation_layout_readers.h"
#include "navigation/popup/popup_controller.h"
#include "platform/assets/asset_catalogue.h"
#include "platform/frame_loop.h"
#include "platform/layout/layout_loader.h"
#include "platform/scene/game_object.h"
#include "platform/screen.h"
#include "platform/tasks/cancellation.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scripted_pointer.h"
#include "platform/ui/selectable.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_system.h"
#include "run/services/ports/service_port.h"
#include "widgets/control_layout_readers.h"

namespace Game::Frontend::UI::Popup {
namespace {

using Navigation::Popup::PopupIndex;
namespace Experiences = RetentionLayer::Experiences;

// Takes the experience data from the progression fixture and puts a real navigation root on top,
// with only the level-up popup in its collection. The test never shows the popup directly: the
// opener reaches it through the controller port.
class LevelUpOpenerTest : public RetentionLayer::Testing::ProgressionFixture {
protected:
    // The order matters: the base fixture installs a controller of its own that is replaced
    // further down, and the layout readers have to be registered before the root layout is
    // instantiated.
    void SetUp() override {
        ProgressionFixture::SetUp();
        platform::Screen::SetSize({1080, 2160});
        platform::UiSystem::Main().fonts().UseFixedAdvance();
        platform::AssetCatalogue::Main().SetRoot(std::string(CLAWRUN_SOURCE_DIR) + "/assets");
        Quendar::Core::Utils::RegisterInteractionLayoutReaders();
        Navigation::RegisterNavigationLayoutReaders();
        Navigation::Common::RegisterCommonLayoutReaders();
        Widgets::RegisterControlLayoutReaders();
        RegisterAnnouncementsLayoutReaders();
        root = platform::LayoutLoader::Instantiate(Navigation::kNavigationRootAddress);
        controller = root->GetComponent<Navigation::Popup::PopupController>();
        controller->InstallAsPort();  // in place of the fixture's recording one
        Navigation::Popup::PopupAssetCollection collection;
        collection.collection[PopupIndex::LevelUp] = kLevelUpPopupAddress;
        auto init = controller->InitializeAsync(collection, quit.Token());
        Run(2);
        ASSERT_TRUE(init.IsCompletedSuccessfully());
    }
    // Pending work is cancelled first, while the controller still exists. The base fixture goes
    // last because the rest was built on it.
    void TearDown() override {
        quit.Cancel();
        Navigation::Popup::PopupController::ResetForTesting();
        platform::LayoutLoader::ResetForTesting();
        ProgressionFixture::TearDown();
    }
    // A frame is 0.01 s, so Run(100) steps one second.
    static void Run(int frames) { platform::FrameLoop::Main().RunFrames(frames, 1.0 / 100); }
    LevelUpPopup* Popup() {
        LevelUpPopup* popup = nullptr;
        controller->TryGetPopup(PopupIndex::LevelUp, popup);
        return popup;
    }

    platform::CancellationTokenSource quit;
    platform::GameObject* root = nullptr;
    Navigation::Popup::PopupController* controller = nullptr;
    platform::ScriptedPointer pointer;
};

TEST_F(LevelUpOpenerTest, TheOpenersWaitEndsWithTheCloseTapWhileThePopupFades) {
    Start();
    Experiences::API::Initialize();
    // The exp at which level 12 starts; the ASSERT below confirms that holding exactly this amount
    // already counts as 12.
    const int32_t exp = Experiences::API::GetAccountLevelInfo(12).previousExp;
    Inventories::SetResource(Resource::Exp(RetentionLayer::ExperienceType::Account, exp));
    ASSERT_EQ(Experiences::API::GetAccountLevel(), 12);

    // This task is the opener's own wait. It has to outlast the celebration and end with the close
    // tap, so it is still pending when the button is up.
    auto waiting = Experiences::Operations::ShowLevelUpUIAsync({});
    Run(100);  // 1 s: celebrating, no close yet
    ASSERT_NE(Popup(), nullptr);
    EXPECT_EQ(Popup()->settings.textLevel->text(), "12");
    EXPECT_FALSE(Popup()->settings.btnClose->gameObject().activeSelf());
    // 3 s in all: the celebration takes 2.6 s, which leaves 0.4 s for opening the popup.
    Run(200);
    ASSERT_TRUE(Popup()->settings.btnClose->gameObject().activeSelf());
    EXPECT_FALSE(waiting.IsCompleted());

    pointer.Click(
        platform::ScriptedPointer::CenterOf(*platform::AsRect(&Popup()->settings.btnClose->gameObject())));
    // 0.02 s into a fade of 0.15 s: enough for the opener to resume, too little for the popup to
    // be gone.
    Run(2);
    EXPECT_TRUE(waiting.IsCompletedSuccessfully());
    EXPECT_TRUE(Popup()->gameObject().activeSelf());  // still fading out
    EXPECT_LT(Popup()->settings.canvasGroup->alpha(), 1);
    // Another 0.2 s outlasts the rest of the fade.
    Run(20);
    EXPECT_FALSE(Popup()->gameObject().activeSelf());
}

}  // namespace
}  // namespace Game::Frontend::UI::Popup

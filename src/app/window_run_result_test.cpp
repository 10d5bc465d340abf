// The window run's end: the stand-in run result operation opens the real run result popup through
// the game's popup controller, and its back button is what ends the window run.
#include "app/window_run_result.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/layout_check.h"
#include "config/loader/loader.h"
#include "navigation/asset_collection.h"
#include "navigation/common/testing/shipped_popup_root.h"
#include "navigation/navigation_layout_readers.h"
#include "navigation/popup/popup_controller.h"
#include "platform/assets/asset_catalogue.h"
#include "platform/assets/file_asset_store.h"
#include "platform/layout/layout_loader.h"
#include "platform/layout/layout_reader.h"
#include "platform/scene/game_object.h"
#include "platform/tasks/cancellation.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scripted_pointer.h"
#include "platform/ui/selectable.h"
#include "platform/ui/testing/ui_fixture.h"
#include "platform/ui/text.h"
#include "run/base_gameplay_mode.h"
#include "run/services/ports/service_port.h"
#include "run_ui/popups/run_result/run_result_popup.h"

namespace Game::App {
namespace {

using Navigation::Popup::PopupIndex;

// Runs the operation against the shipped popup layouts and config tables, so the texts and the
// button path checked below are the real ones.
class WindowRunResultTest : public platform::testing::UiFixture,
                            protected Navigation::Common::Testing::ShippedPopupRoot {
protected:
    // Tables and layout readers come before the root is opened, since its popups are built from
    // layouts that need the readers. The assertion wrapper ends the set-up if opening the root
    // fails.
    void SetUp() override {
        UiFixture::SetUp();
        platform::FileAssetStore store(platform::FileAssetStore::FindDefaultRoot());
        Config::Loader::Install(Config::Loader::BuildSet(store));
        clawrun::RegisterAllLayoutReaders();
        ASSERT_NO_FATAL_FAILURE(OpenShippedRootWithEveryRow());
    }
    // Undoes the set-up from the top down: the root closes while the tables and readers still
    // exist, and the static state is then reset so that it does not leak into other tests.
    void TearDown() override {
        CloseShippedRoot();
        Config::Loader::ResetForTesting();
        platform::LayoutLoader::ResetForTesting();
        UiFixture::TearDown();
    }
};

TEST_F(WindowRunResultTest, TheRunsEndOpensTheResultAndItsBackButtonEndsTheWindow) {
    BaseGameplayModeData run;
    run.chapterId = 1;
    WindowRunResultOperations ends(run, 1);
    EXPECT_FALSE(ends.Opened());
    // Stage 4 is where the run was lost; the texts below therefore expect 3, the last stage
    // completed.
    auto completed = ends.CompleteCampaignAsync(BattleResult(BattleResultOutcome::Lose, 4), {});
    EXPECT_TRUE(completed.IsCompletedSuccessfully());  // the run's state goes on at once
    EXPECT_TRUE(ends.Opened());
    // The popup opens in a detached task, so frames must be stepped before it can be found on top.
    Step(200);
    ASSERT_EQ(controller->GetTopPopup(), PopupIndex::RunResult);
    RunUI::RunResultPopup* popup = nullptr;
    ASSERT_TRUE(controller->TryGetPopup(PopupIndex::RunResult, popup));
    // The stage kept is the last one completed; it is also the record. Nothing was gained.
    EXPECT_EQ(popup->settings.textSurvived->text(), "3 Days");
    EXPECT_EQ(popup->settings.textRecord->text(), "3 Days");
    // The text is compared with its colour tag, as the label holds the raw markup.
    EXPECT_EQ(popup->settings.textChapter->text(), "<#D0C8E0>Chapter1");
    ASSERT_NE(popup->PopupState().accountLevelInfos, nullptr);
    // Two snapshots of the same level are what tells the popup that nothing was gained.
    EXPECT_EQ(popup->PopupState().accountLevelInfos->size(), 2u);
    // Checked before the click, so the later true can only come from the button.
    EXPECT_FALSE(ends.LeftByBack());

    platform::ScriptedPointer pointer;
    auto* back = platform::FindByPath(&popup->gameObject(), "Panel/btn_back");
    ASSERT_NE(back, nullptr);
    // Clicks at the button's centre through the pointer, so the button must really be reachable on
    // screen, not just wired.
    pointer.Click(platform::ScriptedPointer::CenterOf(*platform::AsRect(back)));
    Step(10);
    EXPECT_TRUE(ends.LeftByBack());
    // Leaving must also take the result off the top, not only set the flag.
    EXPECT_NE(controller->GetTopPopup(), PopupIndex::RunResult);
}

}  // namespace
}  // namespace Game::App

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/headless/presented_battle_ports.h"
#include "app/headless/run_harness.h"
#include "app/register_all_bindings.h"
#include "app/scene/battle_scene.h"
#include "app/scene/stand_in_popup.h"
#include "meta/adverts/ads_service.h"
#include "platform/layout/layout_loader.h"
#include "platform/layout/layout_reader.h"
#include "platform/scene/game_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scripted_pointer.h"
#include "platform/ui/testing/ui_fixture.h"
#include "tutorial/overlay/tutorials_controller.h"
#include "widgets/actor_dialogue.h"

namespace Game::App::Scene {
namespace {

using Headless::RunChoiceInput;
using Headless::RunHarness;
using Headless::RunOptions;
using Headless::RunReport;
using Navigation::Popup::PopupIndex;

RunOptions ScriptedFirstRun() {
    RunOptions options;
    options.chapter = 0;
    options.classId = 1;
    options.seed = 1;
    options.runPolicy = Headless::RunPolicyKind::First;
    options.scriptedBattles = true;
    return options;
}

// The screen draws nothing from a run stream and a tap sends what the selector would have been
// sent: the run played by tapping the real buttons is the headless run, day for day.
// Off until the store answerers answer on the scene's popups: tapped, the run reaches day 7's
// blacksmith, whose answerer reads the upgrade popup from the harness's own controller only.
TEST(RunOnScreen, DISABLED_TheSameRunTwoWays) {
    ASSERT_EQ(RunHarness::Prepare([] { RegisterAllBindings(); }), "");
    const RunReport headless = RunHarness::Play(ScriptedFirstRun());
    ASSERT_FALSE(headless.dayLines.empty()) << headless.ResultLine();

    RunOptions screen = ScriptedFirstRun();
    screen.scene = []() -> std::unique_ptr<Headless::IPresentedScene> {
        Headless::InstallPresentedBattleStandIns();
        return BattleScene::WithStageEventView();
    };
    screen.choiceInput = RunChoiceInput::Pointer;
    screen.screenWidth = 540;
    screen.screenHeight = 1080;
    const RunReport tapped = RunHarness::Play(screen);

    EXPECT_EQ(tapped.ResultLine().substr(0, 20), headless.ResultLine().substr(0, 20)) << tapped.ResultLine();
    EXPECT_EQ(tapped.dayLines, headless.dayLines);
    EXPECT_EQ(tapped.loop.hash, headless.loop.hash);
}

// The run's opening speaks through the scene's own overlay, whose steps the pointer taps at their
// click areas: the three lines are shown in order, the overlay ends Finished and hidden, and the
// first day goes on to its end.
TEST(RunOnScreen, TheOpeningsOverlayIsTappedThroughByThePointer) {
    ASSERT_EQ(RunHarness::Prepare([] { RegisterAllBindings(); }), "");
    RunOptions screen = ScriptedFirstRun();
    screen.scene = []() -> std::unique_ptr<Headless::IPresentedScene> {
        Headless::InstallPresentedBattleStandIns();
        return BattleScene::WithStageEventView();
    };
    screen.choiceInput = RunChoiceInput::Pointer;
    screen.screenWidth = 540;
    screen.screenHeight = 1080;
    Tutorial::TutorialsController::ResetModeForTesting();
    std::vector<std::string> lines;
    bool hiddenAfter = false;
    screen.afterFrame = [&](int64_t frame) {
        if (!Tutorial::TutorialsController::IsExist()) return frame < 1200;
        auto* overlay = Tutorial::TutorialsController::Instance();
        const auto& bubble = overlay->settings.actorDialogue->CurrentState();
        if (overlay->IsRunning() && bubble && (lines.empty() || lines.back() != bubble->dialogueLocalizeKey))
            lines.push_back(bubble->dialogueLocalizeKey);
        if (overlay->IsFinish()) hiddenAfter = !overlay->settings.rectContainer->gameObject().activeSelf();
        return frame < 1200;
    };
    const RunReport tapped = RunHarness::Play(screen);
    EXPECT_EQ(lines, (std::vector<std::string>{"tutorial_stage_1", "tutorial_stage_2", "tutorial_stage_3"}));
    EXPECT_EQ(Tutorial::TutorialsController::CurrentMode(), Tutorial::TutorialsController::Mode::Finished);
    EXPECT_TRUE(hiddenAfter);
    EXPECT_FALSE(tapped.dayLines.empty()) << tapped.ResultLine();
}

// A popup with no row of its own gets a stand-in; once the game holds a row for it, the row stays.
TEST(RunOnScreen, AStandInIsReplacedByItsPopupsOwnRow) {
    Navigation::Popup::PopupAssetCollection game;
    game.collection[PopupIndex::ItemInformation] = "layouts/popups/item_information";
    const auto without = StandInPopup::BattleCollection(game);
    EXPECT_EQ(without.collection.at(PopupIndex::ChooseReward),
              StandInPopup::LayoutFor(PopupIndex::ChooseReward));
    EXPECT_EQ(without.collection.at(PopupIndex::ItemInformation), "layouts/popups/item_information");
    game.collection[PopupIndex::ChooseReward] = "layouts/popups/choose_reward";
    EXPECT_EQ(StandInPopup::BattleCollection(game).collection.at(PopupIndex::ChooseReward),
              "layouts/popups/choose_reward");
}

// The advert offer's stand-in takes the offer: its "Watch" button runs the state's watch callback, so
// a reroll by advert plays in the window before the offer's own screen lands.
class StandInWatchTest : public platform::testing::UiFixture {};

TEST_F(StandInWatchTest, TheAdvertOffersWatchButtonRunsItsCallback) {
    auto* canvas = platform::CreateUiObject("Canvas");
    canvas->AddComponent<platform::Canvas>();
    canvas->AddComponent<platform::CanvasScaler>();
    auto* made =
        platform::LayoutLoader::Instantiate(StandInPopup::LayoutFor(PopupIndex::WatchAdsConfirm), canvas);
    auto* popup = made->GetComponent<StandInPopup>();
    auto state = std::make_shared<WatchAdsConfirmationPopup::State>();
    int watched = 0;
    state->onClickWatchAds = [&watched] { ++watched; };
    (void)popup->SetupAsync(state, {});
    Step(2);
    platform::ScriptedPointer pointer;
    pointer.Click(
        platform::ScriptedPointer::CenterOf(*platform::AsRect(platform::FindByPath(made, "Window/Watch"))));
    Step(2);
    EXPECT_EQ(watched, 1);
}

}  // namespace
}  // namespace Game::App::Scene

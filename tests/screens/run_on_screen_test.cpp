#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/headless/presented_battle_ports.h"
#include "app/headless/run_harness.h"
#include "app/register_all_bindings.h"
#include "boot/persistent_root.h"
#include "boot/world/battle_scene.h"
#include "boot/world/stand_in_popup.h"
#include "kit/audio/g_audio.h"
#include "meta/adverts/ads_service.h"
#include "navigation/popup/popup_controller.h"
#include "platform/console.h"
#include "platform/enums/enum.h"
#include "platform/layout/layout_loader.h"
#include "platform/layout/layout_reader.h"
#include "platform/scene/game_object.h"
#include "platform/tasks/cancellation.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scripted_pointer.h"
#include "platform/ui/testing/ui_fixture.h"
#include "run/services/ports/service_port.h"
#include "tutorial/overlay/tutorials_controller.h"
#include "widgets/actor_dialogue.h"

namespace Game::App::Scene {

using namespace Game::Boot::World;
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

RunOptions TappedOnScreen() {
    RunOptions screen = ScriptedFirstRun();
    screen.scene = []() -> std::unique_ptr<Headless::IPresentedScene> {
        Headless::InstallPresentedBattleStandIns();
        return BattleScene::WithStageEventView();
    };
    screen.choiceInput = RunChoiceInput::Pointer;
    screen.screenWidth = 540;
    screen.screenHeight = 1080;
    return screen;
}

// The screen draws nothing from a run stream, a tap sends what the selector would have been sent
// and the headless answerers claim what the popups' buttons can: the run played by tapping the
// real buttons, its popups on the scene's own controller, is the headless run, day line for day
// line, to the same holdings and hash.
TEST(RunOnScreen, TheTappedRunIsTheHeadlessRun) {
    ASSERT_EQ(RunHarness::Prepare([] { RegisterAllBindings(); }), "");
    const RunReport headless = RunHarness::Play(ScriptedFirstRun());
    ASSERT_FALSE(headless.dayLines.empty()) << headless.ResultLine();

    // Nothing set the interface sounds up: each tapped choice clicks on the run's own silent player,
    // which goes with the run.
    ASSERT_EQ(Quendar::Audio::GAudio::Player(), nullptr);
    const RunReport tapped = RunHarness::Play(TappedOnScreen());
    EXPECT_EQ(Quendar::Audio::GAudio::Player(), nullptr);

    EXPECT_EQ(tapped.loop.result, headless.loop.result) << tapped.ResultLine();
    EXPECT_EQ(tapped.dayLines, headless.dayLines);
    EXPECT_EQ(tapped.itemIds, headless.itemIds);
    EXPECT_EQ(tapped.perkIds, headless.perkIds);
    EXPECT_EQ(tapped.loop.hash, headless.loop.hash)
        << std::hex << tapped.loop.hash << " " << headless.loop.hash;

    // Each claim on a popup that is still a stand-in ("BlacksmithStore:upgrade 0") was its
    // stand-in's answer and has its marker line, in order; a popup with its own row has none. (A
    // follow-up that the answer opening it deals with, the collector's item chooser, is marked too.)
    auto rows = Boot::ReadNavigationCollections();
    ASSERT_FALSE(rows.IsErr()) << *rows.Message;
    const auto popups = StandInPopup::BattleCollection(rows.Value.popups);
    std::vector<std::string> expected;
    for (const auto& day : tapped.loop.days)
        for (const auto& claim : day.claims) {
            const std::string name = claim.substr(0, claim.find(':'));
            const auto index = platform::EnumParse<Navigation::Popup::PopupIndex>(name);
            if (popups.collection.at(index) == StandInPopup::LayoutFor(index))
                expected.push_back("stand-in popup " + name + " answered");
        }
    size_t matched = 0;
    for (const auto& marker : tapped.loop.standIns) {
        const std::string name = marker.substr(15, marker.find(' ', 15) - 15);
        const auto index = platform::EnumParse<Navigation::Popup::PopupIndex>(name);
        EXPECT_EQ(popups.collection.at(index), StandInPopup::LayoutFor(index)) << marker;
        if (matched < expected.size() && marker == expected[matched]) ++matched;
    }
    EXPECT_EQ(matched, expected.size());
    EXPECT_TRUE(headless.loop.standIns.empty());
}

// The run's opening speaks through the scene's own overlay, whose steps the pointer taps at their
// click areas: the three lines are shown in order, the overlay ends Finished and hidden, and the
// first day goes on to its end.
TEST(RunOnScreen, TheOpeningsOverlayIsTappedThroughByThePointer) {
    ASSERT_EQ(RunHarness::Prepare([] { RegisterAllBindings(); }), "");
    RunOptions screen = TappedOnScreen();
    Tutorial::TutorialsController::ResetModeForTesting();
    std::vector<std::string> lines;
    bool hiddenAfter = false;
    screen.afterFrame = [&](int64_t frame) {
        if (!Tutorial::TutorialsController::IsExist()) return frame < 900;
        auto* overlay = Tutorial::TutorialsController::Instance();
        const auto& bubble = overlay->settings.actorDialogue->CurrentState();
        if (overlay->IsRunning() && bubble && (lines.empty() || lines.back() != bubble->dialogueLocalizeKey))
            lines.push_back(bubble->dialogueLocalizeKey);
        if (overlay->IsFinish()) hiddenAfter = !overlay->settings.rectContainer->gameObject().activeSelf();
        return frame < 900;
    };
    const RunReport tapped = RunHarness::Play(screen);
    EXPECT_EQ(lines, (std::vector<std::string>{"tutorial_stage_1", "tutorial_stage_2", "tutorial_stage_3"}));
    EXPECT_EQ(Tutorial::TutorialsController::CurrentMode(), Tutorial::TutorialsController::Mode::Finished);
    EXPECT_TRUE(hiddenAfter);
    EXPECT_FALSE(tapped.dayLines.empty()) << tapped.ResultLine();
}

// A run stopped at any frame lets its scene go cleanly: whatever the day was doing (the opening's
// overlay, a line typing, the choices flying in, a battle's clips) is abandoned with the scene and
// nothing of it runs on afterwards. The stop frames fall in the opening's overlay, the first day's
// show and its battle.
TEST(RunOnScreen, ARunStoppedAtAnyFrameEndsStoppedAndItsSceneGoesQuietly) {
    ASSERT_EQ(RunHarness::Prepare([] { RegisterAllBindings(); }), "");
    for (const int64_t stop : {150, 300, 450, 600, 750, 900, 1050, 1200, 1350, 1500, 1800, 2400}) {
        SCOPED_TRACE(stop);
        RunOptions screen = TappedOnScreen();
        Tutorial::TutorialsController::ResetModeForTesting();
        screen.afterFrame = [stop](int64_t frame) { return frame < stop; };
        platform::ConsoleCapture console;
        const RunReport tapped = RunHarness::Play(screen);
        EXPECT_EQ(tapped.loop.result, Gameplay::StageEvents::Headless::DayLoopResult::Stopped)
            << tapped.ResultLine();
        EXPECT_EQ(tapped.loop.frames, stop);
        EXPECT_EQ(console.Texts(platform::ConsoleLevel::Exception), std::vector<std::string>{});
    }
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

// The stand-ins alone on the game's popup controller, as the scene starts it.
class StandInTest : public platform::testing::UiFixture {
protected:
    using PopupController = Navigation::Popup::PopupController;
    using PopupIndex = Navigation::Popup::PopupIndex;

    void SetUp() override {
        UiFixture::SetUp();
        Navigation::Popup::PopupAssetCollection collection;
        for (const PopupIndex index : {PopupIndex::WatchAdsConfirm, PopupIndex::MerchantStore})
            collection.collection[index] = StandInPopup::LayoutFor(index);
        controller = PopupController::Instance();
        controller->anchor = Node("Popups", nullptr, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
        auto init = controller->InitializeAsync(collection, quit.Token());
        Step();
        ASSERT_TRUE(init.IsCompletedSuccessfully());
    }
    void TearDown() override {
        StandInPopup::AnswerWith({});
        GameSystem::Port<GameSystem::IPopupController>::ResetForTesting();
        quit.Cancel();
        PopupController::ResetForTesting();
        UiFixture::TearDown();
    }
    StandInPopup* Show(PopupIndex index, std::shared_ptr<GameSystem::IPopupState> state) {
        auto task = controller->ShowPopupAsync(index, std::move(state), {});
        for (int i = 0; i < 10 && !task.IsCompleted(); ++i) Step();
        EXPECT_TRUE(task.IsCompletedSuccessfully());
        StandInPopup* popup = nullptr;
        controller->TryGetPopup(index, popup);
        return popup;
    }
    void Tap(platform::Vector2 at) {
        pointer.Down(at);
        Step();
        pointer.Up(at);
        Step(2);
    }

    PopupController* controller = nullptr;
    platform::CancellationTokenSource quit;
    platform::ScriptedPointer pointer;
};

// Nobody answers the advert offer: a person sees its panel, whose Watch button asks for the
// advert (the panel stays for the advert's own answer) and a tap beside it closes it.
TEST_F(StandInTest, AnUnansweredAdvertOfferWatchesByItsButtonAndClosesByATap) {
    int watched = 0;
    auto offer = std::make_shared<WatchAdsConfirmationPopup::State>();
    offer->onClickWatchAds = [&watched] { ++watched; };
    StandInPopup* popup = Show(PopupIndex::WatchAdsConfirm, offer);
    ASSERT_NE(popup, nullptr);
    platform::GameObject* watch = popup->gameObject().FindChild("Watch");
    ASSERT_NE(watch, nullptr);
    ASSERT_TRUE(watch->activeInHierarchy());
    Tap(platform::ScriptedPointer::CenterOf(*platform::AsRect(watch)));
    EXPECT_EQ(watched, 1);
    EXPECT_EQ(controller->GetTopPopup(), PopupIndex::WatchAdsConfirm);
    Tap({540, 1900});
    EXPECT_EQ(watched, 1);
    EXPECT_EQ(controller->GetTopPopup(), PopupIndex::None);

    // An offer without the callback, or another popup's state, has no Watch button.
    offer->onClickWatchAds = nullptr;
    EXPECT_FALSE(Show(PopupIndex::WatchAdsConfirm, offer)->gameObject().FindChild("Watch")->activeSelf());
    EXPECT_FALSE(Show(PopupIndex::MerchantStore, std::make_shared<GameSystem::IPopupState>())
                     ->gameObject()
                     .FindChild("Watch")
                     ->activeSelf());
}

// A stand-in that its answerer takes says so in the one marker line; one it declines says nothing.
TEST_F(StandInTest, AnAnsweredStandInLogsItsMarkerLineAndADeclinedOneStaysAPanel) {
    std::vector<PopupIndex> asked;
    StandInPopup::AnswerWith([&asked](PopupIndex index, std::shared_ptr<GameSystem::IPopupState> state,
                                      GameSystem::IPopupController& popups) {
        asked.push_back(index);
        EXPECT_EQ(popups.GetTopPopupState(), state);
        return index == PopupIndex::MerchantStore;
    });
    platform::ConsoleCapture console;
    auto offer = std::make_shared<WatchAdsConfirmationPopup::State>();
    offer->onClickWatchAds = [] {};
    StandInPopup* declined = Show(PopupIndex::WatchAdsConfirm, offer);
    EXPECT_TRUE(declined->gameObject().FindChild("Watch")->activeSelf());
    StandInPopup* answered = Show(PopupIndex::MerchantStore, std::make_shared<GameSystem::IPopupState>());
    EXPECT_FALSE(answered->gameObject().FindChild("Watch")->activeSelf());
    EXPECT_EQ(asked, (std::vector<PopupIndex>{PopupIndex::WatchAdsConfirm, PopupIndex::MerchantStore}));
    EXPECT_EQ(console.Texts(platform::ConsoleLevel::Log),
              (std::vector<std::string>{"stand-in popup MerchantStore answered"}));
}

}  // namespace
}  // namespace Game::App::Scene

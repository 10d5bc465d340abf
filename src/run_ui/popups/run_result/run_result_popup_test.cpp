// The run result popup from its shipped row, through the real popup controller and the scripted
// pointer: the bar timings worked out by hand, the outcome looks, the buttons held until the bars
// have filled, and the reward taps through the rules' resource port.
#include "run_ui/popups/run_result/run_result_popup.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "kit/ui/interaction_layout_readers.h"
#include "navigation/asset_collection.h"
#include "navigation/common/common_layout_readers.h"
#include "navigation/common/testing/shipped_popup_root.h"
#include "navigation/navigation_layout_readers.h"
#include "navigation/popup/popup_controller.h"
#include "platform/assets/asset_catalogue.h"
#include "platform/console.h"
#include "platform/frame_loop.h"
#include "platform/layout/layout_loader.h"
#include "platform/layout/layout_reader.h"
#include "platform/scene/game_object.h"
#include "platform/tasks/cancellation.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scripted_pointer.h"
#include "platform/ui/selectable.h"
#include "platform/ui/slider.h"
#include "platform/ui/testing/ui_fixture.h"
#include "platform/ui/text.h"
#include "run/player_record_controller.h"
#include "run/services/ports/player_profile_popup_state.h"
#include "run/services/ports/recording_ports.h"
#include "run/services/ports/service_port.h"
#include "run_ui/popups/run_result/container_progress.h"
#include "run_ui/popups/run_result/run_result_layout_readers.h"
#include "widgets/container_economy.h"
#include "widgets/economy_element.h"

namespace Game::RunUI {
namespace {

using Game::BattleResultOutcome;
using GameSystem::LevelInfo;
using Navigation::Popup::PopupIndex;
using State = GameSystem::RunResultPopupState;
using Segment = ContainerProgress::Segment;

// (level, current of previous to next)
LevelInfo L(int32_t level, int32_t current, int32_t previous, int32_t next, bool max = false) {
    // The order changes here: LevelInfo takes next before previous, while the helper's arguments
    // read in rising order.
    return {level, current, next, previous, max};
}

struct PlanCase {
    const char* name;
    std::vector<LevelInfo> infos;
    std::vector<Segment> plan;
};

// A later sweep's share is the experience gained inside its level over the snapshot's total. In
// "three levels" the second sweep gets 0.9 * (200 - 150) / 200 = 0.225 s, and the last, back on
// the full base, 1.0 * (230 - 200) / 230, about 0.13 s. "within one level" shows the first sweep
// unscaled at 1.0 s. In "the top level on the way" the plan stops at the first snapshot marked
// max, so index 3 is never a target.
TEST(ContainerProgressPlanTest, SegmentsFollowTheLevelsOnTheWay) {
    const std::vector<PlanCase> cases = {
        {"no gain", {L(3, 120, 100, 150), L(3, 120, 100, 150)}, {}},
        {"starts at the top", {L(9, 0, 0, 0, true), L(9, 0, 0, 0, true)}, {}},
        {"within one level", {L(3, 120, 100, 150), L(3, 140, 100, 150)}, {{1, 1.0f, true, false}}},
        {"three levels",
         {L(3, 120, 100, 150), L(3, 150, 100, 150), L(4, 200, 150, 200), L(5, 230, 200, 260)},
         {{1, 1.0f, false, false}, {2, 0.225f, false, false}, {3, 30.0f / 230.0f, true, false}}},
        // Ends on a threshold: the one before the last ends softly on the full base, the last jumps.
        {"ends on a threshold",
         {L(3, 120, 100, 150), L(3, 150, 100, 150), L(4, 200, 150, 200), L(5, 200, 200, 260)},
         {{1, 1.0f, false, false}, {2, 0.25f, true, false}, {3, 0.0f, true, false}}},
        {"the top level on the way",
         {L(3, 120, 100, 150), L(3, 150, 100, 150), L(4, 200, 150, 200, true), L(4, 230, 150, 200, true)},
         {{1, 1.0f, false, false}, {2, 0, false, true}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto plan = ContainerProgress::PlanSegments(c.infos);
        // Has to be fatal, because the loop below indexes both plans by the same position.
        ASSERT_EQ(plan.size(), c.plan.size());
        for (size_t i = 0; i < plan.size(); ++i) {
            EXPECT_EQ(plan[i].target, c.plan[i].target);
            // Compared with a tolerance because the bases come from repeated float arithmetic.
            EXPECT_NEAR(plan[i].duration, c.plan[i].duration, 1e-5);
            EXPECT_EQ(plan[i].outQuad, c.plan[i].outQuad);
            EXPECT_EQ(plan[i].toMaxLevel, c.plan[i].toMaxLevel);
        }
    }
}

// The base falls by 0.1 per sweep, so a long enough climb uses it up. Level n ends at 10 * n
// experience here, which keeps the shares easy to work out.
TEST(ContainerProgressPlanTest, AfterTenMiddleSegmentsTheBaseIsSpentAndTheyJump) {
    std::vector<LevelInfo> infos{L(1, 0, 0, 10)};
    for (int level = 1; level <= 13; ++level)
        infos.push_back(L(level, level * 10, (level - 1) * 10, level * 10));
    // The run ends inside level 14, not on a threshold, so the last sweep is the one that eases
    // out. With the start and 13 full levels this makes 15 snapshots and 14 sweeps.
    infos.push_back(L(14, 135, 130, 140));
    const auto plan = ContainerProgress::PlanSegments(infos);
    ASSERT_EQ(plan.size(), 14u);
    EXPECT_FLOAT_EQ(plan[0].duration, 1.0f);
    // Index 9 has base 1.0 - 9 * 0.1 = 0.1 and share (100 - 90) / 100, so it lasts about 0.01 s.
    // Index 10 is left unchecked: its base is about zero and float rounding decides the sign.
    // Index 11 is clearly below, at -0.1.
    EXPECT_GT(plan[9].duration, 0.0f);   // base 0.1 (in floats, a hair above)
    EXPECT_LE(plan[11].duration, 0.0f);  // base at or below zero
    EXPECT_TRUE(plan.back().outQuad);
}

// Runs the popup as the game does, through the controller and the pointer. Only the resource port
// is replaced by a recorder, so a test can read which calls a tap caused.
class RunResultPopupTest : public platform::testing::UiFixture,
                           protected Navigation::Common::Testing::ShippedPopupRoot {
protected:
    // The readers are registered and the resource port installed before the root is opened, since
    // the popup's layout needs the first and its initialization already calls the second.
    void SetUp() override {
        UiFixture::SetUp();
        Quendar::Core::Utils::RegisterInteractionLayoutReaders();
        Navigation::Common::RegisterCommonLayoutReaders();
        RegisterRunResultLayoutReaders();
        GameSystem::Port<GameSystem::IResourceOperations>::Install(resources);
        ASSERT_NO_FATAL_FAILURE(OpenShippedRoot({PopupIndex::RunResult}));
    }
    // Goes backwards through SetUp: the root closes while the port is still installed, and the
    // loader is reset after that.
    void TearDown() override {
        CloseShippedRoot();
        GameSystem::Port<GameSystem::IResourceOperations>::ResetForTesting();
        platform::LayoutLoader::ResetForTesting();
        UiFixture::TearDown();
    }

    // Chapter, stage and record differ from one another, so a text showing the wrong number fails.
    std::shared_ptr<State> Make(BattleResultOutcome outcome) {
        auto state = std::make_shared<State>();
        state->outcome = outcome;
        state->chapterIndex = 3;
        state->stage = 7;
        state->maxStage = 12;
        state->resources = {Resource::Currency(RetentionLayer::CurrencyType::Gold, 250),
                            Resource::Currency(RetentionLayer::CurrencyType::Diamond, 5)};
        // The account bar makes the sweeps of the "three levels" case, 1.0 + 0.225 + 0.13 = about
        // 1.36 s, while the class bar makes a single one of 1.0 s. The account bar therefore
        // decides when the buttons start to answer, and a wait of 2.2 s covers everything.
        state->accountLevelInfos = std::make_shared<const std::vector<LevelInfo>>(std::vector<LevelInfo>{
            L(3, 120, 100, 150), L(3, 150, 100, 150), L(4, 200, 150, 200), L(5, 230, 200, 260)});
        state->classLevelInfos = std::make_shared<const std::vector<LevelInfo>>(
            std::vector<LevelInfo>{L(2, 40, 20, 80), L(2, 60, 20, 80)});
        // Counts the calls and notes whether the token received can be cancelled at all, then
        // finishes at once so that no test has to wait for a menu.
        state->SetBackToMainMenu([this](platform::CancellationToken token) {
            ++backs;
            backCancellable = token.CanBeCanceled();
            return platform::CompletedTask();
        });
        return state;
    }
    platform::Task<> Show(std::shared_ptr<State> state, platform::CancellationToken token = {}) {
        return GameSystem::Port<GameSystem::IPopupController>::Get().ShowPopupAsync(PopupIndex::RunResult,
                                                                                    std::move(state), token);
    }
    // Looks the popup up anew on each call and gives null when the controller does not fill it in,
    // so a test has to show the popup first.
    RunResultPopup* Popup() {
        RunResultPopup* popup = nullptr;
        controller->TryGetPopup(PopupIndex::RunResult, popup);
        return popup;
    }
    // Advances in 5 ms frames, short enough to land inside a sweep of 0.13 s. Adding 0.5 rounds
    // the count to the nearest frame, so 0.3 s gives 60 frames even if the division comes out a
    // hair below.
    void Fine(double seconds) {
        for (int i = 0; i < static_cast<int>(seconds / 0.005 + 0.5); ++i)
            platform::FrameLoop::Main().RunFrames(1, 0.005);
    }
    // Clicks at the centre of the part's rectangle instead of calling its handler, so a popup that
    // is not interactable really does ignore it. The two frames after it let the click take
    // effect.
    void Tap(platform::Component& part) {
        pointer.Click(platform::ScriptedPointer::CenterOf(*platform::AsRect(&part.gameObject())));
        Step(2);
    }
    ContainerProgress::Progress& Account() {
        return Popup()->settings.containerProgress->settings.accountLevel;
    }

    platform::ScriptedPointer pointer;
    // Created with the fixture, so it exists when SetUp installs it.
    std::shared_ptr<GameSystem::RecordingResourceOperations> resources =
        std::make_shared<GameSystem::RecordingResourceOperations>();
    int backs = 0;
    bool backCancellable = false;
};

// Follows the account bar through its three sweeps by reading the level text at times chosen from
// the durations worked out above.
TEST_F(RunResultPopupTest, AWinShowsItsTextsAndTheBarsFillLevelByLevel) {
    auto shown = Show(Make(BattleResultOutcome::Win));
    Step(2);
    auto& s = Popup()->settings;
    EXPECT_EQ(s.textChapter->text(), "<#FDE582>Chapter3");
    EXPECT_EQ(s.textTitleSurvived->text(), "<#FDE582>Days Survived:");
    EXPECT_EQ(s.textSurvived->text(), "7 Days");
    EXPECT_EQ(s.textTitleRecord->text(), "<#FDE582>Personal Record");
    EXPECT_EQ(s.textRecord->text(), "12 Days");
    EXPECT_TRUE(s.decorWinState->activeSelf());
    EXPECT_TRUE(s.starEffect->gameObject().activeSelf());

    // The first segment: 120 to 150 of level 3 in 1.0 s, linear.
    Fine(0.5);
    EXPECT_EQ(Account().textLevel->text(), "3");
    // The slider counts from the level's own start: 120 - 100 = 20 to 150 - 100 = 50, so halfway
    // it stands at 35. The tolerance takes up the frames already run by Step.
    EXPECT_NEAR(Account().slider->value(), 35, 2);
    Fine(0.6);  // into the second: level 4, 0.225 s
    EXPECT_EQ(Account().textLevel->text(), "4");
    Fine(0.3);  // into the third: level 5, about 0.13 s
    EXPECT_EQ(Account().textLevel->text(), "5");
    Fine(0.3);
    EXPECT_EQ(Account().textCurrent->text(), "230/260");
    // The text keeps the running total while the slider is relative to the level: 230 - 200 = 30
    // out of 260 - 200 = 60.
    EXPECT_FLOAT_EQ(Account().slider->value(), 30);
    EXPECT_FLOAT_EQ(Account().slider->maxValue(), 60);
    EXPECT_TRUE(shown.IsCompletedSuccessfully());
    EXPECT_TRUE(s.alphaPopup->interactable());
    EXPECT_FALSE(Popup()->settings.containerProgress->IsPlaying());
}

// The same tap is made twice, once while the bars are filling and once when they are done, and
// only the second may count.
TEST_F(RunResultPopupTest, ButtonsAnswerOnlyAfterTheBarsAndBackRunsTheCallbackOnTheExitToken) {
    auto shown = Show(Make(BattleResultOutcome::Lose));
    Step(2);
    auto* back = platform::FindByPath(&Popup()->gameObject(), "Panel/btn_back");
    ASSERT_NE(back, nullptr);
    Fine(0.5);
    Tap(*back->GetComponent<platform::Button>());
    EXPECT_EQ(backs, 0);
    EXPECT_EQ(controller->GetTopPopup(), PopupIndex::RunResult);
    Fine(1.5);
    // The two waits add up to 2 s, past the 1.36 s the account bar needs, so the popup must have
    // opened to the pointer by now.
    ASSERT_TRUE(shown.IsCompletedSuccessfully());
    Tap(*back->GetComponent<platform::Button>());
    // Gives the closing and the detached callback some frames to run before they are checked.
    Step(10);
    EXPECT_EQ(backs, 1);
    EXPECT_TRUE(backCancellable);
    EXPECT_NE(controller->GetTopPopup(), PopupIndex::RunResult);
}

// The order matters: the unknown outcome comes last, so the look it must leave untouched is the
// one set by the Abandon round.
TEST_F(RunResultPopupTest, LoseAndAbandonShareTheLoseLookAndAnUnknownOutcomeKeepsThePreviousOne) {
    for (auto outcome : {BattleResultOutcome::Lose, BattleResultOutcome::Abandon}) {
        auto shown = Show(Make(outcome));
        Fine(2.2);
        ASSERT_TRUE(shown.IsCompletedSuccessfully());
        auto& s = Popup()->settings;
        EXPECT_EQ(s.textChapter->text(), "<#D0C8E0>Chapter3");
        EXPECT_EQ(s.textTitleRecord->text(), "<#D0C8E0>Personal Record");
        EXPECT_FALSE(s.decorWinState->activeSelf());
        EXPECT_FALSE(s.starEffect->gameObject().activeSelf());
        auto hidden = controller->HidePopupAsync(PopupIndex::RunResult);
        Step(5);
    }
    platform::ConsoleCapture log;
    auto state = Make(BattleResultOutcome::Exception);
    // Differs from the 3 used so far, so a text that was rewritten would show. "Chapter3" below
    // proves that the text step returned early.
    state->chapterIndex = 9;
    auto shown = Show(state);
    Fine(2.2);
    EXPECT_TRUE(log.Contains(platform::ConsoleLevel::Error, "Type not supported"));
    EXPECT_EQ(Popup()->settings.textChapter->text(), "<#D0C8E0>Chapter3");
    EXPECT_FALSE(Popup()->settings.decorWinState->activeSelf());
}

// ContainerProgress::ShowAsync completes at once while it counts as playing, so a flag left set by
// the cancelled run would keep the next one from animating.
TEST_F(RunResultPopupTest, ACancelledShowingStillAnimatesTheBarsOnTheNext) {
    platform::CancellationTokenSource first;
    auto shown = Show(Make(BattleResultOutcome::Win), first.Token());
    Fine(0.3);
    first.Cancel();
    Step(3);
    EXPECT_FALSE(Popup()->settings.containerProgress->IsPlaying());
    auto hidden = controller->HidePopupAsync(PopupIndex::RunResult);
    Step(5);
    auto again = Show(Make(BattleResultOutcome::Win));
    Fine(0.5);
    EXPECT_TRUE(Popup()->settings.containerProgress->IsPlaying());
    // Half a second in, the bar is back in its first sweep at level 3, so the second showing
    // started from the beginning and not from where the first broke off.
    EXPECT_EQ(Account().textLevel->text(), "3");
    Fine(1.7);
    EXPECT_EQ(Account().textCurrent->text(), "230/260");
}

// Goes through a tap that is granted, one that is refused, and then the record button.
TEST_F(RunResultPopupTest, RewardTapsAskTheResourcePortAndTheRecordOpensTheProfile) {
    auto state = Make(BattleResultOutcome::Win);
    auto record = std::make_shared<PlayerRecordController>(nullptr);
    state->recordController = record;
    auto shown = Show(state);
    Fine(2.2);
    ASSERT_TRUE(shown.IsCompletedSuccessfully());
    std::vector<Widgets::EconomyElement*> cells;
    for (auto* cell :
         Popup()->settings.containerEconomy->gameObject().GetComponentsInChildren<Widgets::EconomyElement>())
        cells.push_back(cell);
    ASSERT_EQ(cells.size(), 2u);
    EXPECT_EQ(cells[1]->gameObject().name(), "reward_1");
    Tap(*cells[1]->settings.btnOnClick);
    ASSERT_EQ(resources->infoCalls.size(), 1u);
    EXPECT_EQ(resources->infoCalls[0].call, "TryShowInfo");
    // The amount tells the cells apart: 5 belongs to the second reward, 250 to the first.
    EXPECT_EQ(resources->infoCalls[0].resource.amount, 5);
    // Refused: the selection is taken back and the tooltip hidden.
    resources->tryShowInfoResult = Quendar::Core::Result<>::Err("no placer");
    // Setting up and showing may already have hidden the tooltip, so only the increase caused by
    // this tap is compared.
    const int hides = resources->hides;
    Tap(*cells[0]->settings.btnOnClick);
    EXPECT_EQ(resources->hides, hides + 1);

    auto popups = std::make_shared<GameSystem::RecordingPopupController>();
    // Swapped in only now because showing the popup needed the real controller. OnClickRecord
    // looks the port up at each click, so the recorder receives the request.
    GameSystem::Port<GameSystem::IPopupController>::Install(popups);
    Tap(*platform::FindByPath(&Popup()->gameObject(), "Panel/btn_profile")->GetComponent<platform::Button>());
    auto profile = popups->LastState<GameSystem::PlayerProfilePopupState>(PopupIndex::PlayerProfile);
    ASSERT_NE(profile, nullptr);
    EXPECT_EQ(profile->RecordController, record);
    GameSystem::Port<GameSystem::IPopupController>::ResetForTesting();
}

}  // namespace
}  // namespace Game::RunUI

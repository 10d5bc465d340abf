// The shipped stage-event screen driven through its real buttons: a tap sends the option's index
// once, an actor's line is skipped by a tap, blocked rows wait for their release, the log opens a
// day per stage and replays a history, and the fortune banner holds the dialogue.
#include "run_ui/stage_event/stage_event_view.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "config/loader/loader.h"
#include "config/tables/battle/passive_config.h"
#include "kit/addresses/art_coverage_check.h"
#include "kit/audio/g_audio.h"
#include "kit/input/g_input_manager.h"
#include "kit/localization/localize_utility.h"
#include "platform/assets/file_asset_store.h"
#include "platform/console.h"
#include "platform/frame_loop.h"
#include "platform/layout/layout_loader.h"
#include "platform/particles/particle_system.h"
#include "platform/particles/ui_particle.h"
#include "platform/scene/game_object.h"
#include "platform/skeleton/animation_state.h"
#include "platform/skeleton/skeleton_graphic.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/list/virtual_list.h"
#include "platform/ui/scripted_pointer.h"
#include "platform/ui/selectable.h"
#include "platform/ui/testing/ui_fixture.h"
#include "platform/ui/text.h"
#include "run/services/ports/features_api.h"
#include "run/services/ports/recording_ports.h"
#include "run/services/ports/service_port.h"
#include "run/services/ports/shared_timer_api.h"
#include "run_ui/stage_event/container_choice.h"
#include "run_ui/stage_event/container_dialogue.h"
#include "run_ui/stage_event/container_illust.h"
#include "run_ui/stage_event/dialogue_outcome_collection.h"
#include "run_ui/stage_event/stage_event_content.h"
#include "run_ui/stage_event/stage_event_layout_readers.h"
#include "stage_events/contract/stage_event_table.h"
#include "stage_events/dialogue/dialogue_system.h"
#include "widgets/item_icon_element.h"

namespace Game::RunUI {
namespace {

using Gameplay::StageEvents::ChoiceIndex;
using Gameplay::StageEvents::DialogueChoiceType;
using Gameplay::StageEvents::DialogueState;

// Records the values of the options it is handed, in order, and completes at once, so a test can
// read what a tap sent right after it.
struct Selector final : ISelectorAsync<ChoiceIndex> {
    std::vector<int32_t> chosen;
    platform::Task<> SelectAsync(const std::vector<ChoiceIndex>& options,
                                 platform::CancellationToken) override {
        for (auto o : options) chosen.push_back(o.value);
        co_return;
    }
};

// The interface sounds played, as the boot's player would hear them.
struct HeardSfx final : Quendar::Audio::ISfxPlayer {
    // Kept in order of playing, so a test can check both which sound came and that no further one
    // followed.
    std::vector<Quendar::Audio::CoreSfxId> played;
    void PlayAudio(Quendar::Audio::CoreSfxId id) override { played.push_back(id); }
};

// Builds the real screen from its layout for each test and drives it with frames and pointer
// clicks. The members are shared by the helpers: Narrator points its steps at `selector`, Show
// reports through `shown`, and Tap uses `pointer`.
class StageEventViewTest : public platform::testing::UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        // The recording player goes in before the screen is made, so sounds are caught from the
        // first click on.
        Quendar::Audio::GAudio::Initialize(sfx);
        // The readers must be known before the next line instantiates the layout; otherwise its
        // components could not be read.
        RegisterStageEventLayoutReaders();
        // The factory returns the world's interface; the tests need the view itself for its
        // settings and state.
        view = dynamic_cast<StageEventView*>(MakeStageEventView(*canvasObject));
        ASSERT_NE(view, nullptr);
        view->InitializeAsync({}).Forget();
        Step();
    }
    void TearDown() override {
        view = nullptr;
        Step(2);
        platform::LayoutLoader::ResetForTesting();
        Quendar::Audio::GAudio::ResetForTesting();
        UiFixture::TearDown();
    }
    void Run(float seconds) {
        // Time passes in whole frames of 1/60 s, and the added half rounds to the nearest: 0.6 s
        // is 36 frames and 0.15 s is 9.
        platform::FrameLoop::Main().RunFrames(static_cast<int>(seconds * 60 + 0.5f), 1.0 / 60);
    }

    // A merchant step with one plain text option per entry of `indexes`. The entries are the
    // values the selector is to receive, not positions in the row, so {4, 7, 9} makes three
    // buttons that send 4, 7 and 9. An empty list makes a step without options, to which a test
    // adds its own.
    DialogueState Narrator(int32_t stage, std::vector<int32_t> indexes,
                           DialogueState::DialogTag tag = DialogueState::DialogTag::Dialog) {
        DialogueState d;
        d.type = StageEventType::Merchant;
        d.stage = stage;
        d.description = "dialogue_merchant_greeting";
        d.dialogTag = tag;
        // Points at the fixture's selector, so choices from successive steps gather in one list.
        d.choiceSelector = &selector;
        for (int32_t i : indexes)
            d.choices.emplace_back(DialogueChoiceType::ExecutionText, i, "choice_" + std::to_string(i));
        return d;
    }
    // Sets the step up and shows it; the show's end is recorded.
    void Show(const DialogueState& d) {
        // Cleared for each step, so a true value left by the step before cannot pass for this
        // one's end.
        shown = false;
        // Switched on before the set-up, since the log measures its cells on an active object.
        view->gameObject().SetActive(true);
        view->SetupAsync(StageEventViewState{d, {}}, {}).Forget();
        // The lambda is a coroutine and captures nothing: captures would die with the temporary
        // closure while the coroutine still runs, whereas the two pointers passed as parameters
        // are kept in its frame.
        [](StageEventView* v, bool* done) -> platform::Task<> {
            co_await v->ShowAsync({});
            *done = true;
        }(view, &shown)
                                                 .Forget();
    }
    ChoiceElement* Button(int i) {
        // Looks up the current row at each call, so after another Show it gives the new row's
        // button; at() throws when the row has no such button.
        return view->settings.containerChoice->CurrentRow()->settings.elements.at(i);
    }
    void Tap(ChoiceElement* button) {
        // Goes through the pointer rather than the handler, so a button that is switched off or
        // covered does not react.
        pointer.Click(platform::ScriptedPointer::CenterOf(*button->settings.rectContent));
        Step();
    }
    size_t Headers() {
        size_t n = 0;
        // Header and line cells share one list; the cast succeeds for headers, and the comparison
        // adds 1 or 0.
        for (const auto& c : view->settings.containerDialogue->cells())
            n += dynamic_cast<NextDayHeaderState*>(c.get()) != nullptr;
        return n;
    }

    std::shared_ptr<HeardSfx> sfx = std::make_shared<HeardSfx>();
    StageEventView* view = nullptr;
    Selector selector;
    platform::ScriptedPointer pointer;
    bool shown = false;
};

TEST_F(StageEventViewTest, ATapSendsTheOptionsIndexOnceAndTheRowSitsCentred) {
    Show(Narrator(0, {4, 7, 9}));
    // Longer than the row's rise of 0.45 s, so the buttons have stopped and take taps.
    Run(0.6f);
    EXPECT_TRUE(shown);
    EXPECT_FLOAT_EQ(platform::AsRect(&Button(0)->gameObject())->anchoredPosition().x, -350);
    EXPECT_FLOAT_EQ(platform::AsRect(&Button(2)->gameObject())->anchoredPosition().x, 350);
    EXPECT_TRUE(view->settings.containerChoice->Interactable());
    Tap(Button(1));
    // The middle button sends its option's own index, 7, and not its place in the row, 1.
    EXPECT_EQ(selector.chosen, (std::vector<int32_t>{7}));
    // The accepted tap clicked.
    EXPECT_EQ(sfx->played, std::vector<Quendar::Audio::CoreSfxId>{Quendar::Audio::CoreSfxId::OnButtonClick});
    // The row switched off on the accepted tap: a second one chooses nothing, and is not heard.
    Tap(Button(1));
    // The whole row is off after an accepted tap, not just the tapped button.
    Tap(Button(2));
    EXPECT_EQ(selector.chosen, (std::vector<int32_t>{7}));
    EXPECT_EQ(sfx->played.size(), 1u);
    // The next step's row takes taps again.
    Show(Narrator(0, {2}));
    Run(0.6f);
    // A single button stands at the middle: -320 / 2 + 320 / 2 = 0.
    EXPECT_FLOAT_EQ(platform::AsRect(&Button(0)->gameObject())->anchoredPosition().x, 0);
    Tap(Button(0));
    EXPECT_EQ(selector.chosen, (std::vector<int32_t>{7, 2}));
}

TEST_F(StageEventViewTest, ABlockedRowStaysOffThroughASkipUntilItIsReleased) {
    // The two flags are combined: an ordinary line whose row stays blocked after it has been
    // shown.
    const auto tag = DialogueState::DialogTag::Dialog | DialogueState::DialogTag::ChoiceWithBlock;
    Show(Narrator(1, {0, 1}, tag));
    Run(0.6f);
    EXPECT_TRUE(shown);
    // The show has ended and yet the row is off: the end of the show does not lift the block.
    EXPECT_FALSE(view->settings.containerChoice->Interactable());
    EXPECT_FLOAT_EQ(Button(0)->darkenIntensity(), 0.5f);
    // This is the call the view makes on a skip; the tap after it proves that completing the row
    // at once does not release it either.
    view->settings.containerChoice->OnShowImmediate();
    Tap(Button(0));
    EXPECT_TRUE(selector.chosen.empty());
    EXPECT_FLOAT_EQ(Button(0)->settings.rectContent->localScale().x, ChoiceElement::kHeldScale);
    view->UnblockChoice();
    // Released: it brightens and grows back to its plain look.
    Run(0.1f);
    // 0.1 s after the release the darkening is still on its way out, so the change is gradual and
    // not a jump.
    EXPECT_GT(Button(0)->darkenIntensity(), 0);
    Run(0.3f);
    EXPECT_FLOAT_EQ(Button(0)->darkenIntensity(), 0);
    EXPECT_NEAR(Button(0)->settings.rectContent->localScale().x, 1, 1e-4);
    Tap(Button(0));
    EXPECT_EQ(selector.chosen, (std::vector<int32_t>{0}));
}

// Covers the skip from both sides: the first press cancels the running show and completes it, and
// later presses find nothing to cancel. The warning text is the sign of a skip, so the test counts
// warnings.
TEST_F(StageEventViewTest, ATapDuringAnActorsLineCompletesItOnceAndANarratorLineCannotBeSkipped) {
    platform::ConsoleCapture console;
    DialogueState d = Narrator(0, {0});
    // A valid actor state is what makes the view treat the step as an actor's line, and so as one
    // a tap may skip.
    d.actorState = ActorState::Left(500, ActorState::Emotion::Normal);
    d.dialogTag = DialogueState::DialogTag::Actor;
    Show(d);
    Step(3);
    ASSERT_FALSE(shown);
    // The press handler needs this state as well as the actor flag; without it the press below
    // would do nothing.
    ASSERT_EQ(view->settings.containerDialogue->CurrentDialogState, ContainerDialogue::CurrentState::Running);
    // Raised at the input manager, past the pointer; the view ignores the position, so the numbers
    // do not matter.
    Quendar::Core::GInputManager::OnPressed().Invoke({10, 10});
    Step(2);
    EXPECT_TRUE(shown);
    EXPECT_FALSE(view->isShowingActorDialogue());
    EXPECT_EQ(console.Texts(platform::ConsoleLevel::Warning),
              (std::vector<std::string>{"Cancelling dialogue!"}));
    // The line is complete and its flag cleared, so this press may restart the idle countdown but
    // brings no second warning.
    Quendar::Core::GInputManager::OnPressed().Invoke({10, 10});
    Step(2);
    EXPECT_EQ(console.Texts(platform::ConsoleLevel::Warning).size(), 1u);

    // A narrator line is whole as soon as its cell is built: nothing to skip.
    Show(Narrator(0, {0}));
    Run(0.6f);
    EXPECT_TRUE(shown);
    EXPECT_EQ(console.Texts(platform::ConsoleLevel::Warning).size(), 1u);
}

// The caller's token also cancels the linked skip token, so the parts stop just as they do on a
// tap. The difference is that the outer token is cancelled too, and then the show must end
// cancelled and not complete itself.
TEST_F(StageEventViewTest, TheCallersCancellationEndsTheShowCancelledAndIsNoSkip) {
    platform::ConsoleCapture console;
    DialogueState d = Narrator(0, {0});
    d.actorState = ActorState::Left(500, ActorState::Emotion::Normal);
    d.dialogTag = DialogueState::DialogTag::Actor;
    view->gameObject().SetActive(true);
    // Set up and shown by hand, because Show passes an empty token and keeps no task to look at.
    view->SetupAsync(StageEventViewState{d, {}}, {}).Forget();
    platform::CancellationTokenSource caller;
    auto show = view->ShowAsync(caller.Token());
    Step(3);
    caller.Cancel();
    Step(2);
    ASSERT_TRUE(show.IsCompleted());
    EXPECT_TRUE(show.IsCanceled());
    // Nothing awaits this task, so its cancellation is marked as seen here.
    show.MarkObserved();
    // No skip warning: the cancellation did not take the branch that completes the line.
    EXPECT_TRUE(console.Texts(platform::ConsoleLevel::Warning).empty());
}

TEST_F(StageEventViewTest, TheLogOpensADayPerStageAndReplaysAHistory) {
    platform::ConsoleCapture console;
    // The first line opens a day, also at stage 0; a second line of that stage adds no header.
    Show(Narrator(0, {0}));
    Run(0.6f);
    Show(Narrator(0, {0}));
    Run(0.6f);
    Show(Narrator(1, {0}));
    Run(0.6f);
    // Header, line and line for stage 0, then header and line for stage 1.
    EXPECT_EQ(view->settings.containerDialogue->cells().size(), 5u);
    EXPECT_EQ(Headers(), 2u);
    const auto& log = *view->settings.containerDialogue;
    ASSERT_GE(log.currentIndexTitle(), 0);
    EXPECT_EQ(log.settings.titles.at(static_cast<size_t>(log.currentIndexTitle()))->text(),
              "Day 1: " + LocalizeUtility::GetLocalizeString(LocalizeUtility::STAGE_EVENT, "Merchant"));
    // Every built cell has its measured height; a size past the end is an error and 0.
    for (const auto& c : view->settings.containerDialogue->cells()) EXPECT_GE(c->CellSize(), 75);
    platform::VirtualList& list = *view->settings.containerDialogue->settings.scroller;
    // With five cells the last valid index is 4, so 5 is the first one out of range.
    EXPECT_FLOAT_EQ(view->settings.containerDialogue->GetCellViewSize(list, 5), 0);
    const auto errors = console.Texts(platform::ConsoleLevel::Error);
    EXPECT_EQ(std::count(errors.begin(), errors.end(), "Out of range"), 1);

    // Disposed, then a replayed history of three days: one header per stage, naming the event;
    // the stage is left alone, so the next live line opens a day.
    view->Dispose();
    EXPECT_EQ(view->currentStage(), -1);
    // Four lines over the stages 1, 1, 2 and 3 give three headers and seven cells; the repeated
    // stage 1 adds no header of its own.
    view->InsertDialogue({Narrator(1, {0}), Narrator(1, {0}), Narrator(2, {0}), Narrator(3, {0})});
    EXPECT_EQ(view->settings.containerDialogue->cells().size(), 7u);
    EXPECT_EQ(Headers(), 3u);
    auto* header = dynamic_cast<NextDayHeaderState*>(view->settings.containerDialogue->cells()[0].get());
    ASSERT_NE(header, nullptr);
    // Searching from position 0 backwards can match only at the start, so this checks the prefix
    // and leaves the event's name free.
    EXPECT_EQ(header->title.rfind("Day 1: ", 0), 0u);
    EXPECT_FALSE(view->gameObject().activeSelf());
    // The replay's last day was also stage 3, yet the live line opens a fourth header, since the
    // view's stage is still -1 after Dispose.
    Show(Narrator(3, {0}));
    Run(0.6f);
    EXPECT_EQ(Headers(), 4u);
}

TEST_F(StageEventViewTest, TheFortuneBannerHoldsTheDialogue) {
    struct Case {
        FortuneType fortune;
        float seconds;
    };
    // The Fortune flag is what makes the banner play; the last check of this test leaves it out.
    const auto tag = DialogueState::DialogTag::Dialog | DialogueState::DialogTag::Fortune;
    ContainerFortune& banner = *view->settings.containerFortune;
    // The seconds are each fortune's hold plus the fade of 0.15: 1.5 + 0.15 for lucky, 1.15 + 0.15
    // for bad, and the fade alone for normal.
    for (const Case& c :
         {Case{FortuneType::Lucky, 1.65f}, Case{FortuneType::Bad, 1.3f}, Case{FortuneType::Normal, 0.15f}}) {
        // The banner is driven without the view, so no dialogue or row takes part in the timing.
        banner.Setup({tag, c.fortune});
        bool done = false;
        [](ContainerFortune* f, bool* end) -> platform::Task<> {
            co_await f->OnShowAsync({});
            *end = true;
        }(&banner, &done)
                                                  .Forget();
        // The end is bracketed by 0.05 s on either side: for lucky the banner must still run at
        // 1.6 s and be done at 1.7 s.
        Run(c.seconds - 0.05f);
        EXPECT_FALSE(done) << static_cast<int>(c.fortune);
        Run(0.1f);
        EXPECT_TRUE(done) << static_cast<int>(c.fortune);
        if (c.fortune == FortuneType::Lucky) {
            // The absolute value is taken so that a lean to either side passes.
            EXPECT_EQ(std::abs(banner.leanDegrees()), 50);
        }
    }
    // The lucky banner grows from a sliver and turns upright from its lean, its sparkles flying
    // meanwhile; the bad one shrinks from 1.5 without them; both are gone at the end, and so are
    // the sparkles.
    auto* rect = banner.settings.rectContent;
    ASSERT_NE(banner.settings.particleLucky, nullptr);
    ASSERT_NE(banner.settings.alphaParticle, nullptr);
    auto* sparkles = banner.settings.particleLucky->gameObject().GetComponent<platform::ParticleSystem>();
    ASSERT_NE(sparkles, nullptr);
    banner.Setup({tag, FortuneType::Lucky});
    // The set-up alone puts the banner at the start of its motion, before any show begins.
    EXPECT_FLOAT_EQ(rect->localScale().x, 0);
    EXPECT_FLOAT_EQ(std::abs(rect->localEulerAngles().z), 50);
    EXPECT_FLOAT_EQ(banner.settings.rectGlowTextLucky->localScale().x, 0);
    EXPECT_FLOAT_EQ(banner.settings.alphaParticle->alpha(), 0);
    banner.OnShowAsync({}).Forget();
    // Past the entrance but well inside the lucky hold of 1.5 s, so the banner must stand still at
    // full size.
    Run(0.7f);
    EXPECT_NEAR(rect->localScale().x, 1, 1e-3);
    EXPECT_NEAR(rect->localEulerAngles().z, 0, 1e-3);
    EXPECT_NEAR(banner.settings.rectGlowTextLucky->localScale().x, 1, 1e-3);
    EXPECT_FLOAT_EQ(banner.settings.alphaContent->alpha(), 1);
    EXPECT_FLOAT_EQ(banner.settings.alphaParticle->alpha(), 1);
    EXPECT_TRUE(sparkles->isPlaying());
    EXPECT_FALSE(sparkles->isPaused());
    EXPECT_GT(sparkles->particleCount(), 0u);
    // 1.8 s in all, beyond the 1.65 s the lucky banner lasts.
    Run(1.1f);
    EXPECT_FLOAT_EQ(banner.settings.alphaContent->alpha(), 0);
    EXPECT_FLOAT_EQ(banner.settings.alphaParticle->alpha(), 0);
    EXPECT_TRUE(sparkles->isPaused());
    banner.Setup({tag, FortuneType::Bad});
    EXPECT_FLOAT_EQ(rect->localScale().x, 1.5f);
    banner.OnShowAsync({}).Forget();
    Run(0.5f);
    EXPECT_NEAR(rect->localScale().x, 1, 1e-3);
    EXPECT_FLOAT_EQ(banner.settings.alphaParticle->alpha(), 0);
    // The sparkles were paused at the end of the lucky banner and the bad one must not start them
    // again.
    EXPECT_TRUE(sparkles->isPaused());
    Run(1);
    EXPECT_FLOAT_EQ(banner.settings.alphaContent->alpha(), 0);
    // Without the tag nothing waits.
    banner.Setup({DialogueState::DialogTag::Dialog, FortuneType::Lucky});
    // Complete on return, without a frame having run, although the fortune is lucky: the missing
    // tag decides.
    EXPECT_TRUE(banner.OnShowAsync({}).IsCompleted());
}

TEST_F(StageEventViewTest, TheAlchemistButtonFollowsTheFeatureOnceAndOpensTheWorldsAlchemist) {
    // None installed: closed.
    EXPECT_FALSE(view->settings.alchemistButton->gameObject().activeSelf());
    // Grants the one mechanic the view asks about and denies the rest.
    struct Open final : GameSystem::IFeaturesApi {
        bool IsHasMechanic(RetentionLayer::FeaturesType type) const override {
            return type == RetentionLayer::FeaturesType::UnlockAlchemist;
        }
    };
    GameSystem::Port<GameSystem::IFeaturesApi>::Install(std::make_shared<Open>());
    // The fixture's view was initialised before the service was installed, so a second one is
    // needed to meet it.
    auto* second = dynamic_cast<StageEventView*>(MakeStageEventView(*canvasObject));
    second->InitializeAsync({}).Forget();
    // Taken out before the check, to show that the answer was stored at initialisation and not
    // asked again.
    GameSystem::Port<GameSystem::IFeaturesApi>::ResetForTesting();
    // The first screen is switched off, so the second is the one left to take the click.
    view->gameObject().SetActive(false);
    Step();
    // Decided at initialisation: the port going later changes nothing.
    ASSERT_TRUE(second->settings.alchemistButton->gameObject().activeSelf());
    int opened = 0;
    // The callback travels in the state; the button calls whatever the latest set-up stored.
    second->SetupAsync(StageEventViewState{Narrator(1, {0}), [&opened] { ++opened; }}, {}).Forget();
    pointer.Click(platform::ScriptedPointer::CenterOf(
        *platform::AsRect(&second->settings.alchemistButton->gameObject())));
    Step();
    EXPECT_EQ(opened, 1);
}

TEST_F(StageEventViewTest, TheHintPointsAboveEachShownButtonAndATapTakesOnlyItsOwnSetAway) {
    Show(Narrator(0, {4, 7, 9}));
    Run(0.6f);
    auto* cursors = Tutorial::CursorController::Instance();
    // The cursor controller is shared, so the test compares with the height it finds and does not
    // assume an empty stack.
    const size_t before = cursors->StackSize();
    view->ToggleCursor(true);
    ASSERT_EQ(cursors->StackSize(), before + 1);
    const auto positions = view->settings.containerChoice->CurrentRow()->GetElementCursorPositions();
    ASSERT_EQ(positions.size(), 3u);
    const auto centre = Button(1)->settings.rectContent->position();
    // 200 is the rules' cursor raise above the button's centre.
    EXPECT_FLOAT_EQ(positions[1].y, centre.y + 200);
    // One button's width and one gap: 320 + 30.
    EXPECT_FLOAT_EQ(positions[2].x - positions[1].x, 350);
    // A set pushed over the view's stays when the tap removes the view's own.
    cursors->RunAsync({Tutorial::CursorController::ViewIndex::Empty, {}, 0}).Forget();
    Quendar::Core::GInputManager::OnPressed().Invoke({1, 1});
    // The view's own set and the later one made two above `before`; the press removed one of them.
    EXPECT_EQ(cursors->StackSize(), before + 1);
    cursors->DisposeCurrentStackAsync().Forget();
    Tutorial::CursorController::ResetForTesting();
}

// An option's chances are its button's stat rows, in order: a gain's row with the rising arrow, a
// loss's with the falling one (a row with both flags rises, one with neither has none), each
// arrow fading in while it slides from 80 below or above into place; a leave button keeps its
// description and shows no rows.
TEST_F(StageEventViewTest, AnOptionsStatRowsShowOnItsButtonWithTheirArrows) {
    using Factory = Gameplay::StageEvents::DialogueSystem::Outcome::Factory;
    using Pattern = Factory::StatTagPattern;
    // The stat, modifier and value are the same in each row; key and flags alone differ, so
    // differences on screen come from the flags.
    const auto row = [](const char* key, int32_t tags) {
        return Factory::FromChoiceStatCustom(StatType::None, TokenModifierType::None, 0.5f,
                                             TokenValueType::Percentage, key, Pattern::ValueKey, tags);
    };
    // Made without options, so that the outcome and the leave option below are buttons 0 and 1.
    DialogueState d = Narrator(3, {});
    d.choices.emplace_back(DialogueChoiceType::Outcome, 0, "choose-item-button-title-1",
                           std::vector<DialogueState::OutcomeRow>{
                               row("copy", Factory::GreenValueColor | Factory::IncreaseArrowIcon),
                               row("lost", Factory::RedValueColor | Factory::DecreaseArrowIcon),
                               row("both", Factory::IncreaseArrowIcon | Factory::DecreaseArrowIcon),
                               row("plain", Factory::None)});
    d.choices.emplace_back(DialogueChoiceType::Leave, 1, "leave", "walk on");
    Show(d);
    Step();
    ChoiceElement* outcome = Button(0);
    ASSERT_NE(outcome->settings.statCollection, nullptr);
    EXPECT_TRUE(outcome->settings.statCollection->gameObject().activeSelf());
    EXPECT_FALSE(outcome->settings.desText->gameObject().activeSelf());
    const auto& rows = outcome->settings.statCollection->elements;
    // At least four, since the collection may hold more row widgets than the option uses.
    ASSERT_GE(rows.size(), 4u);
    struct Expected {
        std::string arrow;
        float startY;
    };
    // Rising arrows start below their place and falling ones above it. The third row has both
    // flags and must look like the first; the fourth has none and so an empty address.
    const std::vector<Expected> expected{{ChoiceStatElement::kIncreaseArrow, -80},
                                         {ChoiceStatElement::kDecreaseArrow, 80},
                                         {ChoiceStatElement::kIncreaseArrow, -80},
                                         {"", 0}};
    const auto stats = d.choices[0].outcomes;
    for (size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(i);
        auto* stat = dynamic_cast<ChoiceStatElement*>(rows[i]);
        ASSERT_NE(stat, nullptr);
        EXPECT_TRUE(stat->gameObject().activeSelf());
        EXPECT_EQ(stat->arrowAddress(), expected[i].arrow);
        EXPECT_EQ(stat->iconModifier->gameObject().activeSelf(), !expected[i].arrow.empty());
        // Without an arrow there is no start place or fade to check.
        if (expected[i].arrow.empty()) continue;
        EXPECT_FLOAT_EQ(platform::AsRect(&stat->iconModifier->gameObject())->anchoredPosition().x, -15);
        EXPECT_FLOAT_EQ(platform::AsRect(&stat->iconModifier->gameObject())->anchoredPosition().y,
                        expected[i].startY);
        // One frame after the show the arrow still stands at its start and is fully clear; the end
        // of the motion is checked further down.
        EXPECT_FLOAT_EQ(stat->iconModifier->color().a, 0);
    }
    // The rows' texts, in the outcome's order, as the dialogue formats them.
    const auto formatted =
        Gameplay::StageEvents::DialogueSystem::Outcome::Parse::GetChoiceStatCustomStates(stats);
    ASSERT_EQ(formatted.size(), 4u);
    for (size_t i = 0; i < formatted.size(); ++i)
        EXPECT_EQ(rows[i]->settings.title->text(), formatted[i].text);
    EXPECT_NE(formatted[0].text.find("<"), std::string::npos);  // the gain comes coloured

    Run(1.6f);
    // The fourth row is left out, as it has no arrow to slide.
    for (size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        auto* stat = dynamic_cast<ChoiceStatElement*>(rows[i]);
        EXPECT_NE(stat->iconModifier->sprite(), nullptr);
        EXPECT_FLOAT_EQ(stat->iconModifier->color().a, 1);
        EXPECT_NEAR(platform::AsRect(&stat->iconModifier->gameObject())->anchoredPosition().y, 0, 1e-3);
    }
    EXPECT_TRUE(Button(1)->settings.desText->gameObject().activeSelf());
    EXPECT_FALSE(Button(1)->settings.statCollection->gameObject().activeSelf());
    EXPECT_EQ(Button(1)->settings.desText->text(),
              LocalizeUtility::GetLocalizeString(LocalizeUtility::STAGE_EVENT, "walk on"));

    // A button reused for an option without rows shows none.
    Show(Narrator(4, {0}));
    // A step takes another row than the one before it, so one show alone would not come back to
    // the button that held the stat rows.
    Show(Narrator(5, {0}));
    Run(0.6f);
    EXPECT_FALSE(Button(0)->settings.statCollection->gameObject().activeSelf());
}

// Every event of the shipped event table, told with its picture and every kind of option on its
// art (outcome rows with both arrows among them), loads all it asks for: no key fails. And the
// screen's address list, which the content check holds against the art map, has art for each.
TEST_F(StageEventViewTest, EveryShippedEventsDayFindsAllItsArt) {
    using Factory = Gameplay::StageEvents::DialogueSystem::Outcome::Factory;
    const auto row = [](int32_t tags) {
        return Factory::FromChoiceStatCustom(StatType::None, TokenModifierType::None, 0.5f,
                                             TokenValueType::Percentage, "copy",
                                             Factory::StatTagPattern::ValueKey, tags);
    };
    platform::ConsoleCapture console;
    std::vector<StageEventType> types;
    int32_t stage = 0;
    for (const auto& record : Gameplay::StageEvents::kStageEventTable) {
        // None is a table entry without a day to tell, so it is neither shown nor asked for art.
        if (record.type == StageEventType::None) continue;
        types.push_back(record.type);
        SCOPED_TRACE(platform::EnumName(record.type));
        // The stage rises with each event, so each one opens a day of its own in the log.
        DialogueState first =
            Narrator(++stage, {}, DialogueState::DialogTag::Dialog | DialogueState::DialogTag::Illustrator);
        first.type = record.type;
        // The six kinds of option are spread over two steps of three buttons; together they cover
        // the same kinds as the address list.
        first.choices = {{DialogueChoiceType::Execution, 0, "choice_0"},
                         {DialogueChoiceType::NextDay, 1, "choice_1"},
                         {DialogueChoiceType::OpenReward, 2, "choice_2"}};
        Show(first);
        Run(0.6f);
        EXPECT_NE(view->settings.containerIllust->settings.imageIllustrate->sprite(), nullptr);
        EXPECT_NE(view->settings.containerIllust->settings.imageIllustFrame->sprite(), nullptr);
        // A copy keeps the event and the stage, so the second step adds its options without
        // opening another day.
        DialogueState second = first;
        second.choices = {{DialogueChoiceType::Outcome, 0, "choice_0",
                           std::vector<DialogueState::OutcomeRow>{row(Factory::IncreaseArrowIcon),
                                                                  row(Factory::DecreaseArrowIcon)}},
                          {DialogueChoiceType::Leave, 1, "choice_1", "walk on"},
                          {DialogueChoiceType::ExecutionText, 2, "choice_2"}};
        Show(second);
        Run(0.6f);
    }
    const auto errors = console.Texts(platform::ConsoleLevel::Error);
    // The stream after the macro is evaluated only when the check fails, so front() is not reached
    // on an empty list.
    EXPECT_TRUE(errors.empty()) << errors.size() << " errors, the first: " << errors.front();

    std::vector<ArtNeed> needs;
    for (const auto& address : StageEventScreenAddresses(types))
        needs.push_back({address, "the stage-event screen", {}});
    // More addresses than events: a list that held nothing, or one picture per event and no more,
    // would fail here and not pass the art check below unnoticed.
    EXPECT_GT(needs.size(), types.size());
    const auto faults = CheckArt(needs);
    EXPECT_TRUE(faults.empty()) << faults.size() << " faults, the first: " << faults.front();
}

// Each kind of option on its event's art: without outcomes its event's icon, with outcomes its stat
// rows, a leave its description, a plain text option its title alone.
TEST_F(StageEventViewTest, EachKindOfOptionShowsItsEventsArtAndIcon) {
    using Factory = Gameplay::StageEvents::DialogueSystem::Outcome::Factory;
    // One kind of option on one event, with the addresses and the visible parts its button must
    // have; an empty icon means that the button asks for none.
    struct Case {
        DialogueChoiceType type;
        StageEventType event;
        bool withRow;
        std::string frame, icon;
        bool iconShown, descriptionShown, rowsShown;
    };
    // The cases are best read in pairs. Execution on the merchant appears with and without a stat
    // row: the frame stays the same and the icon gives way to the row. Execution on another event
    // changes both frame and icon.
    const std::vector<Case> cases{
        {DialogueChoiceType::Execution, StageEventType::Merchant, false, "ctn_btn_event-opt_t1-01",
         "icon_btn_syb-merchant", true, false, false},
        {DialogueChoiceType::Execution, StageEventType::NormalBattle, false, "ctn_btn_event-opt_t1-03",
         "icon_btn_syb-battle", true, false, false},
        {DialogueChoiceType::NextDay, StageEventType::Campfire, false, "ctn_btn_event-opt_t1-02",
         "icon_btn_syb-next", true, false, false},
        {DialogueChoiceType::OpenReward, StageEventType::Merchant, false, "ctn_btn_event-opt_t1-01",
         "icon_btn_syb-collector", true, false, false},
        {DialogueChoiceType::Execution, StageEventType::Merchant, true, "ctn_btn_event-opt_t1-01", "", false,
         false, true},
        {DialogueChoiceType::Outcome, StageEventType::Merchant, true, "ctn_btn_event-opt_t1-01", "", false,
         false, true},
        {DialogueChoiceType::Leave, StageEventType::Merchant, false, "ctn_btn_event-opt_t2", "", false, true,
         false},
        {DialogueChoiceType::ExecutionText, StageEventType::Merchant, false, "ctn_btn_event-opt_t2", "",
         false, false, false},
    };
    int32_t stage = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(platform::EnumName(c.type) + " " + platform::EnumName(c.event));
        DialogueState d = Narrator(stage++, {});
        d.type = c.event;
        std::vector<DialogueState::OutcomeRow> rows;
        if (c.withRow)
            rows.push_back(Factory::FromChoiceStatCustom(StatType::None, TokenModifierType::None, 0.5f,
                                                         TokenValueType::Percentage, "copy",
                                                         Factory::StatTagPattern::ValueKey, Factory::None));
        // The index is 3 although the button is the only one in its row, so the check after the
        // tap tells the index from the position.
        d.choices.emplace_back(c.type, 3, "choice_3", rows);
        // The option was built with stat rows in the place of a text, so the description is set
        // afterwards.
        if (c.type == DialogueChoiceType::Leave) d.choices.back().description = "walk on";
        Show(d);
        Run(0.6f);
        ChoiceElement* button = Button(0);
        EXPECT_EQ(button->frameAddress(), c.frame);
        EXPECT_EQ(button->iconAddress(), c.icon);
        EXPECT_NE(button->settings.backgroundChoice->sprite(), nullptr);
        EXPECT_EQ(button->settings.iconChoice->gameObject().activeSelf(), c.iconShown);
        if (c.iconShown) {
            EXPECT_NE(button->settings.iconChoice->sprite(), nullptr);
        }
        EXPECT_EQ(button->settings.desText->gameObject().activeSelf(), c.descriptionShown);
        EXPECT_EQ(button->settings.statCollection->gameObject().activeSelf(), c.rowsShown);
        Tap(button);
        // The selector keeps the choices of earlier cases, so only the last entry belongs to this
        // one.
        EXPECT_EQ(selector.chosen.back(), 3);
    }
}

// The new row rises (0.45 s) while the old one fades out (0.25 s) and goes; the buttons take taps
// once the row is up, and a tap pulses its button.
TEST_F(StageEventViewTest, TheNewRowRisesWhileTheOldOneFadesAndATapPulsesItsButton) {
    Show(Narrator(0, {0, 1}));
    Run(0.6f);
    ContainerChoice& choices = *view->settings.containerChoice;
    // Kept as a pointer, since CurrentRow moves on to the new row with the next step and the old
    // one has to be watched while it fades.
    ChoiceCollection* first = choices.CurrentRow();
    Show(Narrator(0, {2}));
    Step();
    ChoiceCollection* second = choices.CurrentRow();
    ASSERT_NE(first, second);
    // A frame or so into its rise the new row is still far below its place and nearly clear.
    EXPECT_LT(second->settings.rectContent->anchoredPosition().y, -300);
    EXPECT_LT(second->settings.alphaContent->alpha(), 0.2f);
    EXPECT_FALSE(choices.Interactable());
    // Inside both motions: the old row's 0.25 s fade is under way and the new row has not finished
    // its 0.45 s rise.
    Run(0.15f);
    EXPECT_TRUE(first->settings.rectContent->gameObject().activeSelf());
    EXPECT_GT(first->settings.alphaContent->alpha(), 0);
    EXPECT_LT(first->settings.alphaContent->alpha(), 1);
    EXPECT_FALSE(choices.Interactable());
    // About 0.6 s in all, so both motions have ended.
    Run(0.45f);
    EXPECT_FALSE(first->settings.rectContent->gameObject().activeSelf());
    EXPECT_FLOAT_EQ(second->settings.rectContent->anchoredPosition().y, 0);
    EXPECT_FLOAT_EQ(second->settings.alphaContent->alpha(), 1);
    EXPECT_TRUE(choices.Interactable());
    Tap(Button(0));
    Run(0.1f);
    // Caught in the middle of the pulse, which has gone back to the plain size 0.4 s later.
    EXPECT_GT(Button(0)->settings.rectContent->localScale().x, 1);
    Run(0.4f);
    EXPECT_FLOAT_EQ(Button(0)->settings.rectContent->localScale().x, 1);
    EXPECT_EQ(selector.chosen, (std::vector<int32_t>{2}));
}

// The picture cross-fades: in over 0.225 s, out over 0.2 s when a line shows nothing.
TEST_F(StageEventViewTest, ThePictureFadesInAndOutWithTheLinesThatAskForIt) {
    ContainerIllust& illust = *view->settings.containerIllust;
    platform::Image* picture = illust.settings.imageIllustrate;
    Show(Narrator(0, {0}, DialogueState::DialogTag::Dialog | DialogueState::DialogTag::Illustrator));
    Run(0.6f);
    EXPECT_TRUE(picture->gameObject().activeSelf());
    EXPECT_FLOAT_EQ(picture->alpha(), 1);
    // A second illustrated line keeps the picture up.
    Show(Narrator(0, {0}, DialogueState::DialogTag::Dialog | DialogueState::DialogTag::Illustrator));
    Step(2);
    // Two frames are far less than the fade-in, so a picture that had started its fade again would
    // be seen below 1 here.
    EXPECT_FLOAT_EQ(picture->alpha(), 1);
    Run(0.6f);
    Show(Narrator(0, {0}));
    // Half of the 0.2 s fade-out, so the picture must be partly clear.
    Run(0.1f);
    EXPECT_GT(picture->alpha(), 0);
    EXPECT_LT(picture->alpha(), 1);
    Run(0.2f);
    EXPECT_FALSE(picture->gameObject().activeSelf());
    EXPECT_EQ(illust.shown(), ContainerIllust::Shown::Nothing);
}

// A live narrator line pops in; a replayed one stands at once.
TEST_F(StageEventViewTest, ALiveNarratorLinePopsInAndAReplayedOneStandsAtOnce) {
    // Gives the narrator part of the newest cell, or null when that cell is not built or is no
    // dialogue cell, as a day header is not.
    auto lastNarrator = [this]() -> NarratorDialogue* {
        auto& log = *view->settings.containerDialogue;
        auto* cell = log.settings.scroller->GetCellViewAtDataIndex(static_cast<int>(log.cells().size()) - 1);
        auto* element = dynamic_cast<DialogueElement*>(cell);
        return element ? element->settings.narratorDialogue : nullptr;
    };
    Show(Narrator(0, {0}));
    Step(2);
    NarratorDialogue* line = lastNarrator();
    ASSERT_NE(line, nullptr);
    // Two frames into the pop the line is still small and faint.
    EXPECT_LT(line->settings.rectContent->localScale().x, 0.5f);
    EXPECT_LT(line->settings.alphaContainer->alpha(), 0.5f);
    Run(0.6f);
    EXPECT_FLOAT_EQ(line->settings.rectContent->localScale().x, 1);
    EXPECT_FLOAT_EQ(line->settings.alphaContainer->alpha(), 1);

    view->Dispose();
    view->InsertDialogue({Narrator(1, {0}), Narrator(2, {0})});
    // The replay leaves the view inactive, so it is switched on before its cells are looked up.
    view->gameObject().SetActive(true);
    Step();
    line = lastNarrator();
    ASSERT_NE(line, nullptr);
    // A single frame has run: the replayed line has its full size without having grown to it.
    EXPECT_FLOAT_EQ(line->settings.rectContent->localScale().x, 1);
    EXPECT_FLOAT_EQ(line->settings.alphaContainer->alpha(), 1);
}

// A chest drops in, idles, and breaks open when the day's reward opens; the picture stays off.
TEST_F(StageEventViewTest, AChestDropsInIdlesAndBreaksOpenWhenTheRewardOpens) {
    auto playing = [this] {
        auto* tracks = view->settings.containerIllust->settings.skeletonChest->animationState();
        // The name of the animation on track 0, or "none" when the skeleton has no state or
        // nothing plays, so a failed check prints something readable.
        auto entry = tracks ? tracks->GetCurrent(0) : nullptr;
        return entry ? entry->name() : std::string("none");
    };
    view->BreakAnimationChest();  // no chest shown: nothing to break
    Show(Narrator(2, {0}, DialogueState::DialogTag::Dialog | DialogueState::DialogTag::Chest));
    // Whatever was shown clears first (0.2 s), then the chest drops in.
    Run(0.25f);
    auto* chest = view->settings.containerIllust->settings.skeletonChest;
    ASSERT_NE(chest, nullptr);
    EXPECT_TRUE(chest->gameObject().activeSelf());
    EXPECT_FALSE(view->settings.containerIllust->settings.imageIllustrate->gameObject().activeSelf());
    // 0.25 s leaves the clearing behind and the drop just begun, so the appearing animation is
    // still on.
    EXPECT_EQ(playing(), ContainerIllust::kChestAppear);
    Run(1);
    // The idle follows the drop by itself, with no call from the test.
    EXPECT_EQ(playing(), ContainerIllust::kChestIdle);
    view->BreakAnimationChest();
    // The break replaces the idle at once, without waiting for a frame.
    EXPECT_EQ(playing(), ContainerIllust::kChestBreak);
    Run(2);
    EXPECT_EQ(playing(), ContainerIllust::kChestBreak);  // it stays open
}

// The first perk of the table with a rarity `framed` or not (Rare and above have a border).
int32_t PerkId(bool framed) {
    for (const auto& [id, record] : Config::Loader::Passive::PerkConfig()->Records())
        if ((record.rarity >= Rarity::Rare && record.rarity <= Rarity::Legendary) == framed) return id;
    // No such perk in the table; the caller asserts that it got a real id.
    return -1;
}

TEST_F(StageEventViewTest, PerkAndCurseIconsShowInTheirFramesWithoutAmountsAndATapOpensTheirInformation) {
    using Factory = Gameplay::StageEvents::DialogueSystem::Outcome::Factory;
    using Kind = ::Game::DialogueOutcomeElement::Kind;
    // The tables are shared by the tests of one process, so they are built only when no earlier
    // test has installed them.
    if (!Config::Loader::ItemConfig())
        Config::Loader::Install(Config::Loader::BuildSet(platform::FileAssetStore::Main()));
    const int32_t framed = PerkId(true), plain = PerkId(false);
    // The first curse will do, as the test needs just one with an icon; the table must not be
    // empty for this.
    const int32_t curse = Config::Loader::Passive::CurseConfig()->Records().begin()->first;
    ASSERT_GE(framed, 0);
    ASSERT_GE(plain, 0);
    // Records the popups asked for, so the tap at the end can be checked without a real popup.
    auto popups = std::make_shared<GameSystem::RecordingPopupController>();
    GameSystem::Port<GameSystem::IPopupController>::Install(popups);

    // The same grid place shows an item on one day and a perk the next: its amount and stars go.
    DialogueState item = Narrator(1, {0});
    item.outcome = {Factory::FromItemConfigId(TokenModifierType::Increase, Id(1003), 3)};
    Show(item);
    Run(3);
    // An item's picture is drawn larger in its frame than a perk's or a curse's.
    Widgets::ItemIconElement* itemIcon = nullptr;
    // Grids and icons from cells that are switched off may still hold states of an earlier day, so
    // only icons that are active in the hierarchy count.
    for (auto* grid : view->gameObject().GetComponentsInChildren<DialogueOutcomeCollection>())
        for (const auto& [icon, state] : grid->Shown())
            if (state.kind == Kind::Item && icon->gameObject().activeInHierarchy()) itemIcon = icon;
    ASSERT_NE(itemIcon, nullptr);
    EXPECT_FLOAT_EQ(itemIcon->settings._imageIcon->transform().localScale().x, 1.3f);
    DialogueState day = Narrator(1, {0});
    day.outcome = {Factory::FromPerkConfigId(TokenModifierType::Increase, plain),
                   Factory::FromPerkConfigId(TokenModifierType::Increase, framed),
                   Factory::FromCurseConfigId(TokenModifierType::Decrease, curse)};
    Show(day);
    Run(3);

    // Keyed by the id, so each icon can be checked by what it stands for and not by its place in
    // the grid.
    std::map<int32_t, Widgets::ItemIconElement*> icons;
    for (auto* grid : view->gameObject().GetComponentsInChildren<DialogueOutcomeCollection>())
        for (const auto& [icon, state] : grid->Shown())
            if (state.kind != Kind::Item && icon->gameObject().activeInHierarchy())
                icons[state.id.MainId()] = icon;
    // Two perks and a curse with different ids; a missing icon or a leftover one would change the
    // count.
    ASSERT_EQ(icons.size(), 3u);
    for (const auto& [id, icon] : icons) {
        EXPECT_TRUE(icon->settings._imageIcon->sprite()) << id;
        EXPECT_FLOAT_EQ(icon->settings._imageIcon->transform().localScale().x, 1) << id;
        // The day before showed an item with an amount of 3, and a reused icon must not keep it.
        EXPECT_FALSE(icon->itemSettings.textAmount->gameObject().activeSelf()) << id;
    }
    // A perk below Rare has no border: its icon shows alone.
    EXPECT_FALSE(icons[plain]->settings._imageRarity->gameObject().activeSelf());
    // The rarity frame shows on a perk of Rare or above and on a curse, but not on the plain perk
    // checked before.
    EXPECT_TRUE(icons[framed]->settings._imageRarity->gameObject().activeSelf());
    EXPECT_TRUE(icons[framed]->settings._imageRarity->sprite());
    EXPECT_TRUE(icons[curse]->settings._imageRarity->gameObject().activeSelf());

    pointer.Click(platform::ScriptedPointer::CenterOf(*platform::AsRect(&icons[framed]->gameObject())));
    Step(2);
    // One tap, one popup.
    ASSERT_EQ(popups->shown.size(), 1u);
    EXPECT_EQ(popups->shown[0].index, GameSystem::PopupIndex::ItemInformation);
    GameSystem::Port<GameSystem::IPopupController>::ResetForTesting();
}

// The meta clock's countdowns, ticked by hand a second at a time as its once-a-second tick does.
struct SteppedTimer final : GameSystem::ISharedTimerApi {
    struct Countdown {
        double seconds = 0;
        std::function<void()> onFinish;
    };
    std::map<std::string, Countdown> listeners;
    void RegisterListener(const std::string& key, double seconds, std::function<void()> onFinish) override {
        // A second registration under the same key replaces the first, time and action together.
        listeners[key] = {seconds, std::move(onFinish)};
    }
    void UnregisterListener(const std::string& key) override { listeners.erase(key); }
    void TickSeconds(int seconds) {
        for (int i = 0; i < seconds; ++i) {
            // The finished actions are gathered first and run after the loop, since an action may
            // register or unregister a countdown and so disturb the iterator.
            std::vector<std::function<void()>> due;
            for (auto it = listeners.begin(); it != listeners.end();) {
                // A countdown of 5 goes to 4, 3, 2, 1 and 0, and so fires on the fifth tick.
                if ((it->second.seconds -= 1) > 0) {
                    ++it;
                    continue;
                }
                due.push_back(std::move(it->second.onFinish));
                // Taken out before its action runs, so a countdown fires once and its action is
                // free to register the same key again.
                it = listeners.erase(it);
            }
            for (auto& action : due) action();
        }
    }
};

TEST_F(StageEventViewTest, TheHintComesAfterFiveIdleSecondsATapPutsItOffAndOffScreenItNeverComes) {
    auto timer = std::make_shared<SteppedTimer>();
    GameSystem::Port<GameSystem::ISharedTimerApi>::Install(timer);
    auto* cursors = Tutorial::CursorController::Instance();
    const size_t before = cursors->StackSize();
    Show(Narrator(0, {4, 7}));
    Run(0.6f);
    // Showing the step started the countdown; no tap was needed for it.
    ASSERT_TRUE(timer->listeners.contains(StageEventView::SPACE_OUT_TIMER_KEY));
    // Four ticks leave one second, and the fifth brings the hint.
    timer->TickSeconds(4);
    EXPECT_FALSE(view->cursorShown());
    timer->TickSeconds(1);
    EXPECT_TRUE(view->cursorShown());
    EXPECT_EQ(cursors->StackSize(), before + 1);
    // Once a registration: the countdown is gone.
    EXPECT_FALSE(timer->listeners.contains(StageEventView::SPACE_OUT_TIMER_KEY));

    // A tap puts the hint away and counts the five seconds again from there.
    Quendar::Core::GInputManager::OnPressed().Invoke({1, 1});
    EXPECT_FALSE(view->cursorShown());
    EXPECT_EQ(cursors->StackSize(), before);
    // Three seconds, a tap, then four more: seven since the first tap but four since the last, so
    // the hint must still be away. One further second completes the five.
    timer->TickSeconds(3);
    Quendar::Core::GInputManager::OnPressed().Invoke({1, 1});
    timer->TickSeconds(4);
    EXPECT_FALSE(view->cursorShown());
    timer->TickSeconds(1);
    EXPECT_TRUE(view->cursorShown());

    // Hidden (a battle begins), the hint goes and no countdown is left to bring it back.
    Quendar::Core::GInputManager::OnPressed().Invoke({1, 1});
    // The press before this took the hint away and started a new countdown, so the hide has a live
    // one to stop.
    view->HideAsync({}).Forget();
    EXPECT_FALSE(view->cursorShown());
    EXPECT_FALSE(timer->listeners.contains(StageEventView::SPACE_OUT_TIMER_KEY));
    // Twice the idle time, so a countdown left behind would have fired.
    timer->TickSeconds(10);
    EXPECT_FALSE(view->cursorShown());
    EXPECT_EQ(cursors->StackSize(), before);
    // Port and cursor controller are shared between tests, so both are put back for the next one.
    GameSystem::Port<GameSystem::ISharedTimerApi>::ResetForTesting();
    Tutorial::CursorController::ResetForTesting();
}

}  // namespace
}  // namespace Game::RunUI

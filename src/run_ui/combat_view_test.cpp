// The shipped combat view: its header from the run model, its state check, its queues emptied at
// the battle's end, its inventory button; and the empty view the run's start switches to.
#include "run_ui/combat_view.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "claw_machine/machine/portal.h"
#include "combat_world/headless/headless_world_builder.h"
#include "navigation/asset_collection.h"
#include "navigation/empty.h"
#include "navigation/view/view_controller.h"
#include "platform/exception.h"
#include "platform/frame_loop.h"
#include "platform/layout/layout_loader.h"
#include "platform/scene/game_object.h"
#include "platform/ui/selectable.h"
#include "platform/ui/testing/ui_fixture.h"
#include "platform/ui/text.h"
#include "run/base_gameplay_mode.h"
#include "run/combat_model/combat_state_data.h"
#include "run/entities/item_entity.h"
#include "run_ui/run_ui_layout_readers.h"
#include "widgets/item_queue_collection.h"

namespace Game::RunUI {
namespace {

// Gives the tests a real screen, made by the factory on the fixture's canvas, and a run model at
// round 3 in the first of two waves. The scene holds the view, so the fixture keeps a plain
// pointer to it.
class CombatViewTest : public platform::testing::UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        // Registered before the factory call below, which builds the screen from its layout and
        // needs these readers to bind the parts.
        RegisterRunUiLayoutReaders();
        ICombatView* made = MakeCombatView(*canvasObject);
        // The factory returns the world's interface; the tests also look at settings and state, so
        // they need the concrete type. If the cast fails, the assertion ends SetUp and the test
        // body is skipped, but TearDown still runs, hence its null check.
        view = dynamic_cast<CombatView*>(made);
        ASSERT_NE(view, nullptr);
        Step();
        run.combatData = std::make_shared<CombatStateData>();
        run.combatData->playerTurnCount = 3;
        run.combatData->waveIndex = 0;
        run.combatData->waves = {101, 102};
    }
    void TearDown() override {
        // Motions end before the frame loop goes.
        if (view) view->DisposeCombat();
        Step(2);
        // The controller and the loader are shared by the whole process, so what one test set in
        // them is dropped before the next one starts.
        Navigation::View::ViewController::ResetForTesting();
        platform::LayoutLoader::ResetForTesting();
        UiFixture::TearDown();
    }
    void Run(float seconds) {
        // Sixty frames a second, with 0.5 added so that the cast rounds to the nearest frame: 1 s
        // gives 60.5 and runs 60 frames, 0.5 s gives 30.5 and runs 30.
        platform::FrameLoop::Main().RunFrames(static_cast<int>(seconds * 60 + 0.5f), 1.0 / 60);
    }
    // Items made here differ by guid alone, which is enough for the queue test to push two
    // separate ones.
    static std::shared_ptr<ItemEntity> Item(int64_t guid) {
        auto entity = std::make_shared<ItemEntity>(EntityId(guid), Id(1001), EntityId::Empty, 0);
        entity->ResetTemporaryData();
        return entity;
    }

    CombatView* view = nullptr;
    BaseGameplayModeData run;
};

TEST_F(CombatViewTest, TheLayoutBindsEveryPartAndTheFactoryHandsOutTheScreen) {
    const auto& s = view->settings;
    EXPECT_NE(s.runProgressText, nullptr);
    EXPECT_NE(s.btnInventory, nullptr);
    EXPECT_NE(s.tokenQueue, nullptr);
    EXPECT_NE(s.itemQueueCollection, nullptr);
    ASSERT_NE(s.tokenPortal, nullptr);
    ASSERT_NE(s.itemPortal, nullptr);
    // Two non-null portals could still be one portal bound twice, so they are compared with each
    // other as well.
    EXPECT_NE(s.tokenPortal, s.itemPortal);
    // The cast brings both sides to IPortal*, the type the getter's reference has, so the
    // addresses are compared as the same base.
    EXPECT_EQ(&view->TokenPortal(), static_cast<IPortal*>(s.tokenPortal));
    EXPECT_FLOAT_EQ(view->ItemPortal().TransitionDuration(), 0.25f);
    EXPECT_EQ(&view->ViewComponent(), static_cast<platform::Component*>(view));
    EXPECT_EQ(view->ViewIndex(), Navigation::View::ViewIndex::Combat);
    // The token line: the use point left of the head slot, so a pop's duration is positive.
    EXPECT_LT(s.tokenQueue->useLocalPos().x, s.tokenQueue->elementQueue()->endLocalPos.x);
}

TEST_F(CombatViewTest, ACopyOfTheScreenHoldsItsOwnParts) {
    // Instantiating copies the object tree, which takes the view through Clone and then
    // RemapReferences.
    platform::GameObject* copyRoot = platform::GameObject::Instantiate(&view->gameObject(), canvasObject);
    auto* copy = copyRoot->GetComponent<CombatView>();
    ASSERT_NE(copy, nullptr);
    ASSERT_NE(copy->settings.tokenPortal, nullptr);
    ASSERT_NE(copy->settings.itemPortal, nullptr);
    // Clone alone copies the pointers as they are, so an equal pointer here would mean that the
    // remapping had missed this part.
    EXPECT_NE(copy->settings.tokenPortal, view->settings.tokenPortal);
    // Being different is not enough: the part must be the one found by path under the copy's own
    // root.
    EXPECT_EQ(&copy->settings.tokenPortal->gameObject(), platform::FindByPath(copyRoot, "TokenPortal"));
    EXPECT_FLOAT_EQ(copy->TokenPortal().TransitionDuration(), 0.25f);
    ASSERT_NE(copy->settings.tokenQueue, nullptr);
    EXPECT_EQ(&copy->settings.tokenQueue->gameObject(), platform::FindByPath(copyRoot, "TokenQueue"));
    EXPECT_EQ(&copy->settings.runProgressText->gameObject(), platform::FindByPath(copyRoot, "Header"));
    platform::GameObject::Destroy(copyRoot);
}

TEST_F(CombatViewTest, SetUpWithTheRunModelTheHeaderReadsRoundAndWave) {
    auto state = std::make_shared<CombatView::State>(&run);
    auto setup = view->SetupAsync(state, {});
    // The set-up is complete when the call returns, so the header can be read without running a
    // frame.
    EXPECT_TRUE(setup.IsCompletedSuccessfully());
    EXPECT_EQ(view->settings.runProgressText->text(), "Round <size=36>3</size> - Wave <size=36>1/2</size>");
    ASSERT_NE(view->state(), nullptr);
    // The right side is a new object; the two are equal because they point to the same run model.
    EXPECT_EQ(*view->state(), CombatView::State(&run));  // equal by the run model
    EXPECT_FALSE(*view->state() == CombatView::State(nullptr));

    // The world's form of the set-up, and its header updates at each round.
    run.combatData->UpdateNewRound();
    // The new round takes the count from 3 to 4 and index 1 reads as wave 2, so the header
    // expected below is 4 and 2/2.
    run.combatData->waveIndex = 1;
    // Called through the interface, as the world does, to reach the overload that takes a
    // CombatViewState.
    ICombatView& seam = *view;
    EXPECT_TRUE(seam.SetupAsync(CombatViewState{&run}, {}).IsCompletedSuccessfully());
    EXPECT_EQ(view->settings.runProgressText->text(), "Round <size=36>4</size> - Wave <size=36>2/2</size>");
}

TEST_F(CombatViewTest, AnotherStateTypeIsAnInvalidCastAndKeepsTheLastState) {
    (void)view->SetupAsync(std::make_shared<CombatView::State>(&run), {});
    // A valid view state of a foreign type, so it is the type check that fails and not a null
    // pointer.
    auto wrong = view->SetupAsync(Quendar::Navigation::Empty::Instance(), {});
    ASSERT_TRUE(wrong.IsFaulted());
    wrong.MarkObserved();
    try {
        // Rethrowing the stored error gives back its type, so its kind can be read. An error of
        // another type would pass the catch and fail the test.
        std::rethrow_exception(wrong.Error());
    } catch (const platform::Exception& e) {
        EXPECT_EQ(e.Kind(), platform::ExceptionKind::InvalidCast);
    }
    // The type check comes before Apply, so the state from the first set-up is still in place.
    EXPECT_EQ(view->state()->data, &run);
}

TEST_F(CombatViewTest, DisposingTheCombatEmptiesTheItemQueueAndTheTokens) {
    // A second of frames after each push lets its motion end before the next item comes in.
    for (int64_t guid : {1, 2}) {
        auto push = view->ItemQueueCollection().PushAsync(Item(guid), {});
        Run(1);
        EXPECT_TRUE(push.IsCompletedSuccessfully());
    }
    for (int32_t token : {1, 2, 3}) {
        (void)view->TokenQueue().PushItemAsync(token, {});
        Run(0.5f);
    }
    // The counts are checked before the disposal, since the empty checks below would also hold if
    // nothing had been pushed.
    ASSERT_EQ(view->settings.itemQueueCollection->elements.size(), 2u);
    ASSERT_EQ(view->settings.tokenQueue->elements.size(), 3u);
    view->DisposeCombat();
    // No frame runs between the disposal and these checks, so the emptying has to happen inside
    // the call. The records kept beside the elements must go too, not just the elements.
    EXPECT_TRUE(view->settings.itemQueueCollection->elements.empty());
    EXPECT_TRUE(view->settings.itemQueueCollection->elementQueueDatas().empty());
    EXPECT_TRUE(view->settings.tokenQueue->elements.empty());
    EXPECT_TRUE(view->settings.tokenQueue->elementStates().empty());
    EXPECT_TRUE(view->settings.tokenQueue->elementQueue()->queue.empty());
}

TEST_F(CombatViewTest, TheInventoryButtonFollowsActiveButtonAndHidingDeactivates) {
    // Off first and then on, so that both checks see a change made by the call, whatever state the
    // layout gives the button.
    view->ActiveButton(false);
    EXPECT_FALSE(view->settings.btnInventory->interactable());
    view->ActiveButton(true);
    EXPECT_TRUE(view->settings.btnInventory->interactable());

    // Made active first, or the check after hiding would pass on a screen that had never been
    // shown.
    view->gameObject().SetActive(true);
    EXPECT_TRUE(view->HideAsync({}).IsCompletedSuccessfully());
    EXPECT_FALSE(view->gameObject().activeSelf());
}

// The run's start switches the view stack to the empty view: the game's view collection names its
// layout, and the controller loads it, sets it up with its one state and shows it.
TEST_F(CombatViewTest, TheViewStackSwitchesToTheEmptyViewFromTheGamesCollection) {
    auto collection =
        Navigation::View::ViewAssetCollection::LoadAsset(Navigation::View::kViewCollectionAsset);
    // The message is read only when the assertion fails, which is when there is an error to
    // describe.
    ASSERT_FALSE(collection.IsErr()) << *collection.Message;
    EXPECT_EQ(collection.Value.Get(Navigation::View::ViewIndex::Empty), kEmptyViewAddress);
    auto* controller = Navigation::View::ViewController::Instance();
    // Both anchors point at the fixture's canvas before the controller starts, so a loaded view
    // has a parent whichever one it is placed under.
    controller->overlayAnchorParent = canvasObject;
    controller->worldSpaceAnchorParent = canvasObject;
    ASSERT_FALSE(controller->InitializeAsync(collection.Value, {}).Result().IsErr());

    auto state = EmptyView::State::Empty();
    EXPECT_EQ(state, EmptyView::State::Empty());  // one shared value
    auto task = controller->SwitchViewAsync(Navigation::View::ViewIndex::Empty, state);
    // The switch may take several frames. The limit of 20 makes a switch that never ends fail the
    // assertion below instead of hanging the run.
    for (int i = 0; i < 20 && !task.IsCompleted(); ++i) Step();
    ASSERT_TRUE(task.IsCompletedSuccessfully());
    auto* current = dynamic_cast<EmptyView*>(controller->CurrentView());
    ASSERT_NE(current, nullptr);
    EXPECT_EQ(current->ViewIndex(), Navigation::View::ViewIndex::Empty);
    EXPECT_TRUE(current->gameObject().activeSelf());
    EXPECT_TRUE(current->IsInitialized());
}

// The combat world makes the shipped screen through the factory and drives it through the seam:
// made inactive and last, shown with the round's header, hidden when the stage event shows.
TEST(CombatViewInTheWorld, TheWorldShowsAndHidesTheShippedScreen) {
    // This test has no fixture, so it resets the frame loop itself, here and again at its end.
    platform::FrameLoop::ResetForTesting();
    RegisterRunUiLayoutReaders();
    auto scene = Headless::HeadlessWorldBuilder()
                     .WithSettings([](CombatWorldSettings& settings, Headless::HeadlessWorld&) {
                         // Puts the shipped screen's factory into the headless world's settings,
                         // so the world makes the real view.
                         settings.combatViewFactory = [](platform::GameObject& parent) {
                             return MakeCombatView(parent);
                         };
                     })
                     .Build();
    // Up to 100 frames of 0.25 s, or 25 s of frame time; a task still open after that fails the
    // assertion that follows the call.
    auto runUntil = [](const platform::Task<>& task) {
        for (int i = 0; i < 100 && !task.IsCompleted(); ++i) platform::FrameLoop::Main().RunFrames(1, 0.25);
    };
    auto init = scene->world->InitializeAsync({});
    for (int i = 0; i < 100 && !init.IsCompleted(); ++i) platform::FrameLoop::Main().RunFrames(1, 0.25);
    ASSERT_TRUE(init.IsCompletedSuccessfully());
    auto* view = dynamic_cast<CombatView*>(scene->world->CombatView());
    ASSERT_NE(view, nullptr);
    EXPECT_FALSE(view->gameObject().activeSelf());
    platform::GameObject* canvas = scene->world->Settings().canvasScreenspace;
    // Sibling indices count from 0, so the last child's index is the child count less one.
    EXPECT_EQ(view->gameObject().GetSiblingIndex(), canvas->childCount() - 1);

    BaseGameplayModeData run;
    run.combatData = std::make_shared<CombatStateData>();
    run.combatData->playerTurnCount = 1;
    run.combatData->waveIndex = 0;
    run.combatData->waves = {101};
    // One call on the world has to set the view up and show it: the checks below read its active
    // flag, its header and its state.
    auto show = scene->world->ShowCombatView(CombatViewState{&run});
    runUntil(show);
    ASSERT_TRUE(show.IsCompletedSuccessfully());
    EXPECT_TRUE(view->gameObject().activeSelf());
    EXPECT_EQ(view->settings.runProgressText->text(), "Round <size=36>1</size> - Wave <size=36>1/1</size>");
    EXPECT_EQ(view->state()->data, &run);

    // The world's tutorial switch must reach the view's own button through ActiveButton.
    scene->world->OnTutorialActiveButton(false);
    EXPECT_FALSE(view->settings.btnInventory->interactable());

    auto stage = scene->world->ShowStageEventView({});
    runUntil(stage);
    ASSERT_TRUE(stage.IsCompletedSuccessfully());
    EXPECT_FALSE(view->gameObject().activeSelf());
    // The world goes first, while there is still a frame loop to run the two frames after it; the
    // shared loader and loop are reset last.
    scene.reset();
    platform::FrameLoop::Main().RunFrames(2, 0.25);
    platform::LayoutLoader::ResetForTesting();
    platform::FrameLoop::ResetForTesting();
}

}  // namespace
}  // namespace Game::RunUI

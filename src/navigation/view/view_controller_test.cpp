// The view controller over recording views made from catalogued test layouts.
#include "navigation/view/view_controller.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "navigation/empty.h"
#include "platform/assets/asset_catalogue.h"
#include "platform/console.h"
#include "platform/layout/layout_loader.h"
#include "platform/scene/game_object.h"
#include "platform/tasks/scheduler.h"
#include "platform/ui/testing/ui_fixture.h"
#include "run/services/ports/service_port.h"

namespace Game::Navigation::View {
namespace {

using platform::GameObject;
using Quendar::Navigation::Empty;
using Quendar::Navigation::IViewState;

// Drives the real controller frame by frame and checks the order of the view steps through one
// shared log. The fixture catalogues small inline layouts that carry a RecordingView, plus entries
// that must fail to load, and starts the controller with the collection that maps indices to them.
// A test begins a switch, a get or a back step, lets frames pass with Step, then compares the
// logged lines with the controller's stack, current view and time entries. The log and the suspend
// flag are globals shared by all view instances, which the controller makes itself, so SetUp
// resets both before each test.
std::vector<std::string> gLog;
// While this is false the recording steps finish without waiting, and frames pass in the
// controller's own waits, such as the one between making an instance and initialising it. Set it
// to true to look at the controller between two steps.
bool gSuspend = false;  // every step of every view waits a frame

struct Named : IViewState {
    explicit Named(std::string n) : name(std::move(n)) {}
    std::string name;
};
std::shared_ptr<IViewState> S(std::string name) {
    return std::make_shared<Named>(std::move(name));
}
// Gives "-" for a null state and for a state of another type, since the cast yields null in both
// cases. A switch to Shop with Empty::Instance() is therefore logged as "Shop Setup - inactive".
std::string NameOf(const std::shared_ptr<IViewState>& s) {
    auto* named = dynamic_cast<Named*>(s.get());
    return named ? named->name : "-";
}

class RecordingView : public BaseView {
public:
    // The enum needs its full name here because the method ViewIndex() hides it inside the class.
    Game::Navigation::View::ViewIndex index = Game::Navigation::View::ViewIndex::Empty;
    int initializations = 0;
    int disposals = 0;

    Game::Navigation::View::ViewIndex ViewIndex() const override { return index; }
    // Carries over the fields a layout sets, and leaves both counters at zero in the copy. A count
    // of 1 in initializations therefore belongs to that one instance, which lets a test tell a
    // reloaded view from the released one.
    std::shared_ptr<platform::Component> Clone() const override {
        auto c = std::make_shared<RecordingView>();
        c->index = index;
        c->renderMode = renderMode;
        c->canTransitionToSelf = canTransitionToSelf;
        return c;
    }
    // Replaces the base step, so it has to set the initialised flag itself. Like the other steps
    // it records before it may wait, so the log shows when a step began, not when it ended.
    platform::Task<Quendar::Core::Result<>> InitializeAsync(platform::CancellationToken token) override {
        ++initializations;
        Record("Init");
        if (gSuspend) co_await platform::NextFrame(token);
        SetIsInitialized(true);
        co_return Quendar::Core::Result<>::Ok();
    }
    // Logs the state's name and whether the object is active at the moment of the call. "Shop
    // Setup s1 inactive" shows that set-up ran before the controller activated the object.
    platform::Task<> SetupAsync(std::shared_ptr<IViewState> state,
                                platform::CancellationToken token) override {
        Record("Setup " + NameOf(state) + (gameObject().activeSelf() ? " active" : " inactive"));
        if (gSuspend) co_await platform::NextFrame(token);
    }
    platform::Task<> ShowAsync(platform::CancellationToken token) override {
        Record(std::string("Show") + (gameObject().activeSelf() ? " active" : " inactive"));
        if (gSuspend) co_await platform::NextFrame(token);
    }
    // "active" in this line shows that the controller deactivates the old view after its hide
    // step, not before, so a hide motion would still be visible.
    platform::Task<> HideAsync(platform::CancellationToken token) override {
        Record(std::string("Hide") + (gameObject().activeSelf() ? " active" : " inactive"));
        if (gSuspend) co_await platform::NextFrame(token);
    }
    platform::Task<> RefreshAsync(std::shared_ptr<IViewState> state,
                                  platform::CancellationToken token) override {
        Record("Refresh " + NameOf(state));
        if (gSuspend) co_await platform::NextFrame(token);
    }
    void Dispose() override {
        ++disposals;
        Record("Dispose");
    }

private:
    void Record(const std::string& what) { gLog.push_back(platform::EnumName(index) + " " + what); }
};

// No layout contains this type, so casting a loaded RecordingView to it gives null. It stands for
// a caller that asks for the wrong view type.
class OtherView : public RecordingView {};

// Builds the JSON by joining raw strings, with the two flags written as bare JSON booleans.
// ViewLayout("Class", true, false) gives a node named "LayoutClass" whose props are index "Class",
// canTransitionToSelf true and world false.
std::string ViewLayout(const std::string& index, bool self, bool world) {
    return R"({"name": "Layout)" + index +
           R"(", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "size": [0, 0]},
               "components": [{"type": "RecordingView", "props": {"index": ")" +
           index + R"(", "canTransitionToSelf": )" + (self ? "true" : "false") + R"(, "world": )" +
           (world ? "true" : "false") + "}}]}";
}

class ViewControllerTest : public platform::testing::UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        gLog.clear();
        gSuspend = false;
        // The reader turns the props back into view fields. It must be registered before a layout
        // with a RecordingView is loaded; missing props fall back to Empty, false and the overlay
        // mode.
        platform::LayoutLoader::RegisterReader("RecordingView", [](const platform::ComponentEntry& e) {
            auto* view = e.node.AddComponent<RecordingView>();
            view->index = platform::EnumParse<ViewIndex>(e.props.value("index", "Empty"));
            view->canTransitionToSelf = e.props.value("canTransitionToSelf", false);
            if (e.props.value("world", false))
                view->renderMode = Quendar::Navigation::View::RenderMode::WorldSpace;
        });
        auto& catalogue = platform::AssetCatalogue::Main();
        for (const char* index : {"Empty", "Shop", "Class", "Campaign", "Equipment"}) {
            const std::string name = index;
            // Of these layouts, Class alone may transition to itself and Campaign alone is drawn
            // in world space. Tests choose their indices by these two differences.
            catalogue.Register(
                {"layouts/test_" + name,
                 "layout",
                 name + ".json",
                 {{"inline", nlohmann::json::parse(ViewLayout(name, name == "Class", name == "Campaign"))}}});
            collection.collection[platform::EnumParse<ViewIndex>(name)] = "layouts/test_" + name;
        }
        // A layout that loads but has no view component, so the controller gets an asset and then
        // finds no view in it.
        catalogue.Register({"layouts/test_plain",
                            "layout",
                            "plain.json",
                            {{"inline", nlohmann::json::parse(R"({"name": "Plain"})")}}});
        collection.collection[ViewIndex::TalentTree] = "layouts/test_plain";
        collection.collection[ViewIndex::Shop] = "layouts/test_Shop";
        // This row points at an address that is not registered, so the asset load itself fails.
        // Authentication has no row at all, which gives a third way to fail.
        collection.collection[ViewIndex::AscendEquipment] = "layouts/not_catalogued";

        controller = ViewController::Instance();
        overlay = Node("Overlay", nullptr, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
        world = Node("World", nullptr, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
        controller->overlayAnchorParent = overlay;
        controller->worldSpaceAnchorParent = world;
        // The collection must be complete by now, because the controller copies its addresses
        // during this call. The result can be read without stepping, since InitializeAsync awaits
        // nothing.
        ASSERT_FALSE(controller->InitializeAsync(collection, {}).Result().IsErr());
    }
    // The controller and the layout readers are reached through static calls, so they are reset
    // here to keep one test's views, stack and readers out of the next.
    void TearDown() override {
        ViewController::ResetForTesting();
        platform::LayoutLoader::ResetForTesting();
        UiFixture::TearDown();
    }

    // Returns null when the view is not loaded. The lookup neither loads nor reserves, so
    // inspecting a view does not change how long it lives.
    RecordingView* View(ViewIndex index) {
        RecordingView* view = nullptr;
        controller->TryGetView(index, view);
        return view;
    }
    // Lists the oldest entry first, so the last element is the top of the history.
    std::vector<ViewIndex> StackIndices() const {
        std::vector<ViewIndex> out;
        for (auto& e : controller->ViewStacks()) out.push_back(e.viewIndex);
        return out;
    }
    // Switches and steps until the switch is done.
    void Switch(ViewIndex index, std::shared_ptr<IViewState> state = Empty::Instance()) {
        auto task = controller->SwitchViewAsync(index, std::move(state));
        // The limit of 20 frames turns a switch that never completes into a failed assertion
        // instead of an endless loop. A failed ASSERT leaves this helper only; the calling test
        // goes on.
        for (int i = 0; i < 20 && !task.IsCompleted(); ++i) Step();
        ASSERT_TRUE(task.IsCompletedSuccessfully());
    }
    // A back step that finds too little history also counts as success here, because the
    // controller warns and returns rather than throwing.
    void Back() {
        auto task = controller->BackToPreviousViewAsync();
        for (int i = 0; i < 20 && !task.IsCompleted(); ++i) Step();
        ASSERT_TRUE(task.IsCompletedSuccessfully());
    }
    // Counts 60 frames to a second, so Seconds(58) makes 3480 steps.
    void Seconds(double seconds) { Step(static_cast<int>(seconds * 60)); }

    Quendar::Navigation::BaseAssetCollection<ViewIndex> collection;
    ViewController* controller = nullptr;
    GameObject* overlay = nullptr;
    GameObject* world = nullptr;
};

TEST_F(ViewControllerTest, TheFirstSwitchLoadsInitialisesAFrameLaterSetsUpInactiveAndShows) {
    auto task = controller->SwitchViewAsync(ViewIndex::Shop, S("s1"));
    // Nothing is logged yet because the controller waits a frame between making the instance and
    // calling InitializeAsync.
    EXPECT_TRUE(gLog.empty());
    Step(3);
    ASSERT_TRUE(task.IsCompletedSuccessfully());
    EXPECT_EQ(gLog, (std::vector<std::string>{"Shop Init", "Shop Setup s1 inactive", "Shop Show active"}));
    RecordingView* shop = View(ViewIndex::Shop);
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(controller->CurrentView(), shop);
    EXPECT_EQ(controller->CurrentViewIndex(), ViewIndex::Shop);
    EXPECT_EQ(StackIndices(), std::vector<ViewIndex>{ViewIndex::Shop});
    // The layout's own node is called "LayoutShop"; the controller renames the instance after its
    // index.
    EXPECT_EQ(shop->gameObject().name(), "Shop");
    EXPECT_EQ(shop->gameObject().transform().parent(), &overlay->transform());
    // A view drawn in world space goes under the other anchor.
    Switch(ViewIndex::Campaign);
    EXPECT_EQ(View(ViewIndex::Campaign)->gameObject().transform().parent(), &world->transform());
}

TEST_F(ViewControllerTest, ASwitchSetsUpTheNewViewThenHidesTheOldThenShowsChangingViewAndStackFirst) {
    Switch(ViewIndex::Shop);
    // With Campaign already loaded, the switch below needs no load and runs straight through to
    // the first wait inside a view step.
    auto preload = controller->Preload(ViewIndex::Campaign);
    Step(2);
    ASSERT_TRUE(preload.IsCompletedSuccessfully());
    gLog.clear();
    // Turned on after the preload, whose InitializeAsync would otherwise wait a frame as well.
    gSuspend = true;
    auto task = controller->SwitchViewAsync(ViewIndex::Campaign, S("c"));
    // Before any wait: the new view is current and on the stack.
    EXPECT_EQ(controller->CurrentViewIndex(), ViewIndex::Campaign);
    EXPECT_EQ(StackIndices(), (std::vector<ViewIndex>{ViewIndex::Shop, ViewIndex::Campaign}));
    EXPECT_EQ(gLog, std::vector<std::string>{"Campaign Setup c inactive"});
    Step(5);
    ASSERT_TRUE(task.IsCompletedSuccessfully());
    EXPECT_EQ(gLog, (std::vector<std::string>{"Campaign Setup c inactive", "Shop Hide active",
                                              "Campaign Show active"}));
    EXPECT_FALSE(View(ViewIndex::Shop)->gameObject().activeSelf());
}

// Shop drops the second request and keeps the state "first" on its stack entry. Class stores
// "second" and gets one refresh, with no set-up, hide or show. The depth stays the same in both
// cases.
TEST_F(ViewControllerTest, ASwitchToTheCurrentViewRefreshesOnlyWhenItMayTransitionToItself) {
    struct Case {
        ViewIndex index;
        std::vector<std::string> log;
        std::string topState;
    };
    for (const Case& c :
         {Case{ViewIndex::Shop, {}, "first"}, Case{ViewIndex::Class, {"Class Refresh second"}, "second"}}) {
        SCOPED_TRACE(platform::EnumName(c.index));
        Switch(c.index, S("first"));
        const size_t depth = controller->ViewStacks().size();
        gLog.clear();
        Switch(c.index, S("second"));
        EXPECT_EQ(gLog, c.log);
        EXPECT_EQ(controller->ViewStacks().size(), depth);
        EXPECT_EQ(NameOf(controller->ViewStacks().back().viewState), c.topState);
    }
}

// Returning to an index that is already in the history cuts off what lies above it. From Shop,
// Class, Campaign, a switch to Class finds it at position 1, shrinks the stack to two entries and
// replaces "b" with "b2". The later switches to Campaign and Equipment are new again, so they are
// appended.
TEST_F(ViewControllerTest, TheStackIsThePathWithoutRepeats) {
    Switch(ViewIndex::Shop, S("a"));
    Switch(ViewIndex::Class, S("b"));
    Switch(ViewIndex::Campaign, S("c"));
    gLog.clear();
    Switch(ViewIndex::Class, S("b2"));
    EXPECT_EQ(gLog, (std::vector<std::string>{"Class Setup b2 inactive", "Campaign Hide active",
                                              "Class Show active"}));
    EXPECT_EQ(StackIndices(), (std::vector<ViewIndex>{ViewIndex::Shop, ViewIndex::Class}));
    EXPECT_EQ(NameOf(controller->ViewStacks().back().viewState), "b2");
    Switch(ViewIndex::Campaign);
    Switch(ViewIndex::Equipment);
    EXPECT_EQ(StackIndices(), (std::vector<ViewIndex>{ViewIndex::Shop, ViewIndex::Class, ViewIndex::Campaign,
                                                      ViewIndex::Equipment}));
}

// Unlike a switch, a back step reserves its target and clears the reservation of the view it
// leaves. The stack shrinks at once, but the current view changes after the last step. With
// suspended views that takes four waits: the controller's own frame, then set-up, hide and show.
// Three frames therefore still show Campaign as current.
TEST_F(ViewControllerTest, BackShowsTheStoredStateMakesTheTargetCurrentAtTheEndAndMovesTheReservations) {
    Switch(ViewIndex::Shop, S("a"));
    Switch(ViewIndex::Class, S("b"));
    Switch(ViewIndex::Campaign, S("c"));
    gLog.clear();
    gSuspend = true;
    auto task = controller->BackToPreviousViewAsync();
    EXPECT_EQ(StackIndices(), (std::vector<ViewIndex>{ViewIndex::Shop, ViewIndex::Class}));
    Step(3);
    EXPECT_EQ(controller->CurrentViewIndex(), ViewIndex::Campaign);  // not yet
    Step(5);
    ASSERT_TRUE(task.IsCompletedSuccessfully());
    EXPECT_EQ(controller->CurrentViewIndex(), ViewIndex::Class);
    EXPECT_EQ(gLog, (std::vector<std::string>{"Class Setup b inactive", "Campaign Hide active",
                                              "Class Show active"}));
    float time = 0;
    // Starts at a value the checks do not expect, so a lookup that left it unwritten would be
    // noticed.
    uint8_t reserved = 9;
    ASSERT_TRUE(controller->TryGetTimeEntry(ViewIndex::Class, time, reserved));
    EXPECT_EQ(reserved, 1);
    ASSERT_TRUE(controller->TryGetTimeEntry(ViewIndex::Campaign, time, reserved));
    EXPECT_EQ(reserved, 0);
    // Campaign was left only a few frames ago, so its entry still holds the full 60 seconds.
    EXPECT_EQ(time, 60.0f);
    gSuspend = false;
    // Leaving the target by a back step clears its reservation.
    Back();
    ASSERT_TRUE(controller->TryGetTimeEntry(ViewIndex::Class, time, reserved));
    EXPECT_EQ(reserved, 0);
    EXPECT_EQ(controller->CurrentViewIndex(), ViewIndex::Shop);
}

// Covers a history of zero entries and of one. Each call gives one warning, hence the count of
// two, and the single entry must survive because popping it would leave the current view without a
// history step.
TEST_F(ViewControllerTest, BackWithFewerThanTwoEntriesWarnsAndChangesNothing) {
    platform::ConsoleCapture console;
    Back();  // nothing at all yet
    Switch(ViewIndex::Shop);
    gLog.clear();
    Back();
    EXPECT_TRUE(gLog.empty());
    EXPECT_EQ(StackIndices(), std::vector<ViewIndex>{ViewIndex::Shop});
    EXPECT_EQ(controller->CurrentViewIndex(), ViewIndex::Shop);
    EXPECT_EQ(console.Count(platform::ConsoleLevel::Warning), 2u);
}

// The first request starts the load and the other two wait for it, so one instance is made. Each
// of the three reserves the index after finding the view, including the one whose cast gives null,
// which makes the count 3.
TEST_F(ViewControllerTest, ConcurrentRequestsMakeOneInstanceAndEachYieldReservesOnce) {
    auto a = controller->GetViewAsync<RecordingView>(ViewIndex::Shop);
    auto b = controller->GetViewAsync<RecordingView>(ViewIndex::Shop);
    auto other = controller->GetViewAsync<OtherView>(ViewIndex::Shop);
    Step(3);
    ASSERT_TRUE(a.IsCompletedSuccessfully() && b.IsCompletedSuccessfully() &&
                other.IsCompletedSuccessfully());
    EXPECT_NE(a.Result(), nullptr);
    EXPECT_EQ(a.Result(), b.Result());
    EXPECT_EQ(other.Result(), nullptr);  // another type: none, but still reserved
    EXPECT_EQ(a.Result()->initializations, 1);
    float time = 0;
    uint8_t reserved = 0;
    ASSERT_TRUE(controller->TryGetTimeEntry(ViewIndex::Shop, time, reserved));
    EXPECT_EQ(reserved, 3);
    OtherView* wrong = nullptr;
    // TryGetView treats a wrong type as an error, whereas GetViewAsync returns null for it. An
    // index that is not loaded gives false and is not loaded by asking.
    EXPECT_THROW(controller->TryGetView(ViewIndex::Shop, wrong), platform::Exception);
    RecordingView* never = nullptr;
    EXPECT_FALSE(controller->TryGetView(ViewIndex::Class, never));
    EXPECT_FALSE(controller->IsLoaded(ViewIndex::Class));
    // A preload of a loaded view does nothing.
    auto again = controller->Preload(ViewIndex::Shop);
    EXPECT_TRUE(again.IsCompletedSuccessfully());
    EXPECT_EQ(gLog, std::vector<std::string>{"Shop Init"});
}

// Covers four paths: no current view, an entry below the top, the current view's entry at the top,
// and an index without an entry. The first and the last store nothing and return false.
TEST_F(ViewControllerTest, SetStateStoresOnTheEntryOfTheIndexOnly) {
    EXPECT_FALSE(controller->SetState(ViewIndex::Shop, S("x")));
    Switch(ViewIndex::Shop, S("a"));
    Switch(ViewIndex::Class, S("b"));
    EXPECT_TRUE(controller->SetState(ViewIndex::Shop, S("a2")));
    EXPECT_TRUE(controller->SetState(ViewIndex::Class, S("b2")));
    EXPECT_FALSE(controller->SetState(ViewIndex::Campaign, S("c")));
    EXPECT_EQ(NameOf(controller->ViewStacks()[0].viewState), "a2");
    EXPECT_EQ(NameOf(controller->ViewStacks()[1].viewState), "b2");
    EXPECT_EQ(gLog.back(), "Class Show active");  // nothing refreshed
}

// The load comes before any change to the current view or the stack, so a failure leaves Shop
// current and the history at one entry. The cases fail at different points: no view in the layout,
// no such asset, and no row in the collection.
TEST_F(ViewControllerTest, ASwitchWhoseViewCannotBeHadFailsBeforeAnythingChanges) {
    struct Case {
        ViewIndex index;
        std::string message;  // part of the failure
    };
    Switch(ViewIndex::Shop);
    for (const Case& c :
         {Case{ViewIndex::TalentTree, "layouts/test_plain"},
          Case{ViewIndex::AscendEquipment, "layouts/not_catalogued"},
          Case{ViewIndex::Authentication, "The view collection has no row for Authentication."}}) {
        SCOPED_TRACE(c.message);
        auto task = controller->SwitchViewAsync(c.index, Empty::Instance());
        Step(3);
        ASSERT_TRUE(task.IsFaulted());
        try {
            task.Result();
        } catch (const std::exception& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
        EXPECT_FALSE(controller->IsLoaded(c.index));
        EXPECT_EQ(controller->CurrentViewIndex(), ViewIndex::Shop);
        EXPECT_EQ(StackIndices(), std::vector<ViewIndex>{ViewIndex::Shop});
    }
    // The layout without a view names the expected type too.
    auto task = controller->SwitchViewAsync(ViewIndex::TalentTree, Empty::Instance());
    Step(2);
    try {
        task.Result();
    } catch (const std::exception& e) {
        EXPECT_NE(std::string(e.what()).find("BaseView"), std::string::npos) << e.what();
    }
}

// Shop ages while hidden, Class is kept as the current view, and Equipment is kept by the
// reservation that GetViewAsync made.
TEST_F(ViewControllerTest, AHiddenViewGoesAtTheSixtiethTickAndComesBackAsANewInstance) {
    Switch(ViewIndex::Shop);
    auto fetched = controller->GetViewAsync<RecordingView>(ViewIndex::Equipment);
    Step(3);
    ASSERT_NE(fetched.Result(), nullptr);
    Switch(ViewIndex::Class);  // Shop is hidden from here
    // The once-a-second tick is not aligned with the moment Shop is hidden, so the checks stand on
    // either side of the limit, at 58 and 61 seconds.
    Seconds(58);
    EXPECT_TRUE(controller->IsLoaded(ViewIndex::Shop));
    Seconds(3);
    EXPECT_FALSE(controller->IsLoaded(ViewIndex::Shop));
    // The stack keeps its entry; the current and the fetched view stay however long.
    EXPECT_EQ(StackIndices(), (std::vector<ViewIndex>{ViewIndex::Shop, ViewIndex::Class}));
    Seconds(300);
    EXPECT_TRUE(controller->IsLoaded(ViewIndex::Class));
    EXPECT_TRUE(controller->IsLoaded(ViewIndex::Equipment));
    gLog.clear();
    Back();  // loads Shop again
    EXPECT_EQ(gLog, (std::vector<std::string>{"Shop Init", "Shop Setup - inactive", "Class Hide active",
                                              "Shop Show active"}));
    // A count of 1 after a second "Shop Init" in the test means a fresh instance; the old one
    // initialised again would show 2.
    EXPECT_EQ(View(ViewIndex::Shop)->initializations, 1);
}

// The check for missing managers throws inside the coroutine, so the caller gets a task that has
// already faulted, without a frame passing.
TEST_F(ViewControllerTest, AControllerNotYetStartedRefusesSwitchesAndLoads) {
    ViewController* fresh = GameObject::Create("Fresh")->AddComponent<ViewController>();
    ASSERT_NE(fresh, controller);
    auto task = fresh->SwitchViewAsync(ViewIndex::Shop, Empty::Instance());
    ASSERT_TRUE(task.IsFaulted());
    EXPECT_THROW(task.Result(), platform::Exception);
    auto get = fresh->GetViewAsync<RecordingView>(ViewIndex::Shop);
    ASSERT_TRUE(get.IsFaulted());
    // Result() is not called on this task, so its failure is marked as seen explicitly.
    get.MarkObserved();
    EXPECT_EQ(fresh->CurrentView(), nullptr);
    // No view is current yet, on the fresh controller and on the started one before its first switch.
    EXPECT_THROW(fresh->CurrentViewIndex(), platform::Exception);
    EXPECT_THROW(controller->CurrentViewIndex(), platform::Exception);
    EXPECT_FALSE(controller->IsSameView(ViewIndex::Shop));
}

// Shop is hidden and Class is current, and both must be disposed. The log is sorted so that the
// test does not depend on the order in which the controller walks its views.
TEST_F(ViewControllerTest, EveryLoadedViewIsDisposedWhenTheControllerGoes) {
    Switch(ViewIndex::Shop);
    Switch(ViewIndex::Class);
    gLog.clear();
    GameObject::Destroy(&controller->gameObject());
    Step();
    std::sort(gLog.begin(), gLog.end());
    EXPECT_EQ(gLog, (std::vector<std::string>{"Class Dispose", "Shop Dispose"}));
    EXPECT_FALSE(ViewController::IsExist());
}

// What the layers below navigation reach through the view port, on the real controller.
TEST_F(ViewControllerTest, ThePortReachesTheCurrentViewTheLoadedViewsTheStackAndTheBackStep) {
    controller->InstallAsPort();
    GameSystem::IViewController& port = GameSystem::Port<GameSystem::IViewController>::Get();
    EXPECT_ANY_THROW((void)port.CurrentViewIndex());  // no current view yet: an error, not a null
    std::shared_ptr<GameSystem::IView> view;
    EXPECT_FALSE(port.TryGetView(ViewIndex::Shop, view));
    EXPECT_EQ(view, nullptr);
    EXPECT_FALSE(port.SetState(ViewIndex::Shop, S("x")));

    Switch(ViewIndex::Shop, S("a"));
    Switch(ViewIndex::Equipment, S("b"));
    struct Case {
        ViewIndex index;
        bool same, loaded, stateStored;
    };
    // Storing "c" for Shop matters further down: the back step must set Shop up with it instead of
    // the "a" it was first shown with.
    for (const Case& c :
         {Case{ViewIndex::Equipment, true, true, true}, Case{ViewIndex::Shop, false, true, true},
          Case{ViewIndex::Campaign, false, false, false}}) {
        EXPECT_EQ(port.IsSameView(c.index), c.same) << platform::EnumName(c.index);
        EXPECT_EQ(port.TryGetView(c.index, view), c.loaded) << platform::EnumName(c.index);
        EXPECT_EQ(view != nullptr, c.loaded) << platform::EnumName(c.index);
        EXPECT_EQ(port.SetState(c.index, S("c")), c.stateStored) << platform::EnumName(c.index);
    }
    EXPECT_EQ(port.CurrentViewIndex(), ViewIndex::Equipment);
    gLog.clear();
    auto back = port.BackToPreviousViewAsync({});
    for (int i = 0; i < 20 && !back.IsCompleted(); ++i) Step();
    ASSERT_TRUE(back.IsCompletedSuccessfully());
    EXPECT_EQ(port.CurrentViewIndex(), ViewIndex::Shop);
    EXPECT_NE(std::find(gLog.begin(), gLog.end(), "Shop Setup c inactive"), gLog.end());

    // The game has one navigation root: a second controller cannot take the port.
    auto* second = GameObject::Create("Second")->AddComponent<ViewController>();
    // The installed port is another ViewController, so the call throws and the first one stays in
    // place. Installing the same controller again passes because the addresses match.
    EXPECT_ANY_THROW(second->InstallAsPort());
    controller->InstallAsPort();  // the same one again is harmless
    // The port is static too, so it is reset here, before the fixture tears the controller down.
    GameSystem::Port<GameSystem::IViewController>::ResetForTesting();
}

}  // namespace
}  // namespace Game::Navigation::View

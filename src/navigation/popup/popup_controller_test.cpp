// The popup controller over recording popups made from catalogued test layouts.
#include "navigation/popup/popup_controller.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "navigation/empty.h"
#include "platform/assets/asset_catalogue.h"
#include "platform/console.h"
#include "platform/exception.h"
#include "platform/layout/layout_loader.h"
#include "platform/scene/game_object.h"
#include "platform/tasks/scheduler.h"
#include "platform/ui/testing/ui_fixture.h"
#include "run/services/ports/service_port.h"

namespace Game::Navigation::Popup {
namespace {

using platform::GameObject;

// Shared by the popups of a test and emptied in SetUp. Each entry is the enum name and the step,
// such as "Inventory Setup a inactive"; tests compare whole lists, so an extra or reordered step
// fails them.
std::vector<std::string> gLog;
bool gSuspend = false;                         // every step of every popup waits a frame
std::set<PopupIndex> gFailHide;                // these popups' hides fail
std::map<PopupIndex, PopupIndex> gHideCloses;  // these popups close another as they hide

struct Named : IPopupState {
    explicit Named(std::string n) : name(std::move(n)) {}
    std::string name;
};
std::shared_ptr<IPopupState> S(std::string name) {
    return std::make_shared<Named>(std::move(name));
}
// Gives "-" for a null state as well as for a state that is not a Named, so it can be called on
// GetTopPopupState() with nothing shown.
std::string NameOf(const std::shared_ptr<IPopupState>& s) {
    auto* named = dynamic_cast<Named*>(s.get());
    return named ? named->name : "-";
}

// Stands in for a real popup and logs the steps the controller calls on it. Setup and Show also
// log whether the object was active at that moment, which pins the controller's order: deactivate,
// set up, activate, show.
class RecordingPopup : public BasePopup {
public:
    Game::Navigation::Popup::PopupIndex index = Game::Navigation::Popup::PopupIndex::None;
    int initializations = 0;

    Game::Navigation::Popup::PopupIndex PopupIndex() const override { return index; }
    // Only the index is carried over. `initializations` starts from 0 in the copy, so it counts
    // for one instance and tells a reused popup from a newly loaded one.
    std::shared_ptr<platform::Component> Clone() const override {
        auto c = std::make_shared<RecordingPopup>();
        c->index = index;
        return c;
    }
    platform::Task<Quendar::Core::Result<>> InitializeAsync(platform::CancellationToken token) override {
        // Counted and logged before the wait, while the initialised flag is set after it. A
        // cancellation during the wait therefore leaves an "Init" entry on a popup whose
        // IsInitialized() is still false.
        ++initializations;
        Record("Init");
        co_await platform::NextFrame(token);  // a popup that loads something of its own
        SetIsInitialized(true);
        co_return Quendar::Core::Result<>::Ok();
    }
    platform::Task<> SetupAsync(std::shared_ptr<IPopupState> state,
                                platform::CancellationToken token) override {
        Record("Setup " + NameOf(state) + (gameObject().activeSelf() ? " active" : " inactive"));
        if (gSuspend) co_await platform::NextFrame(token);
    }
    platform::Task<> ShowAsync(platform::CancellationToken token) override {
        Record(std::string("Show") + (gameObject().activeSelf() ? " active" : " inactive"));
        if (gSuspend) co_await platform::NextFrame(token);
    }
    // The order matters to the tests: the other popup's hide starts before this one first waits,
    // and a failure comes after the wait but before "Hidden". A failed hide thus leaves "Hide" in
    // the log without "Hidden".
    platform::Task<> HideAsync(platform::CancellationToken token) override {
        Record("Hide");
        if (auto other = gHideCloses.find(index); other != gHideCloses.end())
            closing.push_back(PopupController::Instance()->HidePopupAsync(other->second));
        if (gSuspend) co_await platform::NextFrame(token);
        if (gFailHide.count(index)) platform::Throw(platform::ExceptionKind::InvalidOperation, "hide failed");
        Record("Hidden");
    }
    platform::Task<> RefreshAsync(std::shared_ptr<IPopupState> state,
                                  platform::CancellationToken token) override {
        Record("Refresh " + NameOf(state));
        if (gSuspend) co_await platform::NextFrame(token);
    }
    void OnDispose() override { Record("Dispose"); }
    void CloseNow() { Close(); }
    std::vector<platform::Task<>> closing;  // the hides this popup started of others

private:
    void Record(const std::string& what) { gLog.push_back(platform::EnumName(index) + " " + what); }
};

// No layout creates this type, so asking for a loaded RecordingPopup as an OtherPopup makes the
// cast give null.
class OtherPopup : public RecordingPopup {};

// In the log these three appear under their enum names: Inventory, Common and Setting.
constexpr PopupIndex A = PopupIndex::Inventory;
constexpr PopupIndex B = PopupIndex::Common;
constexpr PopupIndex C = PopupIndex::Setting;

// Starts each test with an initialised controller over four rows: A, B and C have recording
// popups, and Drawer has a layout without any popup. Mail is left out of the collection, so it
// serves as the index with no row.
class PopupControllerTest : public platform::testing::UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        gLog.clear();
        gSuspend = false;
        gFailHide.clear();
        gHideCloses.clear();
        // Turns a "RecordingPopup" entry of a layout into the component. The index comes from the
        // entry's props because one class serves A, B and C; without it the popup would report
        // None.
        platform::LayoutLoader::RegisterReader("RecordingPopup", [](const platform::ComponentEntry& e) {
            e.node.AddComponent<RecordingPopup>()->index =
                platform::EnumParse<PopupIndex>(e.props.value("index", "None"));
        });
        // The reader and the layouts must be registered before InitializeAsync below, which
        // preloads every address in the collection and fails if one cannot be found.
        for (PopupIndex index : {A, B, C}) Catalogue(index, "RecordingPopup");
        platform::AssetCatalogue::Main().Register({"layouts/test_plain",
                                                   "layout",
                                                   "plain.json",
                                                   {{"inline", nlohmann::json::parse(R"({"name": "P"})")}}});
        collection.collection[PopupIndex::Drawer] = "layouts/test_plain";
        controller = PopupController::Instance();
        anchor = Node("Popups", nullptr, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
        controller->anchor = anchor;
        // The controller subscribes its ageing tick only after the preload has finished. The
        // assertion below makes sure of that, since the time-to-live tests depend on the tick.
        auto init = controller->InitializeAsync(collection, quit.Token());
        Step();
        ASSERT_TRUE(init.IsCompletedSuccessfully());
    }
    void TearDown() override {
        GameSystem::Port<GameSystem::IPopupController>::ResetForTesting();
        // Cancelling runs the callback that InitializeAsync registered, which stops the ageing
        // tick while the controller still exists. Hence it comes before the controller's reset.
        quit.Cancel();
        PopupController::ResetForTesting();
        platform::LayoutLoader::ResetForTesting();
        UiFixture::TearDown();
    }
    // Registers the layout and adds its address to `collection`. The controller reads the
    // collection once, in InitializeAsync, so a row added after SetUp does not reach the
    // controller already running.
    void Catalogue(PopupIndex index, const std::string& type) {
        const std::string name = platform::EnumName(index);
        platform::AssetCatalogue::Main().Register(
            {"layouts/test_" + name,
             "layout",
             name + ".json",
             {{"inline",
               {{"name", "Layout" + name},
                {"rect", {{"anchorMin", {0, 0}}, {"anchorMax", {1, 1}}, {"size", {0, 0}}}},
                {"components", {{{"type", type}, {"props", {{"index", name}}}}}}}}}});
        collection.collection[index] = "layouts/test_" + name;
    }

    // Null when the popup is not loaded or has been destroyed, because the lookup goes through the
    // controller's Find. Tests that dereference the result first make sure that it is loaded.
    RecordingPopup* Popup(PopupIndex index) {
        RecordingPopup* popup = nullptr;
        controller->TryGetPopup(index, popup);
        return popup;
    }
    template <class T>
    void Finish(platform::Task<T>& task) {
        // A task that is already complete costs no frame. The limit of 20 frames turns a task that
        // hangs into a failed test. A failed ASSERT here returns from Finish only, so the calling
        // test carries on.
        for (int i = 0; i < 20 && !task.IsCompleted(); ++i) Step();
        ASSERT_TRUE(task.IsCompletedSuccessfully());
    }
    void Show(PopupIndex index, std::string state = "-") {
        auto task = controller->ShowPopupAsync(index, S(std::move(state)));
        Finish(task);
    }
    void Hide(PopupIndex index) {
        auto task = controller->HidePopupAsync(index);
        Finish(task);
    }
    // If the index has no time entry, the expectation fails and 0 is returned, so a 0 counts only
    // when the expectation held.
    uint8_t Reserved(PopupIndex index) {
        float time = 0;
        uint8_t reserved = 0;
        EXPECT_TRUE(controller->TryGetTimeEntry(index, time, reserved));
        return reserved;
    }
    // Counts 60 frames to the second, so Seconds(23.5) steps 1410 frames. These are frame seconds:
    // with a time scale of 2.5 they cover 58.75 s of game time.
    void Seconds(double seconds) { Step(static_cast<int>(seconds * 60)); }

    Quendar::Navigation::BaseAssetCollection<PopupIndex> collection;
    platform::CancellationTokenSource quit;
    PopupController* controller = nullptr;
    GameObject* anchor = nullptr;
};

TEST_F(PopupControllerTest, AFirstShowMakesTheInstanceInactiveInitialisesItAFrameLaterThenSetsUpAndShows) {
    EXPECT_EQ(controller->GetTopPopup(), PopupIndex::None);
    // Without a token this picks the controller's own overload, whose task yields the popup; the
    // port's override has no default for its token and yields nothing.
    auto task = controller->ShowPopupAsync(A, S("a"));
    // The layouts are preloaded, so the call runs straight through to the one-frame wait in
    // LoadOperation. By then the instance is registered, parented and inactive, but its
    // InitializeAsync has not been called, so the log is still empty.
    ASSERT_TRUE(controller->IsLoaded(A));
    EXPECT_FALSE(Popup(A)->gameObject().activeSelf());
    EXPECT_EQ(Popup(A)->gameObject().transform().parent(), &anchor->transform());
    EXPECT_TRUE(gLog.empty());
    Finish(task);
    EXPECT_EQ(task.Result(), Popup(A));
    EXPECT_EQ(gLog, (std::vector<std::string>{"Inventory Init", "Inventory Setup a inactive",
                                              "Inventory Show active"}));
    EXPECT_EQ(controller->GetTopPopup(), A);
    // Loading adds the time entry with no reservation, and the show then reserves it once. The
    // repeat show below takes the refresh branch, which does not reserve, so the count stays 1.
    EXPECT_EQ(Reserved(A), 1);
    EXPECT_TRUE(Popup(A)->IsInitialized());
    // The top shown again is only refreshed.
    gLog.clear();
    Show(A, "a2");
    EXPECT_EQ(gLog, std::vector<std::string>{"Inventory Refresh a2"});
    EXPECT_EQ(Reserved(A), 1);
    RecordingPopup* never = nullptr;
    EXPECT_FALSE(controller->TryGetPopup(B, never));
    EXPECT_FALSE(controller->IsLoaded(B));
}

TEST_F(PopupControllerTest, APopupShownAgainFromBelowTheTopComesToTheFrontAndHoldsTwoReservations) {
    Show(A);
    Show(B);
    gLog.clear();
    // A is on the stack but not on top, so this takes the full show path: it moves to the end of
    // the stack, is set up again and reserves a second time. It is not loaded again, hence no
    // "Init" in the log.
    Show(A, "again");
    EXPECT_EQ(controller->StackedIndices(), (std::vector<PopupIndex>{B, A}));
    EXPECT_EQ(gLog, (std::vector<std::string>{"Inventory Setup again inactive", "Inventory Show active"}));
    EXPECT_EQ(anchor->GetChild(anchor->childCount() - 1), &Popup(A)->gameObject());
    EXPECT_EQ(Reserved(A), 2);
    Hide(A);
    // One hide does not undo two shows. With a single reservation the count would drop to 0 and
    // the popup would start to age.
    EXPECT_EQ(Reserved(A), 2);  // kept: it does not age
    // Ten seconds more than an unreserved popup gets, so A would be gone by now if it aged.
    Seconds(70);
    EXPECT_TRUE(controller->IsLoaded(A));
    EXPECT_EQ(controller->GetTopPopup(), B);
}

// What a player reads off the port to answer a follow-up popup: the top one's latest state.
TEST_F(PopupControllerTest, TheTopPopupsStateIsTheOneItWasLastShownOrRefreshedWith) {
    // Reads go through the port's interface, so the test also covers the override that forwards to
    // the base controller.
    GameSystem::IPopupController& port = *controller;
    EXPECT_EQ(port.GetTopPopupState(), nullptr);
    Show(A, "a");
    Show(B, "b");
    EXPECT_EQ(NameOf(port.GetTopPopupState()), "b");
    Show(B, "refreshed");
    EXPECT_EQ(NameOf(port.GetTopPopupState()), "refreshed");
    // Hiding B drops only B's stored state. A's is kept while it lies underneath, so "a" is the
    // answer again without A being refreshed.
    Hide(B);
    EXPECT_EQ(NameOf(port.GetTopPopupState()), "a");
    Show(B, "again");
    auto all = controller->HideAllPopupAsync();
    Finish(all);
    EXPECT_EQ(port.GetTopPopupState(), nullptr);
    Show(A, "after");
    EXPECT_EQ(NameOf(port.GetTopPopupState()), "after");
}

TEST_F(PopupControllerTest, AHideLeavesTheStackAtOnceAndHidingWhatIsNotShownDoesNothing) {
    // C has no instance, so the hide returns before it touches the stack or the time manager.
    auto notLoaded = controller->HidePopupAsync(C);
    EXPECT_TRUE(notLoaded.IsCompletedSuccessfully());
    Show(A);
    Show(B);
    // Set only after both shows, so that just the hide waits a frame and the state in between can
    // be observed.
    gSuspend = true;
    auto task = controller->HidePopupAsync(B);
    EXPECT_EQ(controller->GetTopPopup(), A);
    // B left the stack before the first hide began to wait, so this call finds nothing to do and
    // completes at once. That is why the log holds a single "Common Hide".
    auto twice = controller->HidePopupAsync(B);
    EXPECT_TRUE(twice.IsCompletedSuccessfully());
    EXPECT_TRUE(Popup(B)->gameObject().activeSelf());
    Finish(task);
    EXPECT_FALSE(Popup(B)->gameObject().activeSelf());
    EXPECT_EQ(Reserved(B), 0);
    EXPECT_EQ(std::count(gLog.begin(), gLog.end(), "Common Hide"), 1);
}

TEST_F(PopupControllerTest, AHiddenPopupGoesAfterSixtySecondsOfFixedStepsAndIsReusedWhenShownInTime) {
    Show(A);
    Hide(A);
    RecordingPopup* first = Popup(A);
    Seconds(50);
    // Shown 50 s into its 60 s: the reservation stops the ageing, and the next hide starts a full
    // 60 s again.
    Show(A);
    EXPECT_EQ(Popup(A), first);
    EXPECT_EQ(first->initializations, 1);
    Hide(A);
    // At battle speed the fixed steps come faster: 60 s of game time in 24 s of frames.
    platform::FrameLoop::Main().SetTimeScale(2.5);
    // 23.5 s of frames at 2.5 is 58.75 s of game time, just short of the limit. The further second
    // below brings it to 61.25 s and past it.
    Seconds(23.5);
    EXPECT_TRUE(controller->IsLoaded(A));
    gLog.clear();
    Seconds(1);
    EXPECT_FALSE(controller->IsLoaded(A));
    // Ageing out goes through ReleaseResource, which disposes the popup without hiding it, so no
    // "Hide" is logged.
    EXPECT_EQ(gLog, std::vector<std::string>{"Inventory Dispose"});
    // Loaded again as a new instance.
    Show(A);
    EXPECT_EQ(Popup(A)->initializations, 1);
    EXPECT_EQ(gLog.back(), "Inventory Show active");
}

TEST_F(PopupControllerTest, HideAllHidesTogetherThenEmptiesTheStackAndFreesEveryEntryOnce) {
    Show(C);
    Hide(C);
    Seconds(30);  // C is ageing
    Show(A);
    Show(B);
    gLog.clear();
    gSuspend = true;
    auto task = controller->HideAllPopupAsync();
    // Both hides have started before either has finished; run one after the other, only A's would
    // be in the log at this point.
    EXPECT_EQ(gLog, (std::vector<std::string>{"Inventory Hide", "Common Hide"}));
    // HideAllPopupAsync clears the stack only after all the hides are done, unlike HidePopupAsync,
    // which removes its popup before waiting.
    EXPECT_EQ(controller->StackedIndices().size(), 2u);
    Finish(task);
    EXPECT_TRUE(controller->StackedIndices().empty());
    EXPECT_EQ(controller->GetTopPopup(), PopupIndex::None);
    for (PopupIndex index : {A, B, C}) {
        float time = 0;
        // Starts at a value other than the expected 0, so the check below passes only if the
        // controller wrote the count.
        uint8_t reserved = 9;
        ASSERT_TRUE(controller->TryGetTimeEntry(index, time, reserved));
        EXPECT_EQ(reserved, 0);
        // The tolerance leaves room for fixed steps that run after the entries are freed.
        EXPECT_NEAR(time, 60.0f, 0.1f);  // C's time restarted too
        EXPECT_FALSE(Popup(index)->gameObject().activeSelf());
    }
}

// With the stack at A, B, C, A's hide removes B while HideAllPopupAsync is still starting hides.
// It walks a copy, so C keeps its turn, and it skips B because B is no longer on the stack.
// Otherwise B would be hidden twice or C missed.
TEST_F(PopupControllerTest, APopupThatClosesAnotherAsItHidesHasEachHiddenOnceByHideAll) {
    for (bool suspend : {false, true}) {
        SCOPED_TRACE(suspend ? "hides that wait a frame" : "hides done at once");
        Show(A);
        Show(B);
        Show(C);
        gLog.clear();
        gSuspend = suspend;
        gHideCloses = {{A, B}};  // A's hide closes B, above it, before A first waits
        auto task = controller->HideAllPopupAsync();
        Finish(task);
        EXPECT_EQ(std::count(gLog.begin(), gLog.end(), "Common Hide"), 1);
        EXPECT_EQ(std::count(gLog.begin(), gLog.end(), "Setting Hide"), 1);
        EXPECT_EQ(std::count(gLog.begin(), gLog.end(), "Inventory Hide"), 1);
        EXPECT_TRUE(controller->StackedIndices().empty());
        for (PopupIndex index : {A, B, C}) EXPECT_FALSE(Popup(index)->gameObject().activeSelf());
        // B's hide belongs to A's list and not to the tasks HideAllPopupAsync waits for, so it is
        // finished separately before the next pass reuses the popups.
        for (auto& closing : Popup(A)->closing) Finish(closing);
        Popup(A)->closing.clear();
        gHideCloses.clear();
        gSuspend = false;
    }
}

TEST_F(PopupControllerTest, AFailingHideStopsItsHideAndHideAllLeavesTheStack) {
    Show(A);
    Show(B);
    gFailHide = {B};
    auto task = controller->HideAllPopupAsync();
    Step();
    ASSERT_TRUE(task.IsFaulted());
    task.MarkObserved();
    // The failure leaves HideAllPopupAsync before it clears the stack and frees the entries. A
    // therefore stays stacked although its own hide succeeded, and B keeps its reservation.
    EXPECT_EQ(controller->StackedIndices(), (std::vector<PopupIndex>{A, B}));
    EXPECT_EQ(Reserved(B), 1);
    // With no frame to wait for, the hide fails inside the call, so the task is already faulted
    // here.
    auto single = controller->HidePopupAsync(B);
    ASSERT_TRUE(single.IsFaulted());
    single.MarkObserved();
    // Off the stack, but the rest of the hide did not run: still active and reserved.
    EXPECT_EQ(controller->StackedIndices(), std::vector<PopupIndex>{A});
    EXPECT_TRUE(Popup(B)->gameObject().activeSelf());
    EXPECT_EQ(Reserved(B), 1);
}

TEST_F(PopupControllerTest, TwoShowsInOneFrameMakeOneInstanceAndAGetAgesFromItsLoad) {
    auto first = controller->ShowPopupAsync(A, S("1"));
    // The first call registered the instance before its first wait, so this one finds it and does
    // not load another.
    auto second = controller->ShowPopupAsync(A, S("2"));
    Finish(first);
    Finish(second);
    EXPECT_EQ(first.Result(), second.Result());
    EXPECT_EQ(Popup(A)->initializations, 1);
    EXPECT_EQ(std::count(gLog.begin(), gLog.end(), "Inventory Init"), 1);

    // GetPopupAsync loads B and so gives it a time entry, but does not reserve it. B therefore
    // ages from its load: still there after 59 s, gone after 61 s.
    auto got = controller->GetPopupAsync<RecordingPopup>(B);
    Finish(got);
    ASSERT_NE(got.Result(), nullptr);
    EXPECT_FALSE(got.Result()->gameObject().activeSelf());
    // B is loaded, so the task completes within the call and needs no Finish; the failed cast
    // gives null, not an error.
    auto wrong = controller->GetPopupAsync<OtherPopup>(B);
    EXPECT_EQ(wrong.Result(), nullptr);
    Seconds(59);
    EXPECT_TRUE(controller->IsLoaded(B));
    Seconds(2);
    EXPECT_FALSE(controller->IsLoaded(B));
    EXPECT_TRUE(controller->IsLoaded(A));  // shown: never ages
}

TEST_F(PopupControllerTest, ACancelledInitialisationFailsTheShowButLeavesTheInstanceRegistered) {
    platform::CancellationTokenSource caller;
    auto task = controller->ShowPopupAsync(A, S("a"), caller.Token());
    Step();  // the one-frame wait; the popup's initialisation now waits a frame of its own
    caller.Cancel();
    Step();
    ASSERT_TRUE(task.IsCanceled());
    task.MarkObserved();
    // LoadOperation registers the instance before initialising it, and a cancellation does not
    // remove the entry. The next show finds that instance and so skips the load, together with the
    // initialisation that is part of it.
    ASSERT_TRUE(controller->IsLoaded(A));
    EXPECT_FALSE(Popup(A)->IsInitialized());
    gLog.clear();
    auto again = controller->ShowPopupAsync(A, S("b"));
    EXPECT_TRUE(again.IsCompletedSuccessfully());  // no load, no initialisation, no wait
    EXPECT_EQ(gLog, (std::vector<std::string>{"Inventory Setup b inactive", "Inventory Show active"}));
}

TEST_F(PopupControllerTest, ALayoutWithoutAPopupFailsTheShowNamingAddressAndType) {
    // The component check comes before the instance is made, so the failure leaves nothing under
    // the anchor and nothing registered.
    auto task = controller->ShowPopupAsync(PopupIndex::Drawer, S("d"));
    Step(2);
    ASSERT_TRUE(task.IsFaulted());
    try {
        task.Result();
    } catch (const std::exception& e) {
        EXPECT_NE(std::string(e.what()).find("layouts/test_plain"), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find("BasePopup"), std::string::npos) << e.what();
    }
    EXPECT_FALSE(controller->IsLoaded(PopupIndex::Drawer));
    // An index without an entry: an error naming the popup, nothing registered.
    auto missing = controller->ShowPopupAsync(PopupIndex::Mail, S("m"));
    Step(2);
    ASSERT_TRUE(missing.IsFaulted());
    EXPECT_NE(platform::DescribeException(missing.Error()).find("The popup collection has no row for Mail."),
              std::string::npos)
        << platform::DescribeException(missing.Error());
    missing.MarkObserved();
    EXPECT_FALSE(controller->IsLoaded(PopupIndex::Mail));
}

TEST_F(PopupControllerTest, AnUncataloguedAddressFailsThePreloadOfTheInitialisation) {
    // Drops the controller made in SetUp, so that Instance() below returns a new one to start with
    // the extended collection. `controller` must not be used after this.
    PopupController::ResetForTesting();
    collection.collection[PopupIndex::Mail] = "layouts/not_catalogued";
    PopupController* other = PopupController::Instance();
    auto init = other->InitializeAsync(collection, quit.Token());
    Step(2);
    ASSERT_TRUE(init.IsFaulted());
    try {
        init.Result();
    } catch (const std::exception& e) {
        EXPECT_NE(std::string(e.what()).find("layouts/not_catalogued"), std::string::npos) << e.what();
    }
}

TEST_F(PopupControllerTest, AControllerNotYetStartedRefusesShowsAndGets) {
    // Added straight to an object and not taken from Instance(), so InitializeAsync has not run on
    // it and both of its managers are null.
    PopupController* fresh = GameObject::Create("Fresh")->AddComponent<PopupController>();
    ASSERT_NE(fresh, controller);
    auto show = fresh->ShowPopupAsync(A, S("a"));
    auto get = fresh->GetPopupAsync(A);
    // The refusal is thrown inside the coroutines, so it arrives as a faulted task and not as an
    // exception at the call.
    for (auto* task : {&show, &get}) {
        ASSERT_TRUE(task->IsFaulted());
        try {
            (void)task->Result();
        } catch (const std::exception& e) {
            EXPECT_STREQ(e.what(), "The popup controller is not initialised.");
        }
    }
    // Hiding needs no initialisation: with nothing loaded it returns before it reaches the time
    // manager.
    EXPECT_TRUE(fresh->HidePopupAsync(A).IsCompletedSuccessfully());
    EXPECT_EQ(fresh->GetTopPopup(), PopupIndex::None);
}

TEST_F(PopupControllerTest, TheGameAnswersShortForEveryIndexAndNotImplementedForTheConversions) {
    for (const auto& e : platform::EnumEntries<PopupIndex>())
        EXPECT_EQ(controller->GetTimeType(e.value), Quendar::ResourceManagement::TimeType::Short);
    // The game does not support these conversions; code that holds this controller must not rely
    // on them.
    EXPECT_THROW(controller->ToIndex(A), platform::Exception);
    EXPECT_THROW(controller->FromIndex(2), platform::Exception);
    EXPECT_THROW(controller->Count(), platform::Exception);
}

TEST_F(PopupControllerTest, CloseHidesItsOwnIndexSilencesCancellationAndLogsOtherFailures) {
    Show(A);
    Show(B);
    platform::ConsoleCapture console;
    Popup(A)->CloseNow();
    EXPECT_EQ(controller->StackedIndices(), std::vector<PopupIndex>{B});
    Popup(A)->CloseNow();  // not on the stack: nothing
    gFailHide = {B};
    Popup(B)->CloseNow();
    // The count covers the whole capture. It is 1 here for B's failure, and the same 1 at the end
    // shows that C's cancelled hide logged nothing.
    EXPECT_EQ(console.Count(platform::ConsoleLevel::Exception), 1u);
    Show(C);
    gSuspend = true;
    gFailHide.clear();
    // C's hide is now waiting for a frame, which gives the destruction below something to cancel.
    Popup(C)->CloseNow();
    GameObject::Destroy(&Popup(C)->gameObject());  // the hide's wait is cancelled with it
    Step(2);
    EXPECT_EQ(console.Count(platform::ConsoleLevel::Exception), 1u);
}

TEST_F(PopupControllerTest, TheInstalledPortShowsHidesAndHandsOutTheGamesPopups) {
    controller->InstallAsPort();
    auto& port = GameSystem::Port<GameSystem::IPopupController>::Get();
    auto shown = port.ShowPopupAsync(A, S("via port"), {});
    Finish(shown);
    // Entry 0 is "Inventory Init", since this is A's first load; the setup that carries the state
    // comes second.
    EXPECT_EQ(gLog.at(1), "Inventory Setup via port inactive");
    EXPECT_EQ(port.GetTopPopup(), A);
    auto got = port.GetPopupAsync(B, {});
    Finish(got);
    // The port hands out a shared pointer to its own view type. The cast back shows that it is the
    // controller's own instance and not a copy.
    EXPECT_EQ(dynamic_cast<RecordingPopup*>(got.Result().get()), Popup(B));
    auto all = port.HideAllPopupAsync({});
    Finish(all);
    EXPECT_EQ(port.GetTopPopup(), PopupIndex::None);
    // A failed load reaches users of the port as a faulted task too, not as a null popup.
    auto none = port.GetPopupAsync(PopupIndex::Drawer, {});
    Step(2);
    EXPECT_TRUE(none.IsFaulted());
    none.MarkObserved();
    // The port lets go of a controller that is gone.
    GameObject::Destroy(&controller->gameObject());
    Step();
    EXPECT_FALSE(GameSystem::Port<GameSystem::IPopupController>::IsInstalled());
}

}  // namespace
}  // namespace Game::Navigation::Popup
